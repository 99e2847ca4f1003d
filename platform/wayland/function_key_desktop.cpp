/*
 * Keeps the list of hotkeys the desktop itself bound, next to the X11 grab every hotkey still
 * gets, and turns reported presses of them into WM_HOTKEY posts.
 */
#include "platform/wayland/function_key_desktop.h"

#include <algorithm>

BOOL FunctionKeyDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    // The X11 grab is always tried first; its answer is returned only when the key has no function
    // key name or the subclass refuses the binding.
    const BOOL grabbed = Inner().RegisterHotKey(window, id, modifiers, virtualKey);
    BoundHotkey hotkey{window, id, virtualKey, FunctionKeyName(modifiers, virtualKey)};
    if (hotkey.key.empty() || !Bind(hotkey)) {
        return grabbed;
    }
    bound_.push_back(std::move(hotkey));
    return 1;
}

BOOL FunctionKeyDesktop::UnregisterHotKey(HWND window, int id)
{
    BOOL unregistered = Inner().UnregisterHotKey(window, id);
    const auto ours = [&](const BoundHotkey& hotkey) { return hotkey.window == window && hotkey.id == id; };
    for (const BoundHotkey& hotkey : bound_) {
        if (ours(hotkey)) {
            Unbind(hotkey);
            unregistered = 1;
        }
    }
    std::erase_if(bound_, ours);
    return unregistered;
}

void FunctionKeyDesktop::PostHotkeysWhere(const std::function<bool(const BoundHotkey&)>& pressed)
{
    for (const BoundHotkey& hotkey : bound_) {
        if (pressed(hotkey)) {
            // Only unmodified keys are bound, so lParam carries just the virtual key in its high
            // word, where WM_HOTKEY puts it.
            Inner().PostMessageA(hotkey.window, WM_HOTKEY, static_cast<WPARAM>(hotkey.id),
                                 static_cast<LPARAM>(hotkey.virtualKey) << 16);
        }
    }
}
