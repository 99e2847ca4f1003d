// The advance of each code unit in one GDI font, from a table the font fills
// a page of 256 units at a time (GetCharWidth32W), so that a box can lay out
// and hit-test its rows without asking GDI for every row: summing a row
// from the table costs far less than measuring it, and gives the same
// widths, since GDI's text out applies no kerning. A surrogate pair is
// measured as one character, its width on its high unit.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/win_types.h"

class GlyphWidths {
public:
    // `context` has the font selected and outlives the table's use.
    explicit GlyphWidths(HDC context) : context_(context) {}

    // The advance of the unit at `position` of `text`, in pixels: 0 for the
    // low half of a surrogate pair.
    int Advance(std::u16string_view text, std::size_t position);

private:
    using Page = std::array<int, 256>;
    int OfUnit(char16_t unit);
    int OfPair(char32_t character);

    HDC context_;
    std::array<std::unique_ptr<Page>, 256> pages_{};
    std::unordered_map<char32_t, int> pairs_;
};
