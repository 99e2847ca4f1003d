// Line breaks crossing an LF clipboard: LF alone becomes CR LF on the way
// in, CR LF becomes LF on the way out, and nothing else changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/shared/clipboard_line_breaks.h"

namespace {

struct Crossing {
    std::u16string box;        // in the box
    std::u16string clipboard;  // on the clipboard after a copy
    std::u16string pasted;     // in the box after pasting that clipboard
};

const Crossing kCrossings[] = {
    {u"", u"", u""},
    {u"a\r\nb", u"a\nb", u"a\r\nb"},
    {u"\r\n\r\n", u"\n\n", u"\r\n\r\n"},
    {u"lone\rcr", u"lone\rcr", u"lone\rcr"},
    // A lone CR before a line break cannot be told from a line break on the
    // clipboard; copies within the program carry the exact text beside it.
    {u"cr\r\r\nlf", u"cr\r\nlf", u"cr\r\nlf"},
    {u"\x2028\x00A0\xD83D\xDE00", u"\x2028\x00A0\xD83D\xDE00", u"\x2028\x00A0\xD83D\xDE00"},
};

TEST(ClipboardLineBreaks, CopyAndPasteCrossTheConvention)
{
    for (const Crossing& c : kCrossings) {
        EXPECT_EQ(WithLfLineBreaks(c.box), c.clipboard);
        EXPECT_EQ(WithCrLfLineBreaks(c.clipboard), c.pasted);
        EXPECT_EQ(WithCrLfLineBreaksTakingOver(c.clipboard), c.pasted);
        // With room for the CRs, they go in within the text's own memory.
        std::u16string roomy = c.clipboard;
        roomy.reserve(c.clipboard.size() * 2 + 64);  // past the short-string buffer
        const char16_t* memory = roomy.data();
        const std::u16string taken = WithCrLfLineBreaksTakingOver(std::move(roomy));
        EXPECT_EQ(taken, c.pasted);
        EXPECT_EQ(taken.data(), memory);
    }
}

TEST(ClipboardLineBreaks, ABankFromALinuxEditorPastesWithOneBankLinePerLine)
{
    EXPECT_EQ(WithCrLfLineBreaks(u"q1\ta1\nq2\ta2\n"), u"q1\ta1\r\nq2\ta2\r\n");
    EXPECT_EQ(WithCrLfLineBreaks(u"\n\n"), u"\r\n\r\n");
    // A spreadsheet's CR LF records with LF inside a cell keep both.
    EXPECT_EQ(WithCrLfLineBreaks(u"cell\r\nline\nin cell\r\n"), u"cell\r\nline\r\nin cell\r\n");
}

TEST(ClipboardLineBreaks, LargeTextsConvertWhole)
{
    std::u16string lines;
    for (int i = 0; i < 500000; ++i)
        lines += u"question\tanswer\n";
    const std::u16string pasted = WithCrLfLineBreaks(lines);
    EXPECT_EQ(pasted.size(), lines.size() + 500000);
    EXPECT_EQ(WithLfLineBreaks(pasted), lines);
}

} // namespace
