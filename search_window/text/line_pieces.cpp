/*
 * Splits the lines into the stretches a box lays out. Rebuild records each line longer than
 * kPieceUnits with its piece count and the index of its first piece. At and IndexOf map between
 * piece indexes and text positions by binary search over those records. Rebuild must run after
 * each edit, before either of them is called.
 */
#include "search_window/text/line_pieces.h"

#include <algorithm>

std::size_t LinePieces::PiecesOf(std::size_t lineLength)
{
    // A line of 20000 units takes (20000 + 8191) / 8192 = 3 pieces; an empty line still takes one.
    return lineLength <= kPieceUnits ? 1 : (lineLength + kPieceUnits - 1) / kPieceUnits;
}

std::size_t LinePieces::PieceStart(std::u16string_view text, std::size_t lineStart, std::size_t k) const
{
    const std::size_t start = lineStart + k * kPieceUnits;
    // Starts after the first are moved to where characterStart_ says the character there begins,
    // so no piece cuts a character; the first piece stays at the line's start.
    return k > 0 && start < text.size() ? characterStart_(text, start) : start;
}

void LinePieces::Rebuild(const LineIndex& lines)
{
    longLines_.clear();
    const std::size_t lineCount = lines.LineCount();
    // A search result of millions of short lines is handed over without a
    // look at each.
    if (lines.LongestLineBound() <= kPieceUnits) {
        count_ = lineCount;
        return;
    }
    std::size_t extra = 0;
    // firstPiece is the line's own index plus the extra pieces of the long lines before it.
    for (std::size_t line = 0; line < lineCount; ++line) {
        const std::size_t length = lines.LineLength(line);
        if (length > kPieceUnits) {
            const std::size_t pieces = PiecesOf(length);
            longLines_.push_back({line, line + extra, pieces});
            extra += pieces - 1;
        }
    }
    count_ = lineCount + extra;
}

LinePieces::Piece LinePieces::At(std::size_t index, const LineIndex& lines, std::u16string_view text) const
{
    index = std::min(index, count_ - 1);
    // The last long line whose pieces start at or before `index`.
    const auto after = std::upper_bound(longLines_.begin(), longLines_.end(), index,
                                        [](std::size_t i, const LongLine& l) { return i < l.firstPiece; });
    std::size_t line = index;
    if (after != longLines_.begin()) {
        const LongLine& longLine = *(after - 1);
        if (index < longLine.firstPiece + longLine.pieces) {
            const std::size_t k = index - longLine.firstPiece;
            const std::size_t lineStart = lines.LineStart(longLine.line);
            const bool last = k + 1 == longLine.pieces;
            return {longLine.line, PieceStart(text, lineStart, k),
                    last ? lines.LineEnd(longLine.line) : PieceStart(text, lineStart, k + 1), last};
        }
        line = index - (longLine.firstPiece + longLine.pieces - 1 - longLine.line);
    }
    return {line, lines.LineStart(line), lines.LineEnd(line), true};
}

std::size_t LinePieces::IndexOf(std::size_t position, const LineIndex& lines, std::u16string_view text) const
{
    const std::size_t line = lines.LineOf(position);
    const auto longLine = std::lower_bound(longLines_.begin(), longLines_.end(), line,
                                           [](const LongLine& l, std::size_t wanted) { return l.line < wanted; });
    // Pieces before the line: one per earlier line and the extra ones of
    // the long lines before it.
    std::size_t first = line;
    if (longLine != longLines_.begin()) {
        const LongLine& before = *(longLine - 1);
        first = before.firstPiece + before.pieces + (line - before.line - 1);
    }
    if (longLine == longLines_.end() || longLine->line != line) {
        return first;
    }
    const std::size_t lineStart = lines.LineStart(line);
    // A caret at the end of a 16384-unit line gives 16384 / 8192 = 2, clamped to the last piece,
    // 1. A piece's real start can lie before its multiple of kPieceUnits, so the estimate is
    // checked against the starts on either side.
    std::size_t k = std::min((std::min(position, lines.LineEnd(line)) - lineStart) / kPieceUnits, longLine->pieces - 1);
    if (k > 0 && position < PieceStart(text, lineStart, k)) {
        --k;
    } else if (k + 1 < longLine->pieces && position >= PieceStart(text, lineStart, k + 1)) {
        ++k;
    }
    return first + k;
}
