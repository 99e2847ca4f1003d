// The desktop services in a GNOME Shell session with QLookup's extension
// running: those of the X11 backend (the window goes through XWayland, where
// GNOME Shell keeps it above and shows it without taking the focus), with
// the function keys taken by the extension, so that they work whichever
// program has the focus (gnome_shell_bridge.h brings their presses).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/wayland/forwarding_desktop.h"

class GnomeShellDesktop final : public ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    // An unmodified function key is taken by the extension while the
    // program runs; its press posts the WM_HOTKEY that the X11 key grab would.
    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) override;
    BOOL UnregisterHotKey(HWND window, int id) override;

    // The extension saw the key named `key` ("F7") pressed.
    void FunctionKeyPressed(std::string_view key);

private:
    struct RegisteredHotkey {
        HWND window;
        int id;
        UINT virtualKey;
        std::string key;  // as the extension names it
    };
    std::vector<RegisteredHotkey> registered_;
};
