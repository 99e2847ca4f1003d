// One EDIT control of the search window as a text box: its text is UTF-16,
// read back exactly as the program set it (CR LF, lone CR and lone LF
// included), and the box counts every change, by the program or the user.
// Reading the text of a large box from the control costs tens of
// milliseconds, so the text is kept here and read from the control only
// after the user has changed it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win_types.h"

class TextBox {
public:
    // Takes the control over, with no limit on what the user may type or
    // paste into it. The box must stay where it is while the control lives.
    void Attach(HWND edit);
    HWND Handle() const { return edit_; }

    // Valid until the text next changes.
    std::u16string_view Text() const;
    // Setting the text the box already holds changes nothing, so the view
    // keeps its place.
    void SetText(std::u16string text);
    std::uint64_t ChangeCount() const { return changeCount_; }

    // The control's EN_CHANGE, forwarded by the window.
    void OnChanged();

private:
    static LRESULT CALLBACK Procedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR box);

    HWND edit_ = nullptr;
    mutable std::u16string text_;
    // The user changed the control since the text was last read from it.
    mutable bool stale_ = false;
    bool setting_ = false;
    std::uint64_t changeCount_ = 0;
};
