// A multi-line text box (results and question bank): its lines are the
// lines the search takes, split at CR LF alone; a lone CR or LF shows as a
// mark inside its line. Lines wrap at the box's width. The text is laid out
// a piece at a time (line_pieces.h), only as far as the box shows it, and
// the vertical scroll bar counts lines, so a bank of a million lines shows
// as fast as one of ten.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "search_window/text/line_index.h"
#include "search_window/text/line_pieces.h"
#include "search_window/qt/text_view.h"

class MultiLineTextBox : public TextView {
    Q_OBJECT

public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    bool IsMultiLine() const override { return true; }
    std::pair<std::size_t, std::size_t> LineAround(std::size_t position) const override;
    QRect PositionRect(CaretPlace place) override;
    CaretPlace PlaceAt(QPoint viewportPoint) override;

    using TextView::SetText;
    // SetText with the text's lines found already (off the GUI thread): a
    // bank of millions of lines is shown without finding them again.
    void SetText(std::u16string text, LineIndex lines, History history = History::KeepOldText);

    const LineIndex& Lines() const { return lines_; }

    // While a bank file is read for the box: the percentage read, drawn over
    // the text, which stays as it is; nothing drawn for none.
    void ShowReadProgress(std::optional<int> percent);
    std::optional<int> ReadProgress() const { return readProgress_; }
    // The first line shown, and the row of it at the top of the box.
    std::size_t TopLine() const;

protected:
    void LayoutReset() override;
    void LayoutChanged(const TextChange& change, std::optional<LineIndex> insertedLines) override;
    void LayoutsStale() override;
    void PaintText(QPainter& painter, const QRect& exposed) override;
    void ScrollToCaret() override;
    int RowsPerPage() override;
    void ScrollRows(int rows) override;

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A row of a piece: where the box's rows are counted from.
    struct Place {
        std::size_t piece = 0;
        int row = 0;
        auto operator<=>(const Place&) const = default;
    };

    // The rows as the text control asks for them: a row of a piece.
    class Rows : public TextLayout {
    public:
        explicit Rows(MultiLineTextBox& box) : box_(box) {}
        RowPlace RowOf(CaretPlace place) override;
        std::optional<RowPlace> RowsAway(RowPlace from, long rows) override;
        RowSpan Span(RowPlace row) override;
        std::size_t PositionAt(RowPlace row, double x) override;
        double XOf(CaretPlace place) override;

    private:
        MultiLineTextBox& box_;
    };

    const TextPiece& Piece(std::size_t index);
    Place PlaceOf(CaretPlace caret);
    // `rows` rows further down (up, when negative), stopping at either end.
    Place Advance(Place place, long rows);
    // Pixels from the top of the rows area to the top of the piece (less
    // than 0 when its first rows are scrolled away), when it is on screen.
    std::optional<qreal> PieceTop(std::size_t index);
    int VisibleRows() const;
    void SetTop(Place place);
    void UpdateScrollRange();
    qreal WrapWidth() const;

    Rows rows_{*this};
    LineIndex lines_;
    // The lines SetText was given, for the layout reset it causes.
    std::optional<LineIndex> givenLines_;
    LinePieces pieces_;
    std::optional<int> readProgress_;
    Place top_;
    Place lastTop_;  // the top that shows the end of the text
    qreal rowHeight_ = 1;
    int wheelRemainder_ = 0;
    bool settingScrollBar_ = false;
    // Pieces laid out since the text, the width or the pre-edit last changed.
    std::unordered_map<std::size_t, std::unique_ptr<TextPiece>> laidOut_;
};
