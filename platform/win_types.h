// The records, handles and constants of the desktop services that the window
// and the hook call by their own names. On Windows they are the system's own,
// from <windows.h>; elsewhere they are written here from what the program
// relies on, with handles, addresses and hook arguments pointer-sized so that
// nothing is truncated on a 64-bit system. Code above the seam uses only what
// both sides define: handles are compared with 0 and made from numbers with
// HandleFromNumber, never counted with arithmetic.
#pragma once

#include <cstdint>
#include <type_traits>

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#else

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;

// Opaque handles; 0 means "none".
using HWND = std::uintptr_t;
using HHOOK = std::uintptr_t;
using HINSTANCE = std::uintptr_t;

using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);
using WNDPROC = LRESULT (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// One input record of the desktop, as the journal record hook sees it.
// Mouse records: paramL = x, paramH = y in screen pixels.
// Key records: low byte of paramL = virtual-key code, next byte = scan code.
struct EVENTMSG {
    UINT message;
    UINT paramL;
    UINT paramH;
    DWORD time;
    HWND hwnd;
};

struct POINT {
    LONG x;
    LONG y;
};

// One message of a thread's queue, as the get-message hook sees it.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Hook kinds and codes.
constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_GETMESSAGE = 3;
constexpr int HC_ACTION = 0;
constexpr WPARAM PM_NOREMOVE = 0;
constexpr WPARAM PM_REMOVE = 1;

// Messages.
constexpr UINT WM_CANCELJOURNAL = 0x004B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_XBUTTONDOWN = 0x020B;
constexpr UINT WM_XBUTTONUP = 0x020C;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;

// RegisterHotKey modifiers.
constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr UINT MOD_WIN = 0x0008;
constexpr UINT MOD_NOREPEAT = 0x4000;

// A synthesized keystroke for SendInput; only keyboard records are sent.
struct KEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

struct INPUT {
    DWORD type;
    union {
        KEYBDINPUT ki;
    };
};

// keybd_event, SendInput, MapVirtualKeyA.
constexpr DWORD INPUT_KEYBOARD = 1;
constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
constexpr UINT MAPVK_VK_TO_VSC = 0;

// Window services.
constexpr int GWL_WNDPROC = -4;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;

#endif

// Window procedures are found under GWL_WNDPROC on every desktop the
// program knows; 64-bit <windows.h> names that index only in its pointer
// form.
#if defined(_WIN32) && !defined(GWL_WNDPROC)
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
#endif

// A handle of the given kind made from a number, for the bookkeeping that
// hands out handles of its own. Numbers are never 0.
template <typename Handle>
Handle HandleFromNumber(std::uintptr_t number)
{
    if constexpr (!std::is_pointer_v<Handle>)
        return static_cast<Handle>(number);
    else
        return reinterpret_cast<Handle>(number);
}

template <typename Handle>
std::uintptr_t NumberFromHandle(Handle handle)
{
    if constexpr (!std::is_pointer_v<Handle>)
        return static_cast<std::uintptr_t>(handle);
    else
        return reinterpret_cast<std::uintptr_t>(handle);
}
