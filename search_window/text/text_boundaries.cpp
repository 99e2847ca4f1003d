/*
 * Finds grapheme and word boundaries from the code units alone, with no Unicode tables. A grapheme
 * is a CR LF pair, or a unit or surrogate pair together with the combining units after it. A word
 * starts where a word or ideograph unit follows a unit of another class. Word moves look only
 * within kWordWindow units of the caret, so their cost does not grow with the text.
 */
#include "search_window/text/text_boundaries.h"

#include <algorithm>

#include "platform/shared/surrogates.h"

namespace {

// Words are looked for in this much text either side of the caret, never in
// the whole text.
constexpr std::size_t kWordWindow = 1024;

// More accents than this on one letter are no script's; the rules stop
// looking there.
constexpr std::size_t kLongestCluster = 32;

// Units that join the character before them.
bool IsCombining(char16_t unit)
{
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x1AB0 && unit <= 0x1AFF) ||
           (unit >= 0x1DC0 && unit <= 0x1DFF) || (unit >= 0x20D0 && unit <= 0x20FF) ||
           (unit >= 0xFE00 && unit <= 0xFE0F) || (unit >= 0xFE20 && unit <= 0xFE2F) || unit == 0x200D;
}

enum class UnitClass { Space, Punctuation, Ideograph, Word };

// Space is tested first, so 0x3000 and the separators count as space even though they also lie in
// the punctuation ranges. ASCII other than letters, digits and underscore, control units included,
// is punctuation; anything left unmatched is a word unit.
UnitClass ClassOf(char16_t unit)
{
    if (unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == 0x3000 || unit == 0x00A0 ||
        unit == 0x2028 || unit == 0x2029 || (unit >= 0x2000 && unit <= 0x200A)) {
        return UnitClass::Space;
    }
    if ((unit < 0x80 && !(unit >= u'0' && unit <= u'9') && !(unit >= u'A' && unit <= u'Z') &&
         !(unit >= u'a' && unit <= u'z') && unit != u'_') ||
        (unit >= 0x3000 && unit <= 0x303F) || (unit >= 0xFF00 && unit <= 0xFF0F) ||
        (unit >= 0xFF1A && unit <= 0xFF20) || (unit >= 0x2010 && unit <= 0x205E)) {
        return UnitClass::Punctuation;
    }
    if ((unit >= 0x3400 && unit <= 0x9FFF) || (unit >= 0xF900 && unit <= 0xFAFF)) {
        return UnitClass::Ideograph;
    }
    return UnitClass::Word;
}

// Whether a word starts at `position`: a word or ideograph unit after
// anything else, or any ideograph, which is a word of its own.
bool IsWordStart(std::u16string_view text, std::size_t position)
{
    const UnitClass here = ClassOf(text[position]);
    if (here == UnitClass::Ideograph) {
        return true;
    }
    // A combining unit, or the low half of a pair, continues what came before it, so it never
    // starts a word.
    if (here != UnitClass::Word || IsCombining(text[position]) || IsLowSurrogate(text[position])) {
        return false;
    }
    return position == 0 || ClassOf(text[position - 1]) != UnitClass::Word;
}

} // namespace

std::size_t PlainTextBoundaries::NextGrapheme(std::u16string_view text, std::size_t position) const
{
    if (position >= text.size()) {
        return text.size();
    }
    std::size_t next = position + 1;
    if (text[position] == u'\r' && next < text.size() && text[next] == u'\n') {
        return next + 1;
    }
    if (IsHighSurrogate(text[position]) && next < text.size() && IsLowSurrogate(text[next])) {
        ++next;
    }
    // Trailing combining units join the character: from 0 in "e" followed by 0x0301 and then "x",
    // 2 is returned.
    while (next < text.size() && IsCombining(text[next])) {
        ++next;
    }
    return next;
}

std::size_t PlainTextBoundaries::PreviousGrapheme(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    if (position == 0) {
        return 0;
    }
    std::size_t previous = position - 1;
    if (text[previous] == u'\n' && previous > 0 && text[previous - 1] == u'\r') {
        return previous - 1;
    }
    // Combining units are passed over first and a surrogate pair after them, the reverse of
    // NextGrapheme's order.
    while (previous > 0 && IsCombining(text[previous])) {
        --previous;
    }
    if (IsLowSurrogate(text[previous]) && previous > 0 && IsHighSurrogate(text[previous - 1])) {
        --previous;
    }
    return previous;
}

std::size_t PlainTextBoundaries::NextWordStart(std::u16string_view text, std::size_t position) const
{
    const std::size_t end = std::min(text.size(), position + kWordWindow);
    for (std::size_t next = position + 1; next < end; ++next) {
        if (IsWordStart(text, next)) {
            return next;
        }
    }
    // When the window holds no word start, the caret moves kWordWindow units, or to the text's
    // end.
    return end;
}

std::size_t PlainTextBoundaries::PreviousWordStart(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    const std::size_t start = position > kWordWindow ? position - kWordWindow : 0;
    for (std::size_t previous = position; previous > start; --previous) {
        if (IsWordStart(text, previous - 1)) {
            return previous - 1;
        }
    }
    // The window's start may fall inside a word.
    return start;
}

std::size_t PlainGraphemeStart(std::u16string_view text, std::size_t position)
{
    if (position == 0 || position >= text.size()) {
        return std::min(position, text.size());
    }
    std::size_t start = position;
    // At most kLongestCluster combining units are walked back over. A run that is still combining
    // there, or one that reaches unit 0, gives up on clusters and keeps only surrogate pairs whole
    // at position.
    while (start > 0 && position - start < kLongestCluster && IsCombining(text[start])) {
        --start;
    }
    if (IsCombining(text[start])) {
        return SurrogatePairStart(text, position);
    }
    return SurrogatePairStart(text, start);
}
