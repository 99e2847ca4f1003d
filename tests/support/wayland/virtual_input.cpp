// A mouse and a keyboard for tests on a Wayland compositor, as devices of
// its seat (the wlroots virtual-pointer and the virtual-keyboard protocols):
// reads one command a line from standard input and answers "ok" once the
// compositor has handled it, so a test never races it.
//   move X Y        the pointer to (X, Y) of the output layout
//   press | release the left button
//   key NAME...     presses the keys in order, then releases them in reverse
//                   (names as in XKB: Control_L c, F7, ...)
// Usage: virtual_input WIDTH HEIGHT   (the output layout's size)
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

constexpr std::uint32_t kLeftButton = 0x110;  // BTN_LEFT
// XKB key codes are Linux input codes plus 8.
constexpr std::uint32_t kXkbKeycodeOffset = 8;

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void AddGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t /*version*/)
{
    auto* globals = static_cast<Globals*>(data);
    const std::string_view which = interface;
    if (which == wl_seat_interface.name && globals->seat == nullptr) {
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (which == zwlr_virtual_pointer_manager_v1_interface.name) {
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}
void RemoveGlobal(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{AddGlobal, RemoveGlobal};

std::uint32_t Now()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "virtual_input: %s\n", what);
    std::exit(1);
}

class Keyboard {
public:
    Keyboard(zwp_virtual_keyboard_manager_v1* manager, wl_seat* seat)
        : keyboard_(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat))
    {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        keymap_ = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap_ == nullptr) {
            Fail("no US keymap");
        }
        state_ = xkb_state_new(keymap_);
        char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
            Fail("cannot hand over the keymap");
        }
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
        close(fd);
        std::free(text);
    }

    // Each key's state change goes with the modifiers it leaves, as a real
    // keyboard's do.
    void Key(const std::string& name, bool pressed)
    {
        const xkb_keycode_t code = CodeOf(name);
        zwp_virtual_keyboard_v1_key(keyboard_, Now(), code - kXkbKeycodeOffset,
                                    pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(state_, code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    xkb_keycode_t CodeOf(const std::string& name) const
    {
        const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= xkb_keymap_max_keycode(keymap_); ++code) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &symbols);
            if (wanted != XKB_KEY_NoSymbol && count > 0 && symbols[0] == wanted) {
                return code;
            }
        }
        Fail("a key name that the US keymap lacks");
    }

    zwp_virtual_keyboard_v1* keyboard_;
    xkb_keymap* keymap_;
    xkb_state* state_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        Fail("usage: virtual_input WIDTH HEIGHT");
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::atoi(argv[1]));
    const std::uint32_t height = static_cast<std::uint32_t>(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        Fail("no Wayland compositor");
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.seat == nullptr || globals.pointers == nullptr || globals.keyboards == nullptr) {
        Fail("the compositor offers no seat, virtual pointer or virtual keyboard");
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    Keyboard keyboard(globals.keyboards, globals.seat);

    auto answer = [display] {
        if (wl_display_roundtrip(display) < 0) {
            Fail("the compositor ended the connection");
        }
        std::cout << "ok" << std::endl;
    };
    answer();  // the devices exist
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            std::uint32_t x = 0, y = 0;
            words >> x >> y;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "press" || command == "release") {
            zwlr_virtual_pointer_v1_button(pointer, Now(), kLeftButton,
                                           command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                              : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "key") {
            std::vector<std::string> names;
            for (std::string name; words >> name;) {
                names.push_back(name);
            }
            for (const std::string& name : names) {
                keyboard.Key(name, true);
            }
            for (auto name = names.rbegin(); name != names.rend(); ++name) {
                keyboard.Key(*name, false);
            }
        } else {
            Fail("unknown command");
        }
        answer();
    }
    wl_display_disconnect(display);
    return 0;
}
