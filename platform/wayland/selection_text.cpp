/*
 * Picks the mime type to read from a selection offer and turns its bytes into UTF-16 text. The
 * program's own exact type wins, then the UTF-8 types in the order of kUtf8TextTypes. UTF-8 text
 * is decoded and given CR LF line breaks, while exact text is copied as it is.
 */
#include "platform/wayland/selection_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/shared/clipboard_line_breaks.h"
#include "platform/posix/utf8_decoder.h"
#include "platform/qt/qt_backend.h"

namespace {

// In the order they are preferred. XWayland programs' UTF8_STRING reaches
// us as text/plain;charset=utf-8; some owners offer only the X11 name.
constexpr std::array<const char*, 3> kUtf8TextTypes{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

bool IsOffered(const std::vector<std::string>& offered, std::string_view mimeType)
{
    // Mime types are compared exactly, so a difference in case or spacing is no match.
    return std::find(offered.begin(), offered.end(), mimeType) != offered.end();
}

} // namespace

std::optional<SelectionTextType> ChooseTextType(const std::vector<std::string>& offered)
{
    if (IsOffered(offered, kExactTextMimeType)) {
        return SelectionTextType{kExactTextMimeType, SelectionEncoding::Exact};
    }
    for (const char* mimeType : kUtf8TextTypes) {
        if (IsOffered(offered, mimeType)) {
            return SelectionTextType{mimeType, SelectionEncoding::Utf8};
        }
    }
    return std::nullopt;
}

std::u16string DecodeSelectionText(std::string_view bytes, SelectionEncoding encoding)
{
    if (encoding == SelectionEncoding::Utf8) {
        return WithCrLfLineBreaksTakingOver(DecodeUtf8(bytes));
    }
    // A 5-byte exact payload is refused whole and gives empty text, rather than losing half a
    // character.
    if (bytes.size() % sizeof(char16_t) != 0) {
        return {};
    }
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data(), bytes.size());
    return text;
}
