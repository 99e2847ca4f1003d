#include "platform/win32/files/long_paths.h"

#include "platform/win_types.h"

namespace {

// The longest directory path the classic form takes: MAX_PATH less room for
// an 8.3 file name. Shorter paths are left to the system as they are.
constexpr std::size_t kLongestClassicPath = MAX_PATH - 12;

bool StartsWith(std::wstring_view text, std::wstring_view start)
{
    return text.substr(0, start.size()) == start;
}

} // namespace

std::wstring FileApiPath(std::u16string_view path)
{
    std::wstring wide(path.begin(), path.end());
    if (wide.size() < kLongestClassicPath || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) {
        return wide;
    }
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return wide;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) {
        return wide;
    }
    full.resize(length);
    if (StartsWith(full, L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}
