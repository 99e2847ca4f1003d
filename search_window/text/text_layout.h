// What the text control asks of a box's layout: its rows. Each front end
// fills it with its own text measuring (Qt's text layouts, GDI's widths),
// and only for the rows it is asked about, so a million-line bank need not
// be laid out. The control keeps the rules of caret places on rows (End on
// a row that wraps inside Chinese text, a click right of such a row) in one
// place for every front end.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>

#include "search_window/text/caret_place.h"

// A row of the layout: `row` of the stretch `block` that the layout lays out
// by itself (a line, a piece of a long line, the keyword box's text).
// Ordered as the rows are shown.
struct RowPlace {
    std::size_t block = 0;
    long row = 0;
    auto operator<=>(const RowPlace&) const = default;
};

// The units of a row, [start, end) in the box's text. A row wrapped at a
// space holds the space; `endsLine` is false for every row wrapped within
// its line.
struct RowSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool endsLine = true;
};

class TextLayout {
public:
    virtual ~TextLayout() = default;

    // The row a caret at `place` is drawn in.
    virtual RowPlace RowOf(CaretPlace place) = 0;
    // The row `rows` rows below (above, when negative), stopping at the
    // first or the last row; nothing where the layout has no rows to go to
    // (a single-line box).
    virtual std::optional<RowPlace> RowsAway(RowPlace from, long rows) = 0;
    virtual RowSpan Span(RowPlace row) = 0;
    // The position in the row nearest to `x` pixels from its left edge.
    virtual std::size_t PositionAt(RowPlace row, double x) = 0;
    // Pixels from the left edge of its row to a caret at `place`.
    virtual double XOf(CaretPlace place) = 0;
};
