// The clipboard on Windows, under Wine on a display of its own: the text
// comes back exactly as it was put there, clearing empties it, and other
// programs that hold the clipboard open or render their text only on request
// cost a read a moment, never a hang and never the text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/win32/win32_clipboard.h"
#include "platform/win_types.h"
#include "tests/support/win32/clipboard_owners.h"
#include "tests/support/win32/message_pump.h"

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any read may take (a read waits a few tens of ms at most), and
// shorter than what a read that waited for another program would take.
constexpr auto kReadBound = std::chrono::milliseconds(800);

// Puts `units` on the clipboard as CF_UNICODETEXT, as another program would,
// once the clipboard is free.
void PutText(std::u16string_view units)
{
    ASSERT_TRUE(PumpMessagesUntil([] { return OpenClipboard(nullptr) != FALSE; }, std::chrono::seconds(10)));
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(units)), nullptr);
    CloseClipboard();
}

// Reads until the clipboard gives `expected`, as the polling ticks do.
bool ReadsWithin(Win32Clipboard& clipboard, std::u16string_view expected, std::chrono::milliseconds deadline)
{
    return PumpMessagesUntil([&] { return clipboard.ReadText() == expected; }, deadline);
}

// Each read returns at once, with no text, and so does a clearing, which fails.
void ExpectNoTextAndNoWait(Win32Clipboard& clipboard, int reads)
{
    for (int i = 0; i < reads; ++i) {
        const auto start = Clock::now();
        EXPECT_EQ(clipboard.ReadText(), u"") << i;
        EXPECT_LT(Clock::now() - start, kReadBound) << "read " << i << " waited for another program";
    }
    const auto start = Clock::now();
    EXPECT_FALSE(clipboard.Clear());
    EXPECT_LT(Clock::now() - start, kReadBound);
}

TEST(Win32Clipboard, ReadsTheTextExactly)
{
    Win32Clipboard clipboard;
    for (const std::u16string text : {u"capital of France", u"北京\t首都\r\n题\tti", u"a\rb\nc\r\n"}) {
        PutText(text);
        EXPECT_TRUE(ReadsWithin(clipboard, text, std::chrono::seconds(10)));
        // Reading leaves it there.
        EXPECT_EQ(clipboard.ReadText(), text);
    }
}

TEST(Win32Clipboard, ClearEmptiesItAndThenThereIsNoText)
{
    Win32Clipboard clipboard;
    PutText(u"keyword");
    ASSERT_TRUE(ReadsWithin(clipboard, u"keyword", std::chrono::seconds(10)));
    const std::uint64_t stamp = clipboard.ChangeStamp();
    EXPECT_TRUE(clipboard.Clear());
    EXPECT_NE(clipboard.ChangeStamp(), stamp);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(clipboard.ReadText(), u"");
    // Clearing an empty clipboard is fine too.
    EXPECT_TRUE(clipboard.Clear());
    EXPECT_EQ(clipboard.ReadText(), u"");
}

// Once read, an unchanged clipboard is not opened again: the read gives its
// text while another program holds it open, and that program's hold stays.
TEST(Win32Clipboard, AnUnchangedClipboardIsNotOpenedAgain)
{
    Win32Clipboard clipboard;
    PutText(u"kept");
    ASSERT_TRUE(ReadsWithin(clipboard, u"kept", std::chrono::seconds(10)));
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Holding());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clipboard.ReadText(), u"kept");
    }
    EXPECT_EQ(GetOpenClipboardWindow(), holder.Window());
}

// A clipboard held open elsewhere: each read and clearing gives up in a
// moment, the clearing reports it, and the copy is read once it is let go.
TEST(Win32Clipboard, AClipboardHeldOpenElsewhereIsReadWhenLetGo)
{
    Win32Clipboard clipboard;
    PutText(u"held");
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Holding());
    const std::uint64_t stamp = clipboard.ChangeStamp();
    ExpectNoTextAndNoWait(clipboard, 3);
    EXPECT_EQ(clipboard.ChangeStamp(), stamp) << "nothing changed while it was held";

    holder.LetGo();
    EXPECT_TRUE(ReadsWithin(clipboard, u"held", std::chrono::seconds(10))) << "the copy was lost";
}

// An owner that renders its text only on request, and slowly: reads return
// at once meanwhile, a single request reaches it however many reads there
// are, and its text is taken once rendered. A new copy made meanwhile wins.
TEST(Win32Clipboard, AnOwnerThatRendersOnRequestNeverHoldsTheReads)
{
    Win32Clipboard clipboard;
    RendersOnRequest owner(u"rendered\r\nlate");
    const std::uint64_t stamp = clipboard.ChangeStamp();
    ExpectNoTextAndNoWait(clipboard, 5);
    EXPECT_EQ(owner.Requests(), 1) << "one reader at a time";

    owner.Allow();
    EXPECT_TRUE(ReadsWithin(clipboard, u"rendered\r\nlate", std::chrono::seconds(10)));
    EXPECT_EQ(owner.Requests(), 1);
    EXPECT_EQ(clipboard.ChangeStamp(), stamp) << "rendering on request is no change";

    // Rendered, but copied over before a read takes it: the copy is read.
    RendersOnRequest second(u"second");
    EXPECT_EQ(clipboard.ReadText(), u"");
    second.Allow();
    PutText(u"copied meanwhile");
    EXPECT_NE(clipboard.ReadText(), u"second");
    EXPECT_TRUE(ReadsWithin(clipboard, u"copied meanwhile", std::chrono::seconds(10)));
}

} // namespace
