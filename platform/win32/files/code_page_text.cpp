#include "platform/win32/files/code_page_text.h"

#include <algorithm>
#include <climits>

#include "platform/shared/large_text.h"

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// A text with bad bytes is converted in pieces of this size; only a piece
// that holds one is taken character by character.
constexpr std::size_t kPieceBytes = 4096;
// Up to four bytes make a character (in UTF-8).
constexpr int kLongestCharacter = 4;

// Appends the text of `bytes` when every byte of it is valid; appends
// nothing otherwise.
bool AppendIfValid(UINT codePage, std::string_view bytes, std::u16string& text)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    const int byteCount = static_cast<int>(bytes.size());
    const int unitCount = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount, nullptr, 0);
    if (unitCount <= 0) {
        return false;
    }
    const std::size_t start = text.size();
    if (start == 0 && text.capacity() < static_cast<std::size_t>(unitCount)) {
        // A whole bank's text, in memory with room to grow, so that the
        // first key typed into the box that takes it does not copy it.
        text = LargeText(static_cast<std::size_t>(unitCount));
    } else {
        text.resize(start + static_cast<std::size_t>(unitCount));
    }
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), byteCount,
                        reinterpret_cast<wchar_t*>(text.data() + start), unitCount);
    return true;
}

// Appends the character that starts the bytes, or U+FFFD for its first byte
// when none does; returns how many bytes it took. The shortest valid run is
// the character: a byte that is no character on its own can only start a
// longer one.
std::size_t AppendOneCharacter(UINT codePage, std::string_view bytes, std::u16string& text)
{
    const std::size_t longest = std::min<std::size_t>(bytes.size(), kLongestCharacter);
    for (std::size_t length = 1; length <= longest; ++length) {
        if (AppendIfValid(codePage, bytes.substr(0, length), text)) {
            return length;
        }
    }
    text.push_back(kReplacement);
    return 1;
}

} // namespace

std::u16string DecodeCodePageText(UINT codePage, std::string_view bytes)
{
    std::u16string text;
    if (bytes.empty() || AppendIfValid(codePage, bytes, text)) {
        return text;
    }
    text.reserve(bytes.size());
    // Each piece starts on a character: a piece converts whole only when it
    // ends on one, and one taken character by character ends past its last.
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t pieceEnd = std::min(offset + kPieceBytes, bytes.size());
        if (AppendIfValid(codePage, bytes.substr(offset, pieceEnd - offset), text)) {
            offset = pieceEnd;
            continue;
        }
        while (offset < pieceEnd) {
            offset += AppendOneCharacter(codePage, bytes.substr(offset), text);
        }
    }
    return text;
}
