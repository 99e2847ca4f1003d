// Bank files on Windows: the path is UTF-16 for the wide file API, the bytes
// are in the system's ANSI code page.
#include "platform/text_files.h"

#include <algorithm>

#include "platform/win32/files/code_page_text.h"
#include "platform/win32/files/long_paths.h"
#include "platform/win_types.h"

namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_DEVICE;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A file is read, and its progress told, this many bytes at a time.
constexpr DWORD kPieceBytes = DWORD{4} << 20;

// The file's first `length` bytes, fewer when it has shrunk; what it grew by
// meanwhile is never read.
std::optional<std::string> ReadWhole(HANDLE file, std::uint64_t length, const ReadProgress& progress)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kPieceBytes));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + done, wanted, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
        if (progress && !progress(done, bytes.size())) {
            return std::nullopt;
        }
    }
    if (done < bytes.size()) {
        // The file shrank since it was measured: no buffer of its first size
        // outlives the read.
        bytes.resize(done);
        bytes.shrink_to_fit();
    }
    return bytes;
}

} // namespace

std::optional<std::string> ReadOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes,
                                            const ReadProgress& progress)
{
    const std::wstring widePath = FileApiPath(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (widePath.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & kNotOrdinary) != 0) {
        return std::nullopt;
    }
    // Shared every way, as editors and spreadsheets that hold the file open
    // (for writing, or to replace it on saving) expect of a reader.
    FileHandle file(CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > largestBytes) {
        return std::nullopt;
    }
    return ReadWhole(file.get(), static_cast<std::uint64_t>(size.QuadPart), progress);
}

std::uint64_t FileLength(std::u16string_view path)
{
    const std::wstring widePath = FileApiPath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (widePath.empty() || !GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::u16string DecodeSystemText(std::string_view bytes)
{
    return DecodeCodePageText(CP_ACP, bytes);
}
