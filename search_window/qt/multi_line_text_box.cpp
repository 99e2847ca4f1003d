/*
 * Lays the text out lazily, piece by piece: `pieces_` cuts each line of `lines_` into pieces, and
 * `Piece` builds a TextPiece only when drawing, scrolling or caret placing asks for one, caching
 * it in `laidOut_`. A place on screen is a (piece, row) pair; `Advance` walks rows across pieces,
 * and `top_`, the place at the box's top, is kept at or before `lastTop_` so the end of the text
 * never rises above the bottom row. Any change to the text, the width or the pre-edit empties
 * `laidOut_`; text changes also rebuild `pieces_` and the scroll range. The scroll bar counts
 * pieces, while the wheel and caret scrolling move by rows.
 */
#include "search_window/qt/multi_line_text_box.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <utility>

#include "search_window/qt/grapheme_start.h"
#include "search_window/qt/read_progress.h"
#include "search_window/qt/release_off_gui_thread.h"

namespace {

// Space between the box's edge and its text, in pixels.
constexpr int kMargin = 4;
// Laid-out pieces kept at most; a screenful needs a few dozen.
constexpr std::size_t kLaidOutLimit = 512;

} // namespace

// `pieces_` is given GraphemeStartAtOrBefore to find where a piece may start inside a long line.
MultiLineTextBox::MultiLineTextBox(QWidget* parent) : TextView(parent), pieces_(&GraphemeStartAtOrBefore)
{
    SetRows(rows_);
    LayoutReset();
}

// ---- Layout ----

qreal MultiLineTextBox::WrapWidth() const
{
    // The viewport's width less both margins, at least 1, so a box narrower than its margins still
    // lays text out.
    return std::max(1, viewport()->width() - 2 * kMargin);
}

int MultiLineTextBox::VisibleRows() const
{
    // Whole rows that fit between the margins, at least 1; e.g. a height of 108 with 20-pixel rows
    // gives (108 - 8) / 20 = 5.
    return std::max(1, static_cast<int>((viewport()->height() - 2 * kMargin) / rowHeight_));
}

// A reference returned here lasts only until the next call to Piece, which may empty the whole
// cache.
const TextPiece& MultiLineTextBox::Piece(std::size_t index)
{
    auto found = laidOut_.find(index);
    if (found != laidOut_.end()) {
        return *found->second;
    }
    // At the limit the whole cache is dropped rather than one entry evicted; the pieces in use are
    // laid out again on demand.
    if (laidOut_.size() >= kLaidOutLimit) {
        laidOut_.clear();
    }
    const LinePieces::Piece piece = pieces_.At(index, lines_, Text());
    // Laid out with the current font, wrap width, row height and pre-edit, which is why changing
    // any of them must empty `laidOut_`.
    auto laidOut = std::make_unique<TextPiece>(Text(), piece.from, piece.to, font(), WrapWidth(), rowHeight_,
                                               &Preedit());
    return *laidOut_.emplace(index, std::move(laidOut)).first->second;
}

void MultiLineTextBox::SetText(std::u16string text, LineIndex lines, History history)
{
    // Held only for the length of TextView::SetText, so the layout reset that call causes can take
    // them; cleared after, so a later reset finds the lines from the text.
    givenLines_ = std::move(lines);
    TextView::SetText(std::move(text), history);
    givenLines_.reset();
}

void MultiLineTextBox::LayoutReset()
{
    // The old lines of a huge text are as slow to free as the text.
    if (givenLines_ && givenLines_->TextLength() == Text().size()) {
        ReleaseOffGuiThread(std::exchange(lines_, std::move(*givenLines_)));
    } else {
        ReleaseOffGuiThread(std::exchange(lines_, LineIndex(Text())));
    }
    pieces_.Rebuild(lines_);
    laidOut_.clear();
    // Rows are a whole number of pixels high; e.g. a line spacing of 15.3 gives rows of 16.
    rowHeight_ = std::ceil(QFontMetricsF(font()).lineSpacing());
    // A new text is shown from the first row of its first piece.
    top_ = Place();
    UpdateScrollRange();
}

void MultiLineTextBox::LayoutChanged(const TextChange& change, std::optional<LineIndex> insertedLines)
{
    // The lines found for the inserted text are used only if they cover exactly `change.inserted`
    // units.
    if (insertedLines && insertedLines->TextLength() == change.inserted) {
        lines_.Update(Text(), change.start, change.removed, std::move(*insertedLines));
    } else {
        lines_.Update(Text(), change.start, change.removed, change.inserted);
    }
    pieces_.Rebuild(lines_);
    // Piece indices after the change may now name other text, so every layout goes.
    laidOut_.clear();
    UpdateScrollRange();
}

void MultiLineTextBox::LayoutsStale()
{
    // Only the layouts are stale: lines and pieces still hold.
    laidOut_.clear();
}

void MultiLineTextBox::resizeEvent(QResizeEvent* event)
{
    TextView::resizeEvent(event);
    // A new width changes the wrapping, hence the rows of each piece and `lastTop_`.
    laidOut_.clear();
    UpdateScrollRange();
}

// ---- Places ----

MultiLineTextBox::Place MultiLineTextBox::PlaceOf(CaretPlace caret)
{
    // A position that starts a piece continuing the same line is also the end of the previous
    // piece's last row; with `atRowEnd` set, the caret is shown there instead.
    const std::size_t index = pieces_.IndexOf(caret.position, lines_, Text());
    // The end of a piece is where the next piece of its line starts.
    if (caret.atRowEnd && index > 0 && Piece(index).From() == caret.position &&
        !pieces_.At(index - 1, lines_, Text()).lastOfLine) {
        return {index - 1, Piece(index - 1).RowCount() - 1};
    }
    return {index, Piece(index).RowOf(caret)};
}

// E.g. pieces of 3 and 2 rows, from {0, 1} down 3 rows: 1 row is left in piece 0, so 2 rows are
// spent reaching {1, 0} and the last one gives {1, 1}. Up 2 from {1, 0} spends 1 reaching {0, 2}
// and ends at {0, 1}.
MultiLineTextBox::Place MultiLineTextBox::Advance(Place place, long rows)
{
    while (rows > 0) {
        const int left = Piece(place.piece).RowCount() - 1 - place.row;
        if (rows <= left) {
            place.row += static_cast<int>(rows);
            return place;
        }
        if (place.piece + 1 >= pieces_.Count()) {
            // Past the end: the last row of the last piece.
            place.row += left;
            return place;
        }
        rows -= left + 1;
        place = {place.piece + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= place.row) {
            place.row += static_cast<int>(rows);
            return place;
        }
        if (place.piece == 0) {
            // Past the start: the first row.
            place.row = 0;
            return place;
        }
        rows += place.row + 1;
        --place.piece;
        place.row = Piece(place.piece).RowCount() - 1;
    }
    return place;
}

// Walks from `top_`, adding piece heights, until the offset passes the viewport's bottom, so the
// cost grows with the pieces shown, not the text.
std::optional<qreal> MultiLineTextBox::PieceTop(std::size_t index)
{
    if (index < top_.piece) {
        return std::nullopt;
    }
    qreal offset = -top_.row * rowHeight_;
    for (std::size_t piece = top_.piece; offset <= viewport()->height(); ++piece) {
        if (piece == index) {
            return offset;
        }
        offset += Piece(piece).Height();
    }
    return std::nullopt;
}

std::size_t MultiLineTextBox::TopLine() const
{
    return pieces_.At(top_.piece, lines_, Text()).line;
}

// The bounds of the whole line as `lines_` counts it, not of the piece or row.
std::pair<std::size_t, std::size_t> MultiLineTextBox::LineAround(std::size_t position) const
{
    const std::size_t line = lines_.LineOf(position);
    return {lines_.LineStart(line), lines_.LineEnd(line)};
}

QRect MultiLineTextBox::PositionRect(CaretPlace place)
{
    const std::size_t index = PlaceOf(place).piece;
    const std::optional<qreal> top = PieceTop(index);
    if (!top) {
        // Off screen: above or below the box.
        const int y = index < top_.piece ? -static_cast<int>(rowHeight_) : viewport()->height();
        return QRect(kMargin, y, 1, static_cast<int>(rowHeight_));
    }
    return Piece(index).CaretRect(place).translated(kMargin, kMargin + *top).toAlignedRect();
}

CaretPlace MultiLineTextBox::PlaceAt(QPoint viewportPoint)
{
    // Floor, so a point above the first row gives a negative count and Advance moves up; e.g. y 50
    // with 20-pixel rows gives floor(46 / 20) = 2 rows below `top_`.
    const long rows = static_cast<long>(std::floor((viewportPoint.y() - kMargin) / rowHeight_));
    const Place place = Advance(top_, rows);
    return Control().PlaceInRow({place.piece, place.row}, viewportPoint.x() - kMargin);
}

// ---- Rows for the text control ----

RowPlace MultiLineTextBox::Rows::RowOf(CaretPlace place)
{
    const Place row = box_.PlaceOf(place);
    return {row.piece, row.row};
}

std::optional<RowPlace> MultiLineTextBox::Rows::RowsAway(RowPlace from, long rows)
{
    const Place row = box_.Advance({from.block, static_cast<int>(from.row)}, rows);
    return RowPlace{row.piece, row.row};
}

RowSpan MultiLineTextBox::Rows::Span(RowPlace row)
{
    // A row's block is a piece index.
    const TextPiece& piece = box_.Piece(row.block);
    const int index = static_cast<int>(row.row);
    const bool endsLine =
        index + 1 == piece.RowCount() && box_.pieces_.At(row.block, box_.lines_, box_.Text()).lastOfLine;
    return {piece.RowStart(index), piece.RowEnd(index), endsLine};
}

std::size_t MultiLineTextBox::Rows::PositionAt(RowPlace row, double x)
{
    return box_.Piece(row.block).PositionInRow(static_cast<int>(row.row), x);
}

double MultiLineTextBox::Rows::XOf(CaretPlace place)
{
    return box_.Piece(box_.PlaceOf(place).piece).CaretRect(place).left();
}

int MultiLineTextBox::RowsPerPage()
{
    // One row less than shows, at least 1; e.g. 5 visible rows page by 4.
    return std::max(1, VisibleRows() - 1);
}

// ---- Scrolling ----

void MultiLineTextBox::UpdateScrollRange()
{
    const std::size_t last = pieces_.Count() - 1;
    // The top that puts the last row of the last piece at the bottom of the box, or the first row
    // when the text is shorter than the box.
    lastTop_ = Advance({last, Piece(last).RowCount() - 1}, -(VisibleRows() - 1));
    // While set, scrollContentsBy ignores the moves these calls cause, so only the user's moves
    // reset `top_`.
    settingScrollBar_ = true;
    verticalScrollBar()->setRange(0, static_cast<int>(lastTop_.piece));
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setSingleStep(1);
    settingScrollBar_ = false;
    SetTop(top_);
}

void MultiLineTextBox::SetTop(Place place)
{
    // Places compare by piece, then row.
    top_ = std::min(place, lastTop_);
    settingScrollBar_ = true;
    verticalScrollBar()->setValue(static_cast<int>(top_.piece));
    settingScrollBar_ = false;
    viewport()->update();
}

void MultiLineTextBox::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The user moved the scroll bar: it counts pieces, the top row of one.
    if (!settingScrollBar_) {
        // A bar position names a piece, shown from its first row.
        top_ = std::min(Place{static_cast<std::size_t>(verticalScrollBar()->value()), 0}, lastTop_);
        viewport()->update();
    }
}

void MultiLineTextBox::ScrollRows(int rows)
{
    SetTop(Advance(top_, rows));
}

void MultiLineTextBox::wheelEvent(QWheelEvent* event)
{
    // Rows rather than pieces, so a long wrapped line scrolls smoothly too.
    wheelRemainder_ += event->angleDelta().y();
    // E.g. a remainder of 0 plus a delta of 180 gives 1 notch with 60 left; another 60 makes the
    // second notch. Integer division truncates toward zero, so upward and downward turns keep
    // their remainders alike.
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) {
        // Turning away from the user (positive delta) scrolls up, `wheelScrollLines` rows a notch.
        ScrollRows(-notches * QApplication::wheelScrollLines());
    }
    event->accept();
}

void MultiLineTextBox::ScrollToCaret()
{
    const Place caret = PlaceOf(Caret());
    if (caret < top_) {
        // Caret above the box: its row becomes the top row.
        SetTop(caret);
        return;
    }
    // The highest top that still shows the caret's row as the bottom row.
    const Place lowestTop = Advance(caret, -(VisibleRows() - 1));
    if (top_ < lowestTop) {
        SetTop(lowestTop);
    }
}

// ---- Drawing ----

void MultiLineTextBox::PaintText(QPainter& painter, const QRect& /*exposed*/)
{
    const std::size_t selectionStart = SelectionStart();
    const std::size_t selectionEnd = SelectionEnd();
    const CaretPlace caret = Caret();
    const std::size_t caretPiece = PlaceOf(caret).piece;
    const std::optional<std::size_t> drop = DropCaret();
    const std::size_t lastLine = lines_.LineCount() - 1;
    // Starts above the margin by the rows of the top piece scrolled away.
    qreal y = kMargin - top_.row * rowHeight_;
    // Stops at the first piece starting below the viewport, or after the last piece.
    for (std::size_t index = top_.piece; index < pieces_.Count() && y < viewport()->height(); ++index) {
        const TextPiece& piece = Piece(index);
        const LinePieces::Piece stretch = pieces_.At(index, lines_, Text());
        // The line's CR LF is selected when the selection runs on past it.
        const bool breakSelected = stretch.lastOfLine && stretch.line < lastLine && selectionStart <= stretch.to &&
                                   selectionEnd > stretch.to;
        const QPointF origin(kMargin, y);
        piece.Draw(painter, origin, palette(), selectionStart, selectionEnd, breakSelected);
        if (CaretShown() && index == caretPiece) {
            piece.DrawCaret(painter, origin, palette(), caret);
        }
        // The drop caret is drawn with the piece that holds the drop position.
        if (drop && pieces_.IndexOf(*drop, lines_, Text()) == index) {
            piece.DrawCaret(painter, origin, palette(), *drop);
        }
        y += piece.Height();
    }
    if (readProgress_) {
        PaintReadProgress(painter, viewport()->rect(), *readProgress_, palette());
    }
}

void MultiLineTextBox::ShowReadProgress(std::optional<int> percent)
{
    // Repaints only when the percentage or its absence changes.
    if (percent != readProgress_) {
        readProgress_ = percent;
        viewport()->update();
    }
}
