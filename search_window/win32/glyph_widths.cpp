/*
 * Caches the GDI advance widths that GlyphWidths hands out. Units outside surrogate pairs are read
 * from 256-unit pages, each filled on first use, and surrogate pairs are kept per code point in a
 * map. A lone surrogate is measured like any other unit.
 */
#include "search_window/win32/glyph_widths.h"

#include "platform/shared/surrogates.h"

int GlyphWidths::Advance(std::u16string_view text, std::size_t position)
{
    const char16_t unit = text[position];
    if (IsHighSurrogate(unit) && position + 1 < text.size() && IsLowSurrogate(text[position + 1])) {
        return OfPair(CodePointOfPair(unit, text[position + 1]));
    }
    if (IsLowSurrogate(unit) && position > 0 && IsHighSurrogate(text[position - 1])) {
        return 0;
    }
    return OfUnit(unit);
}

int GlyphWidths::OfUnit(char16_t unit)
{
    // The high byte picks the page: unit 0x4E2D fills page 0x4E with 0x4E00 to 0x4EFF and reads
    // entry 0x2D. A failed query leaves the page all zeros, and that page stays cached.
    std::unique_ptr<Page>& page = pages_[unit >> 8];
    if (!page) {
        page = std::make_unique<Page>();
        const UINT first = unit & 0xFF00u;
        if (!GetCharWidth32W(context_, first, first + 0xFF, page->data())) {
            page->fill(0);
        }
    }
    return (*page)[unit & 0xFF];
}

int GlyphWidths::OfPair(char32_t character)
{
    const auto found = pairs_.find(character);
    if (found != pairs_.end()) {
        return found->second;
    }
    // Rebuilds the pair from the code point, so U+1F600 gives 0xD83D, 0xDE00.
    const wchar_t pair[2] = {static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10)),
                             static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF))};
    SIZE size{};
    GetTextExtentPoint32W(context_, pair, 2, &size);
    pairs_.emplace(character, static_cast<int>(size.cx));
    return static_cast<int>(size.cx);
}
