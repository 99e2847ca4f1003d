// Bank files on a POSIX system: the path is UTF-8 on disk, the bytes are in
// the character set of the user's locale.
#include "platform/text_files.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

} // namespace

std::optional<std::string> ReadOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes)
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
    return ReadWhole(file.get(), opened.st_size);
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
