// Synthesized key presses and releases through XTest, on a connection that
// does not record, so that they can be sent from inside an input-record
// handler. The X server hands them to whichever window has the keyboard
// focus, and records them like any other key.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/win_types.h"
#include "platform/x11/keyboard_map.h"
#include "platform/x11/x11_forward.h"

class KeyInjector {
public:
    // `display` is not owned. Sends nothing when it lacks XTest.
    KeyInjector(Display* display, const KeyboardMap& keyboard);

    // The key is found through the current keyboard map; a code that no key
    // types is dropped.
    void Send(BYTE virtualKey, bool release);
    // Each (code, release) in order, sent to the server in one write. A key
    // goes down on the keycode the user holds for that code, if any (AltGr
    // rather than Alt_R, both VK_RMENU), and a left/right code goes up on
    // every keycode down for it.
    void SendAll(const std::vector<std::pair<BYTE, bool>>& keys);

    // Whether the user holds a key of that code on a keyboard (not XTest's).
    bool HeldOnKeyboards(BYTE virtualKey) const;

private:
    void Fake(unsigned keycode, bool release);
    std::vector<unsigned> KeycodesFor(BYTE virtualKey, bool release, const std::array<bool, 256>& held,
                                      const std::array<bool, 256>& down) const;

    Display* display_;
    const KeyboardMap& keyboard_;
    bool available_ = false;
};
