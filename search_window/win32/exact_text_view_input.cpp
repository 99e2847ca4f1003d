// The exact text view's input: the keys of a read-only edit box, selection
// with the mouse, the clipboard and the context menu in the words of a
// Chinese Windows edit box.
#include <algorithm>
#include <chrono>

#include "platform/win32/clipboard_opening.h"
#include "search_window/text/mark_units.h"
#include "search_window/win32/exact_text_view.h"

namespace {

constexpr std::chrono::milliseconds kClipboardPatience{500};

enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

bool Held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The units a double click selects: a run of letters and digits, or of
// other characters that are neither spaces nor marks.
bool InWord(char16_t unit)
{
    return unit != u' ' && unit != u'\t' && unit != 0x3000 && !IsMarkUnit(unit);
}

} // namespace

bool ExactTextView::OnKeyDown(WPARAM key)
{
    using CaretMove = TextControl::CaretMove;
    const bool shift = Held(VK_SHIFT);
    const bool control = Held(VK_CONTROL);
    const long page = std::max(1, VisibleRowCount() - 1);
    switch (key) {
    case VK_LEFT:
        control_.Move(control ? CaretMove::PreviousWord : CaretMove::PreviousCharacter, shift);
        break;
    case VK_RIGHT:
        control_.Move(control ? CaretMove::NextWord : CaretMove::NextCharacter, shift);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        control_.MoveRows(key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -page : page, shift);
        break;
    case VK_HOME:
        control_.Move(control ? CaretMove::TextStart : CaretMove::RowStart, shift);
        break;
    case VK_END:
        control_.Move(control ? CaretMove::TextEnd : CaretMove::RowEnd, shift);
        break;
    case 'A':
        if (!control) {
            return false;
        }
        SelectAll();
        return true;
    case 'C':
    case VK_INSERT:
        if (!control) {
            return false;
        }
        Copy();
        return true;
    default:
        return false;
    }
    CaretMoved();
    return true;
}

// A read-only box takes no characters; the control characters of Ctrl+A and
// Ctrl+C are handled as keys.
void ExactTextView::OnChar(WPARAM)
{
}

void ExactTextView::OnMouse(UINT msg, POINT point, WPARAM keys)
{
    bool atRowEnd = false;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        SetFocus(window_);
        SetCapture(window_);
        const std::size_t position = PositionAt(point, &atRowEnd);
        MoveCaret(position, (keys & MK_SHIFT) != 0, atRowEnd);
        return;
    }
    case WM_LBUTTONDBLCLK: {
        std::size_t from = PositionAt(point, &atRowEnd);
        std::size_t to = from;
        while (from > 0 && InWord(Text()[from - 1])) {
            --from;
        }
        while (to < Text().size() && InWord(Text()[to])) {
            ++to;
        }
        control_.SetSelection(from, to);
        CaretMoved();
        return;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() != window_ || (keys & MK_LBUTTON) == 0) {
            return;
        }
        // Dragged above or below the box: the view follows a row at a time.
        if (point.y < 0) {
            ScrollRows(-1);
        } else if (point.y >= client_.bottom) {
            ScrollRows(1);
        }
        {
            const std::size_t position = PositionAt(point, &atRowEnd);
            MoveCaret(position, true, atRowEnd);
        }
        return;
    case WM_LBUTTONUP:
        if (GetCapture() == window_) {
            ReleaseCapture();
        }
        return;
    default:
        return;
    }
}

void ExactTextView::OnContextMenu(POINT screen)
{
    SetFocus(window_);
    // From the keyboard (Shift+F10, the menu key): at the caret.
    if (screen.x == -1 && screen.y == -1) {
        const std::optional<POINT> caret = CaretPoint();
        screen = caret ? POINT{caret->x, caret->y + rowHeight_} : POINT{0, 0};
        ClientToScreen(window_, &screen);
    }
    const HMENU menu = CreatePopupMenu();
    const auto add = [&](UINT command, const wchar_t* words, bool enabled) {
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, words);
    };
    // The words and access keys of a Windows edit box's own menu; the box is
    // read only, so only Copy and Select All can be chosen.
    add(kUndo, L"撤消(&U)", false);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kCut, L"剪切(&T)", false);
    add(kCopy, L"复制(&C)", HasSelection());
    add(kPaste, L"粘贴(&P)", false);
    add(kDelete, L"删除(&D)", false);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"全选(&A)", !Text().empty());
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopy) {
        Copy();
    } else if (chosen == kSelectAll) {
        SelectAll();
    }
}

void ExactTextView::MoveCaret(std::size_t position, bool extend, bool atRowEnd)
{
    control_.MoveTo({position, atRowEnd}, extend);
    CaretMoved();
}

void ExactTextView::CaretMoved()
{
    if (window_ == nullptr) {
        return;
    }
    ShowCaret();
    PlaceCaret();
    InvalidateRect(window_, nullptr, FALSE);
}

void ExactTextView::Copy()
{
    if (!HasSelection()) {
        return;
    }
    const std::size_t from = control_.SelectionStart();
    const std::size_t length = control_.SelectionEnd() - from;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(char16_t));
    if (block == nullptr) {
        return;
    }
    auto* units = static_cast<char16_t*>(GlobalLock(block));
    std::copy_n(Text().data() + from, length, units);
    units[length] = u'\0';
    GlobalUnlock(block);
    const ClipboardOpening clipboard(std::chrono::steady_clock::now() + kClipboardPatience);
    if (!clipboard.IsOpen() || !EmptyClipboard() || SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        GlobalFree(block);
    }
}

void ExactTextView::SelectAll()
{
    control_.SelectAll();
    CaretMoved();
}
