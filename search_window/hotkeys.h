// The hide and show hotkeys of the search window (F7 and F8 from any
// application) and the window procedure that sees their messages.
#pragma once

#include <cstdint>

#include "platform/desktop.h"
#include "platform/running_copy.h"

namespace Module1rejian {

inline std::int32_t HideHotkeyId = 0;
inline std::int32_t ShowHotkeyId = 0;
inline std::int32_t HotkeyModifiers = 0;
// Key code of the hotkey being registered; serves both registrations in turn.
inline std::int32_t HotkeyKey = 0;
// The procedure the window had before HotkeyWindowProc; every message goes
// on to it.
inline WNDPROC PrevWndProc = nullptr;

// The search window and the desktop it lives on, for HotkeyWindowProc, which
// as a plain window procedure has no other way to reach them.
inline HWND FormWindow = 0;
inline Desktop* FormDesktop = nullptr;

// F7 hides the search window, F8 shows it without taking the focus.
LRESULT HotkeyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Gives `window` HotkeyWindowProc as its procedure, keeping the old one.
void ReplaceWindowProcedure(Desktop& desktop, HWND window);

// Registers F7 (hide), then F8 (show), without modifiers, on `window`. A key
// that another program already holds fails quietly. Without F8 the window
// could be hidden for good, so F7 is then given back as well; F8 alone works.
void RegisterHideAndShowHotkeys(Desktop& desktop, HWND window);

// Shows the search window as F8 does: above others, without taking the focus.
void ShowSearchWindow();
// Hides the search window as F7 does; true when it was shown.
bool HideSearchWindow();

// Carries out what a later start of the program asked of this running copy.
void ObeyCopyCommand(CopyCommand command);

} // namespace Module1rejian
