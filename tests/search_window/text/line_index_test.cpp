// The line index against a plain split at CR LF: on hand-picked and random
// texts, and kept current through random edits that split and join pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "search_window/text/line_index.h"
#include "tests/support/utf16_test_text.h"

namespace {

// The lines as the index gives them, each cut out of the text.
std::vector<std::u16string> LinesOf(const LineIndex& index, const std::u16string& text)
{
    std::vector<std::u16string> lines;
    for (std::size_t line = 0; line < index.LineCount(); ++line)
        lines.push_back(text.substr(index.LineStart(line), index.LineLength(line)));
    return lines;
}

// The length of the longest line of a split at CR LF.
std::size_t LongestLine(const std::u16string& text)
{
    std::size_t longest = 0;
    for (const std::u16string& line : SplitAtCrLf(text))
        longest = std::max(longest, line.size());
    return longest;
}

// Every position against the reference: its line is the number of pairs
// that end at or before it, and it splits a pair when it lies between one's
// CR and LF.
void ExpectPositionsAgree(const LineIndex& index, const std::u16string& text)
{
    for (std::size_t position = 0; position <= text.size(); ++position) {
        const bool insidePair = position > 0 && position < text.size() && text[position - 1] == u'\r' &&
                                text[position] == u'\n';
        ASSERT_EQ(index.LineOf(position), SplitAtCrLf(text.substr(0, position)).size() - 1) << "position " << position;
        ASSERT_EQ(index.InsideBreak(position), insidePair) << "position " << position;
    }
}

TEST(LineIndex, FindsTheLinesOfHandPickedTexts)
{
    const std::u16string texts[] = {
        u"", u"\r\n", u"a", u"a\r\nb", u"a\rb\nc", u"\r\r\n\n", u"a\r\n\r\n", u"\n\r", u"x\r\ny\r\n",
        u"题\r\n\xD83D\xDE00\r\n\x2028",
    };
    for (const std::u16string& text : texts) {
        const LineIndex index(text);
        EXPECT_EQ(LinesOf(index, text), SplitAtCrLf(text));
        EXPECT_EQ(index.TextLength(), text.size());
        EXPECT_EQ(index.LongestLineBound(), LongestLine(text));
        ExpectPositionsAgree(index, text);
    }
}

// CR and LF come often, so that pairs are split and joined by the edits.
constexpr std::u16string_view kLineBreakHeavy = u"a\r\n\r\n题";

std::u16string RandomText(std::mt19937& random, std::size_t length)
{
    return RandomUtf16Text(random, kLineBreakHeavy, length);
}

TEST(LineIndex, AgreesWithASplitOnRandomTexts)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::u16string text = RandomText(random, RandomBetween<std::size_t>(random, 0, 200));
        const LineIndex index(text);
        ASSERT_EQ(LinesOf(index, text), SplitAtCrLf(text));
    }
}

// Edits of CR and LF next to CR and LF: inserting between the units of a
// pair splits it, deleting what stood between a CR and an LF joins them.
// Every other edit comes with the lines of its inserted units found apart
// (a large paste), and now and then one replaces the whole text.
TEST(LineIndex, StaysCurrentThroughEditsThatSplitAndJoinPairs)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::u16string text = RandomText(random, RandomBetween<std::size_t>(random, 0, 60));
        LineIndex index(text);
        for (int edit = 0; edit < 30; ++edit) {
            const bool whole = edit % 10 == 9;
            const std::size_t start = whole ? 0 : RandomBetween<std::size_t>(random, 0, text.size());
            const std::size_t removed =
                whole ? text.size() : RandomBetween<std::size_t>(random, 0, std::min<std::size_t>(text.size() - start, 4));
            const std::u16string inserted = RandomText(random, RandomBetween<std::size_t>(random, 0, 12));
            text.replace(start, removed, inserted);
            if (edit % 2 == 0) {
                index.Update(text, start, removed, inserted.size());
            } else {
                index.Update(text, start, removed, LineIndex(inserted));
            }
            ASSERT_EQ(LinesOf(index, text), SplitAtCrLf(text)) << "round " << round << " edit " << edit;
            // A line that grew by an edit, or by the join of two, raises the bound.
            ASSERT_GE(index.LongestLineBound(), LongestLine(text)) << "round " << round << " edit " << edit;
        }
        ExpectPositionsAgree(index, text);
    }
}

TEST(LineIndex, IndexesAMillionLines)
{
    std::u16string text;
    for (int line = 0; line < 1000000; ++line)
        text += line % 3 == 0 ? u"q\ta\n\r\n" : u"q\ta\r\n";
    const LineIndex index(text);
    EXPECT_EQ(index.LineCount(), 1000001u);
    EXPECT_EQ(index.LineStart(999999), text.size() - (999999 % 3 == 0 ? 6 : 5));
    EXPECT_EQ(index.LineOf(text.size()), 1000000u);
}

} // namespace
