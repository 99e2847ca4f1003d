// The one-line box: its whole text on one row, which scrolls sideways to
// keep the caret in sight. Only the units near the caret and on screen are
// measured, so a keyword of hundreds of MB (a copied text) costs a screenful.
#include <algorithm>

#include "search_window/win32/exact_text_view.h"

namespace {

// Farther than this from the left edge, the caret is out of sight whatever
// the glyphs: no box is that wide.
constexpr std::size_t kFarUnits = 4096;

} // namespace

ExactTextView::Row ExactTextView::OneRow()
{
    while (rowStart_ > 0 && (rowStart_ > Text().size() || !IsCaretStop(Text(), rowStart_))) {
        rowStart_ = std::min(rowStart_ - 1, Text().size());
    }
    const int top = std::max<int>(0, (client_.bottom - rowHeight_) / 2);
    return {rowStart_, OneRowEnd(), top, false};
}

std::size_t ExactTextView::OneRowEnd()
{
    TextRows rows = Rows();
    const int width = static_cast<int>(client_.right) - margin_;
    int x = 0;
    std::size_t position = rowStart_;
    while (position < Text().size() && x <= width) {
        x += rows.Advance(Text(), position, x);
        ++position;
    }
    while (position < Text().size() && !IsCaretStop(Text(), position)) {
        ++position;
    }
    return position;
}

// The caret that leaves the row on the left comes back a third into the
// box, on the right two thirds in, as in an edit box; a row scrolled past
// the end of a shortened text comes back to fill the box.
void ExactTextView::ShowCaretInRow()
{
    const int width = std::max<int>(1, client_.right - 2 * margin_);
    const std::size_t end = Text().size();
    TextRows rows = Rows();
    if (rowStart_ > 0 && end >= rowStart_ && end - rowStart_ <= kFarUnits && rows.XOf(Text(), rowStart_, end) < width) {
        rowStart_ = RowStartShowing(end, width);
    }
    const std::size_t caret = Caret();
    if (caret < rowStart_) {
        rowStart_ = RowStartShowing(caret, width / 3);
    } else if (caret - rowStart_ > kFarUnits || rows.XOf(Text(), rowStart_, caret) > width) {
        rowStart_ = RowStartShowing(caret, width * 2 / 3);
    }
}

std::size_t ExactTextView::RowStartShowing(std::size_t position, int pixels)
{
    TextRows rows = Rows();
    std::size_t start = std::min(position, Text().size());
    int x = 0;
    while (start > 0) {
        std::size_t previous = start - 1;
        while (previous > 0 && !IsCaretStop(Text(), previous)) {
            --previous;
        }
        int advance = 0;
        for (std::size_t unit = previous; unit < start; ++unit) {
            advance += rows.Advance(Text(), unit, 0);
        }
        if (x + advance > pixels) {
            break;
        }
        x += advance;
        start = previous;
    }
    return start;
}
