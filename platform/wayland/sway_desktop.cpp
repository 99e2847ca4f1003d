#include "platform/wayland/sway_desktop.h"

#include <unistd.h>

SwayDesktop::SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway)
    : FunctionKeyDesktop(std::move(inner), windows), sway_(std::move(sway))
{
    // sway forgets a window's stickiness when it is hidden, and runs a rule
    // for a window only once: each showing is made floating and sticky anew.
    sway_->WindowShown = [this](long long containerId, long long processId) {
        if (keepAbove_ && processId == getpid()) {
            sway_->RunCommand("[con_id=" + std::to_string(containerId) + "] floating enable, sticky enable");
        }
    };
    sway_->BindingRan = [this](const std::string& command) {
        PostHotkeysWhere([&](const BoundHotkey& hotkey) { return command == "nop " + TagOf(hotkey.id); });
    };
}

// A key the user had bound in sway's configuration stays unbound until
// sway reloads it.
SwayDesktop::~SwayDesktop()
{
    for (const BoundHotkey& hotkey : Bound()) {
        Unbind(hotkey);
    }
}

// Names the binding for this process alone, so that a binding event of a
// second copy of the program is not taken for ours.
std::string SwayDesktop::TagOf(int id) const
{
    return "qlookup-hotkey-" + std::to_string(getpid()) + "-" + std::to_string(id);
}

bool SwayDesktop::Bind(const BoundHotkey& hotkey)
{
    return sway_->RunCommand("bindsym " + hotkey.key + " nop " + TagOf(hotkey.id));
}

void SwayDesktop::Unbind(const BoundHotkey& hotkey)
{
    sway_->RunCommand("unbindsym " + hotkey.key);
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
