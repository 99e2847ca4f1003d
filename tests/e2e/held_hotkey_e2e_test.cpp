// Another program already holds F7 when the tool starts: registering F7
// fails without a word, F7 keeps going to that program, and F8 still shows
// the window.
#include <gtest/gtest.h>

#include <memory>

#include "search_window/qt/program.h"
#include "tests/e2e/desktop_driver.h"
#include "tests/support/x11/key_grabber.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/keysym.h>

namespace {

// Another hotkey tool, holding F7 before the program starts.
std::unique_ptr<KeyGrabber> holder;
std::unique_ptr<Program> program;

class HeldF7Environment : public testing::Environment {
public:
    void SetUp() override
    {
        holder = std::make_unique<KeyGrabber>(XK_F7);
        ASSERT_TRUE(holder->Holds()) << "F7 is held by another client already";
        program = Program::Start();
        ASSERT_NE(program, nullptr) << "the program could not reach the display";
    }
    void TearDown() override
    {
        program.reset();
        holder.reset();
    }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new HeldF7Environment);

TEST(HeldHotkeyOnTheDesktop, F8StillWorksWhenF7IsHeldElsewhere)
{
    Form1Window& window = program->Window();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));

    Xdotool({"key", "F7"});
    ASSERT_TRUE(WaitUntil([] { return holder->ReceivedPress(); }));
    EXPECT_TRUE(window.isVisible());

    window.hide();
    Xdotool({"key", "F8"});
    EXPECT_TRUE(WaitUntil([&] { return window.isVisible(); }));
}

} // namespace
