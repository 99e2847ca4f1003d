// A mouse and a keyboard for tests on a wlroots compositor, as devices of
// its seat (the wlroots virtual-pointer and the virtual-keyboard protocols),
// driven by the commands of input_commands.h.
// Usage: virtual_input WIDTH HEIGHT   (the output layout's size)
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "input_commands.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

// The three globals the program needs, filled by AddGlobal during the first roundtrip; each stays
// null when the compositor does not advertise it.
struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void AddGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t /*version*/)
{
    auto* globals = static_cast<Globals*>(data);
    const std::string_view which = interface;
    // Only the first seat announced is bound, so with several seats the devices go to that one; a
    // manager announced twice keeps the later binding.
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

// Event timestamps in milliseconds of the steady clock, truncated to 32 bits as the protocols'
// time arguments are.
std::uint32_t Now()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class VirtualDevices final : public InputDevices {
public:
    // Members are initialized in declaration order, keymap_ first, so state_ can be built from
    // keymap_.Keymap() here.
    VirtualDevices(const Globals& globals, std::uint32_t width, std::uint32_t height)
        : pointer_(zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat)),
          keyboard_(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat)),
          state_(xkb_state_new(keymap_.Keymap())), width_(width), height_(height)
    {
        char* text = xkb_keymap_get_as_string(keymap_.Keymap(), XKB_KEYMAP_FORMAT_TEXT_V1);
        // The size counts the terminating NUL, so the text handed over on the descriptor is
        // NUL-terminated.
        const std::size_t size = std::strlen(text) + 1;
        // memfd_create gives an anonymous file the compositor can map; MFD_CLOEXEC keeps it out of
        // child processes.
        const int fd = memfd_create("keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
            FailInput("cannot hand over the keymap");
        }
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
        // libwayland duplicates the descriptor when it marshals the request, so this copy can be
        // closed at once.
        close(fd);
        std::free(text);
    }

    void MoveTo(std::uint32_t x, std::uint32_t y) override
    {
        // The position is sent with the extent width_ by height_, which the compositor scales onto
        // the output layout, so with the layout's size on the command line the coordinates are
        // layout pixels.
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), x, y, width_, height_);
        // The frame closes the group of pointer events, marking them as one logical event.
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    void LeftButton(bool pressed) override
    {
        zwlr_virtual_pointer_v1_button(pointer_, Now(), kLeftButton,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }

    // Each key's state change goes with the modifiers it leaves, as a real
    // keyboard's do.
    void Key(const std::string& name, bool pressed) override
    {
        const xkb_keycode_t code = keymap_.CodeOf(name);
        // The protocol takes Linux input codes, so the offset is subtracted; for example, XKB code
        // 38 is sent as 30.
        zwp_virtual_keyboard_v1_key(keyboard_, Now(), code - kXkbKeycodeOffset,
                                    pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        // The local state follows the keys sent so far, so the serialized masks match them; for
        // example, after Control_L goes down, the depressed mask carries Control until Control_L
        // is released.
        xkb_state_update_key(state_, code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    UsKeymap keymap_;
    zwlr_virtual_pointer_v1* pointer_;
    zwp_virtual_keyboard_v1* keyboard_;
    xkb_state* state_;
    std::uint32_t width_;
    std::uint32_t height_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        FailInput("usage: virtual_input WIDTH HEIGHT");
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        FailInput("no Wayland compositor");
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
    // One roundtrip is enough, because the registry announces all current globals in reply to
    // get_registry.
    wl_display_roundtrip(display);
    if (globals.seat == nullptr || globals.pointers == nullptr || globals.keyboards == nullptr) {
        FailInput("the compositor offers no seat, virtual pointer or virtual keyboard");
    }
    // These two arguments become the extent that MoveTo sends with every absolute motion.
    VirtualDevices devices(globals, static_cast<std::uint32_t>(std::atoi(argv[1])),
                           static_cast<std::uint32_t>(std::atoi(argv[2])));
    // Blocks until standard input ends, then disconnects.
    RunInputCommands(display, devices);
    wl_display_disconnect(display);
    return 0;
}
