// Bank files on POSIX: which paths count as bank files, and how their bytes
// become text in a character set through iconv.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <random>
#include <string>

#include "platform/posix/charset_decoder.h"
#include "platform/posix/utf8_decoder.h"
#include "platform/text_files.h"
#include "search_window/read_bank_file.h"
#include "tests/support/write_test_file.h"

namespace {

// The bank read with the bytes taken in the given character set.
QString ReadBankFileIn(const QString& path, const char* charset)
{
    return QString::fromStdU16String(ReadBankFile(
        path.toStdU16String(), [charset](std::string_view bytes) { return DecodeWithCharset(bytes, charset); }));
}

QString DecodeIn(const QByteArray& bytes, const char* charset)
{
    return QString::fromStdU16String(DecodeWithCharset(std::string_view(bytes.data(), bytes.size()), charset));
}

class ReadBankFileTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir_, name, bytes); }
    QTemporaryDir dir_;
};

// "题库" in GBK, then a tab and ASCII.
const QByteArray kGbkLine = QByteArray("\xCC\xE2\xBF\xE2\tabc\r\n", 10);

TEST_F(ReadBankFileTest, ReadsTheWholeFileInTheGivenCharacterSet)
{
    const QString utf8Text = QStringLiteral("问题一\t答案\r\nq2\ta2\r\n");
    EXPECT_EQ(ReadBankFileIn(Write("bank.txt", utf8Text.toUtf8()), "UTF-8"), utf8Text);
    EXPECT_EQ(ReadBankFileIn(Write("gbk.txt", kGbkLine), "GBK"), QStringLiteral("题库\tabc\r\n"));
}

TEST_F(ReadBankFileTest, BadBytesBecomeReplacementCharactersAndNothingAfterThemIsLost)
{
    // GBK bytes read as UTF-8: each invalid byte is marked, the rest kept.
    const QString text = ReadBankFileIn(Write("gbk.txt", kGbkLine + "tail"), "UTF-8");
    EXPECT_EQ(text, QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD\tabc\r\ntail"));
    // A sequence cut off at the very end is marked too.
    EXPECT_EQ(ReadBankFileIn(Write("cut.txt", QByteArray("ok\xE4\xB8", 4)), "UTF-8"), QStringLiteral("ok\uFFFD\uFFFD"));
}

TEST_F(ReadBankFileTest, NoByteOrderMarkDetection)
{
    const QByteArray utf16WithMark("\xFF\xFE" "a\0", 4);
    EXPECT_EQ(ReadBankFileIn(Write("utf16.txt", utf16WithMark), "ISO-8859-1"), QStringLiteral(u"\u00FF\u00FEa") + QChar(0));
}

TEST_F(ReadBankFileTest, FollowsALinkToAnOrdinaryFile)
{
    const QString target = Write("bank.txt", "q\ta");
    const QString link = dir_.filePath("link.txt");
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(ReadBankFileIn(link, "UTF-8"), QStringLiteral("q\ta"));
}

TEST_F(ReadBankFileTest, PathsThatAreNoOrdinaryFileGiveTheEmptyText)
{
    const QString fifo = dir_.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString socketPath = dir_.filePath("sock");
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray nativeSocket = QFile::encodeName(socketPath);
    std::copy(nativeSocket.begin(), nativeSocket.end(), address.sun_path);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.txt"));

    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing file", dir_.filePath("missing.txt")},
        {"empty path", QString()},
        {"directory", dir_.filePath("folder.txt")},
        {"hidden file", Write(".hidden.txt", "q\ta")},
        {"empty file", Write("empty.txt", QByteArray())},
        {"FIFO with no writer", fifo},
        {"socket", socketPath},
        {"endless device", QStringLiteral("/dev/zero")},
        {"null device", QStringLiteral("/dev/null")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBankFileIn(c.path, "UTF-8"), QString()) << c.what;
    }
    close(socketFd);
}

TEST_F(ReadBankFileTest, UnreadableFileGivesTheEmptyText)
{
    const QString path = Write("locked.txt", "q\ta");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    // Root reads files whatever their permissions: check the file as an
    // ordinary user would, for this thread's file access only.
    const uid_t previous = static_cast<uid_t>(setfsuid(geteuid() == 0 ? 65534 : geteuid()));
    const QString text = ReadBankFileIn(path, "UTF-8");
    setfsuid(previous);
    EXPECT_EQ(text, QString());
}

TEST(DecodeWithCharset, UnknownCharacterSetKeepsEveryByteAsLatin1)
{
    EXPECT_EQ(DecodeIn(QByteArray("a\xE9", 2), "NO-SUCH-CHARSET"), QStringLiteral(u"a\u00E9"));
}

TEST(DecodeWithCharset, LargeInputConvertsCompletely)
{
    // Characters outside the BMP need two UTF-16 units for four bytes, and
    // Chinese needs one unit for three: both grow or shrink the output.
    QByteArray bytes;
    QString expected;
    for (int i = 0; i < 50000; ++i) {
        bytes += "\xF0\x9F\x98\x80\xE4\xB8\xAD";
        expected += QStringLiteral(u"\U0001F600\u4E2D");
    }
    EXPECT_EQ(DecodeIn(bytes, "UTF-8"), expected);
}

} // namespace

// The UTF-8 decoder of a UTF-8 locale against iconv, which reads every other
// character set: random bytes heavy in lead and continuation bytes, so that
// cut, overlong and surrogate sequences all occur, and runs of ASCII.
TEST(DecodeUtf8, AgreesWithIconvOnValidAndBrokenText)
{
    std::mt19937 generator(2026);
    const unsigned char kBytes[] = {'a', '\t', '\r', '\n', 0x80, 0xBF, 0xA0, 0x9F, 0x8F, 0x90, 0xC0, 0xC2,
                                    0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xB8, 0xAD, 0x98};
    std::uniform_int_distribution<int> pick(0, std::size(kBytes) - 1);
    std::uniform_int_distribution<int> length(0, 64);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int i = length(generator); i > 0; --i)
            bytes += static_cast<char>(round % 4 == 0 && i % 9 != 0 ? 'x' : kBytes[pick(generator)]);
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(DecodeUtf8(bytes), DecodeWithCharset(bytes, "UTF-8"));
    }
}

// Decoded a piece at a time, the text is the same as decoded whole, wherever
// the pieces cut the sequences.
TEST(Utf8PieceDecoder, AgreesWithTheWholeDecodingWhereverPiecesEnd)
{
    std::mt19937 generator(7);
    const unsigned char kBytes[] = {'a', '\r', 0x80, 0xBF, 0xA0, 0x9F, 0xC2, 0xE0, 0xE4, 0xED, 0xF0, 0xF4, 0xFF, 0xB8, 0xAD};
    std::uniform_int_distribution<int> pick(0, std::size(kBytes) - 1);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes;
        for (int i = std::uniform_int_distribution<int>(0, 80)(generator); i > 0; --i)
            bytes += static_cast<char>(kBytes[pick(generator)]);
        // Expecting too little forces the decoder to grow its text too.
        Utf8PieceDecoder decoder(round % 3 == 0 ? 0 : Utf8UnitsIfWellFormed(bytes));
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t piece = std::uniform_int_distribution<std::size_t>(0, 9)(generator);
            decoder.Decode(std::string_view(bytes).substr(at, piece));
            at += piece;
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(decoder.Finish(), DecodeUtf8(bytes));
    }
}

// A file of several pieces, with sequences cut by every piece boundary.
TEST_F(ReadBankFileTest, AUtf8FileReadAPieceAtATimeIsTheWholeText)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    QByteArray bytes;
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += "\xE9\xA2\x98\xF0\x9F\x98\x80q\tanswer\r\n";
    bytes += "\xE4\xB8"; // cut off at the end
    const QString path = Write("large.txt", bytes);
    const std::optional<std::u16string> text = ReadSystemTextFile(path.toStdU16String(), 1u << 30);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, DecodeUtf8(std::string_view(bytes.data(), bytes.size())));
    EXPECT_EQ(text->substr(text->size() - 2), u"\uFFFD\uFFFD");
    EXPECT_FALSE(ReadSystemTextFile(dir_.path().toStdU16String(), 1u << 30).has_value());
}

// A file that grows or shrinks while it is read, through each decoder: the
// locale's own UTF-8 one, and iconv (the C locale's ASCII). The change comes
// after the first piece is read. The text is what the file held within the
// length it had when opened, and it is held in memory of its own size.
TEST_F(ReadBankFileTest, AFileThatChangesWhileItIsReadGivesWhatItHeldWithinItsFirstLength)
{
    QByteArray bytes;
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += "question\tanswer\r\n";
    const std::u16string whole = QString::fromLatin1(bytes).toStdU16String();
    const struct {
        const char* locale;
        bool grows;
    } cases[] = {{"C.UTF-8", true}, {"C.UTF-8", false}, {"C", true}, {"C", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << (c.grows ? " grows" : " shrinks"));
        ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
        const QString path = Write("changing.txt", bytes);
        int calls = 0;
        const std::u16string text = ReadBankFile(path.toStdU16String(), [&](std::uint64_t, std::uint64_t) {
            if (calls++ == 0) {
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::ReadWrite));
                if (c.grows) {
                    file.seek(file.size());
                    file.write(QByteArray(8 * 1024 * 1024, 'x'));
                } else {
                    file.resize(1000);
                }
            }
            return true;
        });
        if (c.grows) {
            EXPECT_EQ(text, whole);
        } else {
            ASSERT_LT(text.size(), whole.size() / 2);
            EXPECT_EQ(text, whole.substr(0, text.size()));
            EXPECT_LE(text.capacity(), text.size() + text.size() / 8 + (std::size_t{1} << 16));
        }
    }
    // A read that its progress stops gives the empty text.
    const QString path = Write("stopped.txt", bytes);
    EXPECT_EQ(ReadBankFile(path.toStdU16String(), [](std::uint64_t, std::uint64_t) { return false; }), u"");
    std::setlocale(LC_ALL, "C");
}
