// A mouse and a keyboard for tests on KWin, through KDE's fake-input
// protocol (which KWin offers only to a program that a desktop entry names
// as its user: with_kwin --trust), driven by the commands of
// input_commands.h. KWin keys the codes through its own keymap (US here).
// Usage: fake_input
#include <string_view>

#include "fake-input-client.h"
#include "input_commands.h"

namespace {

constexpr std::uint32_t kKeyboardVersion = 4;

void AddGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    if (std::string_view(interface) == org_kde_kwin_fake_input_interface.name && version >= kKeyboardVersion) {
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion));
    }
}
void RemoveGlobal(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{AddGlobal, RemoveGlobal};

class FakeDevices final : public InputDevices {
public:
    explicit FakeDevices(org_kde_kwin_fake_input* input) : input_(input)
    {
        org_kde_kwin_fake_input_authenticate(input_, "QLookup tests", "input as a person would make it");
    }

    void MoveTo(std::uint32_t x, std::uint32_t y) override
    {
        org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_int(static_cast<int>(x)),
                                                        wl_fixed_from_int(static_cast<int>(y)));
    }

    void LeftButton(bool pressed) override
    {
        org_kde_kwin_fake_input_button(input_, kLeftButton,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    }

    void Key(const std::string& name, bool pressed) override
    {
        org_kde_kwin_fake_input_keyboard_key(input_, keymap_.CodeOf(name) - kXkbKeycodeOffset,
                                             pressed ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                     : WL_KEYBOARD_KEY_STATE_RELEASED);
    }

private:
    org_kde_kwin_fake_input* input_;
    UsKeymap keymap_;
};

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        FailInput("no Wayland compositor");
    }
    org_kde_kwin_fake_input* input = nullptr;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &input);
    wl_display_roundtrip(display);
    if (input == nullptr) {
        FailInput("the compositor offers this program no fake input (is it named in a desktop entry?)");
    }
    FakeDevices devices(input);
    RunInputCommands(display, devices);
    wl_display_disconnect(display);
    return 0;
}
