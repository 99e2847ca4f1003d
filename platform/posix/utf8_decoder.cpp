#include "platform/posix/utf8_decoder.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `at` and its code point, or 0.
// The second byte's range rules out overlong forms, surrogates and code
// points past U+10FFFF.
std::size_t DecodeSequence(const unsigned char* in, std::size_t left, char32_t& codePoint)
{
    const unsigned char lead = in[0];
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && IsContinuation(in[1])) {
        codePoint = (char32_t{lead} & 0x1F) << 6 | (in[1] & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        if (in[1] >= low && in[1] <= high && IsContinuation(in[2])) {
            codePoint = (char32_t{lead} & 0x0F) << 12 | (char32_t{in[1]} & 0x3F) << 6 | (in[2] & 0x3F);
            return 3;
        }
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        if (in[1] >= low && in[1] <= high && IsContinuation(in[2]) && IsContinuation(in[3])) {
            codePoint = (char32_t{lead} & 0x07) << 18 | (char32_t{in[1]} & 0x3F) << 12 |
                        (char32_t{in[2]} & 0x3F) << 6 | (in[3] & 0x3F);
            return 4;
        }
    }
    return 0;
}

} // namespace

std::u16string DecodeUtf8(std::string_view bytes)
{
    // Never more UTF-16 units than bytes: one unit for up to three bytes,
    // two for four.
    std::u16string text(bytes.size(), u'\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t length = bytes.size();
    char16_t* out = text.data();
    std::size_t at = 0;
    while (at < length) {
        if (at + 8 <= length) {
            std::uint64_t block;
            std::memcpy(&block, in + at, sizeof block);
            if ((block & kHighBits) == 0) {
                for (int i = 0; i < 8; ++i)
                    *out++ = in[at + i];
                at += 8;
                continue;
            }
        }
        if (in[at] < 0x80) {
            *out++ = in[at++];
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t sequence = DecodeSequence(in + at, length - at, codePoint);
        if (sequence == 0) {
            *out++ = kReplacementCharacter;
            ++at;
        } else if (codePoint < 0x10000) {
            *out++ = static_cast<char16_t>(codePoint);
            at += sequence;
        } else {
            codePoint -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
            at += sequence;
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}
