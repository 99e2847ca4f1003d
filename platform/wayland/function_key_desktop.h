// A desktop whose compositor or shell takes the unmodified function keys for
// the program, whichever window has the focus: the bookkeeping that every
// such Wayland session shares. A hotkey on such a key is grabbed in X11 as
// well (for X11 programs' focus) and bound in the desktop by the subclass;
// when the desktop reports a binding's key pressed, the hotkey's WM_HOTKEY
// is posted as the X11 key grab would post it. Other hotkeys are the X11
// backend's alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/forwarding_desktop.h"

class FunctionKeyDesktop : public ForwardingDesktop {
public:
    using ForwardingDesktop::ForwardingDesktop;

    // True when the desktop bound the key, whatever the X11 grab answered.
    BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) final;
    BOOL UnregisterHotKey(HWND window, int id) final;

protected:
    struct BoundHotkey {
        HWND window;
        int id;
        UINT virtualKey;
        std::string key;  // the function key's name, "F7"
    };

    // Binds the hotkey's key in the desktop; false when it was refused.
    virtual bool Bind(const BoundHotkey& hotkey) = 0;
    virtual void Unbind(const BoundHotkey& hotkey) = 0;

    // Posts the WM_HOTKEY of each bound hotkey that `pressed` names.
    void PostHotkeysWhere(const std::function<bool(const BoundHotkey&)>& pressed);
    const std::vector<BoundHotkey>& Bound() const { return bound_; }

private:
    std::vector<BoundHotkey> bound_;
};
