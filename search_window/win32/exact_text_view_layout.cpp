// The exact text view's font and the rows on screen: which piece and row of
// it is at the top, how the view scrolls, where the caret is drawn.
#include <algorithm>

#include "search_window/text/mark_units.h"
#include "search_window/win32/exact_text_view.h"

namespace {

// Labels are set in the text's font at a little over half its height.
HFONT CreateLabelFont(HFONT font, int rowHeight)
{
    LOGFONTW label{};
    GetObjectW(font, sizeof label, &label);
    label.lfHeight = -std::max(7, rowHeight * 55 / 100);
    label.lfWidth = 0;
    return CreateFontIndirectW(&label);
}

} // namespace

void ExactTextView::SetFont(HFONT font)
{
    if (font == nullptr) {
        return;
    }
    font_ = font;
    SelectObject(measuring_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    rowHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    // The tab stops of an edit box: every 32 dialog units, 8 average characters.
    tabWidth_ = std::max<int>(1, 8 * metrics.tmAveCharWidth);
    margin_ = std::max<int>(1, metrics.tmAveCharWidth / 3);
    widths_ = std::make_unique<GlyphWidths>(measuring_);
    rowCache_.clear();

    if (labelFont_ != nullptr) {
        DeleteObject(labelFont_);
    }
    labelFont_ = CreateLabelFont(font_, rowHeight_);
    const HGDIOBJ previous = SelectObject(measuring_, labelFont_);
    SIZE label{};
    GetTextExtentPoint32W(measuring_, L"CR", 2, &label);
    SelectObject(measuring_, previous);
    markWidth_ = label.cx + label.cy * 6 / 10;
    if (window_ != nullptr) {
        OnSize();
    }
}

void ExactTextView::OnSize()
{
    GetClientRect(window_, &client_);
    rowCache_.clear();
    ClampTop();
    UpdateScrollBar();
    PlaceCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

TextRows ExactTextView::Rows()
{
    const int wrapWidth = std::max<int>(markWidth_, client_.right - 2 * margin_);
    return TextRows(*widths_, TextRows::Metrics{markWidth_, tabWidth_, wrapWidth});
}

const std::vector<std::pair<std::size_t, std::size_t>>& ExactTextView::RowsOfPiece(std::size_t index)
{
    if (const auto cached = rowCache_.find(index); cached != rowCache_.end()) {
        return cached->second;
    }
    // The pieces laid out since the text, the font or the width last
    // changed; a screenful or a few, unless the user scrolled far.
    if (rowCache_.size() >= kCachedPieces) {
        rowCache_.clear();
    }
    const LinePieces::Piece piece = pieces_.At(index, lines_, Text());
    const std::vector<std::size_t> starts = Rows().RowStarts(Text(), piece.from, piece.to);
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    rows.reserve(starts.size());
    for (std::size_t row = 0; row < starts.size(); ++row) {
        rows.emplace_back(starts[row], row + 1 < starts.size() ? starts[row + 1] : piece.to);
    }
    return rowCache_.emplace(index, std::move(rows)).first->second;
}

int ExactTextView::VisibleRowCount() const
{
    return std::max<int>(1, (client_.bottom - client_.top) / rowHeight_);
}

std::vector<ExactTextView::Row> ExactTextView::VisibleRows()
{
    if (oneLine_) {
        return {OneRow()};
    }
    std::vector<Row> visible;
    int top = 0;
    for (std::size_t piece = topPiece_; piece < pieces_.Count() && top < client_.bottom; ++piece) {
        const auto& rows = RowsOfPiece(piece);
        for (std::size_t row = piece == topPiece_ ? topRow_ : 0; row < rows.size() && top < client_.bottom; ++row) {
            visible.push_back({rows[row].first, rows[row].second, top, row + 1 < rows.size()});
            top += rowHeight_;
        }
    }
    return visible;
}

void ExactTextView::ScrollRows(long rows)
{
    if (oneLine_) {
        return;
    }
    while (rows > 0) {
        const std::size_t inPiece = RowsOfPiece(topPiece_).size();
        if (topRow_ + static_cast<std::size_t>(rows) < inPiece) {
            topRow_ += static_cast<std::size_t>(rows);
            break;
        }
        if (topPiece_ + 1 >= pieces_.Count()) {
            topRow_ = inPiece - 1;
            break;
        }
        rows -= static_cast<long>(inPiece - topRow_);
        ++topPiece_;
        topRow_ = 0;
    }
    while (rows < 0) {
        if (topRow_ >= static_cast<std::size_t>(-rows)) {
            topRow_ -= static_cast<std::size_t>(-rows);
            break;
        }
        if (topPiece_ == 0) {
            topRow_ = 0;
            break;
        }
        rows += static_cast<long>(topRow_) + 1;
        --topPiece_;
        topRow_ = RowsOfPiece(topPiece_).size() - 1;
    }
    ClampTop();
    UpdateScrollBar();
    PlaceCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

void ExactTextView::ScrollToPiece(std::size_t piece)
{
    topPiece_ = std::min(piece, pieces_.Count() - 1);
    topRow_ = 0;
    ScrollRows(0);
}

// The view never scrolls past the point where the last row is at its bottom.
void ExactTextView::ClampTop()
{
    if (oneLine_) {
        return;
    }
    std::size_t needed = static_cast<std::size_t>(VisibleRowCount());
    std::size_t piece = pieces_.Count() - 1;
    std::size_t lastTopRow = 0;
    for (;;) {
        const std::size_t rows = RowsOfPiece(piece).size();
        if (rows >= needed) {
            lastTopRow = rows - needed;
            break;
        }
        needed -= rows;
        if (piece == 0) {
            break;
        }
        --piece;
    }
    if (topPiece_ > piece || (topPiece_ == piece && topRow_ > lastTopRow)) {
        topPiece_ = piece;
        topRow_ = lastTopRow;
    }
}

void ExactTextView::UpdateScrollBar()
{
    if (oneLine_) {
        return;
    }
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    bar.nMin = 0;
    bar.nMax = static_cast<int>(std::min<std::size_t>(pieces_.Count() - 1, 0x7FFFFFFE));
    bar.nPage = static_cast<UINT>(VisibleRowCount());
    bar.nPos = static_cast<int>(std::min<std::size_t>(topPiece_, 0x7FFFFFFE));
    // Under Wine setting the bar redraws it at once, a few ms on every key
    // typed into a large bank, though typing seldom changes the bar.
    if (!ScrollBarDiffers(bar)) {
        return;
    }
    SetScrollInfo(window_, SB_VERT, &bar, TRUE);
}

// Whether the bar shows other than `wanted` would make it, with the page and
// the position limited to the range as the system limits them.
bool ExactTextView::ScrollBarDiffers(const SCROLLINFO& wanted) const
{
    SCROLLINFO shown{};
    shown.cbSize = sizeof shown;
    shown.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!GetScrollInfo(window_, SB_VERT, &shown)) {
        return true;
    }
    const UINT span = static_cast<UINT>(wanted.nMax - wanted.nMin) + 1;
    const UINT page = std::min(wanted.nPage, span);
    const int lastPosition = wanted.nMax - static_cast<int>(std::max(page, 1u) - 1);
    const int position = std::clamp(wanted.nPos, wanted.nMin, std::max(wanted.nMin, lastPosition));
    return shown.nMin != wanted.nMin || shown.nMax != wanted.nMax || shown.nPage != page || shown.nPos != position;
}

void ExactTextView::OnVerticalScroll(WORD request)
{
    const long page = std::max(1, VisibleRowCount() - 1);
    switch (request) {
    case SB_LINEUP:
        ScrollRows(-1);
        break;
    case SB_LINEDOWN:
        ScrollRows(1);
        break;
    case SB_PAGEUP:
        ScrollRows(-page);
        break;
    case SB_PAGEDOWN:
        ScrollRows(page);
        break;
    case SB_TOP:
        ScrollToPiece(0);
        break;
    case SB_BOTTOM:
        ScrollToPiece(pieces_.Count() - 1);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // WORKAROUND: the position in WM_VSCROLL has 16 bits; the scroll
        // bar's own track position has them all.
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_TRACKPOS;
        GetScrollInfo(window_, SB_VERT, &bar);
        ScrollToPiece(static_cast<std::size_t>(bar.nTrackPos));
        break;
    }
    default:
        break;
    }
}

std::pair<std::size_t, std::size_t> ExactTextView::RowOf(CaretPlace place)
{
    const std::size_t piece = pieces_.IndexOf(place.position, lines_, Text());
    const auto& rows = RowsOfPiece(piece);
    std::size_t row = rows.size() - 1;
    while (row > 0 && rows[row].first > place.position) {
        --row;
    }
    // At the wrap between two rows, after the end of the first (End, or a
    // click past its end) rather than before the start of the second.
    if (place.atRowEnd && row > 0 && rows[row].first == place.position) {
        --row;
    }
    return {piece, row};
}

void ExactTextView::ShowCaret()
{
    if (oneLine_) {
        ShowCaretInRow();
        return;
    }
    const auto [piece, row] = RowOf(control_.Caret());
    if (piece < topPiece_ || (piece == topPiece_ && row < topRow_)) {
        topPiece_ = piece;
        topRow_ = row;
        ScrollRows(0);
        return;
    }
    const std::size_t visible = static_cast<std::size_t>(VisibleRowCount());
    if (piece - topPiece_ > visible) {
        topPiece_ = piece;
        topRow_ = row;
        ScrollRows(-static_cast<long>(visible - 1));
        return;
    }
    // Rows from the top of the view down to the caret's row.
    std::size_t above = 0;
    for (std::size_t index = topPiece_; index < piece; ++index) {
        above += RowsOfPiece(index).size();
    }
    above = above + row - topRow_;
    if (above >= visible) {
        ScrollRows(static_cast<long>(above - visible + 1));
    }
}

std::optional<POINT> ExactTextView::CaretPoint()
{
    const std::size_t rowFrom = oneLine_ ? rowStart_ : [&] {
        const auto [piece, row] = RowOf(control_.Caret());
        return RowsOfPiece(piece)[row].first;
    }();
    for (const Row& visible : VisibleRows()) {
        const std::size_t caret = Caret();
        if (visible.from == rowFrom && visible.from <= caret && caret <= visible.to) {
            return POINT{margin_ + Rows().XOf(Text(), visible.from, caret), visible.top};
        }
    }
    return std::nullopt;
}

void ExactTextView::PlaceCaret()
{
    if (!focused_ || window_ == nullptr) {
        return;
    }
    const std::optional<POINT> point = CaretPoint();
    // Off screen the caret is hidden, as it is in any text box.
    SetCaretPos(point ? point->x : -100, point ? point->y : -100);
    ::ShowCaret(window_);
    PlaceComposition();
}

std::size_t ExactTextView::PositionAt(POINT point, bool* atRowEnd)
{
    const std::vector<Row> rows = VisibleRows();
    if (rows.empty()) {
        return 0;
    }
    const Row* hit = &rows.front();
    for (const Row& row : rows) {
        if (point.y >= row.top) {
            hit = &row;
        }
    }
    const std::size_t position = Rows().PositionAt(Text(), hit->from, hit->to, point.x - margin_);
    // A click past the end of a wrapped row puts the caret at that row's end.
    *atRowEnd = hit->wrapped && position == hit->to;
    return position;
}

// ---- Rows for the text control ----

RowPlace ExactTextView::ControlRows::RowOf(CaretPlace place)
{
    const auto [piece, row] = view_.RowOf(place);
    return {piece, static_cast<long>(row)};
}

std::optional<RowPlace> ExactTextView::ControlRows::RowsAway(RowPlace from, long rows)
{
    std::size_t rowCount = view_.RowsOfPiece(from.block).size();
    for (; rows > 0; --rows) {
        if (static_cast<std::size_t>(from.row) + 1 < rowCount) {
            ++from.row;
        } else if (from.block + 1 < view_.pieces_.Count()) {
            ++from.block;
            from.row = 0;
            rowCount = view_.RowsOfPiece(from.block).size();
        }
    }
    for (; rows < 0; ++rows) {
        if (from.row > 0) {
            --from.row;
        } else if (from.block > 0) {
            --from.block;
            from.row = static_cast<long>(view_.RowsOfPiece(from.block).size()) - 1;
        }
    }
    return from;
}

RowSpan ExactTextView::ControlRows::Span(RowPlace row)
{
    const auto& rows = view_.RowsOfPiece(row.block);
    const auto index = static_cast<std::size_t>(row.row);
    const bool endsLine =
        index + 1 == rows.size() && view_.pieces_.At(row.block, view_.lines_, view_.Text()).lastOfLine;
    return {rows[index].first, rows[index].second, endsLine};
}

std::size_t ExactTextView::ControlRows::PositionAt(RowPlace row, double x)
{
    const auto [from, to] = view_.RowsOfPiece(row.block)[static_cast<std::size_t>(row.row)];
    return view_.Rows().PositionAt(view_.Text(), from, to, static_cast<int>(x));
}

double ExactTextView::ControlRows::XOf(CaretPlace place)
{
    const auto [piece, row] = view_.RowOf(place);
    return view_.Rows().XOf(view_.Text(), view_.RowsOfPiece(piece)[row].first, place.position);
}
