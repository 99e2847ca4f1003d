// The program in a sway session: F7 and F8 hide and show the window while
// the native GTK program keeps the focus, the window floats, and a drag in
// its own boxes is no smear.
#include <unistd.h>

#include <QJsonDocument>
#include <QProcess>

#include "platform/qt/process_data_mark.h"
#include "tests/e2e/wayland_session.h"

namespace {

using ProgramInASwaySession = ProgramInAWaylandSession;

bool SwayCommand(const QString& command)
{
    QProcess swaymsg;
    swaymsg.start("swaymsg", {command});
    return swaymsg.waitForFinished(15000) && swaymsg.exitCode() == 0;
}

// sway shows a fullscreen window above the floating ones: while one of
// these lives, the GTK window is tiled instead, in the same place (it is
// the only tiled window, without borders), so that the program's window
// is on top.
class NotesTiled {
public:
    NotesTiled() { ready_ = Fullscreen(false); }
    ~NotesTiled() { EXPECT_TRUE(Fullscreen(true)) << "the GTK window is no longer fullscreen"; }
    bool Ready() const { return ready_; }

private:
    static bool Fullscreen(bool on)
    {
        const qint64 notes = ProgramInAWaylandSession::NotesProcessId();
        return SwayCommand(QString("[pid=%1] fullscreen %2").arg(notes).arg(on ? "enable" : "disable")) &&
               WaitUntil([&] { return SwayWindowOf(notes).value("fullscreen_mode").toInt() == (on ? 1 : 0); });
    }
    bool ready_ = false;
};

// The types of the primary selection as the compositor offers it to its
// data-control clients (wl-paste is one).
QStringList PrimarySelectionTypes()
{
    QProcess paste;
    paste.start("wl-paste", {"--primary", "--list-types"});
    if (!paste.waitForFinished(5000)) {
        paste.kill();
        paste.waitForFinished();
    }
    return QString::fromUtf8(paste.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(ProgramInASwaySession, ADragInTheProgramsOwnBoxIsNoSmear)
{
    {
        NotesTiled tiled;
        ASSERT_TRUE(tiled.Ready());
        TextView& bank = *window().Text5;
        const auto onScreen = [&](std::size_t position) {
            return bank.viewport()->mapToGlobal(bank.PositionRect(position).center());
        };
        const std::size_t berlin = kBank.indexOf("Berlin");
        ASSERT_TRUE(input->Drag(onScreen(berlin), onScreen(berlin + 6)));
        ASSERT_TRUE(WaitUntil([&] { return bank.SelectedText() == u"Berlin"; }))
            << QString::fromStdU16String(bank.SelectedText()).toStdString();
        // The compositor offers it as the primary selection, this process's.
        ASSERT_TRUE(WaitUntil([&] {
            return PrimarySelectionTypes().contains(QString::fromStdString(ThisProcessMimeType()));
        })) << PrimarySelectionTypes().join(' ').toStdString();

        // Taken as a smear, it would become the keyword once it had settled.
        // Nothing marks its being passed over, so the test waits well past that.
        EXPECT_FALSE(WaitUntil([&] { return Keyword() != "typed"; }, 1500)) << Keyword().toStdString();
    }

    // The watch goes on with the other program's selections, and the drag
    // gives that program back the focus.
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 0), notes->CharacterAt(0, 7)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "capital"; })) << Keyword().toStdString();
}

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
