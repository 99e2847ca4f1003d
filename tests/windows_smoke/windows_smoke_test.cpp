// Checks the Windows test bed itself: the mingw-w64 toolchain, GoogleTest
// built from source, and Win32 calls running under Wine through ctest.
// A placeholder until real Windows tests exist; it tests no QLookup code.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(WindowsSmoke, AnsiCodePageIsInstalled)
{
    EXPECT_TRUE(IsValidCodePage(GetACP()));
}

TEST(WindowsSmoke, Utf8ConvertsToUtf16)
{
    const std::string utf8 = "\xE9\xA2\x98\xE5\xBA\x93";  // 题库
    wchar_t utf16[8] = {};
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                          static_cast<int>(utf8.size()), utf16, 8);
    ASSERT_EQ(units, 2);
    EXPECT_EQ(utf16[0], L'\u9898');
    EXPECT_EQ(utf16[1], L'\u5E93');
}

TEST(WindowsSmoke, InvalidUtf8IsRefused)
{
    const char truncated[] = "\xE9\xA2";
    wchar_t utf16[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, truncated, 2, utf16, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}
