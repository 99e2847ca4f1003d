// Where the caret stands in a box's text, as every front end keeps it.
#pragma once

#include <cstddef>

// Where a row wraps inside a word (Chinese text wraps between any two
// characters), the end of the row and the start of the next are one
// position; `atRowEnd` puts the caret at the end of the row.
struct CaretPlace {
    CaretPlace() = default;
    // A position alone stands at the start of its row.
    CaretPlace(std::size_t position, bool atRowEnd = false) : position(position), atRowEnd(atRowEnd) {}

    bool operator==(const CaretPlace&) const = default;

    std::size_t position = 0;  // in the box's text, in UTF-16 code units
    bool atRowEnd = false;
};
