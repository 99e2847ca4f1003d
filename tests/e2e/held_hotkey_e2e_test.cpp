// Another program already holds F7 when the tool starts: registering F7
// fails without a word, F7 keeps going to that program, and F8 still shows
// the window.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <memory>

#include "search_window/qt/program.h"
#include "tests/e2e/desktop_driver.h"
#include "tests/support/x11/key_grabber.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/keysym.h>

namespace {

// Another hotkey tool, holding F7 before the program starts.
std::unique_ptr<KeyGrabber> holder;
Program* program = nullptr;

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

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    holder = std::make_unique<KeyGrabber>(XK_F7);
    if (!holder->Holds()) {
        std::fputs("F7 is held by another client already\n", stderr);
        return 1;
    }
    const std::unique_ptr<Program> started = Program::Start();
    if (!started) {
        return 1;
    }
    program = started.get();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    holder.reset();
    return result;
}
