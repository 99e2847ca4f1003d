// The program in a KDE Plasma (KWin) session: F7 and F8, bound as KDE global
// shortcuts, hide and show the window while the native GTK program keeps the
// focus; KWin keeps the window above others.
#include <QProcess>

#include "tests/e2e/wayland_session.h"

namespace {

using ProgramInAKWinSession = ProgramInAWaylandSession;

// The window states that XWayland's window manager, KWin, gave the window.
QString WindowStates(WId window)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window), "_NET_WM_STATE"});
    xprop.waitForFinished(15000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

TEST_F(ProgramInAKWinSession, F7AndF8HideAndShowTheWindowWhileTheOtherProgramKeepsTheFocus)
{
    ASSERT_TRUE(WaitUntil([&] { return notes->HasFocus(); })) << "the GTK window never got the focus";
    ASSERT_TRUE(window().isVisible());

    ASSERT_TRUE(input->Keys({"F7"}));
    EXPECT_TRUE(WaitUntil([&] { return !window().isVisible(); })) << "F7 did not hide the window";
    EXPECT_TRUE(notes->HasFocus());
    ASSERT_TRUE(input->Keys({"F8"}));
    EXPECT_TRUE(WaitUntil([&] { return window().isVisible(); })) << "F8 did not show the window";
    EXPECT_TRUE(WaitUntil([&] { return WindowStates(window().winId()).contains("_NET_WM_STATE_ABOVE"); }));
    EXPECT_TRUE(notes->HasFocus()) << "showing the window took the focus";
}

TEST_F(ProgramInAKWinSession, TheWindowIsKeptAboveOthers)
{
    EXPECT_TRUE(WaitUntil([&] { return WindowStates(window().winId()).contains("_NET_WM_STATE_ABOVE"); }))
        << WindowStates(window().winId()).toStdString();
}

} // namespace
