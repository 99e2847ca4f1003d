// The stretch of a box's text around a position that the boundary finders,
// assistive technologies and the input method are given: never the whole
// text, which may hold millions of units.
#pragma once

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstddef>
#include <string_view>

struct TextStretch {
    std::size_t from;
    std::size_t to;
};

// Enough for any grapheme, word or sentence a person reads.
inline constexpr std::size_t kStretchUnits = 1024;

// [position - kStretchUnits, position + kStretchUnits), cut at the text's
// ends; `position` is taken as at most `size`.
inline TextStretch StretchAround(std::size_t size, std::size_t position)
{
    position = std::min(position, size);
    return {position - std::min(position, kStretchUnits), std::min(size, position + kStretchUnits)};
}

// A finder over text[stretch.from, stretch.to); the text must outlive it, and
// its positions count from stretch.from.
inline QTextBoundaryFinder FinderOver(QTextBoundaryFinder::BoundaryType type, std::u16string_view text,
                                      TextStretch stretch)
{
    return QTextBoundaryFinder(type, reinterpret_cast<const QChar*>(text.data() + stretch.from),
                               static_cast<qsizetype>(stretch.to - stretch.from));
}
