/*
 * Looks up the newer DPI functions when the program runs and falls back to the system-wide DPI
 * without them. Each public function resolves its pointer once, in a function-local static, on its
 * first call; a null pointer means the system lacks the function, and the answer then comes from
 * SystemDpi or AdjustWindowRectEx.
 */
#include "platform/win32/dpi_services.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// GetDpiForMonitor's MDT_EFFECTIVE_DPI: the DPI the user's scaling gives.
constexpr int kEffectiveDpi = 0;

// Null when user32 lacks `name`.
template <typename Function>
Function User32Function(const char* name)
{
    // GetModuleHandleW only finds a user32 already loaded in the process and takes no reference,
    // so there is nothing to free; a null answer counts as the function missing.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

GetDpiForMonitorFunction LoadGetDpiForMonitor()
{
    // Searched for in the system directory only; the library is never freed, as the pointer is
    // kept for the life of the process.
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<GetDpiForMonitorFunction>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
}

UINT SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    // A screen DC that could not be had, or an answer of 0 or less, gives USER_DEFAULT_SCREEN_DPI
    // (96).
    return static_cast<UINT>(dotsPerInch > 0 ? dotsPerInch : USER_DEFAULT_SCREEN_DPI);
}

} // namespace

UINT WindowDpi(HWND window)
{
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        return getDpiForWindow(window);
    }
    return SystemDpi();
}

UINT MonitorDpiAtPoint(POINT point)
{
    static const GetDpiForMonitorFunction getDpiForMonitor = LoadGetDpiForMonitor();
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    // Only the vertical DPI is returned; a failed call or a zero answer falls back to the system's
    // DPI.
    if (getDpiForMonitor != nullptr && monitor != nullptr &&
        SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiY != 0) {
        return dpiY;
    }
    return SystemDpi();
}

BOOL AdjustWindowRectForDpi(RECT& rectangle, DWORD style, BOOL hasMenu, DWORD extendedStyle, UINT dotsPerInch)
{
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr) {
        return adjustForDpi(&rectangle, style, hasMenu, extendedStyle, dotsPerInch);
    }
    return AdjustWindowRectEx(&rectangle, style, hasMenu, extendedStyle);
}
