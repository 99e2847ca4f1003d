// Synthesized key presses and releases through XTest, on a connection that
// does not record, so that they can be sent from inside an input-record
// handler. The X server hands them to whichever window has the keyboard
// focus, and records them like any other key.
#pragma once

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

private:
    Display* display_;
    const KeyboardMap& keyboard_;
    bool available_ = false;
};
