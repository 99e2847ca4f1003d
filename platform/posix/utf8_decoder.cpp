#include "platform/posix/utf8_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/shared/large_text.h"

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

// Decodes the sequences of in[0, length) that start before `stopBefore`
// into [out, end) and returns where it stopped: at `stopBefore` or later
// (a sequence may end past it), or earlier when `end` leaves no room for a
// sequence's units.
std::size_t DecodeUtf8Into(const unsigned char* in, std::size_t length, std::size_t stopBefore, char16_t*& out,
                           const char16_t* end)
{
    std::size_t at = 0;
    while (at < stopBefore && out < end) {
        if (at + 8 <= length && end - out >= 8) {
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
            if (end - out < 2) {
                break;
            }
            codePoint -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
            at += sequence;
        }
    }
    return at;
}

// The decoder looks at most this many bytes past the start of a sequence.
constexpr std::size_t kLookAhead = 3;

} // namespace

std::u16string DecodeUtf8(std::string_view bytes)
{
    Utf8PieceDecoder decoder(Utf8UnitsIfWellFormed(bytes));
    decoder.Decode(bytes);
    return decoder.Finish();
}

std::size_t Utf8UnitsIfWellFormed(std::string_view bytes)
{
    // One unit per lead byte, a second one for each four-byte sequence.
    std::size_t units = 0;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        units += ((value & 0xC0) != 0x80) + (value >= 0xF0);
    }
    return units;
}

Utf8PieceDecoder::Utf8PieceDecoder(std::size_t expectedUnits) : text_(LargeText(expectedUnits)) {}

void Utf8PieceDecoder::Decode(std::string_view piece)
{
    if (held_.empty()) {
        DecodeBytes(piece, false);
        return;
    }
    std::string joined = std::move(held_);
    joined.append(piece);
    held_.clear();
    DecodeBytes(joined, false);
}

std::u16string Utf8PieceDecoder::Finish()
{
    const std::string rest = std::move(held_);
    held_.clear();
    DecodeBytes(rest, true);
    // Far fewer units than expected (a file that shrank while it was read):
    // the text moves into memory of its own size, and the buffer of the
    // expected size goes.
    if (text_.size() - std::min(written_, text_.size()) > text_.size() / 16) {
        std::u16string exact = LargeText(written_);
        std::memcpy(exact.data(), text_.data(), written_ * sizeof(char16_t));
        text_ = std::move(exact);
    }
    text_.resize(written_);
    return std::move(text_);
}

// Sequences that start in the last few bytes of a piece may need the next
// one; they are held back for it.
void Utf8PieceDecoder::DecodeBytes(std::string_view bytes, bool last)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t stopBefore = last ? bytes.size() : bytes.size() - std::min(bytes.size(), kLookAhead);
    std::size_t done = 0;
    for (;;) {
        char16_t* out = text_.data() + written_;
        done += DecodeUtf8Into(in + done, bytes.size() - done, stopBefore - std::min(stopBefore, done), out,
                               text_.data() + text_.size());
        written_ = static_cast<std::size_t>(out - text_.data());
        if (done >= stopBefore) {
            break;
        }
        // Broken text gave more units than expected.
        std::u16string grown = LargeText(std::max<std::size_t>(text_.size() * 2, 16));
        std::memcpy(grown.data(), text_.data(), written_ * sizeof(char16_t));
        text_ = std::move(grown);
    }
    held_.assign(bytes.substr(done));
}
