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
    // rather than Alt_R, both VK_RMENU); it goes up on every keycode down for
    // it, and not at all when none is.
    void SendAll(const std::vector<std::pair<BYTE, bool>>& keys);

    // Whether the user holds a key of that code on a keyboard (not XTest's).
    bool HeldOnKeyboards(BYTE virtualKey) const;

    // The server saw the key released. When the release came from a
    // keyboard while XTest still holds the key from a press of ours, XTest's
    // hold is let go too (the server sends no event for it).
    void OnKeyReleased(unsigned keycode);

private:
    void Fake(unsigned keycode, bool release);
    // A release the server will record, as all releases of keys down are.
    void FakeRecordedRelease(unsigned keycode);
    std::vector<unsigned> KeycodesFor(BYTE virtualKey, bool release, const std::array<bool, 256>& held,
                                      const std::array<bool, 256>& down) const;

    Display* display_;
    const KeyboardMap& keyboard_;
    bool available_ = false;
    // WORKAROUND: the server keeps a key state for the XTest keyboard apart
    // from the real keyboards. A key held on the keyboard, released and
    // pressed again through XTest for a copy, goes up for every client when
    // the user lets go of it, but stays down on the XTest keyboard, and a
    // later XTest press of that key (ours or another program's) is dropped
    // as a repeat. These keycodes were pressed here and not released here.
    std::array<bool, 256> pressedThroughXTest_{};
    // Releases sent here whose records have not come back yet: the record
    // handler that sends keys runs before the records of those keys arrive.
    std::array<int, 256> ownReleasesOnTheWay_{};
};
