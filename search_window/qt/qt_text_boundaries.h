// Qt's break rules for the boxes: graphemes and words as
// QTextBoundaryFinder finds them, looked for in a window of text around the
// caret, never in the whole text.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "search_window/text/text_boundaries.h"

class QtTextBoundaries : public TextBoundaries {
public:
    std::size_t NextGrapheme(std::u16string_view text, std::size_t position) const override;
    std::size_t PreviousGrapheme(std::u16string_view text, std::size_t position) const override;
    std::size_t NextWordStart(std::u16string_view text, std::size_t position) const override;
    std::size_t PreviousWordStart(std::u16string_view text, std::size_t position) const override;

    // The word a double click at `position` takes, as [start, end): at the
    // end of a word, that word.
    std::pair<std::size_t, std::size_t> WordAround(std::u16string_view text, std::size_t position) const;
};
