// The program in a GNOME Shell session with its extension, its window
// through XWayland, beside a native GTK program whose input it cannot see:
// the extension runs from the shell's start, a drag over a phrase in that
// program fills the keyword box and the results, a copy there makes the
// copied text the keyword, text selected in the program itself is no
// smear, F7 and F8 hide and show the window while that
// program keeps the focus, and the window is kept above. No program but
// the shell can hand the program text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QProcess>
#include <QVariantMap>

#include <memory>

#include "platform/qt/exact_text_data.h"
#include "platform/wayland/gnome_shell_bridge.h"
#include "tests/e2e/running_program.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/wait_until.h"
#include "tests/support/wayland/wayland_desktop.h"

namespace {

const QString kRule(64, u'-');
const QString kBank = "capital of France\tParis\r\nBerlin\tno\r\nlargest planet\tJupiter\r\n";

class ProgramInAGnomeShellSession : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        notes = std::make_unique<NotesWindow>("capital of France is Paris\nlargest planet is Jupiter");
        ASSERT_TRUE(notes->Ready()) << "the GTK window did not appear";
    }
    static void TearDownTestSuite() { notes.reset(); }

    // Each test starts with the GTK window focused. The shell may give the
    // focus to the program's window instead when both map at the start;
    // then the GTK window is no longer fullscreen above it, and the
    // program's window, kept above, may lie over the phrases to drag.
    void SetUp() override
    {
        window().Text5->SetText(kBank.toStdU16String());
        window().Text1->SetText(u"typed");
        if (input.FocusedProcess() != notes->ProcessId()) {
            ASSERT_EQ(input.Command("activate " + QString::number(notes->ProcessId())), "ok");
            ASSERT_TRUE(WaitUntil([&] { return input.FocusedProcess() == notes->ProcessId(); }))
                << "the GTK window did not take the focus";
        }
    }

    Form1Window& window() { return RunningProgram().Window(); }
    QString Keyword() { return QString::fromStdU16String(window().Text1->Text()); }
    QString Results() { return QString::fromStdU16String(window().Text4->Text()); }

    GnomeShellInput input;
    static std::unique_ptr<NotesWindow> notes;
};

std::unique_ptr<NotesWindow> ProgramInAGnomeShellSession::notes;

// GNOME 43 runs the extension in its older format.
TEST_F(ProgramInAGnomeShellSession, TheExtensionRunsFromTheShellsStartAndTheProgramAnswersIt)
{
    QDBusMessage question = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                           "org.gnome.Shell.Extensions", "GetExtensionInfo");
    question << QString(GnomeShellBridge::kExtensionUuids[1]);
    const QDBusMessage answer = QDBusConnection::sessionBus().call(question);
    ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    const QVariantMap info = qdbus_cast<QVariantMap>(answer.arguments().value(0));
    EXPECT_EQ(info.value("state").toDouble(), 1.0) << info.value("error").toString().toStdString();

    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_EQ(bus.interface()->serviceOwner("org.example.qlookup").value(), bus.baseService());
}

TEST_F(ProgramInAGnomeShellSession, ADragOverAPhraseLooksItUp)
{
    ASSERT_TRUE(input.Drag(notes->CharacterAt(0, 0), notes->CharacterAt(0, 17)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "capital of France"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "capital of France\tParis\r\n" + kRule + "\r\n");

    ASSERT_TRUE(input.Drag(notes->CharacterAt(1, 0), notes->CharacterAt(1, 14)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "largest planet"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "largest planet\tJupiter\r\n" + kRule + "\r\n");
}

TEST_F(ProgramInAGnomeShellSession, ACopyInTheOtherProgramBecomesTheKeyword)
{
    ASSERT_TRUE(input.Drag(notes->CharacterAt(0, 11), notes->CharacterAt(0, 17)));
    ASSERT_TRUE(WaitUntil([&] { return Keyword() == "France"; })) << Keyword().toStdString();

    window().Text1->SetText(u"typed");
    ASSERT_TRUE(input.Keys({"Control_L", "c"}));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "France"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "capital of France\tParis\r\n" + kRule + "\r\n");
}

// Text selected in the program's own boxes (its selection, with the data the
// boxes make) is no smear; copied, it is the keyword. The extension passes
// over the one and sends the other, in this order.
TEST_F(ProgramInAGnomeShellSession, TheProgramsOwnSelectionIsNoSmearButItsCopyIs)
{
    QGuiApplication::clipboard()->setMimeData(new ExactTextData(u"Berlin"), QClipboard::Selection);
    QGuiApplication::clipboard()->setText("largest planet", QClipboard::Clipboard);
    ASSERT_TRUE(WaitUntil([&] { return Keyword() == "largest planet"; })) << Keyword().toStdString();
    EXPECT_NE(window().Form().SettlingSelection, u"Berlin");
}

TEST_F(ProgramInAGnomeShellSession, F7AndF8HideAndShowTheWindowWhileTheOtherProgramKeepsTheFocus)
{
    ASSERT_TRUE(WaitUntil([&] { return input.FocusedProcess() == notes->ProcessId(); }));
    ASSERT_TRUE(window().isVisible());

    ASSERT_TRUE(input.Keys({"F7"}));
    EXPECT_TRUE(WaitUntil([&] { return !window().isVisible(); })) << "F7 did not hide the window";
    ASSERT_TRUE(input.Keys({"F8"}));
    EXPECT_TRUE(WaitUntil([&] { return window().isVisible(); })) << "F8 did not show the window";
    EXPECT_TRUE(WaitUntil([&] { return input.Command("above " + QString::number(getpid())) == "true"; }))
        << "the shown window is not kept above";
    EXPECT_EQ(input.FocusedProcess(), notes->ProcessId()) << "showing the window took the focus";
}

// Another program on the session bus is refused, and its text goes nowhere.
TEST_F(ProgramInAGnomeShellSession, OnlyTheShellCanHandTheProgramText)
{
    QProcess intruder;
    intruder.start("gdbus", {"call", "--session", "--dest", "org.example.qlookup", "--object-path",
                             "/org/example/qlookup/ShellExtension", "--method",
                             "org.example.qlookup.ShellExtension.SelectionChanged", "clipboard", "Berlin"});
    ASSERT_TRUE(WaitUntil([&] { return intruder.state() == QProcess::NotRunning; }));
    EXPECT_NE(intruder.exitCode(), 0);
    EXPECT_TRUE(intruder.readAllStandardError().contains("AccessDenied"));
    EXPECT_EQ(Keyword(), "typed");
}

} // namespace
