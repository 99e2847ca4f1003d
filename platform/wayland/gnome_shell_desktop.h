// The desktop services in a GNOME Shell session with QLookup's extension
// running: those of the X11 backend (the window goes through XWayland, where
// GNOME Shell keeps it above and shows it without taking the focus), with
// the function keys taken by the extension, so that they work whichever
// program has the focus (gnome_shell_bridge.h brings their presses).
#pragma once

#include <string_view>

#include "platform/wayland/function_key_desktop.h"

class GnomeShellDesktop final : public FunctionKeyDesktop {
public:
    using FunctionKeyDesktop::FunctionKeyDesktop;

    // The extension saw the key named `key` ("F7") pressed.
    void FunctionKeyPressed(std::string_view key);

private:
    // The extension takes the function keys for as long as the program runs,
    // registered or not: nothing is asked of the shell.
    bool Bind(const BoundHotkey& /*hotkey*/) override { return true; }
    void Unbind(const BoundHotkey& /*hotkey*/) override {}
};
