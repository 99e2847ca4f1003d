#include "search_window/win32/text_box.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 0x7E47;

} // namespace

void TextBox::Attach(HWND edit)
{
    edit_ = edit;
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit_, &Procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    stale_ = true;
}

// WORKAROUND: a multi-line EDIT under Wine sends no EN_CHANGE when its text
// is set with WM_SETTEXT (the documentation leaves that open for multi-line
// controls), so text that another program or tool sets that way would go
// unnoticed; the message itself counts as the change.
LRESULT CALLBACK TextBox::Procedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR box)
{
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, &Procedure, kSubclassId);
    }
    const LRESULT result = DefSubclassProc(edit, msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        reinterpret_cast<TextBox*>(box)->OnChanged();
    }
    return result;
}

std::u16string_view TextBox::Text() const
{
    if (stale_) {
        const int length = GetWindowTextLengthW(edit_);
        text_.assign(static_cast<std::size_t>(length), u'\0');
        const int copied = GetWindowTextW(edit_, reinterpret_cast<wchar_t*>(text_.data()), length + 1);
        text_.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
        stale_ = false;
    }
    return text_;
}

void TextBox::SetText(std::u16string text)
{
    if (!stale_ && text == text_) {
        return;
    }
    text_ = std::move(text);
    stale_ = false;
    // The control sends EN_CHANGE from inside; that change is this one.
    setting_ = true;
    SetWindowTextW(edit_, reinterpret_cast<const wchar_t*>(text_.c_str()));
    setting_ = false;
    ++changeCount_;
}

void TextBox::OnChanged()
{
    if (setting_) {
        return;
    }
    stale_ = true;
    ++changeCount_;
}
