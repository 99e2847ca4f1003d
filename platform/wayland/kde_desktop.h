// The desktop services in a KDE Plasma session on Wayland: those of the X11
// backend (the window goes through XWayland, where KWin keeps it above others
// and shows it without taking the focus), with the hotkeys bound as KDE
// global shortcuts, so that they work whichever program has the focus.
#pragma once

#include <QString>

#include <memory>

#include "platform/wayland/function_key_desktop.h"
#include "platform/wayland/kde_global_shortcuts.h"

class KdeDesktop final : public FunctionKeyDesktop {
public:
    // `inner` is the X11 backend's desktop, `windows` its window attacher
    // (part of it).
    KdeDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows,
               std::unique_ptr<KdeGlobalShortcuts> shortcuts);

private:
    // The function keys are bound as global shortcuts, one action a hotkey.
    bool Bind(const BoundHotkey& hotkey) override;
    void Unbind(const BoundHotkey& hotkey) override;

    std::unique_ptr<KdeGlobalShortcuts> shortcuts_;
};
