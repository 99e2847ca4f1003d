// The editable text against a plain string reference: every edit changes
// exactly the units it names, and undo and redo give back exactly the texts
// there were, line breaks of every kind included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search_window/text/editable_text.h"
#include "tests/support/utf16_test_text.h"

namespace {

const std::u16string kBank = u"q1\ta1\r\nlone\nlf\rcr\x2028ls\x00A0nbsp\xD83D\xDE00\r\nend";

// Random edits, undos and redos; the reference keeps a snapshot per step.
TEST(EditableText, UndoAndRedoGiveBackEveryTextExactly)
{
    std::mt19937 random(3);
    const auto between = [&](std::size_t low, std::size_t high) { return RandomBetween(random, low, high); };
    constexpr std::u16string_view kUnits = u"x\r\n\x2028\xD83D\xDE00";
    EditableText text;
    text.Set(kBank);
    std::vector<std::u16string> undoSnapshots;
    std::vector<std::u16string> redoSnapshots;
    std::u16string reference = kBank;
    for (int action = 0; action < 3000; ++action) {
        const std::size_t kind = between(0, 9);
        if (kind < 6) {
            const std::size_t start = between(0, reference.size());
            const std::size_t removed = between(0, std::min<std::size_t>(reference.size() - start, 5));
            const std::u16string inserted = RandomUtf16Text(random, kUnits, between(0, 4));
            const TextChange change = text.Replace(start, removed, inserted);
            EXPECT_EQ(change.start, start);
            EXPECT_EQ(change.removed, removed);
            EXPECT_EQ(change.inserted, inserted.size());
            undoSnapshots.push_back(reference);
            redoSnapshots.clear();
            reference.replace(start, removed, inserted);
        } else if (kind < 8) {
            ASSERT_EQ(text.Undo().has_value(), !undoSnapshots.empty());
            if (!undoSnapshots.empty()) {
                redoSnapshots.push_back(reference);
                reference = undoSnapshots.back();
                undoSnapshots.pop_back();
            }
        } else {
            ASSERT_EQ(text.Redo().has_value(), !redoSnapshots.empty());
            if (!redoSnapshots.empty()) {
                undoSnapshots.push_back(reference);
                reference = redoSnapshots.back();
                redoSnapshots.pop_back();
            }
        }
        ASSERT_EQ(text.Text(), reference) << "action " << action;
    }
}

// A run of typed or deleted units is one undo step; anything else ends it.
struct RunCase {
    const char* name;
    void (*edit)(EditableText&);
    std::u16string afterEdits;
    std::u16string afterOneUndo;
};

const RunCase kRunCases[] = {
    {"typing is one step",
     [](EditableText& t) {
         t.Replace(5, 0, u"a", EditRun::Typing);
         t.Replace(6, 0, u"b", EditRun::Typing);
         t.Replace(7, 0, u"\r\n", EditRun::Typing);
     },
     u"one\r\nab\r\n\r\nthree", u"one\r\n\r\nthree"},
    {"backspaces are one step",
     [](EditableText& t) {
         t.Replace(5, 2, u"", EditRun::Deleting);
         t.Replace(3, 2, u"", EditRun::Deleting);
         t.Replace(2, 1, u"", EditRun::Deleting);
     },
     u"onthree", u"one\r\n\r\nthree"},
    {"deletes forward are one step",
     [](EditableText& t) {
         t.Replace(0, 1, u"", EditRun::Deleting);
         t.Replace(0, 2, u"", EditRun::Deleting);
     },
     u"\r\n\r\nthree", u"one\r\n\r\nthree"},
    {"typing after the caret moved is a new step",
     [](EditableText& t) {
         t.Replace(0, 0, u"a", EditRun::Typing);
         t.EndRun();
         t.Replace(1, 0, u"b", EditRun::Typing);
     },
     u"abone\r\n\r\nthree", u"aone\r\n\r\nthree"},
    {"typing elsewhere is a new step",
     [](EditableText& t) {
         t.Replace(0, 0, u"a", EditRun::Typing);
         t.Replace(4, 0, u"b", EditRun::Typing);
     },
     u"aoneb\r\n\r\nthree", u"aone\r\n\r\nthree"},
    {"a paste is a step of its own",
     [](EditableText& t) {
         t.Replace(0, 0, u"a", EditRun::Typing);
         t.Replace(1, 0, u"x\ny");
     },
     u"ax\nyone\r\n\r\nthree", u"aone\r\n\r\nthree"},
    {"the whole text replaced and undone",
     [](EditableText& t) { t.ReplaceTakingOver(0, 12, u"new"); },
     u"new", u"one\r\n\r\nthree"},
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditRuns : public testing::TestWithParam<RunCase> {};

TEST_P(EditRuns, UndoTogether)
{
    const RunCase& c = GetParam();
    EditableText text;
    text.Set(u"one\r\n\r\nthree");
    c.edit(text);
    EXPECT_EQ(text.Text(), c.afterEdits);
    ASSERT_TRUE(text.Undo());
    EXPECT_EQ(text.Text(), c.afterOneUndo);
    ASSERT_TRUE(text.Redo());
    EXPECT_EQ(text.Text(), c.afterEdits);
}

INSTANTIATE_TEST_SUITE_P(Table, EditRuns, testing::ValuesIn(kRunCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(EditableText, SettingTheTextForgetsTheHistory)
{
    EditableText text;
    text.Set(u"a");
    text.Replace(1, 0, u"b");
    text.Set(u"c\nd");
    EXPECT_FALSE(text.CanUndo());
    EXPECT_FALSE(text.Undo());
    EXPECT_EQ(text.Text(), u"c\nd");
}

// The program's whole text in place of the user's (a dropped bank) is one
// step; the history forgets its oldest steps beyond its budget.
TEST(EditableText, TheProgramsWholeTextIsOneUndoStepWithinTheHistorysBudget)
{
    EditableText text(8);
    text.Set(u"typed");
    text.Replace(5, 0, u"\r\n");
    const TextChange change = text.ReplaceAll(u"q\ta\r\nlone\rcr");
    EXPECT_EQ(change.start, 0u);
    EXPECT_EQ(change.removed, 7u);
    EXPECT_EQ(change.inserted, 12u);
    ASSERT_TRUE(text.Undo());
    EXPECT_EQ(text.Text(), u"typed\r\n");
    ASSERT_TRUE(text.Redo());
    EXPECT_EQ(text.Text(), u"q\ta\r\nlone\rcr");

    // Beyond the newest step the history holds 8 units at most: the bank's
    // 12 are too many, so its step goes with every step before it; the
    // newest step stays whatever its size.
    text.ReplaceAll(u"x");
    text.ReplaceAll(std::u16string(20, u'y'));
    ASSERT_TRUE(text.Undo());
    EXPECT_EQ(text.Text(), u"x");
    EXPECT_FALSE(text.CanUndo());
}

TEST(EditableText, EditsBeyondTheEndAreClampedToIt)
{
    EditableText text;
    text.Set(u"ab");
    const TextChange change = text.Replace(5, 9, u"c");
    EXPECT_EQ(text.Text(), u"abc");
    EXPECT_EQ(change.start, 2u);
    EXPECT_EQ(change.removed, 0u);
}

// Growing past the text's memory moves it, keeping every unit.
TEST(EditableText, AnEditThatOutgrowsTheMemoryKeepsTheText)
{
    std::u16string large(6 * 1024 * 1024, u'a');
    large += u"\r\n\n\r";
    EditableText text;
    std::u16string expected = large;
    text.Set(std::move(large));
    const std::u16string inserted(200000, u'\n');
    text.Replace(3, 1, inserted);
    expected.replace(3, 1, inserted);
    EXPECT_EQ(text.Text(), expected);
    text.Undo();
    EXPECT_EQ(text.Text().size(), 6u * 1024 * 1024 + 4);
}

} // namespace
