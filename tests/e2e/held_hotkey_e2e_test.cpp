// Another program already holds F7 when the tool starts: registering F7
// fails without a word, F7 keeps going to that program, and F8 still shows
// the window.
#include <gtest/gtest.h>

#include "tests/e2e/desktop_driver.h"
#include "tests/e2e/held_key_environment.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/keysym.h>

namespace {

// Another hotkey tool, holding F7 before the program starts.
HeldKeyEnvironment* const desktop =
    static_cast<HeldKeyEnvironment*>(testing::AddGlobalTestEnvironment(new HeldKeyEnvironment(XK_F7, "F7")));

TEST(HeldHotkeyOnTheDesktop, F8StillWorksWhenF7IsHeldElsewhere)
{
    Form1Window& window = desktop->Window();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));

    Xdotool({"key", "F7"});
    ASSERT_TRUE(WaitUntil([] { return desktop->Holder().ReceivedPress(); }));
    EXPECT_TRUE(window.isVisible());

    window.hide();
    Xdotool({"key", "F8"});
    EXPECT_TRUE(WaitUntil([&] { return window.isVisible(); }));
}

} // namespace
