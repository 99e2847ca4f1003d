// The desktop services in a sway session: those of the X11 backend (the
// window goes through XWayland), with the hotkeys bound in sway itself, so
// that they work whichever program has the focus, and the topmost window
// made floating and sticky, which is how sway keeps a window above tiled
// ones (it ignores the X11 window state that asks for it).
#pragma once

#include <memory>
#include <string>

#include "platform/wayland/function_key_desktop.h"
#include "platform/wayland/sway_ipc.h"

class SwayDesktop final : public FunctionKeyDesktop {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway);
    // Takes the bindings out of sway again.
    ~SwayDesktop() override;

    // HWND_TOPMOST also makes this program's windows floating and sticky,
    // shown without taking the focus.
    BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;

private:
    // The function keys are bound in sway to a command that does nothing
    // but names the hotkey in the binding event.
    bool Bind(const BoundHotkey& hotkey) override;
    void Unbind(const BoundHotkey& hotkey) override;
    std::string TagOf(int id) const;

    std::unique_ptr<SwayIpc> sway_;
    bool keepAbove_ = false;  // this process's windows float, sticky
};
