/*
 * Decides which UTF-16 units a box draws as a labelled mark, and spells the label: a name for CR,
 * LF and the two separators, and hex for the rest.
 */
#include "search_window/text/mark_units.h"

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

} // namespace

bool IsMarkUnit(char16_t unit)
{
    if (unit == u'\t') {
        return false;
    }
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == kLineSeparator || unit == kParagraphSeparator;
}

std::u16string MarkLabel(char16_t unit)
{
    switch (unit) {
    case u'\r':
        return u"CR";
    case u'\n':
        return u"LF";
    case kLineSeparator:
        return u"LS";
    case kParagraphSeparator:
        return u"PS";
    default:
        break;
    }
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Digits are filled from the low nibble leftward: 0x1B gives "1B"; units above 0xFF take four,
    // so 0x0100 gives "0100".
    const int digits = unit > 0xFF ? 4 : 2;
    std::u16string label(static_cast<std::size_t>(digits), u'0');
    for (int index = digits - 1; index >= 0; --index, unit = static_cast<char16_t>(unit >> 4)) {
        label[static_cast<std::size_t>(index)] = kDigits[unit & 0xF];
    }
    return label;
}
