#include "platform/x11/key_injector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/virtual_keys.h"
#include "platform/x11/keyboard_devices.h"
#include "platform/x11/x11_error_trap.h"

namespace {

// The keycodes down on the server, whoever pressed them.
std::array<bool, 256> KeycodesDown(Display* display)
{
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    std::array<bool, 256> down{};
    for (unsigned keycode = 0; keycode < down.size(); ++keycode) {
        down[keycode] = (keymap[keycode / 8] & (1 << (keycode % 8))) != 0;
    }
    return down;
}

bool IsLeftOrRightCode(BYTE virtualKey)
{
    return GenericVirtualKey(virtualKey) != virtualKey || virtualKey == VK_LWIN || virtualKey == VK_RWIN;
}

} // namespace

KeyInjector::KeyInjector(Display* display, const KeyboardMap& keyboard)
    : display_(display), keyboard_(keyboard)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    available_ = XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor) != False;
}

void KeyInjector::Send(BYTE virtualKey, bool release)
{
    if (!available_ || ConnectionBroken(display_)) {
        return;
    }
    const unsigned keycode = keyboard_.Keycode(virtualKey);
    if (release) {
        FakeRecordedRelease(keycode);
    } else {
        Fake(keycode, false);
    }
    // Sent now, without waiting for an answer: the caller may be holding up
    // the delivery of input records.
    XFlush(display_);
}

void KeyInjector::SendAll(const std::vector<std::pair<BYTE, bool>>& keys)
{
    if (!available_ || ConnectionBroken(display_)) {
        return;
    }
    const std::array<bool, 256> held = KeycodesHeldOnKeyboards(display_);
    std::array<bool, 256> down = KeycodesDown(display_);
    for (const auto& [virtualKey, release] : keys) {
        for (const unsigned keycode : KeycodesFor(virtualKey, release, held, down)) {
            if (release) {
                FakeRecordedRelease(keycode);
            } else {
                Fake(keycode, false);
            }
            down[keycode] = !release;
        }
    }
    // One write, so the server takes the keys one after the other, and
    // without waiting for an answer (see Send).
    XFlush(display_);
}

bool KeyInjector::HeldOnKeyboards(BYTE virtualKey) const
{
    if (ConnectionBroken(display_)) {
        return false;
    }
    const std::array<bool, 256> held = KeycodesHeldOnKeyboards(display_);
    for (unsigned keycode = 0; keycode < held.size(); ++keycode) {
        if (held[keycode] && keyboard_.VirtualKey(keycode, 0) == virtualKey) {
            return true;
        }
    }
    return false;
}

std::vector<unsigned> KeyInjector::KeycodesFor(BYTE virtualKey, bool release, const std::array<bool, 256>& held,
                                               const std::array<bool, 256>& down) const
{
    std::vector<unsigned> keycodes;
    const std::array<bool, 256>& candidates = release ? down : held;
    if (IsLeftOrRightCode(virtualKey)) {
        for (unsigned keycode = 0; keycode < candidates.size(); ++keycode) {
            if (candidates[keycode] && keyboard_.VirtualKey(keycode, 0) == virtualKey) {
                keycodes.push_back(keycode);
                if (!release) {
                    break;  // one press is enough
                }
            }
        }
    }
    const unsigned typing = keyboard_.Keycode(virtualKey);
    if (keycodes.empty() && typing != 0 && (!release || down[typing])) {
        keycodes.push_back(typing);
    }
    return keycodes;
}

void KeyInjector::OnKeyReleased(unsigned keycode)
{
    if (keycode >= pressedThroughXTest_.size()) {
        return;
    }
    if (ownReleasesOnTheWay_[keycode] > 0) {
        --ownReleasesOnTheWay_[keycode];
        return;
    }
    if (pressedThroughXTest_[keycode] && available_ && !ConnectionBroken(display_)) {
        // The key is up for every client already: this release makes no
        // event and no record.
        Fake(keycode, true);
        XFlush(display_);
    }
}

void KeyInjector::FakeRecordedRelease(unsigned keycode)
{
    if (keycode != 0 && keycode < ownReleasesOnTheWay_.size()) {
        ++ownReleasesOnTheWay_[keycode];
        Fake(keycode, true);
    }
}

void KeyInjector::Fake(unsigned keycode, bool release)
{
    if (keycode != 0 && keycode < pressedThroughXTest_.size()) {
        XTestFakeKeyEvent(display_, keycode, release ? False : True, CurrentTime);
        pressedThroughXTest_[keycode] = !release;
    }
}
