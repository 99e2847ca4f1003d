// Bank files on Windows: which paths count as bank files, and how the bytes
// of a code page become text, every bad byte marked and nothing else lost.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/text_files.h"
#include "platform/win32/files/code_page_text.h"
#include "platform/win_types.h"
#include "search_window/read_bank_file.h"
#include "tests/support/win32/temporary_folder.h"

namespace {

constexpr UINT kGbk = 936;
constexpr UINT kShiftJis = 932;
constexpr UINT kWestern = 1252;
constexpr UINT kUtf8 = CP_UTF8;

const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

class ReadOrdinaryFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(ReadOrdinaryFileTest, AnOrdinaryFileIsReadWhole)
{
    const std::string bytes("q1\ta1\r\n\xCC\xE2\tx\r\n\0tail", 17);
    EXPECT_EQ(ReadOrdinaryFile(folder.Write(u"bank.txt", bytes), 1 << 20), bytes);
    // A name outside the ANSI code page reaches the file through the wide API.
    EXPECT_EQ(ReadOrdinaryFile(folder.Write(u"题库.txt", "q\ta"), 1 << 20), "q\ta");
    // A file exactly as long as allowed is still read.
    EXPECT_EQ(ReadOrdinaryFile(folder.Write(u"ten.txt", "0123456789"), 10), "0123456789");
}

TEST_F(ReadOrdinaryFileTest, WhatIsNoOrdinaryReadableFileGivesNothing)
{
    const std::u16string hidden = folder.Write(u"hidden.txt", "q\ta");
    ASSERT_TRUE(SetFileAttributesW(Wide(hidden), FILE_ATTRIBUTE_HIDDEN));
    const std::u16string system = folder.Write(u"system.txt", "q\ta");
    ASSERT_TRUE(SetFileAttributesW(Wide(system), FILE_ATTRIBUTE_SYSTEM));
    const std::u16string subfolder = folder.PathOf(u"sub");
    ASSERT_TRUE(CreateDirectoryW(Wide(subfolder), nullptr));

    const struct {
        const char* what;
        std::u16string path;
        std::uint64_t largest;
    } cases[] = {
        {"missing", folder.PathOf(u"missing.txt"), 1 << 20},
        {"empty path", u"", 1 << 20},
        {"folder", subfolder, 1 << 20},
        {"hidden file", hidden, 1 << 20},
        {"system file", system, 1 << 20},
        {"empty file", folder.Write(u"empty.txt", ""), 1 << 20},
        {"device", u"NUL", 1 << 20},
        {"device by its full name", u"\\\\.\\NUL", 1 << 20},
        {"longer than allowed", folder.Write(u"eleven.txt", "01234567890"), 10},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadOrdinaryFile(c.path, c.largest).has_value()) << c.what;
    }
}

TEST_F(ReadOrdinaryFileTest, AFileThatAnotherProgramLocksGivesNothing)
{
    const std::u16string path = folder.Write(u"locked.txt", "q\ta");
    const HANDLE lock = CreateFileW(Wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadOrdinaryFile(path, 1 << 20).has_value());
    CloseHandle(lock);
    EXPECT_EQ(ReadOrdinaryFile(path, 1 << 20), "q\ta");
}

TEST_F(ReadOrdinaryFileTest, TheBankFileIsReadInTheAnsiCodePage)
{
    // Bytes 0x41 and 0xE9 are "A" and "é" in every Western code page.
    const std::u16string path = folder.Write(u"bank.txt", "A\xE9\tb\r\n");
    ASSERT_EQ(GetACP(), kWestern) << "Wine takes the code page from the locale; run this under C.UTF-8";
    EXPECT_EQ(ReadBankFile(path), u"A\u00E9\tb\r\n");
    EXPECT_EQ(ReadBankFile(folder.PathOf(u"missing.txt")), u"");
}

// A file that grows or shrinks while it is read, after its first piece:
// the text is what the file held within the length it had when opened, in
// memory of its own size.
TEST_F(ReadOrdinaryFileTest, AFileThatChangesWhileItIsReadGivesWhatItHeldWithinItsFirstLength)
{
    std::string bytes;
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += "question\tanswer\r\n";
    const std::u16string whole(bytes.begin(), bytes.end());
    for (const bool grows : {true, false}) {
        SCOPED_TRACE(grows ? "grows" : "shrinks");
        const std::u16string path = folder.Write(u"changing.txt", bytes);
        int calls = 0;
        const std::u16string text = ReadBankFile(path, [&](std::uint64_t, std::uint64_t) {
            if (calls++ == 0) {
                const HANDLE file = CreateFileW(Wide(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, 0, nullptr);
                EXPECT_NE(file, INVALID_HANDLE_VALUE);
                const std::string more(8 * 1024 * 1024, 'x');
                DWORD written = 0;
                SetFilePointer(file, grows ? 0 : 1000, nullptr, grows ? FILE_END : FILE_BEGIN);
                EXPECT_TRUE(grows ? WriteFile(file, more.data(), static_cast<DWORD>(more.size()), &written, nullptr)
                                  : SetEndOfFile(file));
                CloseHandle(file);
            }
            return true;
        });
        if (grows) {
            EXPECT_EQ(text, whole);
        } else {
            ASSERT_LT(text.size(), whole.size() / 2);
            EXPECT_EQ(text, whole.substr(0, text.size()));
            EXPECT_LE(text.capacity(), text.size() + text.size() / 8 + (std::size_t{1} << 16));
        }
    }
    // A read that its progress stops gives the empty text.
    const std::u16string path = folder.Write(u"stopped.txt", bytes);
    EXPECT_EQ(ReadBankFile(path, [](std::uint64_t, std::uint64_t) { return false; }), u"");
}

struct DecodeCase {
    const char* what;
    UINT codePage;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.what;
}

class DecodeCodePageTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCodePageTextTest, DecodesEachBadByteToOneReplacement)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeCodePageText(c.codePage, c.bytes), c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeCodePageTextTest,
    ::testing::Values(
        DecodeCase{"GBK text", kGbk, "\xB1\xB1\xBE\xA9\t\xCA\xD7\xB6\xBC\r\n", u"北京\t首都\r\n"},
        DecodeCase{"empty", kGbk, "", u""},
        DecodeCase{"a lead byte before a byte that cannot follow it", kGbk, "\x81\r\nq", u"\uFFFD\r\nq"},
        DecodeCase{"a lead byte cut off at the end", kGbk, "ok\xB1", u"ok\uFFFD"},
        DecodeCase{"a byte that no GBK character starts with", kGbk, "a\xFF" "b", u"a\uFFFD" "b"},
        DecodeCase{"the euro sign of code page 936", kGbk, "\x80", u"\u20AC"},
        DecodeCase{"a lead byte before a space", kGbk, "\x81 \xB1\xB1", u"\uFFFD \u5317"},
        DecodeCase{"Shift-JIS", kShiftJis, "\x93\xFA\x96\x7B", u"日本"},
        DecodeCase{"Western text", kWestern, "caf\xE9", u"caf\u00E9"},
        DecodeCase{"UTF-8 text", kUtf8, "\xE4\xB8\xAD\xE6\x96\x87", u"中文"},
        DecodeCase{"UTF-8 cut off at the end", kUtf8, "ok\xE4\xB8", u"ok\uFFFD\uFFFD"},
        DecodeCase{"UTF-8 lead before ASCII", kUtf8, "\xE4" "A", u"\uFFFD" "A"},
        DecodeCase{"GBK read as UTF-8", kUtf8, "\xCC\xE2\t1", u"\uFFFD\uFFFD\t1"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return "case" + std::to_string(info.index); });

// The reference: one character at a time, the shortest valid run first.
std::u16string DecodeCharacterByCharacter(UINT codePage, const std::string& bytes)
{
    std::u16string text;
    for (std::size_t offset = 0; offset < bytes.size();) {
        bool found = false;
        for (int length = 1; length <= 2 && offset + length <= bytes.size() && !found; ++length) {
            wchar_t units[4] = {};
            const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data() + offset, length,
                                                  units, 4);
            if (count > 0) {
                text.append(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(count));
                offset += static_cast<std::size_t>(length);
                found = true;
            }
        }
        if (!found) {
            text.push_back(u'\uFFFD');
            ++offset;
        }
    }
    return text;
}

TEST(DecodeCodePageTextRandom, LongGbkTextsWithBadBytesAgreeWithTheCharacterByCharacterReference)
{
    // Long enough to be converted in several pieces, with bad bytes falling
    // on and beside the places where the pieces meet.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        while (bytes.size() < 20000) {
            switch (random() % 6) {
            case 0: bytes += "\r\n"; break;
            case 1: bytes += static_cast<char>(0x81 + random() % 0x7E); break;  // a lone lead byte
            case 2: bytes += static_cast<char>(0xFF); break;
            default:
                bytes += static_cast<char>(0xB0 + random() % 0x40);
                bytes += static_cast<char>(0xA1 + random() % 0x5E);
                break;
            }
        }
        ASSERT_EQ(DecodeCodePageText(kGbk, bytes), DecodeCharacterByCharacter(kGbk, bytes)) << "round " << round;
    }
}

} // namespace
