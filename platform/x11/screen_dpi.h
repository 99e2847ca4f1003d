// The DPI that X11 desktops scale by: the Xft.dpi resource that desktop
// settings set (144 at 150 %), else what the screen's size in millimetres
// gives.
#pragma once

#include <string_view>

#include "platform/win_types.h"
#include "platform/x11/x11_forward.h"

UINT ScreenDpi(Display* display);

// The Xft.dpi value in a resource database text, rounded; 0 when it has none
// or one out of all reason.
UINT XftDpiFromResources(std::string_view resources);
// The DPI of a screen of that many pixels and millimetres high; 0 when the
// size is unknown or out of all reason.
UINT DpiFromScreenSize(int pixels, int millimetres);
