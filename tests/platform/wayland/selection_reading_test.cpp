// Reading a selection's text without a compositor: which mime type is read,
// how its bytes become the boxes' text, and the pipe read as it arrives.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/wayland/offer_reader.h"
#include "platform/wayland/selection_text.h"
#include "tests/support/wait_until.h"

namespace {

// The exact-text type wins wherever it stands in the offer, "text/plain;charset=utf-8" wins over
// UTF8_STRING, TEXT and STRING lose to UTF-8 types, plain "text/plain" is accepted, and images,
// URI lists, a Latin-1 charset or an empty offer give nothing.
TEST(SelectionText, TheExactTextGoesBeforeUtf8AndOtherDataIsNoText)
{
    const struct {
        std::vector<std::string> offered;
        std::optional<std::string> chosen;
    } cases[] = {
        {{"text/html", "text/plain;charset=utf-8", "application/x-qlookup-exact-text"},
         "application/x-qlookup-exact-text"},
        {{"TEXT", "UTF8_STRING", "text/plain;charset=utf-8"}, "text/plain;charset=utf-8"},
        {{"STRING", "UTF8_STRING"}, "UTF8_STRING"},
        {{"text/plain"}, "text/plain"},
        {{"image/png", "text/uri-list", "text/plain;charset=iso-8859-1"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& each : cases) {
        const std::optional<SelectionTextType> chosen = ChooseTextType(each.offered);
        ASSERT_EQ(chosen.has_value(), each.chosen.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->mimeType, *each.chosen);
            // Only the exact-text type is read as Exact; every other chosen type is read as UTF-8.
            EXPECT_EQ(chosen->encoding, *each.chosen == "application/x-qlookup-exact-text" ? SelectionEncoding::Exact
                                                                                            : SelectionEncoding::Utf8);
        }
    }
}

TEST(SelectionText, Utf8GetsCrLfBreaksAndExactTextStaysAsItIs)
{
    // UTF-8 goes through the CR LF conversion: a lone LF gains a CR, an existing CR LF stays
    // single, a lone trailing CR is kept.
    EXPECT_EQ(DecodeSelectionText("首都\nParis\r\nRome\r", SelectionEncoding::Utf8), u"首都\r\nParis\r\nRome\r");
    // An invalid byte decodes as U+FFFD instead of failing the whole text.
    EXPECT_EQ(DecodeSelectionText("a\xff" "b", SelectionEncoding::Utf8), u"a\uFFFDb");

    // Exact text is the raw UTF-16 units in memory order: these 5 units make 10 bytes.
    const std::u16string exact = u"a\rb\n首\0";
    const std::string bytes(reinterpret_cast<const char*>(exact.data()), exact.size() * sizeof(char16_t));
    EXPECT_EQ(DecodeSelectionText(bytes, SelectionEncoding::Exact), exact);
    // Dropping one byte leaves 9, an odd count that cannot be whole UTF-16 units, and the expected
    // result is empty text.
    EXPECT_EQ(DecodeSelectionText(bytes.substr(1), SelectionEncoding::Exact), u"");
}

class OfferReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this, a write after the reader closed raises SIGPIPE and ends the test process;
        // ignored, write fails and the writer loop stops.
        std::signal(SIGPIPE, SIG_IGN);  // the reader closes on a writer that goes on
        ASSERT_EQ(pipe(ends), 0);
        reader.emplace(ends[0], [this](std::string bytes) {
            ++calls;
            read = std::move(bytes);
        });
    }
    // Writes `size` bytes in the background, then closes; the reader meanwhile
    // reads in the event loop of this thread.
    void WriteAndClose(std::size_t size)
    {
        // Writes in 64 KiB pieces, lowering `left` only by what went through; 300000 bytes take at
        // least five writes (4×65536 + 37856).
        writer = std::thread([this, size] {
            const std::string piece(65536, 'x');
            for (std::size_t left = size; left > 0;) {
                const ssize_t written = write(ends[1], piece.data(), std::min(left, piece.size()));
                if (written <= 0) {
                    break;
                }
                left -= static_cast<std::size_t>(written);
            }
            // The close is the end of data for the reader; `written` is set after it so tests know
            // no more bytes come.
            close(ends[1]);
            written = true;
        });
    }
    void TearDown() override
    {
        if (writer.joinable()) {
            writer.join();
        }
    }

    int ends[2] = {-1, -1};
    std::optional<OfferReader> reader;
    int calls = 0;
    std::string read;
    std::thread writer;
    std::atomic<bool> written = false;
};

TEST_F(OfferReading, AllTheDataIsHandedOverOnceTheOwnerHasClosed)
{
    WriteAndClose(300000);
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
    EXPECT_EQ(read, std::string(300000, 'x'));
}

TEST_F(OfferReading, DataLongerThanTheLimitIsDropped)
{
    // One byte past the limit; once the writer is done, one event-loop pass gives the reader its
    // chance, and no hand-over may follow.
    WriteAndClose(OfferReader::kMaximumBytes + 1);
    ASSERT_TRUE(WaitUntil([&] { return written.load(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(OfferReading, AReaderEndedEarlyHandsNothingOver)
{
    // The reader is gone before anything is written, so the callback must not run.
    reader.reset();
    WriteAndClose(10);
    ASSERT_TRUE(WaitUntil([&] { return written.load(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

} // namespace
