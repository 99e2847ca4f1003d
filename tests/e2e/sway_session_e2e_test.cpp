// The program in a sway session: F7 and F8 hide and show the window while
// the native GTK program keeps the focus, and the window floats.
#include <unistd.h>

#include <QJsonDocument>

#include "tests/e2e/wayland_session.h"

namespace {

using ProgramInASwaySession = ProgramInAWaylandSession;

TEST_F(ProgramInASwaySession, F7AndF8HideAndShowTheWindowWhileTheOtherProgramKeepsTheFocus)
{
    ASSERT_TRUE(WaitUntil([&] { return SwayWindowOf(notes->ProcessId()).value("focused").toBool(); }));
    ASSERT_TRUE(window().isVisible());

    ASSERT_TRUE(input->Keys({"F7"}));
    EXPECT_TRUE(WaitUntil([&] { return !window().isVisible(); })) << "F7 did not hide the window";
    ASSERT_TRUE(input->Keys({"F8"}));
    EXPECT_TRUE(WaitUntil([&] { return window().isVisible(); })) << "F8 did not show the window";
    EXPECT_TRUE(WaitUntil([&] { return !SwayWindowOf(getpid()).isEmpty(); }));
    EXPECT_TRUE(SwayWindowOf(notes->ProcessId()).value("focused").toBool()) << "showing the window took the focus";
}

TEST_F(ProgramInASwaySession, TheWindowFloatsOnEveryWorkspace)
{
    EXPECT_TRUE(WaitUntil([&] {
        const QJsonObject ours = SwayWindowOf(getpid());
        return ours.value("floating").toBool() && ours.value("sticky").toBool();
    })) << QJsonDocument(SwayWindowOf(getpid())).toJson().toStdString();
    EXPECT_FALSE(SwayWindowOf(notes->ProcessId()).value("floating").toBool());
}

} // namespace
