// Bank files that other programs hold open, and bank files at paths longer
// than the system's classic limit of 260 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_files.h"
#include "platform/win32/files/long_paths.h"
#include "platform/win_types.h"
#include "tests/support/win32/temporary_folder.h"

namespace {

const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

class HeldBankFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

// A spreadsheet keeps its file open for writing while it shows it, some
// editors also with the right to delete it (to replace it on saving).
TEST_F(HeldBankFileTest, AFileAnotherHandleHoldsOpenForWritingIsRead)
{
    const struct {
        const char* holder;
        DWORD access;
        DWORD sharing;
    } cases[] = {
        {"writer sharing reading and writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"writer that may delete", GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"reader that may delete", GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE},
    };
    for (const auto& c : cases) {
        const std::u16string path = folder.Write(u"held.txt", "q\ta\r\n");
        const HANDLE holder =
            CreateFileW(Wide(path), c.access, c.sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.holder;
        EXPECT_EQ(ReadOrdinaryFile(path, 1 << 20), "q\ta\r\n") << c.holder;
        CloseHandle(holder);
    }
}

TEST(LongPathTest, ABankFileAtAPathPast260CharactersIsRead)
{
    const TemporaryFolder folder;
    std::u16string path = folder.Path();
    const std::u16string step(60, u'd');
    while (path.size() < 320) {
        path += u"\\" + step;
        ASSERT_TRUE(CreateDirectoryW(FileApiPath(path).c_str(), nullptr));
    }
    path += u"\\bank.txt";
    const HANDLE file = CreateFileW(FileApiPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "q\ta", 3, &written, nullptr));
    CloseHandle(file);

    EXPECT_EQ(ReadOrdinaryFile(path, 1 << 20), "q\ta");
    // Relative steps are resolved before the prefix goes on, as the system
    // would resolve them in a short path.
    EXPECT_EQ(ReadOrdinaryFile(path.substr(0, path.size() - 8) + u"x\\..\\bank.txt", 1 << 20), "q\ta");
}

TEST(LongPathTest, FileApiPathLeavesShortAndPrefixedPathsAlone)
{
    const std::u16string longTail(300, u'x');
    const struct {
        std::u16string path;
        std::wstring expected;
    } cases[] = {
        {u"C:\\bank.txt", L"C:\\bank.txt"},
        {u"\\\\?\\C:\\" + longTail, L"\\\\?\\C:\\" + std::wstring(300, L'x')},
        {u"C:\\" + longTail, L"\\\\?\\C:\\" + std::wstring(300, L'x')},
        {u"\\\\server\\share\\" + longTail, L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileApiPath(c.path), c.expected);
    }
}

} // namespace
