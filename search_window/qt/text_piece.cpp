/*
 * Lays out one stretch of a box's text with QTextLayout and maps between box positions and layout
 * indices. DisplayText copies the stretch into the layout's string, puts a placeholder in each
 * mark unit's place and splices in the pre-edit text when its position lies in the stretch.
 * LayoutIndex maps box positions to layout indices, skipping over the pre-edit text, and
 * BoxPosition maps back, folding every index inside the pre-edit to its position. Row, x and caret
 * queries go through these two maps. Draw paints the layout with the selection and then covers
 * each placeholder with its mark.
 */
#include "search_window/qt/text_piece.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTextOption>

#include <algorithm>

#include "search_window/qt/text_marks.h"

TextPiece::TextPiece(std::u16string_view boxText, std::size_t from, std::size_t to, const QFont& font,
                     std::optional<qreal> wrapWidth, qreal rowHeight, const PreeditText* preedit)
    : from_(from), to_(to), rowHeight_(rowHeight)
{
    // Both ends of the stretch are included, so a composition at the stretch's end still shows.
    const bool preeditHere = preedit != nullptr && !preedit->text.isEmpty() && preedit->position >= from &&
                             preedit->position <= to;
    // Must run before MarkFormats and the pre-edit formats below, because it fills marks_ and
    // preeditIndex_, which both read.
    layout_.setText(DisplayText(boxText, preeditHere ? preedit : nullptr));
    layout_.setFont(font);
    QList<QTextLayout::FormatRange> formats = MarkFormats(font);
    if (preeditHere) {
        for (QTextLayout::FormatRange range : preedit->formats) {
            // Pre-edit formats count from the start of the pre-edit, so they are shifted to its
            // index in the layout's string.
            range.start += preeditIndex_;
            formats.append(range);
        }
    }
    layout_.setFormats(formats);
    Layout(wrapWidth);
}

// One range for each run of marks side by side.
QList<QTextLayout::FormatRange> TextPiece::MarkFormats(const QFont& font) const
{
    QList<QTextLayout::FormatRange> formats;
    if (marks_.empty()) {
        return formats;
    }
    const QTextCharFormat format = MarkFormat(font);
    for (const Mark& mark : marks_) {
        // Marks whose indices follow one another share one range: marks at 3, 4 and 7 give (3, 2)
        // and (7, 1). This relies on marks_ being in ascending order, which DisplayText produces.
        if (!formats.isEmpty() && formats.back().start + formats.back().length == mark.index) {
            ++formats.back().length;
        } else {
            formats.append({mark.index, 1, format});
        }
    }
    return formats;
}

QString TextPiece::DisplayText(std::u16string_view boxText, const PreeditText* preedit)
{
    const std::u16string_view stretch = boxText.substr(from_, to_ - from_);
    // Without a pre-edit, `before` is the whole stretch, so the first copy takes all of it.
    const int before = preedit ? static_cast<int>(preedit->position - from_) : static_cast<int>(stretch.size());
    preeditIndex_ = before;
    preeditLength_ = preedit ? static_cast<int>(preedit->text.size()) : 0;
    preeditCaret_ = preedit ? std::clamp(preedit->caret, 0, preeditLength_) : 0;
    // Sized exactly: each unit becomes one QChar, a mark's placeholder included, and the pre-edit
    // adds its length.
    QString display(static_cast<qsizetype>(stretch.size()) + preeditLength_, Qt::Uninitialized);
    QChar* out = display.data();
    const auto copy = [&](std::u16string_view units, int indexOffset) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i];
            if (IsMarkUnit(unit)) {
                // A mark after the pre-edit is offset past it. Example: stretch "a\rb" with a
                // 2-unit pre-edit after "a" gives the layout "azz" + placeholder + "b", with the
                // mark at index 3.
                marks_.push_back({static_cast<int>(i) + indexOffset, unit});
                *out++ = QChar(kMarkPlaceholder);
            } else {
                *out++ = QChar(unit);
            }
        }
    };
    copy(stretch.substr(0, static_cast<std::size_t>(before)), 0);
    if (preedit) {
        std::copy(preedit->text.cbegin(), preedit->text.cend(), out);
        out += preeditLength_;
        copy(stretch.substr(static_cast<std::size_t>(before)), before + preeditLength_);
    }
    return display;
}

void TextPiece::Layout(std::optional<qreal> wrapWidth)
{
    QTextOption option;
    // NoWrap keeps the whole stretch on a single row, which is what the keyword box relies on.
    option.setWrapMode(wrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout_.createLine();
        if (!line.isValid()) {
            break;
        }
        // The wrap width is at least 1 so that a zero or negative width still lays out. Rows are
        // placed at multiples of rowHeight_ rather than their natural heights, so each row matches
        // RowHeight().
        line.setLineWidth(wrapWidth ? std::max<qreal>(*wrapWidth, 1) : 0);
        line.setPosition(QPointF(0, row * rowHeight_));
    }
    layout_.endLayout();
}

int TextPiece::LayoutIndex(std::size_t position) const
{
    // Example with the pre-edit at index 5 and length 3: from+5 stays 5 (the caret before the
    // pre-edit), and from+6 becomes 9.
    const int index = static_cast<int>(std::clamp(position, from_, to_) - from_);
    return index > preeditIndex_ ? index + preeditLength_ : index;
}

std::size_t TextPiece::BoxPosition(int layoutIndex) const
{
    // The inverse of LayoutIndex: with the same pre-edit, indices 6 to 8 all fold to from+5, and
    // index 9 gives from+6.
    if (layoutIndex <= preeditIndex_) {
        return from_ + static_cast<std::size_t>(std::max(layoutIndex, 0));
    }
    if (layoutIndex <= preeditIndex_ + preeditLength_) {
        return from_ + static_cast<std::size_t>(preeditIndex_);
    }
    return from_ + static_cast<std::size_t>(layoutIndex - preeditLength_);
}

int TextPiece::CaretIndex(CaretPlace place) const
{
    const int index = LayoutIndex(place.position);
    // While composing at `place`, the caret is drawn at the input method's caret inside the
    // pre-edit.
    return preeditLength_ > 0 && index == preeditIndex_ ? index + preeditCaret_ : index;
}

int TextPiece::RowOfIndex(int index, bool atRowEnd) const
{
    const int rows = RowCount();
    // An index equal to a row's end belongs to the next row unless atRowEnd. The last row takes
    // everything past the earlier ends, and no rows gives row 0.
    for (int row = 0; row + 1 < rows; ++row) {
        const QTextLine line = layout_.lineAt(row);
        const int end = line.textStart() + line.textLength();
        if (index < end || (atRowEnd && index == end)) {
            return row;
        }
    }
    return std::max(rows - 1, 0);
}

int TextPiece::RowOf(CaretPlace place) const
{
    // A pre-edit text is laid out anew as it grows; its caret has no row end of its own.
    return RowOfIndex(CaretIndex(place), place.atRowEnd && preeditLength_ == 0);
}

std::size_t TextPiece::RowStart(int row) const
{
    return BoxPosition(layout_.lineAt(row).textStart());
}

std::size_t TextPiece::RowEnd(int row) const
{
    const QTextLine line = layout_.lineAt(row);
    return BoxPosition(line.textStart() + line.textLength());
}

qreal TextPiece::RowWidth(int row) const
{
    // The width of the row's text alone; SingleLineTextBox compares it with the box's width to
    // know when its window is full.
    return layout_.lineAt(row).naturalTextWidth();
}

qreal TextPiece::XOf(std::size_t position) const
{
    const int index = LayoutIndex(position);
    const QTextLine line = layout_.lineAt(RowOf(position));
    // Without any rows the x is 0.
    return line.isValid() ? line.cursorToX(index) : 0;
}

std::size_t TextPiece::PositionInRow(int row, qreal x) const
{
    const QTextLine line = layout_.lineAt(std::clamp(row, 0, std::max(RowCount() - 1, 0)));
    // With no rows this falls back to the stretch's start.
    return line.isValid() ? BoxPosition(line.xToCursor(x)) : from_;
}

std::size_t TextPiece::PositionAt(QPointF point) const
{
    // Truncating division picks the row; a point above the piece goes to row 0, and one below the
    // last row is clamped by PositionInRow.
    const int row = static_cast<int>(point.y() / rowHeight_);
    return PositionInRow(point.y() < 0 ? 0 : row, point.x());
}

QRectF TextPiece::CaretRect(CaretPlace place) const
{
    const int row = RowOf(place);
    const QTextLine line = layout_.lineAt(row);
    if (!line.isValid()) {
        // With no rows, the caret is a 1-pixel rect at the top left.
        return QRectF(0, 0, 1, rowHeight_);
    }
    return QRectF(line.cursorToX(CaretIndex(place)), row * rowHeight_, 1, rowHeight_);
}

void TextPiece::Draw(QPainter& painter, QPointF origin, const QPalette& palette, std::size_t selectionStart,
                     std::size_t selectionEnd, bool lineBreakSelected) const
{
    QList<QTextLayout::FormatRange> selections;
    int selectedFrom = 0;
    int selectedTo = 0;
    // A selection that overlaps the stretch is clipped to it and converted to layout indices.
    // Otherwise both indices stay 0, so no mark counts as selected.
    if (selectionStart < to_ && selectionEnd > from_) {
        selectedFrom = LayoutIndex(std::max(selectionStart, from_));
        selectedTo = LayoutIndex(std::min(selectionEnd, to_));
        QTextLayout::FormatRange range;
        range.start = selectedFrom;
        range.length = selectedTo - selectedFrom;
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    painter.setPen(palette.color(QPalette::Text));
    layout_.draw(&painter, origin, selections);
    // Drawn after the layout so that each label covers its placeholder glyph.
    DrawMarks(painter, origin, palette, selectedFrom, selectedTo);
    if (lineBreakSelected && RowCount() > 0) {
        // The selected CR LF: a space's width of highlight after the line.
        const int last = RowCount() - 1;
        const qreal width = QFontMetricsF(layout_.font()).horizontalAdvance(u' ');
        // The highlight sits right after the last row's text.
        painter.fillRect(QRectF(origin.x() + RowWidth(last), origin.y() + last * rowHeight_, width, rowHeight_),
                         palette.brush(QPalette::Highlight));
    }
}

void TextPiece::DrawMarks(QPainter& painter, QPointF origin, const QPalette& palette, int selectedFrom,
                          int selectedTo) const
{
    for (const Mark& mark : marks_) {
        const QTextLine line = layout_.lineForTextPosition(mark.index);
        if (!line.isValid()) {
            continue;
        }
        // The cell runs between the cursor x before and after the placeholder; min and abs keep
        // its width positive when the row runs right to left.
        const qreal left = line.cursorToX(mark.index);
        const qreal right = line.cursorToX(mark.index + 1);
        const QRectF cell(origin.x() + std::min(left, right), origin.y() + line.y(), std::abs(right - left),
                          rowHeight_);
        PaintMark(painter, cell, mark.unit, layout_.font(), palette,
                  mark.index >= selectedFrom && mark.index < selectedTo);
    }
}

void TextPiece::DrawCaret(QPainter& painter, QPointF origin, const QPalette& palette, CaretPlace place) const
{
    // The caret is filled in the text colour.
    painter.fillRect(CaretRect(place).translated(origin), palette.color(QPalette::Text));
}
