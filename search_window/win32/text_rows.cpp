/*
 * Wraps one piece of text into rows, using GlyphWidths and the Metrics, and maps between caret
 * positions and x offsets in a row. Each row is measured from x 0, so tab stops count from the
 * row's start.
 */
#include "search_window/win32/text_rows.h"

#include "platform/shared/surrogates.h"
#include "search_window/text/mark_units.h"

namespace {

bool IsCombining(char16_t unit)
{
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x1AB0 && unit <= 0x1AFF) ||
           (unit >= 0x1DC0 && unit <= 0x1DFF) || (unit >= 0x20D0 && unit <= 0x20FF) ||
           (unit >= 0xFE20 && unit <= 0xFE2F);
}

// Chinese, Japanese and Korean text wraps between any two characters.
bool IsWide(char16_t unit)
{
    return (unit >= 0x2E80 && unit < 0xD800) || (unit >= 0xF900 && unit <= 0xFFEF);
}

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == 0x3000;
}

} // namespace

bool IsCaretStop(std::u16string_view text, std::size_t position)
{
    if (position == 0 || position >= text.size()) {
        return true;
    }
    const char16_t unit = text[position];
    if (IsLowSurrogate(unit) && IsHighSurrogate(text[position - 1])) {
        return false;
    }
    return !IsCombining(unit);
}

int TextRows::Advance(std::u16string_view text, std::size_t position, int x)
{
    const char16_t unit = text[position];
    if (unit == u'\t') {
        // With tabWidth 32 at x 40, the advance is 32 - 8 = 24, which reaches the stop at 64.
        return metrics_.tabWidth - x % metrics_.tabWidth;
    }
    if (IsMarkUnit(unit)) {
        return metrics_.markWidth;
    }
    return widths_.Advance(text, position);
}

std::vector<std::size_t> TextRows::RowStarts(std::u16string_view text, std::size_t from, std::size_t to)
{
    std::vector<std::size_t> starts{from};
    std::size_t rowStart = from;
    std::size_t lastBreak = from;
    int x = 0;
    for (std::size_t position = from; position < to;) {
        // A break may come before position when it follows a space, or when it is on either side
        // of a wide unit. Breaks come only at caret stops, so accents and surrogate halves stay
        // with their characters.
        if (position > rowStart && IsCaretStop(text, position) &&
            (IsSpace(text[position - 1]) || IsWide(text[position - 1]) || IsWide(text[position]))) {
            lastBreak = position;
        }
        const int advance = Advance(text, position, x);
        // The check position > rowStart keeps at least one unit in every row, so a unit wider than
        // wrapWidth gets a row to itself instead of repeating forever.
        if (x + advance > metrics_.wrapWidth && position > rowStart && IsCaretStop(text, position)) {
            // With no break chance in the row, the row breaks at the overflowing unit. Either way,
            // measuring restarts from the new row's start, so units after an earlier break chance
            // are measured again from x 0.
            rowStart = lastBreak > rowStart ? lastBreak : position;
            starts.push_back(rowStart);
            lastBreak = rowStart;
            position = rowStart;
            x = 0;
            continue;
        }
        x += advance;
        ++position;
    }
    return starts;
}

int TextRows::XOf(std::u16string_view text, std::size_t rowStart, std::size_t position)
{
    int x = 0;
    for (std::size_t unit = rowStart; unit < position && unit < text.size(); ++unit) {
        // The running x is passed in so tabs measure as they are drawn.
        x += Advance(text, unit, x);
    }
    return x;
}

std::size_t TextRows::PositionAt(std::u16string_view text, std::size_t rowStart, std::size_t rowEnd, int x)
{
    int left = 0;
    std::size_t stop = rowStart;
    // Take a unit with advance 10 at left 0. For x 4 the stop before it is returned; for x 7 the
    // next caret stop after it is returned, skipping combining units and low surrogates.
    for (std::size_t position = rowStart; position < rowEnd; ++position) {
        const int advance = Advance(text, position, left);
        if (IsCaretStop(text, position)) {
            stop = position;
        }
        // Past the middle of this unit's cluster: the caret goes after it.
        if (x < left + advance / 2) {
            return stop;
        }
        left += advance;
        if (x < left) {
            std::size_t after = position + 1;
            while (after < rowEnd && !IsCaretStop(text, after)) {
                ++after;
            }
            return after;
        }
    }
    // An x past the row's last unit gives rowEnd.
    return rowEnd;
}
