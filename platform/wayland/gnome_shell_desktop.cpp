/*
 * Posts every bound hotkey whose key name matches the one the extension reports.
 */
#include "platform/wayland/gnome_shell_desktop.h"

void GnomeShellDesktop::FunctionKeyPressed(std::string_view key)
{
    PostHotkeysWhere([key](const BoundHotkey& hotkey) { return hotkey.key == key; });
}
