#include "platform/x11/selection_text_decoding.h"

#include <cstring>
#include <string_view>

#include "platform/shared/clipboard_line_breaks.h"
#include "platform/shared/large_text.h"
#include "platform/posix/utf8_decoder.h"

namespace {

std::string_view ViewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// LF and CR are single bytes in both encodings and never part of another
// character's bytes, so an LF byte that no CR byte precedes is a lone LF of
// the text.
std::size_t LoneLfBytes(const std::vector<QByteArray>& chunks)
{
    std::size_t loneLfs = 0;
    char previous = 0;
    for (const QByteArray& chunk : chunks) {
        const char* at = chunk.constData();
        const char* end = at + chunk.size();
        while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
            const char before = at == chunk.constData() ? previous : at[-1];
            loneLfs += before != '\r' ? 1 : 0;
            ++at;
        }
        if (!chunk.isEmpty()) {
            previous = chunk.back();
        }
    }
    return loneLfs;
}

std::u16string DecodeLatin1(std::vector<QByteArray>& chunks, std::size_t room)
{
    std::u16string text = LargeText(room);
    std::size_t written = 0;
    for (QByteArray& chunk : chunks) {
        for (const char byte : chunk) {
            text[written++] = static_cast<unsigned char>(byte);
        }
        chunk = QByteArray();
    }
    text.resize(written);
    return text;
}

std::u16string DecodeUtf8(std::vector<QByteArray>& chunks, std::size_t extraRoom)
{
    std::size_t units = 0;
    for (const QByteArray& chunk : chunks) {
        units += Utf8UnitsIfWellFormed(ViewOf(chunk));
    }
    Utf8PieceDecoder decoder(units + extraRoom);
    for (QByteArray& chunk : chunks) {
        decoder.Decode(ViewOf(chunk));
        chunk = QByteArray();
    }
    return decoder.Finish();
}

} // namespace

std::u16string DecodeSelectionText(std::vector<QByteArray> chunks, bool latin1)
{
    // The decoded text keeps room for the CRs to come, which then go in
    // without a second buffer.
    const std::size_t loneLfs = LoneLfBytes(chunks);
    std::size_t bytes = 0;
    for (const QByteArray& chunk : chunks) {
        bytes += static_cast<std::size_t>(chunk.size());
    }
    std::u16string text = latin1 ? DecodeLatin1(chunks, bytes + loneLfs) : DecodeUtf8(chunks, loneLfs);
    return WithCrLfLineBreaksTakingOver(std::move(text));
}
