// Another program already holds F8 when the tool starts: the window could be
// hidden with F7 and never shown again, so F7 is given back as well and
// nothing hides the window.
#include <gtest/gtest.h>

#include <memory>

#include "search_window/qt/program.h"
#include "tests/e2e/desktop_driver.h"
#include "tests/support/x11/key_grabber.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/keysym.h>

namespace {

// Another hotkey tool, holding F8 before the program starts.
std::unique_ptr<KeyGrabber> holder;
std::unique_ptr<Program> program;

class HeldF8Environment : public testing::Environment {
public:
    void SetUp() override
    {
        holder = std::make_unique<KeyGrabber>(XK_F8);
        ASSERT_TRUE(holder->Holds()) << "F8 is held by another client already";
        program = Program::Start();
        ASSERT_NE(program, nullptr) << "the program could not reach the display";
    }
    void TearDown() override
    {
        program.reset();
        holder.reset();
    }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new HeldF8Environment);

TEST(HeldShowKeyOnTheDesktop, F7NeitherHidesTheWindowNorStaysGrabbedWhenF8IsHeldElsewhere)
{
    Form1Window& window = program->Window();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));

    // F8 reaches the other program after F7 has gone wherever it goes.
    Xdotool({"key", "F7", "F8"});
    ASSERT_TRUE(WaitUntil([] { return holder->ReceivedPress(); }));
    EXPECT_TRUE(window.isVisible());
    // Nobody holds F7: a third client can take it.
    const KeyGrabber anotherTool(XK_F7);
    EXPECT_TRUE(anotherTool.Holds()) << "the program still grabs F7";
}

} // namespace
