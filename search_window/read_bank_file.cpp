#include "search_window/read_bank_file.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <new>
#include <optional>

#include "search_window/locale_text_decoder.h"

namespace {

// The bank box holds the whole file twice over (bytes, then UTF-16), and a
// text box with more than this is of no use to anyone; larger files are
// treated as unreadable rather than risking the process.
constexpr off_t kLargestBankFileBytes = off_t{1} << 30;

// An ordinary file: a regular file whose name does not start with a dot
// (hidden). Directories, FIFOs, devices and sockets are not bank files.
bool IsOrdinaryFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.'));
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

std::optional<QByteArray> ReadWhole(int fd, off_t length)
{
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break; // the file shrank since it was measured
        }
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<QByteArray> ReadOrdinaryFile(const QString& path)
{
    if (!IsOrdinaryFileName(path)) {
        return std::nullopt;
    }
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat before {};
    if (stat(nativePath.constData(), &before) != 0 || !S_ISREG(before.st_mode)) {
        return std::nullopt;
    }
    // O_NONBLOCK: should the path be swapped for a FIFO after the check, the
    // open must not wait for a writer. The descriptor is checked again below.
    FileDescriptor file(open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat opened {};
    if (file.get() < 0 || fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return std::nullopt;
    }
    if (opened.st_size <= 0 || opened.st_size > kLargestBankFileBytes) {
        return std::nullopt;
    }
    return ReadWhole(file.get(), opened.st_size);
}

} // namespace

const char* LocaleCharset()
{
    return nl_langinfo(CODESET);
}

QString ReadBankFile(const QString& path, const char* charset)
{
    const std::optional<QByteArray> bytes = ReadOrdinaryFile(path);
    if (!bytes) {
        return {};
    }
    try {
        return DecodeWithCharset(*bytes, charset);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

QString ReadBankFile(const QString& path)
{
    return ReadBankFile(path, LocaleCharset());
}
