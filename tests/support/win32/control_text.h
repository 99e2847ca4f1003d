// Reads a control's text the way another program would, for the window tests.
#pragma once

#include <string>

#include "platform/win_types.h"

inline std::u16string ControlText(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    GetWindowTextW(control, reinterpret_cast<wchar_t*>(text.data()), length + 1);
    return text;
}
