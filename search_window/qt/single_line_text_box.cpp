/*
 * Lays out and draws the keyword box's single row, keeping only a window of text that starts at
 * windowStart_ laid out at any time. Window() builds that window and caches it in window_. The
 * build grows fourfold from 256 units and stops once the row is wider than the box, reaches the
 * end of the text or reaches 65536 units. An edit, a reset, a resize or a stale notice drops the
 * cache, and the next paint or caret query lays the window out again. ScrollToCaret moves
 * windowStart_ left onto the caret, or uses StartShowingAtRight to find a start that puts the
 * caret at the right edge.
 */
#include "search_window/qt/single_line_text_box.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>

#include <cmath>

#include "platform/shared/surrogates.h"

namespace {

// Pixels between the viewport edge and the row, on the left and around the centred row; sizeHint
// counts it above and below.
constexpr int kMargin = 2;
// The window laid out grows from this many units until it fills the box,
// up to the largest: a box that shows more than that is not made.
constexpr std::size_t kFirstWindowUnits = 256;
// The sizes tried are 256, 1024, 4096, 16384 and 65536 units, so a window takes at most five
// layouts.
constexpr std::size_t kLargestWindowUnits = 65536;

} // namespace

SingleLineTextBox::SingleLineTextBox(QWidget* parent) : TextView(parent)
{
    // The single row never scrolls by pixels: scrolling moves windowStart_, so scroll bars would
    // have nothing to show.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SingleLineTextBox::sizeHint() const
{
    // The height is the row plus the margin above and below plus the frame on both sides; the
    // width is 17 average characters.
    const int height = static_cast<int>(RowHeight()) + 2 * kMargin + 2 * frameWidth();
    return QSize(17 * fontMetrics().averageCharWidth(), height);
}

qreal SingleLineTextBox::RowHeight() const
{
    // Rounded up so that the row takes a whole number of pixels, which matches the int casts in
    // sizeHint and PositionRect.
    return std::ceil(QFontMetricsF(font()).lineSpacing());
}

qreal SingleLineTextBox::UsableWidth() const
{
    // Leaves one pixel beyond the margins for the 1-pixel caret rect at the right edge; at least
    // 1, so that a collapsed box still gives the width tests a positive bound.
    return std::max(1, viewport()->width() - 2 * kMargin - 1);
}

// The row is centred in the box, as in any line edit.
QPointF SingleLineTextBox::Origin() const
{
    // Floored so that the text lands on whole pixels; in a box lower than a row the y is negative
    // and the row is cut evenly.
    return QPointF(kMargin, std::floor((viewport()->height() - RowHeight()) / 2));
}

std::unique_ptr<TextPiece> SingleLineTextBox::LayOut(std::size_t from, std::size_t to) const
{
    // No wrap width, so TextPiece keeps everything on one row; the pre-edit shows only when its
    // position lies within [from, to].
    return std::make_unique<TextPiece>(Text(), from, to, font(), std::nullopt, RowHeight(), &Preedit());
}

const TextPiece& SingleLineTextBox::Window()
{
    if (window_) {
        return *window_;
    }
    const std::u16string& text = Text();
    for (std::size_t units = kFirstWindowUnits;; units *= 4) {
        std::size_t to = std::min(text.size(), windowStart_ + units);
        // Backing off one unit keeps the window from ending between a high and a low surrogate.
        if (SplitsSurrogatePair(text, to)) {
            --to;
        }
        window_ = LayOut(windowStart_, to);
        // Example: with characters 7 px wide and a 700 px box, the first 256 units give 1792 px,
        // which is more than 700, so one layout is enough.
        if (to == text.size() || units >= kLargestWindowUnits || window_->RowWidth(0) > UsableWidth()) {
            return *window_;
        }
    }
}

void SingleLineTextBox::LayoutReset()
{
    windowStart_ = 0;
    window_.reset();
}

void SingleLineTextBox::LayoutChanged(const TextChange& change, std::optional<LineIndex> /*insertedLines*/)
{
    // An edit that starts before the window pulls the start back to it, so windowStart_ stays a
    // position that exists in the changed text; an edit further right keeps the scroll.
    windowStart_ = std::min(windowStart_, change.start);
    if (SplitsSurrogatePair(Text(), windowStart_)) {
        --windowStart_;
    }
    window_.reset();
}

void SingleLineTextBox::keyPressEvent(QKeyEvent* event)
{
    // Handled here and never passed to TextView, which is how the box takes no line break from the
    // keyboard.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit ReturnPressed();
        event->accept();
        return;
    }
    TextView::keyPressEvent(event);
}

void SingleLineTextBox::resizeEvent(QResizeEvent* event)
{
    TextView::resizeEvent(event);
    // A new width may leave the cached window too short to fill the box, so it is laid out again
    // on the next use.
    window_.reset();
}

// Lays out stretches that end at the caret and grow leftwards fourfold, until the caret's x passes
// the usable width or the stretch reaches the text's start. Example: caret at 5000, stretch
// 4744..5000, caret at x 900 in a 700 px box: overflow is 200, so the start is the position at x
// 200 in that stretch.
std::size_t SingleLineTextBox::StartShowingAtRight(std::size_t position) const
{
    const std::u16string& text = Text();
    for (std::size_t units = kFirstWindowUnits;; units *= 4) {
        std::size_t from = position > units ? position - units : 0;
        if (SplitsSurrogatePair(text, from)) {
            --from;
        }
        const std::unique_ptr<TextPiece> stretch = LayOut(from, position);
        const qreal caretX = stretch->CaretRect(position).left();
        const qreal overflow = caretX - UsableWidth();
        // Everything up to the caret fits, so the box shows from the start of the text.
        if (overflow <= 0 && from == 0) {
            return 0;
        }
        // At the largest stretch with no overflow, x 0 gives the stretch's own start.
        if (overflow > 0 || units >= kLargestWindowUnits) {
            // The first place from which the caret fits.
            std::size_t start = stretch->PositionInRow(0, std::max<qreal>(overflow, 0));
            // xToCursor may round to a position left of the overflow, which would still push the
            // caret past the edge; stepping one grapheme right fixes that.
            if (stretch->XOf(start) < overflow) {
                start = NextCaretPosition(start);
            }
            return std::min(start, position);
        }
    }
}

void SingleLineTextBox::ScrollToCaret()
{
    const std::size_t caret = CaretPosition();
    // A caret left of the window becomes the new left edge.
    if (caret < windowStart_) {
        windowStart_ = caret;
        window_.reset();
        return;
    }
    const TextPiece& shown = Window();
    // The caret may lie past To() when the window stopped at the box's width, so both tests are
    // needed.
    if (caret <= shown.To() && shown.CaretRect(caret).left() <= UsableWidth()) {
        return;
    }
    windowStart_ = StartShowingAtRight(caret);
    window_.reset();
}

// One row: no place is at a row's end.
QRect SingleLineTextBox::PositionRect(CaretPlace place)
{
    const std::size_t position = place.position;
    const TextPiece& shown = Window();
    const int height = static_cast<int>(RowHeight());
    const QPointF origin = Origin();
    // A position outside the window gets a 1-pixel rect just off the left or right edge, at the
    // row's height, so blink repaints and input-method rects stay off-screen.
    if (position < shown.From()) {
        return QRect(-1, static_cast<int>(origin.y()), 1, height);
    }
    if (position > shown.To()) {
        return QRect(viewport()->width(), static_cast<int>(origin.y()), 1, height);
    }
    return shown.CaretRect(position).translated(origin).toAlignedRect();
}

CaretPlace SingleLineTextBox::PlaceAt(QPoint viewportPoint)
{
    const TextPiece& shown = Window();
    // Left of the text, a selection being dragged goes on leftwards.
    if (viewportPoint.x() < 0 && windowStart_ > 0) {
        // Returns the position one character before the window's start (two units when a surrogate
        // pair ends there), so a drag that goes on past the left edge keeps scrolling left.
        return windowStart_ - (SplitsSurrogatePair(Text(), windowStart_ - 1) ? 2 : 1);
    }
    return shown.PositionAt(QPointF(viewportPoint) - Origin());
}

void SingleLineTextBox::PaintText(QPainter& painter, const QRect& /*exposed*/)
{
    const TextPiece& shown = Window();
    const QPointF origin = Origin();
    // false: the single row has no line break after it that could show as selected.
    shown.Draw(painter, origin, palette(), SelectionStart(), SelectionEnd(), false);
    const std::size_t caret = CaretPosition();
    // A caret or drop caret outside the window is not drawn.
    if (CaretShown() && caret >= shown.From() && caret <= shown.To()) {
        shown.DrawCaret(painter, origin, palette(), caret);
    }
    if (const std::optional<std::size_t> drop = DropCaret(); drop && *drop >= shown.From() && *drop <= shown.To()) {
        shown.DrawCaret(painter, origin, palette(), *drop);
    }
}
