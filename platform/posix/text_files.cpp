// Bank files on a POSIX system: the path is UTF-8 on disk, the bytes are in
// the character set of the user's locale.
#include "platform/text_files.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/charset_decoder.h"
#include "platform/posix/utf8_decoder.h"
#include "platform/posix/utf8_path.h"

namespace {

// An ordinary file name is one that does not start with a dot (hidden).
bool IsHiddenOrEmptyName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() || name.front() == '.';
}

// A UTF-8 file is read and decoded this many bytes at a time.
constexpr std::size_t kPieceBytes = std::size_t{4} << 20;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

struct OpenedFile {
    FileDescriptor file;
    off_t length = 0;
};

// Up to `wanted` bytes from `offset`; fewer at the end of the file, none on
// an error.
std::optional<std::size_t> ReadAt(int fd, char* into, std::size_t wanted, off_t offset)
{
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t got = pread(fd, into + done, wanted - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Calls `each` with every piece of the file in order; false on a read error.
template <typename Each>
bool ForEachPiece(int fd, Each each)
{
    std::string piece(kPieceBytes, '\0');
    for (off_t offset = 0;;) {
        const std::optional<std::size_t> got = ReadAt(fd, piece.data(), piece.size(), offset);
        if (!got) {
            return false;
        }
        if (*got == 0) {
            return true;
        }
        each(std::string_view(piece.data(), *got));
        offset += static_cast<off_t>(*got);
    }
}

std::optional<std::string> ReadWhole(int fd, off_t length)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break; // the file shrank since it was measured
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

// The file's descriptor when the path names an ordinary file of a length
// from 1 to `largestBytes`.
std::optional<OpenedFile> OpenOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes)
{
    const std::string nativePath = Utf8Path(path);
    if (IsHiddenOrEmptyName(nativePath)) {
        return std::nullopt;
    }
    struct stat before {};
    if (stat(nativePath.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) {
        return std::nullopt;
    }
    // O_NONBLOCK: should the path be swapped for a FIFO after the check, the
    // open must not wait for a writer. The descriptor is checked again below.
    FileDescriptor file(open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (file.get() < 0 || fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return std::nullopt;
    }
    if (opened.st_size <= 0 || static_cast<std::uint64_t>(opened.st_size) > largestBytes) {
        return std::nullopt;
    }
    return OpenedFile{std::move(file), opened.st_size};
}

// Read twice, a piece at a time: once to measure the text, once to decode
// it into memory of that size. A bank of a hundred MB is then never held as
// bytes and as text at once.
std::optional<std::u16string> ReadUtf8File(int fd)
{
    std::size_t expectedUnits = 0;
    if (!ForEachPiece(fd, [&](std::string_view piece) { expectedUnits += Utf8UnitsIfWellFormed(piece); })) {
        return std::nullopt;
    }
    Utf8PieceDecoder decoder(expectedUnits);
    if (!ForEachPiece(fd, [&](std::string_view piece) { decoder.Decode(piece); })) {
        return std::nullopt;
    }
    return decoder.Finish();
}

} // namespace

std::optional<std::string> ReadOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes)
{
    std::optional<OpenedFile> opened = OpenOrdinaryFile(path, largestBytes);
    if (!opened) {
        return std::nullopt;
    }
    return ReadWhole(opened->file.get(), opened->length);
}

std::optional<std::u16string> ReadSystemTextFile(std::u16string_view path, std::uint64_t largestBytes)
{
    if (std::string_view(LocaleCharset()) != "UTF-8") {
        const std::optional<std::string> bytes = ReadOrdinaryFile(path, largestBytes);
        return bytes ? std::optional<std::u16string>(DecodeSystemText(*bytes)) : std::nullopt;
    }
    std::optional<OpenedFile> opened = OpenOrdinaryFile(path, largestBytes);
    return opened ? ReadUtf8File(opened->file.get()) : std::nullopt;
}

std::u16string DecodeSystemText(std::string_view bytes)
{
    const std::string_view charset = LocaleCharset();
    if (charset == "UTF-8") {
        return DecodeUtf8(bytes);
    }
    return DecodeWithCharset(bytes, charset.data());
}

const char* LocaleCharset()
{
    return nl_langinfo(CODESET);
}
