// The backend's own X connections on a real X server: the loss of one
// neither ends the program nor marks a connection opened after it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <utility>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_error_trap.h"
#include "tests/support/x11/input_driver.h"

namespace {

// A window of the connection, for another client to name it by.
Window OwnWindow(Display* display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSync(display, False);
    return window;
}

TEST(X11ConnectionTest, LossFoundWhileInUseMarksItBroken)
{
    X11Connection connection = X11Connection::Open();
    ASSERT_TRUE(connection);
    InputDriver other;
    other.KillClientOf(OwnWindow(connection));

    XSync(connection, False);
    EXPECT_TRUE(ConnectionBroken(connection));
}

TEST(X11ConnectionTest, LossFoundWhileClosingLeavesNoMarkOnTheNextConnection)
{
    {
        X11Connection lost = X11Connection::Open();
        ASSERT_TRUE(lost);
        InputDriver other;
        other.KillClientOf(OwnWindow(lost));
    } // closing syncs, and finds the connection gone

    // The next connection is often given the same address.
    X11Connection next = X11Connection::Open();
    ASSERT_TRUE(next);
    EXPECT_FALSE(ConnectionBroken(next));
    X11ErrorTrap trap(next);
    EXPECT_FALSE(trap.SyncAndCheckFailed());
}

TEST(X11ConnectionTest, AMovedConnectionIsClosedOnceByItsLastOwner)
{
    X11Connection first = X11Connection::Open();
    ASSERT_TRUE(first);
    Display* const display = first.get();

    X11Connection second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), display);

    X11Connection third;
    third = std::move(second);
    EXPECT_FALSE(second);
    ASSERT_EQ(third.get(), display);
    X11ErrorTrap trap(third);
    EXPECT_FALSE(trap.SyncAndCheckFailed());
}

} // namespace
