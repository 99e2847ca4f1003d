// What the program does in every Wayland session: a drag over a phrase in the
// native GTK program fills the keyword box and the results, a drag across two
// lines does not, and a Ctrl+C there makes the copied text the keyword.
#include "tests/e2e/wayland_session.h"

std::unique_ptr<VirtualInput> ProgramInAWaylandSession::input;
std::unique_ptr<NotesWindow> ProgramInAWaylandSession::notes;

void ProgramInAWaylandSession::SetUpTestSuite()
{
    input = std::make_unique<VirtualInput>(VirtualInput::ProtocolOfThisSession());
    ASSERT_TRUE(input->Ready()) << "no virtual mouse and keyboard";
    notes = std::make_unique<NotesWindow>(kNotes);
    ASSERT_TRUE(notes->Ready()) << "the GTK window did not appear";
}

void ProgramInAWaylandSession::TearDownTestSuite()
{
    notes.reset();
    input.reset();
}

void ProgramInAWaylandSession::SetUp()
{
    window().Text5->SetText(kBank.toStdU16String());
    window().Text1->SetText(u"typed");
}

namespace {

TEST_F(ProgramInAWaylandSession, ADragOverAPhraseLooksItUp)
{
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 0), notes->CharacterAt(0, 17)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "capital of France"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "capital of France\tParis\r\n" + kRule + "\r\n");

    ASSERT_TRUE(input->Drag(notes->CharacterAt(1, 0), notes->CharacterAt(1, 14)));
    EXPECT_TRUE(WaitUntil([&] { return Keyword() == "largest planet"; })) << Keyword().toStdString();
    EXPECT_EQ(Results(), "largest planet\tJupiter\r\n" + kRule + "\r\n");
}

TEST_F(ProgramInAWaylandSession, ADragAcrossTwoLinesIsNoSmear)
{
    window().Text4->SetText(u"earlier results");
    // In one move: on the way, a drag in steps selects part of the first line
    // alone, which is a smear of its own once a step comes later than the
    // settling time, as it may on a loaded machine.
    ASSERT_TRUE(input->Drag(notes->CharacterAt(0, 21), notes->CharacterAt(1, 7), 1));
    // The selection has settled once the window has judged it.
    EXPECT_TRUE(WaitUntil([&] { return window().Form().SettledSelection == u"Paris\r\nlargest"; }));
    EXPECT_EQ(Keyword(), "typed");
    EXPECT_EQ(Results(), "earlier results");
}

TEST_F(ProgramInAWaylandSession, ACopyInTheOtherProgramBecomesTheKeyword)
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

} // namespace
