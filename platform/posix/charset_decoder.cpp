#include "platform/posix/charset_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// iconv is given the bytes this many at a time, so that a long conversion
// can tell its progress and be stopped.
constexpr std::size_t kPieceBytes = std::size_t{4} << 20;

// Converts the bytes into `out`, whose buffer grows as needed; false once
// `pieceDone` answers false.
bool ConvertAll(iconv_t converter, std::string_view bytes, std::u16string& out,
                const std::function<bool(std::size_t)>& pieceDone)
{
    // Most character sets need at most one UTF-16 unit per input byte, and
    // surrogate pairs come from at least four bytes; reserve once for speed.
    out.resize(static_cast<std::size_t>(bytes.size()) + 16);
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = static_cast<std::size_t>(bytes.size());
    std::size_t written = 0;

    while (inputLeft > 0) {
        const std::size_t pieceBytes = std::min(inputLeft, kPieceBytes);
        std::size_t pieceLeft = pieceBytes;
        char* output = reinterpret_cast<char*>(out.data() + written);
        std::size_t outputLeft = (out.size() - written) * sizeof(char16_t);
        const std::size_t result = iconv(converter, &input, &pieceLeft, &output, &outputLeft);
        const int error = errno;
        written = out.size() - outputLeft / sizeof(char16_t);
        inputLeft -= pieceBytes - pieceLeft;
        if (pieceDone && !pieceDone(pieceBytes - pieceLeft)) {
            return false;
        }
        if (result != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (error == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if (error == EINVAL && pieceLeft < inputLeft) {
            continue; // a sequence cut by the end of the piece: the next piece starts with it
        }
        // EILSEQ (a byte invalid here) or EINVAL (a sequence cut off at the
        // end): mark it and skip one byte. glibc's //IGNORE would stop the
        // conversion with an error instead, so bytes are skipped here.
        if (written == out.size()) {
            out.resize(out.size() * 2);
        }
        out[written++] = kReplacementCharacter;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        ++input;
        --inputLeft;
    }
    out.resize(written);
    // A text of fewer units than bytes (double-byte characters) gets memory
    // of its own size rather than keep the buffer sized by the bytes.
    if (out.capacity() - written > out.capacity() / 8) {
        out.shrink_to_fit();
    }
    return true;
}

} // namespace

std::u16string DecodeWithCharset(std::string_view bytes, const char* charset)
{
    return *DecodeWithCharsetInPieces(bytes, charset, {});
}

std::optional<std::u16string> DecodeWithCharsetInPieces(std::string_view bytes, const char* charset,
                                                        const std::function<bool(std::size_t)>& pieceDone)
{
    if (bytes.empty()) {
        return std::u16string();
    }
    // Little-endian without a byte-order mark: the machine's own unit order.
    IconvHandle converter("UTF-16LE", charset);
    if (!converter.valid()) {
        std::u16string latin1(bytes.size(), u'\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            latin1[i] = static_cast<unsigned char>(bytes[i]);
        }
        return latin1;
    }
    std::u16string units;
    if (!ConvertAll(converter.get(), bytes, units, pieceDone)) {
        return std::nullopt;
    }
    return units;
}
