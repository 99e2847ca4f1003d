/*
 * Hosts a TextControl in a window that answers the standard edit-box messages, so the dialog and
 * other programs talk to it as to an edit control. Text from outside goes through TakeText, and
 * user edits through the control and then Changed, which updates the line index by the change's
 * range. Both end in AfterTextChanged, which rebuilds the pieces, drops the row cache and sends
 * EN_CHANGE. A one-line box has no layout and never fills its line index. Until Create has run,
 * AfterTextChanged stops before any window work.
 */
#include "search_window/win32/exact_text_view.h"

#include <algorithm>
#include <utility>

namespace {

void RegisterViewClass()
{
    WNDCLASSEXW windowClass = ObjectWindow<ExactTextView>::Class(ExactTextView::kWindowClass);
    windowClass.style = CS_DBLCLKS;
    // CS_DBLCLKS lets the window receive WM_LBUTTONDBLCLK, which goes to OnMouse.
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    ObjectWindow<ExactTextView>::Register(windowClass);
}

} // namespace

ExactTextView::~ExactTextView()
{
    // Each handle is released only if it was made, so a view that was never created frees nothing.
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (measuring_ != nullptr) {
        DeleteDC(measuring_);
    }
    if (labelFont_ != nullptr) {
        DeleteObject(labelFont_);
    }
}

ExactTextView::ExactTextView(TextControl::Mode mode, Shape shape)
    : control_(boundaries_, mode), oneLine_(shape == Shape::OneLine)
{
    // Without rows the control keeps Home and End to the text's ends and
    // leaves Up and Down alone, as a one-line edit box does.
    control_.SetLayout(oneLine_ ? nullptr : &rows_);
}

HWND ExactTextView::Create(HWND parent, int id, DWORD style, DWORD extendedStyle)
{
    RegisterViewClass();
    measuring_ = CreateCompatibleDC(nullptr);
    // The font is set before CreateWindowExW, so it is in place when the window gets its first
    // messages.
    SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    CreateWindowExW(extendedStyle, kWindowClass, L"", style, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    // The value returned is window_, which AttachWindow sets.
    return window_;
}

void ExactTextView::AttachWindow(HWND window)
{
    window_ = window;
}

LRESULT ExactTextView::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Input method messages go first; any it handles never reach the switch.
    if (const std::optional<LRESULT> handled = OnImeMessage(msg, wParam, lParam)) {
        return *handled;
    }
    // Casting through short keeps negative coordinates, as left of the main monitor or -1, -1 for
    // a context menu from the keyboard.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Text().size());
    case WM_GETTEXT: {
        // The text as it is, NULs included, cut to the buffer with room for
        // the final NUL.
        if (wParam == 0 || lParam == 0) {
            return 0;
        }
        // wParam counts the buffer's units with the NUL, so a buffer of 4 gets 3 units; the return
        // leaves the NUL out.
        const std::size_t copied = std::min<std::size_t>(Text().size(), wParam - 1);
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        std::copy_n(Text().data(), copied, buffer);
        buffer[copied] = u'\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        // A null pointer empties the text; either way it is an undoable step in an editable box,
        // through SetText.
        SetText(text == nullptr ? std::u16string() : std::u16string(text));
        return TRUE;
    }
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        // Repaints only when the low word of lParam asks for it.
        if (LOWORD(lParam) != 0) {
            InvalidateRect(window_, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint fills every pixel
    case WM_PAINT:
        Paint();
        return 0;
    case WM_VSCROLL:
        OnVerticalScroll(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        UINT linesPerNotch = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
        // One notch up (delta 120) with 3 lines per notch scrolls by -3 rows.
        ScrollRows(-static_cast<long>(GET_WHEEL_DELTA_WPARAM(wParam)) * static_cast<long>(linesPerNotch) / WHEEL_DELTA);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        focused_ = msg == WM_SETFOCUS;
        // Keys typed after the box comes back are undone apart from those before.
        control_.EndTypingRun();
        if (focused_) {
            // One pixel wide and one row high; the system caret exists only while the box has the
            // focus.
            CreateCaret(window_, nullptr, 1, rowHeight_);
            PlaceCaret();
        } else {
            DestroyCaret();
        }
        InvalidateRect(window_, nullptr, FALSE);
        // The parent is told as by an edit control, with the box's id and window.
        SendMessageW(GetParent(window_), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(window_), focused_ ? EN_SETFOCUS : EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(window_));
        return 0;
    case WM_GETDLGCODE:
        // Arrows and characters come to the box; Tab and Enter stay with the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
        // A key OnKeyDown does not take falls through to DefWindowProcW.
        if (OnKeyDown(wParam)) {
            return 0;
        }
        break;
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(msg, point, wParam);
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(point);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Changed(control_.DeleteSelection());
        return 0;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        if (text != nullptr && IsEditable()) {
            // Ignored in a box that is not editable; otherwise the text replaces the selection.
            Changed(control_.Replace(control_.SelectionStart(), control_.SelectionEnd() - control_.SelectionStart(),
                                     std::u16string(text)));
        }
        return 0;
    }
    case WM_UNDO:
    case EM_UNDO:
        Undo();
        return TRUE;
    case EM_CANUNDO:
        return control_.CanUndo() ? TRUE : FALSE;
    case EM_GETMODIFY:
        return control_.CanUndo() ? TRUE : FALSE;
    case WM_TIMER:
        // Any other timer goes on to DefWindowProcW.
        if (wParam == kPasteTimerId) {
            OnPasteTimer();
            return 0;
        }
        break;
    case EM_GETSEL: {
        const DWORD start = static_cast<DWORD>(control_.SelectionStart());
        const DWORD end = static_cast<DWORD>(control_.SelectionEnd());
        if (wParam != 0) {
            *reinterpret_cast<DWORD*>(wParam) = start;
        }
        if (lParam != 0) {
            *reinterpret_cast<DWORD*>(lParam) = end;
        }
        // Each half of the result holds 16 bits, so positions past 0xFFFF read as 0xFFFF there;
        // the pointers get the full 32-bit values.
        return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL:
        // -1 as the start selects nothing; -1 as the end means the text's end.
        if (static_cast<int>(wParam) == -1) {
            // Collapses the selection onto the caret.
            Select(Caret(), Caret());
        } else {
            Select(static_cast<std::size_t>(wParam),
                   static_cast<int>(lParam) == -1 ? Text().size() : static_cast<std::size_t>(lParam));
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, msg, wParam, lParam);
}

void ExactTextView::SetText(std::u16string text)
{
    // Keep makes the new text an undoable step in an editable box, Forget drops the history; a
    // LineIndex from the caller saves a scan of the text.
    TakeText(std::move(text), std::nullopt, History::Keep);
}

void ExactTextView::SetText(std::u16string text, LineIndex lines)
{
    TakeText(std::move(text), std::move(lines), History::Keep);
}

void ExactTextView::ResetText(std::u16string text)
{
    TakeText(std::move(text), std::nullopt, History::Forget);
}

void ExactTextView::ResetText(std::u16string text, LineIndex lines)
{
    TakeText(std::move(text), std::move(lines), History::Forget);
}

// A one-line box shows its text on one row whatever its line breaks, and a
// copied keyword may run to hundreds of MB: its lines are never looked for.
void ExactTextView::TakeText(std::u16string text, std::optional<LineIndex> lines, History history)
{
    // The same text changes nothing: no scroll reset and no EN_CHANGE.
    if (text == Text()) {
        return;
    }
    LineIndex found;
    if (!oneLine_) {
        // The index is built before the text is moved into the control, since `text` is moved from
        // afterwards.
        found = lines ? std::move(*lines) : LineIndex(text);
    }
    if (history == History::Forget) {
        control_.ResetText(std::move(text));
    } else {
        control_.SetText(std::move(text));
    }
    lines_ = std::move(found);
    // New text shows from its first row.
    topPiece_ = topRow_ = rowStart_ = 0;
    AfterTextChanged();
}

void ExactTextView::Changed(const std::optional<TextChange>& change)
{
    if (!change) {
        return;
    }
    if (!oneLine_) {
        // Only the changed range is scanned again, with the counts of removed and inserted units
        // from the change.
        lines_.Update(Text(), change->start, change->removed, change->inserted);
    }
    AfterTextChanged();
}

void ExactTextView::AfterTextChanged()
{
    // Pieces come from the new line index, and cached rows may now hold wrong offsets, so all are
    // dropped.
    pieces_.Rebuild(lines_);
    rowCache_.clear();
    ++changeCount_;
    // Before Create there is no window: no scroll bar, caret or notification yet.
    if (window_ == nullptr) {
        return;
    }
    ClampTop();
    UpdateScrollBar();
    CaretMoved();
    SendMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), EN_CHANGE),
                 reinterpret_cast<LPARAM>(window_));
}

void ExactTextView::Select(std::size_t anchor, std::size_t caret)
{
    const auto snap = [&](std::size_t position) {
        position = std::min(position, Text().size());
        // Steps back one unit at a time while IsCaretStop fails or lines_.InsideBreak holds, so
        // EM_SETSEL into the middle of a CR LF selects from before the CR; the control itself
        // pushes forward instead.
        while (position > 0 && (!IsCaretStop(Text(), position) || lines_.InsideBreak(position))) {
            --position;
        }
        return position;
    };
    control_.SetSelection(snap(anchor), snap(caret));
    // Follows the selection change so the caret and view can follow the new place.
    CaretMoved();
}
