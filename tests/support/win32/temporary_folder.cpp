/*
 * Creates a uniquely named folder under the system temporary path when constructed, writes test
 * files into it, and deletes the whole tree recursively when destroyed. Failures are reported
 * through non-fatal gtest expectations, so the test carries on after them.
 */
#include "tests/support/win32/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win_types.h"

namespace {

const wchar_t* Wide(const std::u16string& text)
{
    // The cast relies on wchar_t being a 16-bit UTF-16 unit, as it is on Windows, so the u16string
    // buffer can be passed to the W APIs unchanged.
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

void RemoveTree(const std::u16string& folder)
{
    WIN32_FIND_DATAW entry{};
    const std::u16string pattern = folder + u"\\*";
    const HANDLE search = FindFirstFileW(Wide(pattern), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::u16string name(reinterpret_cast<const char16_t*>(entry.cFileName));
            // The search also returns the folder itself and its parent; descending into either
            // would recurse forever or delete outside the tree.
            if (name == u"." || name == u"..") {
                continue;
            }
            const std::u16string path = folder + u"\\" + name;
            // Clears attributes such as read-only, which would otherwise make DeleteFileW or
            // RemoveDirectoryW fail.
            SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_NORMAL);
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                // Subfolders are emptied and removed first, because RemoveDirectoryW only removes
                // an empty folder.
                RemoveTree(path);
            } else {
                DeleteFileW(Wide(path));
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(Wide(folder));
}

} // namespace

TemporaryFolder::TemporaryFolder()
{
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    // The process id plus this per-process counter keep the names distinct, both between folders
    // in one run and between parallel test processes. For example, the second folder of process
    // 4242 ends in "qlookup-test-4242-2".
    static int made = 0;
    const std::wstring name = std::wstring(base) + L"qlookup-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++made);
    // Copies the wchar_t units one by one into char16_t, which is lossless because both are 16-bit
    // here.
    path_.assign(name.begin(), name.end());
    EXPECT_TRUE(CreateDirectoryW(Wide(path_), nullptr)) << "cannot make a temporary folder";
}

TemporaryFolder::~TemporaryFolder()
{
    RemoveTree(path_);
}

std::u16string TemporaryFolder::PathOf(std::u16string_view name) const
{
    return path_ + u"\\" + std::u16string(name);
}

std::u16string TemporaryFolder::Write(std::u16string_view name, std::string_view bytes) const
{
    const std::u16string path = PathOf(name);
    // CREATE_ALWAYS truncates an existing file of the same name, and share mode 0 keeps others out
    // until CloseHandle.
    const HANDLE file = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "cannot write a test file";
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(written, bytes.size());
    return path;
}
