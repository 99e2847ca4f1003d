// The lines of a box's text as the search takes them: the positions of its
// CR LF pairs, found in one vectorised pass and kept current through edits,
// so that a box can reach any line of a million-line bank without reading
// the text. A lone CR or LF is part of its line.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

class LineIndex {
public:
    // The empty text: one empty line.
    LineIndex() = default;
    explicit LineIndex(std::u16string_view text) { Rebuild(text); }
    // The lines of a text of `textLength` units, found by whoever wrote it:
    // `breaks` holds the position of the CR of every CR LF pair, ascending,
    // and no line is longer than `longestLine` units.
    LineIndex(std::vector<std::size_t> breaks, std::size_t textLength, std::size_t longestLine)
        : breaks_(std::move(breaks)), length_(textLength), longestLineBound_(longestLine)
    {
    }

    void Rebuild(std::u16string_view text);
    // After the units [start, start + removed) of the old text became
    // `inserted` units; `text` is the new text. Pairs that the edit split or
    // joined (a CR before the edit, an LF after it) are found again.
    void Update(std::u16string_view text, std::size_t start, std::size_t removed, std::size_t inserted);
    // The same, with the lines of the inserted units found already (by the
    // thread that made them): only the pairs across the edit's two ends are
    // looked for, and an index of a whole new text is taken over.
    void Update(std::u16string_view text, std::size_t start, std::size_t removed, LineIndex insertedLines);

    // Never 0: a text ending in CR LF has an empty last line.
    std::size_t LineCount() const { return breaks_.size() + 1; }
    std::size_t LineStart(std::size_t line) const { return line == 0 ? 0 : breaks_[line - 1] + 2; }
    // Where the line's CR LF starts, or the end of the text for the last line.
    std::size_t LineEnd(std::size_t line) const { return line < breaks_.size() ? breaks_[line] : length_; }
    std::size_t LineLength(std::size_t line) const { return LineEnd(line) - LineStart(line); }
    // The line that holds `position`; the LF of a pair belongs to the line
    // the pair ends. Positions past the end belong to the last line.
    std::size_t LineOf(std::size_t position) const;
    // Whether `position` lies between the CR and the LF of a pair, where no
    // caret may stand.
    bool InsideBreak(std::size_t position) const;
    std::size_t TextLength() const { return length_; }
    // No line is longer than this many units: the longest line's length, or
    // more after edits that shortened it. A box that treats long lines
    // apart need not look at each line of a text whose bound is small.
    std::size_t LongestLineBound() const { return longestLineBound_; }

private:
    // Drops the pairs the edit touched, moves those after it, and puts in
    // `found`, the pairs from just before the edit to its last inserted unit.
    void Splice(std::size_t start, std::size_t removed, std::size_t inserted, std::size_t newLength,
                const std::vector<std::size_t>& found);
    // Raises the bound to the longest of the lines `first` to `last`.
    void BoundLines(std::size_t first, std::size_t last);

    // The position of the CR of every CR LF pair, ascending. Offsets are in
    // UTF-16 code units.
    std::vector<std::size_t> breaks_;
    std::size_t length_ = 0;
    std::size_t longestLineBound_ = 0;
};
