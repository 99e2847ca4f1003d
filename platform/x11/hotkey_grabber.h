// Global hotkeys as passive key grabs on the root window. A hotkey without
// modifiers is also grabbed with CapsLock and NumLock on, or it would stop
// working while a lock is on; all grabs are redone after the server changes
// its keyboard map. The grabs and the key presses they bring arrive on a
// connection of our own, watched by the Qt event loop; the same connection
// hears of keymap changes.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <vector>

#include "platform/win_types.h"
#include "platform/x11/keyboard_map.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_forward.h"

class HotkeyGrabber : public QObject {
public:
    // Called for every press of a registered hotkey, auto-repeat included.
    using HotkeyHandler = std::function<void(HWND window, int id, UINT modifiers, UINT virtualKey)>;

    // The grabber watches `connection` and reads its events. `keyboard` is
    // loaded from it here and reloaded on every keymap change.
    HotkeyGrabber(X11Connection connection, KeyboardMap& keyboard, HotkeyHandler onHotkey);
    ~HotkeyGrabber() override;

    // False when the key has no keycode, the id is taken for the window, or
    // another client holds the key with these modifiers; then nothing of it
    // stays grabbed.
    bool Register(HWND window, int id, UINT modifiers, UINT virtualKey);
    // Releases the grabs of hotkey `id` of `window`; false when there is none.
    bool Unregister(HWND window, int id);

private:
    struct Hotkey {
        HWND window;
        int id;
        UINT modifiers;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN
        UINT virtualKey;
        unsigned keycode; // as grabbed; 0 when the current map has no key for it
    };

    bool Grab(Hotkey& hotkey);
    void Ungrab(const Hotkey& hotkey);
    std::vector<unsigned> ModifierVariants(UINT modifiers) const;
    void OnReadable();
    void HandleEvent(_XEvent& event);
    void Regrab();

    X11Connection display_; // declared first: closed after the notifier on it is gone
    XResourceId root_;
    KeyboardMap& keyboard_;
    HotkeyHandler onHotkey_;
    std::vector<Hotkey> hotkeys_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
