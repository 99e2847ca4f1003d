#include "platform/x11/keyboard_map.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/x11/keysym_to_virtual_key.h"

namespace {

bool IsNumLockKeypadKey(KeySym keysym)
{
    return (keysym >= XK_KP_0 && keysym <= XK_KP_9) || keysym == XK_KP_Decimal
           || keysym == XK_KP_Separator;
}

unsigned FindNumLockMask(Display* display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* modifiers = XGetModifierMapping(display);
    if (modifiers == nullptr) {
        return 0;
    }
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int slot = 0; slot < modifiers->max_keypermod; ++slot) {
            if (modifiers->modifiermap[modifier * modifiers->max_keypermod + slot] == numLock) {
                mask = 1U << modifier;
            }
        }
    }
    XFreeModifiermap(modifiers);
    return mask;
}

} // namespace

void KeyboardMap::Load(Display* display)
{
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* keysyms = XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode),
                                          maxKeycode - minKeycode + 1, &perKeycode);
    std::vector<XKeysym> all;
    if (keysyms != nullptr) {
        all.assign(keysyms, keysyms + static_cast<std::size_t>(maxKeycode - minKeycode + 1) * perKeycode);
        XFree(keysyms);
    }
    Load(minKeycode, perKeycode, all, FindNumLockMask(display));
}

void KeyboardMap::Load(int minKeycode, int perKeycode, const std::vector<XKeysym>& keysyms,
                       unsigned numLockMask)
{
    keys_ = {};
    keycodeOf_ = {};
    numLockMask_ = numLockMask;
    if (perKeycode <= 0) {
        return;
    }
    const std::size_t count = keysyms.size() / static_cast<std::size_t>(perKeycode);
    for (std::size_t index = 0; index < count; ++index) {
        const unsigned keycode = static_cast<unsigned>(minKeycode) + index;
        if (keycode >= keys_.size()) {
            break;
        }
        const KeySym base = keysyms[index * perKeycode];
        const KeySym shifted = perKeycode > 1 ? keysyms[index * perKeycode + 1] : NoSymbol;
        Key& key = keys_[keycode];
        key.plain = VirtualKeyFromKeysym(base != NoSymbol ? base : shifted);
        if (IsNumLockKeypadKey(shifted)) {
            key.withNumLock = VirtualKeyFromKeysym(shifted);
        }
        key.onKeypad = IsKeypadKey(base) || IsKeypadKey(shifted);
    }
    // A code typed by a main key (Home, Enter) is typed with it rather than
    // with its keypad twin; among equals the lowest keycode wins.
    for (const bool keypadPass : {true, false}) {
        for (unsigned keycode = keys_.size(); keycode-- > 0;) {
            const Key& key = keys_[keycode];
            if (key.onKeypad != keypadPass) {
                continue;
            }
            for (const BYTE code : {key.plain, key.withNumLock}) {
                if (code != 0) {
                    keycodeOf_[code] = keycode;
                    keycodeOf_[GenericVirtualKey(code)] = keycode;
                }
            }
        }
    }
    // VK_SHIFT and the like are typed with the left key.
    for (const BYTE left : {BYTE{0xA0}, BYTE{0xA2}, BYTE{0xA4}}) {
        if (keycodeOf_[left] != 0) {
            keycodeOf_[GenericVirtualKey(left)] = keycodeOf_[left];
        }
    }
}

BYTE KeyboardMap::VirtualKey(unsigned keycode, unsigned modifierState) const
{
    if (keycode >= keys_.size()) {
        return 0;
    }
    const Key& key = keys_[keycode];
    if (key.withNumLock != 0 && numLockMask_ != 0 && (modifierState & numLockMask_) != 0) {
        return key.withNumLock;
    }
    return key.plain;
}

unsigned KeyboardMap::Keycode(BYTE virtualKey) const
{
    return keycodeOf_[virtualKey];
}
