// UTF-16 surrogate pairs. A caret, a cut between pieces or a deletion never
// falls between the two units of a pair; a lone unit of a pair is kept as it
// is and counts as a character of its own.
#pragma once

#include <cstddef>
#include <string_view>

inline bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

inline bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// True when `position` falls between the two units of a pair.
inline bool SplitsSurrogatePair(std::u16string_view text, std::size_t position)
{
    return position > 0 && position < text.size() && IsHighSurrogate(text[position - 1]) &&
           IsLowSurrogate(text[position]);
}

// `position`, or the start of the pair it splits.
inline std::size_t SurrogatePairStart(std::u16string_view text, std::size_t position)
{
    return SplitsSurrogatePair(text, position) ? position - 1 : position;
}

// The code point of a whole pair.
inline char32_t CodePointOfPair(char16_t high, char16_t low)
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}
