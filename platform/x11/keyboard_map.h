// The current keyboard map of the X server seen as virtual-key codes: which
// code a keycode gives, and which keycode types a code. Who keeps it current
// is said where the backend shares it (X11Desktop::keyboard_).
#pragma once

#include <array>
#include <vector>

#include "platform/win_types.h"
#include "platform/x11/x11_forward.h"

class KeyboardMap {
public:
    // Reads the keysyms of every keycode and the NumLock modifier.
    void Load(Display* display);
    // `keysyms` holds `perKeycode` keysyms for each keycode from `minKeycode`
    // on, as XGetKeyboardMapping gives them.
    void Load(int minKeycode, int perKeycode, const std::vector<XKeysym>& keysyms, unsigned numLockMask);

    // The left/right-specific code of a key (VK_LSHIFT rather than VK_SHIFT);
    // keypad digits give VK_NUMPAD0... only while NumLock is on. 0 when the
    // key has no code.
    BYTE VirtualKey(unsigned keycode, unsigned modifierState) const;
    // A keycode that types the code (the left key for VK_SHIFT and the like);
    // 0 when no key does.
    unsigned Keycode(BYTE virtualKey) const;
    // The modifier bit NumLock sets in an event's state; 0 without NumLock.
    unsigned NumLockMask() const { return numLockMask_; }

private:
    struct Key {
        BYTE plain = 0;       // without NumLock
        BYTE withNumLock = 0; // the keypad digit, when the key has one
        bool onKeypad = false;
    };

    std::array<Key, 256> keys_{};
    std::array<unsigned, 256> keycodeOf_{};
    unsigned numLockMask_ = 0;
};
