// Where a caret may stand and where words start. Each toolkit has break
// rules of its own (a grapheme is a letter with its accents, an emoji with
// its modifiers; words in Chinese text are found by a dictionary or not at
// all), so the text control asks its front end through this interface.
#pragma once

#include <cstddef>
#include <string_view>

class TextBoundaries {
public:
    virtual ~TextBoundaries() = default;

    // Positions are UTF-16 offsets into `text`. Each answer lies between 0
    // and text.size(); an answer from the text's end (start) is its end
    // (start). An implementation may look at a window of text around
    // `position` only, so a line of a hundred MB costs no more than a short one.
    virtual std::size_t NextGrapheme(std::u16string_view text, std::size_t position) const = 0;
    virtual std::size_t PreviousGrapheme(std::u16string_view text, std::size_t position) const = 0;
    // The start of the next (previous) word, or the text's end (start).
    virtual std::size_t NextWordStart(std::u16string_view text, std::size_t position) const = 0;
    virtual std::size_t PreviousWordStart(std::u16string_view text, std::size_t position) const = 0;
};

// Rules of the core's own, without a toolkit: graphemes are code points with
// their combining marks and variation selectors, a CR LF pair is one; a word
// is a run of anything but white space and punctuation, and each ideograph
// is a word of its own. The Windows boxes move by these: the system's own
// finder (Uniscribe's) puts a stop inside surrogate pairs under Wine, and
// rules of one's own behave the same on every Windows.
class PlainTextBoundaries : public TextBoundaries {
public:
    std::size_t NextGrapheme(std::u16string_view text, std::size_t position) const override;
    std::size_t PreviousGrapheme(std::u16string_view text, std::size_t position) const override;
    std::size_t NextWordStart(std::u16string_view text, std::size_t position) const override;
    std::size_t PreviousWordStart(std::u16string_view text, std::size_t position) const override;
};

// Where the grapheme that holds `position` starts by the rules above: before
// the letter of an accent, the high half of a pair. Within a pile of more
// accents than any script stacks, the start of the pair there.
std::size_t PlainGraphemeStart(std::u16string_view text, std::size_t position);
