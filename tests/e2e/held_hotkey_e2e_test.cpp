// Another program already holds F7 when the tool starts: registering F7
// fails without a word, F7 keeps going to that program, and F8 still shows
// the window.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "search_window/qt/program.h"
#include "tests/e2e/desktop_driver.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A client that grabs F7 on the root window, as another hotkey tool would.
class F7Holder {
public:
    F7Holder() : display_(XOpenDisplay(nullptr))
    {
        const KeyCode f7 = XKeysymToKeycode(display_, XK_F7);
        for (unsigned modifiers : {0u, static_cast<unsigned>(LockMask), static_cast<unsigned>(Mod2Mask),
                                   static_cast<unsigned>(LockMask | Mod2Mask)}) {
            XGrabKey(display_, f7, modifiers, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
        }
        XSync(display_, False);
    }
    ~F7Holder() { XCloseDisplay(display_); }

    bool ReceivedF7()
    {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress) {
                gotF7_ = true;
            }
        }
        return gotF7_;
    }

private:
    Display* display_;
    bool gotF7_ = false;
};

std::unique_ptr<F7Holder> holder;
Program* program = nullptr;

TEST(HeldHotkeyOnTheDesktop, F8StillWorksWhenF7IsHeldElsewhere)
{
    Form1Window& window = program->Window();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }));

    Xdotool({"key", "F7"});
    ASSERT_TRUE(WaitUntil([] { return holder->ReceivedF7(); }));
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
    holder = std::make_unique<F7Holder>();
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
