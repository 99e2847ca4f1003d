// The exact text view's input: the keys of an edit box, selection with the
// mouse, and the context menu in the words of a Chinese Windows edit box.
#include <algorithm>

#include "search_window/text/mark_units.h"
#include "search_window/win32/exact_text_view.h"

namespace {

enum MenuCommand : UINT { kUndo = 1, kRedo, kCut, kCopy, kPaste, kDelete, kSelectAll };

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
    default:
        return OnEditKey(key, control, shift);
    }
    // A move ends a run of typed keys: what is typed next is undone apart.
    control_.EndTypingRun();
    CaretMoved();
    return true;
}

// The keys of an edit box other than the moves. Those that change the text
// do nothing in a read-only box.
bool ExactTextView::OnEditKey(WPARAM key, bool control, bool shift)
{
    if (control) {
        return OnControlKey(key, shift);
    }
    switch (key) {
    case VK_INSERT:
        if (shift) {
            Paste();
        }
        return shift;
    case VK_DELETE:
        shift ? Cut() : Changed(control_.Delete());
        return true;
    default:
        return false;
    }
}

// The keys held with Ctrl (and maybe Shift).
bool ExactTextView::OnControlKey(WPARAM key, bool shift)
{
    switch (key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
    case VK_INSERT:
        Copy();
        return true;
    case 'X':
        Cut();
        return true;
    case 'V':
        Paste();
        return true;
    case 'Z':
        shift ? Redo() : Undo();
        return true;
    case 'Y':
        Redo();
        return true;
    case VK_DELETE:
        Changed(control_.DeleteWordAfter());
        return true;
    case VK_TAB:
        // Tab moves the focus; Ctrl+Tab types the tab that separates a
        // question from its answer.
        if (IsEditable() && !oneLine_) {
            TypeText(u"\t");
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The characters that keys make. Backspace comes as one, Ctrl+Backspace as
// DEL; Enter as CR (Ctrl+Enter as LF), and either makes the bank's CR LF.
// The control characters of Ctrl+A, Ctrl+C and the like were handled as
// keys, and the tab of Ctrl+Tab too.
void ExactTextView::OnChar(WPARAM character)
{
    const auto unit = static_cast<char16_t>(character);
    if (!IsEditable()) {
        return;
    }
    if (unit == u'\b') {
        Changed(control_.Backspace());
    } else if (unit == 0x7F) {
        Changed(control_.DeleteWordBefore());
    } else if (unit == u'\r' || unit == u'\n') {
        // A one-line box takes no line break from a key; Enter is its
        // window's to handle.
        if (!oneLine_) {
            TypeText(u"\r\n");
        }
    } else if (unit == u'\t') {
        if (!Held(VK_CONTROL)) {
            TypeText(u"\t");
        }
    } else if (unit >= 0x20) {
        TypeText(std::u16string_view(&unit, 1));
    }
}

void ExactTextView::TypeText(std::u16string_view text)
{
    Changed(control_.Type(text));
}

void ExactTextView::Undo()
{
    Changed(control_.Undo());
}

void ExactTextView::Redo()
{
    Changed(control_.Redo());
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
        // The first click of the pair may have gone to another window.
        SetFocus(window_);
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
        // Dragged above or below the box: the view follows a row at a time;
        // past the ends of a one-line box, a character at a time.
        if (oneLine_ && (point.x < 0 || point.x >= client_.right)) {
            control_.Move(point.x < 0 ? TextControl::CaretMove::PreviousCharacter
                                      : TextControl::CaretMove::NextCharacter,
                          true);
            CaretMoved();
            return;
        }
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
    // The words and access keys of a Windows edit box's own menu. Paste is
    // offered from what the clipboard holds, without reading it: an owner
    // may render its text only when asked, and slowly.
    const bool editable = IsEditable();
    add(kUndo, L"撤消(&U)", editable && control_.CanUndo());
    if (editable) {
        add(kRedo, L"重做(&R)", control_.CanRedo());
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kCut, L"剪切(&T)", editable && HasSelection());
    add(kCopy, L"复制(&C)", HasSelection());
    add(kPaste, L"粘贴(&P)", editable && IsClipboardFormatAvailable(CF_UNICODETEXT));
    add(kDelete, L"删除(&D)", editable && HasSelection());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"全选(&A)", !Text().empty());
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    RunMenuCommand(chosen);
}

void ExactTextView::RunMenuCommand(UINT command)
{
    switch (command) {
    case kUndo:
        Undo();
        break;
    case kRedo:
        Redo();
        break;
    case kCut:
        Cut();
        break;
    case kCopy:
        Copy();
        break;
    case kPaste:
        Paste();
        break;
    case kDelete:
        Changed(control_.DeleteSelection());
        break;
    case kSelectAll:
        SelectAll();
        break;
    default:
        break;
    }
}

void ExactTextView::MoveCaret(std::size_t position, bool extend, bool atRowEnd)
{
    control_.EndTypingRun();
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

void ExactTextView::SelectAll()
{
    control_.SelectAll();
    CaretMoved();
}
