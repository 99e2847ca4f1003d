// A search of a bank of several stretches, run a stretch per slice as the
// window runs it between events: the results box changes once, with the
// result of a search done at once; a later search or a change of the texts
// under way takes over; polling ticks do not start it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_window/form1.h"
#include "search_window/search/search_bank.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_form_controls.h"
#include "tests/support/utf16_test_text.h"

namespace {

// About 3.5 million units: a few stretches of the search.
std::u16string LargeBank()
{
    std::vector<std::u16string> lines;
    for (int i = 0; i < 150000; ++i)
        lines.push_back(u"第" + Utf16Number(i) + (i % 7 == 0 ? u"题 细胞\t答案" : u"题\t答案") + Utf16Number(i));
    return JoinWithCrLf(lines);
}

class SearchSlicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Form_Load();
        form.SetSearchSliceLength(std::chrono::milliseconds(0));
        controls.text5 = LargeBank();
    }

    // Runs the slices the window would run; false if the search did not end.
    bool RunSlices(int atMost = 1000)
    {
        for (int slice = 0; slice < atMost; ++slice) {
            const int scheduled = controls.searchSlicesScheduled;
            form.ContinueSearch();
            if (controls.searchSlicesScheduled == scheduled)
                return true;
        }
        return false;
    }

    // The results box got its lines with its text, and they are the text's.
    void ExpectTheResultsLinesHandedOver()
    {
        ASSERT_TRUE(controls.text4Lines.has_value());
        const LineIndex found(controls.text4);
        ASSERT_EQ(controls.text4Lines->TextLength(), controls.text4.size());
        ASSERT_EQ(controls.text4Lines->LineCount(), found.LineCount());
        for (std::size_t line = 0; line < found.LineCount(); ++line)
            ASSERT_EQ(controls.text4Lines->LineEnd(line), found.LineEnd(line)) << "line " << line;
    }

    // The search is under way after a few slices, its result not shown yet.
    void RunSomeSlices()
    {
        for (int slice = 0; slice < 2; ++slice)
            form.ContinueSearch();
        ASSERT_EQ(controls.text4Sets, 0);
    }

public:
    FakeDesktop desktop;
    FakeClipboard clipboard;
    FakeFormControls controls{desktop};
    Form1 form{desktop, clipboard, controls};
};

TEST_F(SearchSlicesTest, ResultsBoxChangesOnceWithTheWholeResult)
{
    for (const std::u16string keyword : {u"细胞", u"", u"none"}) {
        controls.text4Sets = 0;
        controls.text1 = keyword;
        form.Command1_Click();
        EXPECT_GT(controls.searchSlicesScheduled, 0);
        EXPECT_EQ(controls.text4Sets, 0) << "the first slice showed a part";
        ASSERT_TRUE(RunSlices());
        EXPECT_EQ(controls.text4Sets, 1);
        EXPECT_EQ(controls.text4, SearchBankText(keyword, controls.text5));
        ExpectTheResultsLinesHandedOver();
    }
}

// The same search again: its result is the text shown, found out slice by
// slice, and the results box is left as it is.
TEST_F(SearchSlicesTest, AResultShownAlreadyIsNotSetAgain)
{
    controls.text1 = u"细胞";
    form.Command1_Click();
    ASSERT_TRUE(RunSlices());
    ASSERT_EQ(controls.text4Sets, 1);
    form.Command1_Click();
    EXPECT_TRUE(form.SearchUnderWay());
    ASSERT_TRUE(RunSlices());
    EXPECT_EQ(controls.text4Sets, 1);
    EXPECT_EQ(controls.text4, SearchBankText(u"细胞", controls.text5));
}

TEST_F(SearchSlicesTest, ChangesUnderWayTakeOver)
{
    const struct {
        const char* what;
        void (*change)(SearchSlicesTest&);
        std::u16string expectedKeyword;
        int expectedSets;
    } cases[] = {
        {"keyword typed", [](SearchSlicesTest& t) { t.controls.text1 = u"答案1"; }, u"答案1", 1},
        {"a later search", [](SearchSlicesTest& t) { t.controls.text1 = u"99"; t.form.Command1_Click(); }, u"99", 1},
        {"bank emptied", [](SearchSlicesTest& t) { t.controls.text5.clear(); }, u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string bank = controls.text5;
        controls.text1 = u"细胞";
        controls.text4 = u"before";
        controls.text4Sets = 0;
        form.Command1_Click();
        RunSomeSlices();
        c.change(*this);
        ASSERT_TRUE(RunSlices());
        EXPECT_EQ(controls.text4Sets, c.expectedSets);
        if (c.expectedSets > 0) {
            EXPECT_EQ(controls.text4, SearchBankText(c.expectedKeyword, bank));
            ExpectTheResultsLinesHandedOver();
        } else {
            EXPECT_EQ(controls.text4, u"before");
        }
        controls.text5 = bank;
    }
}

TEST_F(SearchSlicesTest, TicksLetTheSearchUnderWayFinishAndThenRest)
{
    controls.text1 = u"细胞";
    form.Command1_Click();
    RunSomeSlices();
    controls.StartTimer1();
    for (int tick = 0; tick < 3; ++tick) {
        form.Timer1_Timer();
        form.ContinueSearch();
    }
    ASSERT_TRUE(RunSlices());
    for (int tick = 0; tick < 3; ++tick)
        form.Timer1_Timer();
    EXPECT_EQ(controls.text4Sets, 1);
    EXPECT_EQ(controls.text4, SearchBankText(u"细胞", controls.text5));
}

} // namespace
