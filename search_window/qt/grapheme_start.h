// Where a grapheme (a letter with its accents, a surrogate pair) starts, as
// Qt finds it: the multi-line box cuts long lines into pieces there.
#pragma once

#include <cstddef>
#include <string_view>

// The grapheme boundary at or before `position`, looked for in a few dozen
// units either side of it; within a longer cluster (a pile of hundreds of
// accents), the start of the surrogate pair there or `position` itself.
std::size_t GraphemeStartAtOrBefore(std::u16string_view text, std::size_t position);
