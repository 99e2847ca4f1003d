#include "search_window/hotkeys.h"

namespace Module1rejian {

LRESULT HotkeyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HOTKEY && FormDesktop != nullptr) {
        // Acts on the search window itself, whatever window the message names.
        if (wParam == static_cast<WPARAM>(HideHotkeyId)) {
            HideSearchWindow();
        } else if (wParam == static_cast<WPARAM>(ShowHotkeyId)) {
            ShowSearchWindow();
        }
    }
    if (FormDesktop == nullptr) {
        return 0;
    }
    return FormDesktop->CallWindowProcA(PrevWndProc, hwnd, msg, wParam, lParam);
}

void ReplaceWindowProcedure(Desktop& desktop, HWND window)
{
    FormWindow = window;
    FormDesktop = &desktop;
    PrevWndProc = reinterpret_cast<WNDPROC>(desktop.GetWindowLongA(window, GWL_WNDPROC));
    desktop.SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HotkeyWindowProc));
}

void RegisterHideAndShowHotkeys(Desktop& desktop, HWND window)
{
    HideHotkeyId = 181;
    HotkeyModifiers = 0;
    HotkeyKey = VK_F7;
    desktop.RegisterHotKey(window, HideHotkeyId, static_cast<UINT>(HotkeyModifiers), static_cast<UINT>(HotkeyKey));

    ShowHotkeyId = 443;
    HotkeyKey = VK_F8;
    const BOOL showRegistered =
        desktop.RegisterHotKey(window, ShowHotkeyId, static_cast<UINT>(HotkeyModifiers), static_cast<UINT>(HotkeyKey));
    if (!showRegistered) {
        desktop.UnregisterHotKey(window, HideHotkeyId);
    }
}

void ShowSearchWindow()
{
    if (FormDesktop != nullptr) {
        FormDesktop->ShowWindow(FormWindow, SW_SHOWNA);
    }
}

bool HideSearchWindow()
{
    return FormDesktop != nullptr && FormDesktop->ShowWindow(FormWindow, SW_HIDE) != 0;
}

void ObeyCopyCommand(CopyCommand command)
{
    switch (command) {
    case CopyCommand::Show:
        ShowSearchWindow();
        return;
    case CopyCommand::Hide:
        HideSearchWindow();
        return;
    case CopyCommand::Toggle:
        // Hiding a hidden window changes nothing, and tells that it was.
        if (!HideSearchWindow()) {
            ShowSearchWindow();
        }
        return;
    }
}

} // namespace Module1rejian
