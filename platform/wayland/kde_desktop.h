// The desktop services in a KDE Plasma session on Wayland: those of the X11
// backend (the window goes through XWayland, where KWin keeps it above others
// and shows it without taking the focus), with the hotkeys bound as KDE
// global shortcuts, so that they work whichever program has the focus.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/wayland/forwarding_desktop.h"
#include "platform/wayland/kde_global_shortcuts.h"

class KdeDesktop final : public ForwardingDesktop {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    KdeDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows,
               std::unique_ptr<KdeGlobalShortcuts> shortcuts);

    // Unmodified function keys are bound as global shortcuts; a press posts
    // the WM_HOTKEY that the X11 key grab would.
    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) override;
    BOOL UnregisterHotKey(HWND window, int id) override;

private:
    struct BoundHotkey {
        HWND window;
        int id;
        UINT virtualKey;
        QString action;
    };

    std::unique_ptr<KdeGlobalShortcuts> shortcuts_;
    std::vector<BoundHotkey> bound_;
};
