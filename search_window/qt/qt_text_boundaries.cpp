/*
 * Each method takes a bounded stretch of text around the position from StretchAround, runs a
 * QTextBoundaryFinder over that stretch only, and turns the finder's offsets, counted from the
 * stretch's start, back into positions in the whole text. When the finder gives no boundary, the
 * stretch's end or start is returned, so one move never goes past the stretch.
 */
#include "search_window/qt/qt_text_boundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

#include "search_window/qt/text_around.h"


std::size_t QtTextBoundaries::NextGrapheme(std::u16string_view text, std::size_t position) const
{
    // At or past the end: the end.
    if (position >= text.size()) {
        return text.size();
    }
    const std::size_t end = StretchAround(text.size(), position).to;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Grapheme, text, {position, end});
    const qsizetype next = finder.toNextBoundary();
    // The finder gives -1 when no boundary follows in the stretch.
    return next <= 0 ? end : position + static_cast<std::size_t>(next);
}

std::size_t QtTextBoundaries::PreviousGrapheme(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    if (position == 0) {
        return 0;
    }
    const std::size_t start = StretchAround(text.size(), position).from;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Grapheme, text, {start, position});
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? start : start + static_cast<std::size_t>(previous);
}

std::size_t QtTextBoundaries::NextWordStart(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    const std::size_t end = StretchAround(text.size(), position).to;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {position, end});
    // Word boundaries also fall at word ends and between spaces; only those that start a word stop
    // the move.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
            return position + static_cast<std::size_t>(next);
        }
    }
    return end;
}

std::size_t QtTextBoundaries::PreviousWordStart(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    const std::size_t start = StretchAround(text.size(), position).from;
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {start, position});
    finder.toEnd();
    for (qsizetype previous = finder.toPreviousBoundary(); previous >= 0; previous = finder.toPreviousBoundary()) {
        // Offset 0, the stretch's start, is taken even when no word starts there.
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem) || previous == 0) {
            return start + static_cast<std::size_t>(previous);
        }
    }
    return start;
}

std::pair<std::size_t, std::size_t> QtTextBoundaries::WordAround(std::u16string_view text, std::size_t position) const
{
    position = std::min(position, text.size());
    const auto [start, end] = StretchAround(text.size(), position);
    QTextBoundaryFinder finder = FinderOver(QTextBoundaryFinder::Word, text, {start, end});
    finder.setPosition(static_cast<qsizetype>(position - start));
    // A click at the end of a word takes that word.
    if (finder.isAtBoundary() && finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem) &&
        !finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
        finder.toPreviousBoundary();
    } else if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    const qsizetype wordStart = std::max<qsizetype>(finder.position(), 0);
    const qsizetype wordEnd = finder.toNextBoundary();
    // No boundary after the word start: up to the stretch's end.
    return {start + static_cast<std::size_t>(wordStart),
            wordEnd < 0 ? end : start + static_cast<std::size_t>(wordEnd)};
}
