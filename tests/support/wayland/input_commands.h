// The line commands that the tests' input clients (virtual_input on
// wlroots compositors, fake_input on KWin) take on standard input, each
// answered "ok" once the compositor has handled it, so a test never races it:
//   move X Y        the pointer to (X, Y) of the output layout
//   press | release the left button
//   key NAME...     presses the keys in order, then releases them in reverse
//                   (names as in XKB: Control_L c, F7, ...)
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <string>

// XKB key codes are Linux input codes plus 8.
inline constexpr std::uint32_t kXkbKeycodeOffset = 8;
inline constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT

// What a client does with its compositor's devices.
class InputDevices {
public:
    virtual ~InputDevices() = default;
    virtual void MoveTo(std::uint32_t x, std::uint32_t y) = 0;
    virtual void LeftButton(bool pressed) = 0;
    virtual void Key(const std::string& name, bool pressed) = 0;
};

// Answers "ok" for the devices made, then carries out the commands until
// standard input ends. Ends the program on a command it does not know or a
// connection the compositor closed.
void RunInputCommands(wl_display* display, InputDevices& devices);

[[noreturn]] void FailInput(const char* what);

// A US keyboard's keymap, for the codes of key names.
class UsKeymap {
public:
    UsKeymap();
    xkb_keymap* Keymap() const { return keymap_; }
    // The XKB code of the key whose first symbol is `name`; ends the program
    // for a name the keymap lacks.
    xkb_keycode_t CodeOf(const std::string& name) const;

private:
    xkb_keymap* keymap_;
};
