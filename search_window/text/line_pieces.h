// The stretches a multi-line box lays out one at a time and scrolls by: each
// line of the text, and each piece of kPieceUnits of a longer line, so that
// a line of a hundred MB (a bank whose breaks are all LF alone is one line)
// costs no more to show than a short one. The box's vertical scroll bar
// counts pieces, which for any bank of ordinary lines are its lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/shared/surrogates.h"
#include "search_window/text/line_index.h"

// Where the character that holds `position` of `text` starts. A front end
// with a finder of grapheme boundaries gives its own, so that no accent is
// cut from its letter.
using CharacterStart = std::size_t (*)(std::u16string_view text, std::size_t position);

// SurrogatePairStart keeps surrogate pairs whole, nothing more.

class LinePieces {
public:
    explicit LinePieces(CharacterStart characterStart = &SurrogatePairStart) : characterStart_(characterStart) {}

    // A wrap at a piece's end may fall where a line would not wrap by itself;
    // at this length it shows once every few hundred rows of a box.
    static constexpr std::size_t kPieceUnits = 8192;

    struct Piece {
        std::size_t line;
        std::size_t from;  // UTF-16 offsets into the text
        std::size_t to;
        bool lastOfLine;
    };

    // After every change of the text.
    void Rebuild(const LineIndex& lines);

    std::size_t Count() const { return count_; }
    Piece At(std::size_t index, const LineIndex& lines, std::u16string_view text) const;
    // The piece that holds a caret at `position`; the end of a line belongs
    // to the line's last piece.
    std::size_t IndexOf(std::size_t position, const LineIndex& lines, std::u16string_view text) const;

private:
    struct LongLine {
        std::size_t line;
        std::size_t firstPiece;  // index of its first piece
        std::size_t pieces;
    };

    // Where the piece `k` of a line that starts at `lineStart` starts: a
    // multiple of kPieceUnits, or the start of the character there.
    std::size_t PieceStart(std::u16string_view text, std::size_t lineStart, std::size_t k) const;
    static std::size_t PiecesOf(std::size_t lineLength);

    CharacterStart characterStart_;
    std::vector<LongLine> longLines_;
    std::size_t count_ = 1;
};
