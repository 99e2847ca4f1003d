// Another program already holds F8 when the tool starts: the window could be
// hidden with F7 and never shown again, so F7 is given back as well and
// nothing hides the window.
#include <gtest/gtest.h>

#include "tests/e2e/desktop_driver.h"
#include "tests/e2e/held_key_environment.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/keysym.h>

namespace {

// Another hotkey tool, holding F8 before the program starts.
HeldKeyEnvironment* const desktop =
    static_cast<HeldKeyEnvironment*>(testing::AddGlobalTestEnvironment(new HeldKeyEnvironment(XK_F8, "F8")));

TEST(HeldShowKeyOnTheDesktop, F7NeitherHidesTheWindowNorStaysGrabbedWhenF8IsHeldElsewhere)
{
    Form1Window& window = desktop->Window();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));

    // F8 reaches the other program after F7 has gone wherever it goes.
    Xdotool({"key", "F7", "F8"});
    ASSERT_TRUE(WaitUntil([] { return desktop->Holder().ReceivedPress(); }));
    EXPECT_TRUE(window.isVisible());
    // Nobody holds F7: a third client can take it.
    const KeyGrabber anotherTool(XK_F7);
    EXPECT_TRUE(anotherTool.Holds()) << "the program still grabs F7";
}

} // namespace
