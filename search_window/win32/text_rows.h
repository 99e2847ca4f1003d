// How the exact text view lays out one piece of a line (line_pieces.h) into
// rows of the box's width: widths from the font's table, marks (mark_units.h)
// as labels of one width, tabs to the next stop, a wrap after a space or
// beside a Chinese character, else between any two characters. Only the
// pieces on screen are laid out, so a text of any size costs a screenful.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "search_window/win32/glyph_widths.h"

// Whether a caret may stand before `position`: not inside a surrogate pair
// and not before a combining accent, which stays with its letter.
bool IsCaretStop(std::u16string_view text, std::size_t position);

class TextRows {
public:
    struct Metrics {
        int markWidth = 1;
        int tabWidth = 1;
        int wrapWidth = 1;  // pixels a row may take
    };

    TextRows(GlyphWidths& widths, Metrics metrics) : widths_(widths), metrics_(metrics) {}

    // The advance of the unit at `position` drawn at `x` pixels into its row.
    int Advance(std::u16string_view text, std::size_t position, int x);
    // Where the rows of the piece [from, to) of `text` start, the first at
    // `from`; an empty piece has one row.
    std::vector<std::size_t> RowStarts(std::u16string_view text, std::size_t from, std::size_t to);
    // Pixels from a row's start to `position` in it.
    int XOf(std::u16string_view text, std::size_t rowStart, std::size_t position);
    // The caret stop of the row [rowStart, rowEnd) nearest `x`.
    std::size_t PositionAt(std::u16string_view text, std::size_t rowStart, std::size_t rowEnd, int x);

private:
    GlyphWidths& widths_;
    Metrics metrics_;
};
