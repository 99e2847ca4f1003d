// Where the core's own rules start a grapheme, and the pieces of a long line
// that the Windows boxes show cut there.
#include <gtest/gtest.h>

#include <string>

#include "search_window/text/line_index.h"
#include "search_window/text/line_pieces.h"
#include "search_window/text/text_boundaries.h"

namespace {

TEST(PlainGraphemeStart, StepsBackToTheCharacterThatHoldsThePosition)
{
    const std::u16string pile = u"a" + std::u16string(40, u'\u0301');
    const struct {
        const char* what;
        std::u16string text;
        std::size_t position;
        std::size_t start;
    } cases[] = {
        {"a letter", u"abc", 1, 1},
        {"an accent after its letter", u"xe\u0301\u0302y", 3, 1},
        {"the low half of a pair", u"x\U0001F600y", 2, 1},
        {"an accent after a pair", u"x\U0001D11E\u0301", 3, 1},
        {"the text's ends", u"e\u0301", 2, 2},
        {"a pile of accents beyond any script", pile, 40, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainGraphemeStart(c.text, c.position), c.start) << c.what;
    }
}

TEST(PlainGraphemeStart, KeepsAnAccentWithItsLetterWhereALongLineIsCut)
{
    // The letter before the accent is the last unit of the first piece.
    std::u16string line(LinePieces::kPieceUnits - 1, u'a');
    line += u"e\u0301tail";
    const LineIndex lines(line);
    LinePieces pieces(&PlainGraphemeStart);
    pieces.Rebuild(lines);
    ASSERT_EQ(pieces.Count(), 2u);
    EXPECT_EQ(pieces.At(1, lines, line).from, LinePieces::kPieceUnits - 1);
}

} // namespace
