// The single-line text box (the keyword box). Its text may hold line breaks
// (a keyword copied from the clipboard often does); each CR and LF shows as
// a mark, and nothing is ever rewritten. Only the stretch around what the
// box shows is laid out, so a keyword of fifty MB costs no more than a word:
// the box scrolls by a position in the text rather than by pixels from its
// start.
#pragma once

#include <memory>

#include "search_window/qt/text_view.h"

class SingleLineTextBox : public TextView {
    Q_OBJECT

public:
    explicit SingleLineTextBox(QWidget* parent = nullptr);

    bool IsMultiLine() const override { return false; }
    std::pair<std::size_t, std::size_t> LineAround(std::size_t /*position*/) const override
    {
        return {0, Text().size()};
    }
    QRect PositionRect(CaretPlace place) override;
    CaretPlace PlaceAt(QPoint viewportPoint) override;
    QSize sizeHint() const override;

    // The first position shown at the left edge.
    std::size_t ScrollPosition() const { return windowStart_; }

signals:
    // Enter or Return; the box itself takes no line break from the keyboard.
    void ReturnPressed();

protected:
    void LayoutReset() override;
    void LayoutChanged(const TextChange& change, std::optional<LineIndex> insertedLines) override;
    void LayoutsStale() override { window_.reset(); }
    void PaintText(QPainter& painter, const QRect& exposed) override;
    void ScrollToCaret() override;
    int RowsPerPage() override { return 1; }
    void ScrollRows(int /*rows*/) override {}

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    // The stretch from windowStart_ that fills the box's width.
    const TextPiece& Window();
    std::unique_ptr<TextPiece> LayOut(std::size_t from, std::size_t to) const;
    // Where the box must start for the caret at `position` to show at its
    // right edge.
    std::size_t StartShowingAtRight(std::size_t position) const;
    QPointF Origin() const;
    qreal UsableWidth() const;
    qreal RowHeight() const;

    std::size_t windowStart_ = 0;
    std::unique_ptr<TextPiece> window_;
};
