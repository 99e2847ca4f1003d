/*
 * Carries line breaks between the boxes' stored text and the view: one pass each way, writing into
 * a caller buffer for display and into a fresh string when reading back.
 */
#include "search_window/line_breaks.h"

#include <algorithm>

namespace {

constexpr char16_t kParagraphBreak = u'\n'; // a plain-text view starts a new block here
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

bool IsViewBreak(char16_t unit)
{
    return unit == kParagraphSeparator || unit == kLineSeparator;
}

} // namespace

std::size_t ToViewText(std::u16string_view text, char16_t* out, int linesPerBlock)
{
    char16_t* const start = out;
    const std::size_t length = text.size();
    int linesInBlock = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit != u'\r' && unit != u'\n') {
            *out++ = unit;
            continue;
        }
        if (unit == u'\r' && i + 1 < length && text[i + 1] == u'\n')
            ++i; // CR LF is one break
        // With linesPerBlock 8, breaks one to seven become line separators and the eighth an LF,
        // after which the count starts again.
        if (++linesInBlock == linesPerBlock) {
            *out++ = kParagraphBreak;
            linesInBlock = 0;
        } else {
            *out++ = kLineSeparator;
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::u16string FromViewText(std::u16string_view rawText)
{
    // Each break grows by one unit into CR LF, so counting them first lets the reserve fit the
    // result exactly.
    const auto breaks = static_cast<std::size_t>(std::count_if(rawText.begin(), rawText.end(), IsViewBreak));
    std::u16string text;
    text.reserve(rawText.size() + breaks);
    for (const char16_t unit : rawText) {
        if (IsViewBreak(unit)) {
            text += u"\r\n";
        } else {
            text += unit;
        }
    }
    return text;
}
