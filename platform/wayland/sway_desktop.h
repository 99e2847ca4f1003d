// The desktop services in a sway session: those of the X11 backend (the
// window goes through XWayland), with the hotkeys bound in sway itself, so
// that they work whichever program has the focus, and the topmost window
// made floating and sticky, which is how sway keeps a window above tiled
// ones (it ignores the X11 window state that asks for it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/forwarding_desktop.h"
#include "platform/wayland/sway_ipc.h"

class SwayDesktop final : public ForwardingDesktop {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway);
    // Takes the bindings out of sway again.
    ~SwayDesktop() override;

    // Unmodified function keys are bound in sway; the binding posts the
    // WM_HOTKEY that the X11 key grab would.
    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) override;
    BOOL UnregisterHotKey(HWND window, int id) override;
    // HWND_TOPMOST also makes this program's windows floating and sticky,
    // shown without taking the focus.
    BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;

private:
    struct BoundHotkey {
        HWND window;
        int id;
        UINT virtualKey;
        std::string key;  // as sway names it
    };
    std::string TagOf(int id) const;

    std::unique_ptr<SwayIpc> sway_;
    std::vector<BoundHotkey> bound_;
    bool keepAbove_ = false;  // this process's windows float, sticky
};
