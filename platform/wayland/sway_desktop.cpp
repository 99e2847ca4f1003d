#include "platform/wayland/sway_desktop.h"

#include <unistd.h>

SwayDesktop::SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway)
    : ForwardingDesktop(std::move(inner), windows), sway_(std::move(sway))
{
    // sway forgets a window's stickiness when it is hidden, and runs a rule
    // for a window only once: each showing is made floating and sticky anew.
    sway_->WindowShown = [this](long long containerId, long long processId) {
        if (keepAbove_ && processId == getpid()) {
            sway_->RunCommand("[con_id=" + std::to_string(containerId) + "] floating enable, sticky enable");
        }
    };
    sway_->BindingRan = [this](const std::string& command) {
        for (const BoundHotkey& hotkey : bound_) {
            if (command == "nop " + TagOf(hotkey.id)) {
                Inner().PostMessageA(hotkey.window, WM_HOTKEY, static_cast<WPARAM>(hotkey.id),
                                     static_cast<LPARAM>(hotkey.virtualKey) << 16);
            }
        }
    };
}

// A key the user had bound in sway's configuration stays unbound until
// sway reloads it.
SwayDesktop::~SwayDesktop()
{
    for (const BoundHotkey& hotkey : bound_) {
        sway_->RunCommand("unbindsym " + hotkey.key);
    }
}

// Names the binding for this process alone, so that a binding event of a
// second copy of the program is not taken for ours.
std::string SwayDesktop::TagOf(int id) const
{
    return "qlookup-hotkey-" + std::to_string(getpid()) + "-" + std::to_string(id);
}

BOOL SwayDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const BOOL grabbed = Inner().RegisterHotKey(window, id, modifiers, virtualKey);
    const std::string key = FunctionKeyName(modifiers, virtualKey);
    if (key.empty() || !sway_->RunCommand("bindsym " + key + " nop " + TagOf(id))) {
        return grabbed;
    }
    bound_.push_back({window, id, virtualKey, key});
    return 1;
}

BOOL SwayDesktop::UnregisterHotKey(HWND window, int id)
{
    BOOL unregistered = Inner().UnregisterHotKey(window, id);
    const auto ours = [&](const BoundHotkey& hotkey) { return hotkey.window == window && hotkey.id == id; };
    for (const BoundHotkey& hotkey : bound_) {
        if (ours(hotkey)) {
            sway_->RunCommand("unbindsym " + hotkey.key);
            unregistered = 1;
        }
    }
    std::erase_if(bound_, ours);
    return unregistered;
}

BOOL SwayDesktop::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (insertAfter == HWND_TOPMOST && !keepAbove_) {
        // The window is not yet shown when its place is set.
        keepAbove_ = true;
        sway_->RunCommand("no_focus [pid=" + std::to_string(getpid()) + "]");
    }
    return Inner().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}
