// Bank files on a POSIX system: the path is UTF-8 on disk, the bytes are in
// the character set of the user's locale.
#include "platform/text_files.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// A file is read, decoded and its progress told this many bytes at a time.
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

// Counts the steps of a read for its ReadProgress; false once it is to stop.
class ProgressSteps {
public:
    ProgressSteps(const ReadProgress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
    bool Advance(std::uint64_t steps)
    {
        done_ += steps;
        return !progress_ || progress_(done_, total_);
    }

private:
    const ReadProgress& progress_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
};

// Calls `each` with every piece of the file's first `length` bytes in order,
// fewer when the file has shrunk; what it grew by meanwhile is never read.
// False on a read error, or when `each` answers false.
template <typename Each>
bool ForEachPiece(int fd, off_t length, Each each)
{
    std::string piece(static_cast<std::size_t>(std::min<off_t>(length, kPieceBytes)), '\0');
    for (off_t offset = 0; offset < length;) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(length - offset, kPieceBytes));
        const std::optional<std::size_t> got = ReadAt(fd, piece.data(), wanted, offset);
        if (!got) {
            return false;
        }
        if (*got == 0) {
            return true;
        }
        if (!each(std::string_view(piece.data(), *got))) {
            return false;
        }
        offset += static_cast<off_t>(*got);
    }
    return true;
}

std::optional<std::string> ReadWhole(int fd, off_t length, ProgressSteps& steps)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t wanted = std::min(bytes.size() - done, kPieceBytes);
        const std::optional<std::size_t> got = ReadAt(fd, bytes.data() + done, wanted, static_cast<off_t>(done));
        if (!got || !steps.Advance(*got)) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        done += *got;
    }
    if (done < bytes.size()) {
        // The file shrank since it was measured: no buffer of its first size
        // outlives the read.
        bytes.resize(done);
        bytes.shrink_to_fit();
    }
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
std::optional<std::u16string> ReadUtf8File(int fd, off_t length, const ReadProgress& progress)
{
    ProgressSteps steps(progress, 2 * static_cast<std::uint64_t>(length));
    std::size_t expectedUnits = 0;
    if (!ForEachPiece(fd, length, [&](std::string_view piece) {
            expectedUnits += Utf8UnitsIfWellFormed(piece);
            return steps.Advance(piece.size());
        })) {
        return std::nullopt;
    }
    Utf8PieceDecoder decoder(expectedUnits);
    if (!ForEachPiece(fd, length, [&](std::string_view piece) {
            decoder.Decode(piece);
            return steps.Advance(piece.size());
        })) {
        return std::nullopt;
    }
    return decoder.Finish();
}

// Read whole as bytes, then decoded a piece at a time.
std::optional<std::u16string> ReadFileInCharset(int fd, off_t length, const char* charset,
                                                const ReadProgress& progress)
{
    ProgressSteps steps(progress, 2 * static_cast<std::uint64_t>(length));
    const std::optional<std::string> bytes = ReadWhole(fd, length, steps);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeWithCharsetInPieces(*bytes, charset, [&](std::size_t piece) { return steps.Advance(piece); });
}

} // namespace

std::optional<std::string> ReadOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes,
                                            const ReadProgress& progress)
{
    std::optional<OpenedFile> opened = OpenOrdinaryFile(path, largestBytes);
    if (!opened) {
        return std::nullopt;
    }
    ProgressSteps steps(progress, static_cast<std::uint64_t>(opened->length));
    return ReadWhole(opened->file.get(), opened->length, steps);
}

std::optional<std::u16string> ReadSystemTextFile(std::u16string_view path, std::uint64_t largestBytes,
                                                 const ReadProgress& progress)
{
    std::optional<OpenedFile> opened = OpenOrdinaryFile(path, largestBytes);
    if (!opened) {
        return std::nullopt;
    }
    const char* charset = LocaleCharset();
    if (std::string_view(charset) == "UTF-8") {
        return ReadUtf8File(opened->file.get(), opened->length, progress);
    }
    return ReadFileInCharset(opened->file.get(), opened->length, charset, progress);
}

std::uint64_t FileLength(std::u16string_view path)
{
    struct stat status {};
    if (stat(Utf8Path(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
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
