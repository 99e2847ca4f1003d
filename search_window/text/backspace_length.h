// What Backspace takes, the same in every box of every front end.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/shared/surrogates.h"

// The units Backspace takes before `position`: a code point, or a CR LF. An
// accent goes alone, as in the usual text boxes, where Delete takes the
// whole grapheme.
inline std::size_t BackspaceLength(std::u16string_view text, std::size_t position)
{
    if (position >= 2 && ((text[position - 2] == u'\r' && text[position - 1] == u'\n') ||
                          (IsHighSurrogate(text[position - 2]) && IsLowSurrogate(text[position - 1])))) {
        return 2;
    }
    return position > 0 ? 1 : 0;
}
