// The program in a sway session, its window through XWayland, beside a
// native GTK program whose input it cannot see: a drag over a phrase in that
// program fills the keyword box and the results, a drag across two lines
// does not, and a Ctrl+C there makes the copied text the keyword; F7 and F8
// hide and show the window while that program keeps the focus, and the
// window floats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QJsonDocument>

#include <memory>

#include "tests/e2e/running_program.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/wait_until.h"
#include "tests/support/wayland/wayland_desktop.h"

namespace {

const QString kRule(64, u'-');
const QString kNotes = "capital of France is Paris\nlargest planet is Jupiter";
const QString kBank = "capital of France\tParis\r\nBerlin\tno\r\nlargest planet\tJupiter\r\n";

class ProgramInASwaySession : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        input = std::make_unique<VirtualInput>();
        ASSERT_TRUE(input->Ready()) << "no virtual mouse and keyboard";
        notes = std::make_unique<NotesWindow>(kNotes);
        ASSERT_TRUE(notes->Ready()) << "the GTK window did not appear";
    }
    static void TearDownTestSuite()
    {
        notes.reset();
        input.reset();
    }

    void SetUp() override
    {
        window().Text5->SetText(kBank.toStdU16String());
        window().Text1->SetText(u"typed");
    }

    Form1Window& window() { return RunningProgram().Window(); }
    QString Keyword() { return QString::fromStdU16String(window().Text1->Text()); }
    QString Results() { return QString::fromStdU16String(window().Text4->Text()); }

    static std::unique_ptr<VirtualInput> input;
    static std::unique_ptr<NotesWindow> notes;
};

std::unique_ptr<VirtualInput> ProgramInASwaySession::input;
std::unique_ptr<NotesWindow> ProgramInASwaySession::notes;

TEST_F(ProgramInASwaySession, ADragOverAPhraseLooksItUp)
{
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 0), notes->CharacterAt(0, 17)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "capital of France"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "capital of France\tParis\r\n" + kRule + "\r\n");

    ASSERT_TRUE(input->Drag(notes->CharacterAt(1, 0), notes->CharacterAt(1, 14)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "largest planet"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "largest planet\tJupiter\r\n" + kRule + "\r\n");
}

TEST_F(ProgramInASwaySession, ADragAcrossTwoLinesIsNoSmear)
{
    window().Text4->SetText(u"earlier results");
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 21), notes->CharacterAt(1, 7)));
    // The selection has settled once the window has judged it.
    EXPECT_TRUE(WaitUntil([&] { return window().Form().SettledSelection == u"Paris\r\nlargest"; }));
    EXPECT_EQ(Keyword(), "typed");
    EXPECT_EQ(Results(), "earlier results");
}

TEST_F(ProgramInASwaySession, ACopyInTheOtherProgramBecomesTheKeyword)
{
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 11), notes->CharacterAt(0, 17)));
    ASSERT_TRUE(WaitUntil([&] { return Keyword() == "France"; })) << Keyword().toStdString();

    // The selection as it was, offered again, is no new smear: only the copy
    // brings the phrase back.
    window().Text1->SetText(u"typed");
    ASSERT_TRUE(input->Keys({"Control_L", "c"}));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "France"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "capital of France\tParis\r\n" + kRule + "\r\n");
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
