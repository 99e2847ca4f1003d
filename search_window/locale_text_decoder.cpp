#include "search_window/locale_text_decoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// Appends the converted text to `out`; the output buffer grows as needed.
void ConvertAll(iconv_t converter, QByteArrayView bytes, std::vector<char16_t>& out)
{
    // Most character sets need at most one UTF-16 unit per input byte, and
    // surrogate pairs come from at least four bytes; reserve once for speed.
    out.resize(static_cast<std::size_t>(bytes.size()) + 16);
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = static_cast<std::size_t>(bytes.size());
    std::size_t written = 0;

    while (inputLeft > 0) {
        char* output = reinterpret_cast<char*>(out.data() + written);
        std::size_t outputLeft = (out.size() - written) * sizeof(char16_t);
        const std::size_t result = iconv(converter, &input, &inputLeft, &output, &outputLeft);
        written = out.size() - outputLeft / sizeof(char16_t);
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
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
}

} // namespace

QString DecodeWithCharset(QByteArrayView bytes, const char* charset)
{
    if (bytes.isEmpty()) {
        return {};
    }
    // Little-endian without a byte-order mark: QString's own unit order here.
    IconvHandle converter("UTF-16LE", charset);
    if (!converter.valid()) {
        return QString::fromLatin1(bytes.data(), bytes.size());
    }
    std::vector<char16_t> units;
    ConvertAll(converter.get(), bytes, units);
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}
