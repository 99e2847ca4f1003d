#include "platform/posix/charset_decoder.h"

#include <iconv.h>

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

// Appends the converted text to `out`; the output buffer grows as needed.
void ConvertAll(iconv_t converter, std::string_view bytes, std::u16string& out)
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

std::u16string DecodeWithCharset(std::string_view bytes, const char* charset)
{
    if (bytes.empty()) {
        return {};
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
    ConvertAll(converter.get(), bytes, units);
    return units;
}
