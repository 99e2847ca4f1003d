#include "platform/shared/clipboard_line_breaks.h"

#include "platform/shared/large_text.h"

namespace {

bool IsLoneLf(std::u16string_view text, std::size_t at)
{
    return text[at] == u'\n' && (at == 0 || text[at - 1] != u'\r');
}

bool IsCrLf(std::u16string_view text, std::size_t at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
}

// Both conversions measure first, so that a pasted bank of a hundred MB is
// written once into memory of its final size.

std::size_t LoneLfs(std::u16string_view text)
{
    std::size_t loneLfs = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        loneLfs += IsLoneLf(text, at) ? 1 : 0;
    }
    return loneLfs;
}

std::u16string WithCrLfBreaksAdded(std::u16string_view clipboardText, std::size_t loneLfs)
{
    std::u16string text = LargeText(clipboardText.size() + loneLfs);
    char16_t* out = text.data();
    for (std::size_t at = 0; at < clipboardText.size(); ++at) {
        if (IsLoneLf(clipboardText, at)) {
            *out++ = u'\r';
        }
        *out++ = clipboardText[at];
    }
    return text;
}

} // namespace

std::u16string WithCrLfLineBreaks(std::u16string_view clipboardText)
{
    return WithCrLfBreaksAdded(clipboardText, LoneLfs(clipboardText));
}

std::u16string WithCrLfLineBreaksTakingOver(std::u16string clipboardText)
{
    const std::size_t loneLfs = LoneLfs(clipboardText);
    if (loneLfs == 0) {
        return clipboardText;
    }
    const std::size_t length = clipboardText.size();
    if (clipboardText.capacity() < length + loneLfs) {
        return WithCrLfBreaksAdded(clipboardText, loneLfs);
    }
    // The room is there: the text moves up in place from its end, a CR put
    // before each lone LF. Units are read before anything overwrites them,
    // since the write position never falls below the read position.
    clipboardText.resize(length + loneLfs);
    char16_t* units = clipboardText.data();
    std::size_t write = length + loneLfs;
    for (std::size_t read = length; read > 0;) {
        --read;
        units[--write] = units[read];
        if (units[read] == u'\n' && (read == 0 || units[read - 1] != u'\r')) {
            units[--write] = u'\r';
        }
    }
    return clipboardText;
}

std::u16string WithLfLineBreaks(std::u16string_view boxText)
{
    std::size_t pairs = 0;
    for (std::size_t at = 0; at < boxText.size(); ++at) {
        pairs += IsCrLf(boxText, at) ? 1 : 0;
    }
    std::u16string text = LargeText(boxText.size() - pairs);
    char16_t* out = text.data();
    for (std::size_t at = 0; at < boxText.size(); ++at) {
        if (!IsCrLf(boxText, at)) {
            *out++ = boxText[at];
        }
    }
    return text;
}
