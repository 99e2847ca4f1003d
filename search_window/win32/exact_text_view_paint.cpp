// The exact text view's painting: the rows on screen, drawn with GDI into a
// bitmap and put on the window at once, in the colours the parent window
// gives its edit boxes (WM_CTLCOLOREDIT), the selection in the system's
// highlight colours and the marks as grey labels.
#include <algorithm>

#include "search_window/text/mark_units.h"
#include "search_window/win32/exact_text_view.h"

namespace {

// A mark's label stands on a lighter grey than the prompt grey it is
// written in, so that it stands apart from text in any colour the box uses.
constexpr COLORREF kMarkBackground = RGB(0xE4, 0xE4, 0xE4);

COLORREF Lighter(COLORREF colour)
{
    const auto lift = [](BYTE channel) { return static_cast<BYTE>(channel + (255 - channel) * 3 / 10); };
    return RGB(lift(GetRValue(colour)), lift(GetGValue(colour)), lift(GetBValue(colour)));
}

void FillColour(HDC context, const RECT& place, COLORREF colour)
{
    SetBkColor(context, colour);
    ExtTextOutW(context, 0, 0, ETO_OPAQUE, &place, nullptr, 0, nullptr);
}

} // namespace

void ExactTextView::Paint()
{
    PAINTSTRUCT paint{};
    const HDC window = BeginPaint(window_, &paint);
    const int width = std::max<int>(1, client_.right);
    const int height = std::max<int>(1, client_.bottom);
    const HDC context = CreateCompatibleDC(window);
    const HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    const HGDIOBJ oldBitmap = SelectObject(context, bitmap);
    const HGDIOBJ oldFont = SelectObject(context, font_);

    // The parent sets the text colour and hands back the background brush.
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(context, GetSysColor(COLOR_WINDOW));
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(window_), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(window_)));
    COLORREF background = GetBkColor(context);
    LOGBRUSH brushColour{};
    if (brush != nullptr && GetObjectW(brush, sizeof brushColour, &brushColour) != 0 &&
        brushColour.lbStyle == BS_SOLID) {
        background = brushColour.lbColor;
    }
    const COLORREF text = GetTextColor(context);
    FillColour(context, RECT{0, 0, width, height}, background);
    SetBkMode(context, TRANSPARENT);
    for (const Row& row : VisibleRows()) {
        PaintRow(context, row, RECT{0, 0, width, height}, text);
    }

    BitBlt(window, 0, 0, width, height, context, 0, 0, SRCCOPY);
    SelectObject(context, oldFont);
    SelectObject(context, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(context);
    EndPaint(window_, &paint);
}

void ExactTextView::PaintRow(HDC context, const Row& row, const RECT& client, COLORREF text)
{
    TextRows rows = Rows();
    // The selection shows only while the box has the focus, as in an edit box.
    const std::size_t selectedFrom = focused_ ? control_.SelectionStart() : 0;
    const std::size_t selectedTo = focused_ ? control_.SelectionEnd() : 0;
    const auto selected = [&](std::size_t position) { return position >= selectedFrom && position < selectedTo; };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);

    int x = 0;
    std::size_t position = row.from;
    while (position < row.to) {
        const char16_t unit = Text()[position];
        const bool inSelection = selected(position);
        const int left = margin_ + x;
        if (IsMarkUnit(unit)) {
            const int advance = rows.Advance(Text(), position, x);
            if (inSelection) {
                FillColour(context, RECT{left, row.top, left + advance, row.top + rowHeight_}, highlight);
            }
            PaintMark(context, RECT{left, row.top, left + advance, row.top + rowHeight_}, unit, inSelection);
            x += advance;
            ++position;
            continue;
        }
        // A run of text in one colour, up to the next mark, tab or end of the
        // selection's part of the row.
        std::size_t end = position;
        int runWidth = 0;
        while (end < row.to && !IsMarkUnit(Text()[end]) && selected(end) == inSelection &&
               (Text()[end] != u'\t' || end == position)) {
            runWidth += rows.Advance(Text(), end, x + runWidth);
            ++end;
            if (Text()[end - 1] == u'\t') {
                break;
            }
        }
        if (inSelection) {
            FillColour(context, RECT{left, row.top, left + runWidth, row.top + rowHeight_}, highlight);
        }
        if (Text()[position] != u'\t') {
            SetTextColor(context, inSelection ? highlightText : text);
            ExtTextOutW(context, left, row.top, ETO_CLIPPED, &client,
                        reinterpret_cast<const wchar_t*>(Text().data() + position), static_cast<UINT>(end - position),
                        nullptr);
        }
        x += runWidth;
        position = end;
    }
}

void ExactTextView::PaintMark(HDC context, const RECT& cell, char16_t unit, bool selected)
{
    const RECT box{cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2};
    const COLORREF fill = selected ? Lighter(GetSysColor(COLOR_HIGHLIGHT)) : kMarkBackground;
    const HBRUSH brush = CreateSolidBrush(fill);
    const HGDIOBJ oldBrush = SelectObject(context, brush);
    const HGDIOBJ oldPen = SelectObject(context, GetStockObject(NULL_PEN));
    RoundRect(context, box.left, box.top, box.right + 1, box.bottom + 1, 4, 4);
    SelectObject(context, oldPen);
    SelectObject(context, oldBrush);
    DeleteObject(brush);

    const HGDIOBJ oldFont = SelectObject(context, labelFont_);
    SetTextColor(context, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_INACTIVECAPTION));
    const std::u16string label = MarkLabel(unit);
    RECT place = box;
    DrawTextW(context, reinterpret_cast<const wchar_t*>(label.c_str()), static_cast<int>(label.size()), &place,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(context, oldFont);
}
