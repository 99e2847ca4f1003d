#include "platform/wayland/gnome_shell_desktop.h"

#include <algorithm>

BOOL GnomeShellDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const BOOL grabbed = ForwardingDesktop::RegisterHotKey(window, id, modifiers, virtualKey);
    const std::string key = FunctionKeyName(modifiers, virtualKey);
    if (key.empty()) {
        return grabbed;
    }
    registered_.push_back({window, id, virtualKey, key});
    return 1;
}

BOOL GnomeShellDesktop::UnregisterHotKey(HWND window, int id)
{
    const BOOL unregistered = ForwardingDesktop::UnregisterHotKey(window, id);
    const auto ours = [&](const RegisteredHotkey& hotkey) { return hotkey.window == window && hotkey.id == id; };
    return std::erase_if(registered_, ours) > 0 ? 1 : unregistered;
}

void GnomeShellDesktop::FunctionKeyPressed(std::string_view key)
{
    for (const RegisteredHotkey& hotkey : registered_) {
        if (hotkey.key == key) {
            PostMessageA(hotkey.window, WM_HOTKEY, static_cast<WPARAM>(hotkey.id),
                         static_cast<LPARAM>(hotkey.virtualKey) << 16);
        }
    }
}
