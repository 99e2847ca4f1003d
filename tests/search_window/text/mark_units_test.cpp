// Which units the boxes draw as marks, and the labels they carry.
#include <gtest/gtest.h>

#include <string>

#include "search_window/text/mark_units.h"

namespace {

TEST(MarkUnits, ControlCharactersAndSeparatorsAreMarkedAndLabelled)
{
    const struct {
        char16_t unit;
        const char16_t* label;
    } marks[] = {
        {u'\r', u"CR"}, {u'\n', u"LF"}, {0x2028, u"LS"}, {0x2029, u"PS"},
        {0x00, u"00"},  {0x1B, u"1B"},  {0x7F, u"7F"},   {0x9F, u"9F"},
    };
    for (const auto& mark : marks) {
        EXPECT_TRUE(IsMarkUnit(mark.unit)) << int(mark.unit);
        EXPECT_EQ(MarkLabel(mark.unit), mark.label) << int(mark.unit);
    }
    // Tab advances to a stop; a picture of a control character, a
    // no-break space and letters are themselves.
    for (const char16_t unit : {u'\t', char16_t{0x240A}, char16_t{0xA0}, u'a', u'哪'}) {
        EXPECT_FALSE(IsMarkUnit(unit)) << int(unit);
    }
}

} // namespace
