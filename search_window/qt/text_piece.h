// One stretch of a box's text laid out for drawing: a line of a multi-line
// box, a piece of a long line, or the visible window of the keyword box.
// Only such stretches are ever laid out, never the whole text. Positions in
// and out are the box's own (UTF-16 offsets into its text); the layout's
// string differs only in the placeholders of marks (text_marks.h) and in the
// input method's pre-edit text, shown at its place but not yet in the text.
#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "search_window/text/caret_place.h"

class QPainter;
class QPalette;

// What an input method is composing, at the caret.
struct PreeditText {
    std::size_t position = 0;  // in the box's text
    QString text;
    int caret = 0;  // within `text`
    QList<QTextLayout::FormatRange> formats;  // within `text`
};

class TextPiece {
public:
    // Lays out [from, to) of `boxText` in rows of `rowHeight`, wrapped at
    // `wrapWidth` or on one row without it. `preedit` is shown when its
    // position lies in the stretch.
    TextPiece(std::u16string_view boxText, std::size_t from, std::size_t to, const QFont& font,
              std::optional<qreal> wrapWidth, qreal rowHeight, const PreeditText* preedit);

    std::size_t From() const { return from_; }
    std::size_t To() const { return to_; }
    int RowCount() const { return layout_.lineCount(); }
    qreal RowHeight() const { return rowHeight_; }
    qreal Height() const { return RowCount() * rowHeight_; }
    // The row a caret is drawn in: a position where a wrapped row ends is
    // drawn at the start of the next, unless the place is at the row's end;
    // while the input method composes there, the row of its caret.
    int RowOf(CaretPlace place) const;
    std::size_t RowStart(int row) const;
    std::size_t RowEnd(int row) const;
    qreal RowWidth(int row) const;
    // Distance from the piece's left edge, in pixels.
    qreal XOf(std::size_t position) const;
    // The position nearest to `x`; one right of a row's last character is
    // that character's start when the row wraps (the caller knows whether
    // the row's end would be a place of its own).
    std::size_t PositionInRow(int row, qreal x) const;
    // `point` is relative to the piece's top left corner.
    std::size_t PositionAt(QPointF point) const;
    // Where the caret for `place` goes, relative to the piece; while the
    // input method composes there, inside its pre-edit text.
    QRectF CaretRect(CaretPlace place) const;

    // Draws the rows at `origin` (the piece's top left corner); units in
    // [selectionStart, selectionEnd) as selected. `lineBreakSelected` marks
    // the line's CR LF, which follows the last row, as selected too.
    void Draw(QPainter& painter, QPointF origin, const QPalette& palette, std::size_t selectionStart,
              std::size_t selectionEnd, bool lineBreakSelected) const;
    // Draws a caret, the blinking one or where a drag would drop, at `place`.
    void DrawCaret(QPainter& painter, QPointF origin, const QPalette& palette, CaretPlace place) const;

private:
    struct Mark {
        int index;  // in the layout's string
        char16_t unit;
    };

    int LayoutIndex(std::size_t position) const;
    // The caret's index in the layout's string: inside the pre-edit text
    // while the input method composes at `place`.
    int CaretIndex(CaretPlace place) const;
    int RowOfIndex(int index, bool atRowEnd) const;
    std::size_t BoxPosition(int layoutIndex) const;
    QString DisplayText(std::u16string_view boxText, const PreeditText* preedit);
    QList<QTextLayout::FormatRange> MarkFormats(const QFont& font) const;
    void Layout(std::optional<qreal> wrapWidth);
    void DrawMarks(QPainter& painter, QPointF origin, const QPalette& palette, int selectedFrom,
                   int selectedTo) const;

    std::size_t from_;
    std::size_t to_;
    qreal rowHeight_;
    // Where the pre-edit text sits in the layout's string, and its length; 0
    // without one.
    int preeditIndex_ = 0;
    int preeditLength_ = 0;
    int preeditCaret_ = 0;
    std::vector<Mark> marks_;
    QTextLayout layout_;
};
