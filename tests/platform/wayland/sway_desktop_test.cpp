// The hotkeys in a headless sway session: an unmodified function key is
// bound in sway until it is unregistered or the desktop ends, and its press
// posts WM_HOTKEY as the X11 key grab would.
#include <gtest/gtest.h>

#include <QProcess>

#include <memory>

#include "platform/wayland/sway_desktop.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"
#include "tests/support/wayland/wayland_desktop.h"

namespace {

// True when sway ran the command and reported success.
bool Swaymsg(const QString& command)
{
    QProcess swaymsg;
    swaymsg.start("swaymsg", {command});
    return swaymsg.waitForFinished(15000) && swaymsg.exitStatus() == QProcess::NormalExit && swaymsg.exitCode() == 0;
}

TEST(SwayDesktop, FunctionKeysAreBoundInSwayForTheDesktopsLife)
{
    VirtualInput input;
    ASSERT_TRUE(input.Ready());
    auto fake = std::make_unique<FakeDesktop>();
    FakeDesktop& inner = *fake;
    FakeWindowAttacher windows(inner);
    const HWND window = inner.AttachWindow();
    std::unique_ptr<SwayIpc> sway = SwayIpc::Open();
    ASSERT_NE(sway, nullptr);
    auto desktop = std::make_unique<SwayDesktop>(std::move(fake), windows, std::move(sway));

    EXPECT_TRUE(desktop->RegisterHotKey(window, 181, 0, VK_F7));
    desktop->RegisterHotKey(window, 443, MOD_SHIFT, VK_F8);
    EXPECT_TRUE(desktop->RegisterHotKey(window, 500, 0, VK_F1 + 8));
    EXPECT_EQ(inner.hotkeys.size(), 3u) << "the X11 grabs are made as well";

    ASSERT_TRUE(input.Keys({"F7"}));
    EXPECT_TRUE(FirstPostedIsHotkey(inner, window, 181, VK_F7));

    EXPECT_TRUE(desktop->UnregisterHotKey(window, 181));
    EXPECT_FALSE(Swaymsg("unbindsym F7")) << "F7 is still bound in sway";
    desktop.reset();
    EXPECT_FALSE(Swaymsg("unbindsym F9")) << "F9 is still bound in sway";
    EXPECT_FALSE(Swaymsg("unbindsym Shift+F8")) << "a modified key was bound in sway";
}

} // namespace
