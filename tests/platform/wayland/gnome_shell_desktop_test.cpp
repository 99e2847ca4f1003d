// The hotkeys in a GNOME Shell session: an unmodified function key is taken
// as registered whether or not the X11 grab got it (the extension takes it
// in the shell), and each press the extension hands over posts WM_HOTKEY as
// the X11 key grab would, for as long as the key is registered.
#include <gtest/gtest.h>

#include <memory>

#include "platform/wayland/gnome_shell_desktop.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"

namespace {

TEST(GnomeShellDesktop, PressesOfRegisteredFunctionKeysPostTheirHotkeys)
{
    auto fake = std::make_unique<FakeDesktop>();
    FakeDesktop& inner = *fake;
    inner.keysHeldElsewhere = {VK_F7};
    FakeWindowAttacher windows(inner);
    const HWND window = inner.AttachWindow();
    GnomeShellDesktop desktop(std::move(fake), windows);

    EXPECT_TRUE(desktop.RegisterHotKey(window, 181, 0, VK_F7)) << "held by an X11 program, yet the shell takes it";
    EXPECT_TRUE(desktop.RegisterHotKey(window, 182, 0, VK_F1 + 7));
    desktop.RegisterHotKey(window, 443, MOD_SHIFT, VK_F8);
    EXPECT_EQ(inner.hotkeys.size(), 3u) << "the X11 grabs are made as well";

    desktop.FunctionKeyPressed("F8");
    desktop.FunctionKeyPressed("F7");
    ASSERT_EQ(inner.posted.size(), 2u) << "Shift+F8 is no F8";
    EXPECT_EQ(inner.posted[0].wParam, 182u);
    EXPECT_EQ(inner.posted[0].lParam, static_cast<LPARAM>(VK_F1 + 7) << 16);
    EXPECT_EQ(inner.posted[1].window, window);
    EXPECT_EQ(inner.posted[1].msg, WM_HOTKEY);
    EXPECT_EQ(inner.posted[1].wParam, 181u);

    EXPECT_TRUE(desktop.UnregisterHotKey(window, 181));
    EXPECT_FALSE(desktop.UnregisterHotKey(window, 181));
    desktop.FunctionKeyPressed("F7");
    EXPECT_EQ(inner.posted.size(), 2u) << "an unregistered key posted its hotkey";
}

} // namespace
