// The per-monitor DPI services of Windows 10 version 1607 and later, looked
// up when the program runs, with the system-wide DPI as the fallback on older
// systems. Imported directly, they would keep the program from starting there
// at all.
#pragma once

#include "platform/win_types.h"

// The DPI `window` is laid out at: its monitor's, else the system's.
UINT WindowDpi(HWND window);

// The DPI of the monitor that shows the screen point (the nearest monitor
// off every screen). GetDpiForMonitor lives in shcore.dll, from Windows 8.1
// on; before that the system's DPI serves.
UINT MonitorDpiAtPoint(POINT point);

// AdjustWindowRectExForDpi where the system has it, else AdjustWindowRectEx
// (which measures the frame at the system's DPI).
BOOL AdjustWindowRectForDpi(RECT& rectangle, DWORD style, BOOL hasMenu, DWORD extendedStyle, UINT dotsPerInch);
