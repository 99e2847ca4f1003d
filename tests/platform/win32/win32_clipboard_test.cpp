// The clipboard on Windows, under Wine on a display of its own: the text
// comes back exactly as it was put there, clearing empties it, and a
// clipboard that another thread keeps open costs a moment, never a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/win32/win32_clipboard.h"
#include "platform/win_types.h"

namespace {

// Puts `units` on the clipboard as CF_UNICODETEXT, as another program would.
void PutText(std::u16string_view units)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::copy(units.begin(), units.end(), target);
    target[units.size()] = u'\0';
    GlobalUnlock(block);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    CloseClipboard();
}

TEST(Win32Clipboard, ReadsTheTextExactly)
{
    Win32Clipboard clipboard;
    for (const std::u16string text : {u"capital of France", u"北京\t首都\r\n题\tti", u"a\rb\nc\r\n"}) {
        PutText(text);
        EXPECT_EQ(clipboard.ReadText(), text);
        // Reading leaves it there.
        EXPECT_EQ(clipboard.ReadText(), text);
    }
}

TEST(Win32Clipboard, ClearEmptiesItAndThenThereIsNoText)
{
    Win32Clipboard clipboard;
    PutText(u"keyword");
    clipboard.Clear();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(clipboard.ReadText(), u"");
    // Clearing an empty clipboard is fine too.
    clipboard.Clear();
    EXPECT_EQ(clipboard.ReadText(), u"");
}

TEST(Win32Clipboard, AClipboardHeldOpenElsewhereGivesNoTextAtOnceAndIsReadWhenLetGo)
{
    Win32Clipboard clipboard;
    PutText(u"held");
    std::promise<void> opened;
    std::promise<void> letGo;
    std::thread holder([&] {
        // Open on behalf of a window of this thread, as another program would.
        const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const bool open = OpenClipboard(owner) != FALSE;
        opened.set_value();
        letGo.get_future().wait();
        if (open) {
            CloseClipboard();
        }
        DestroyWindow(owner);
    });
    opened.get_future().wait();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(clipboard.ReadText(), u"");
    clipboard.Clear();
    const auto waited = std::chrono::steady_clock::now() - start;
    // A few milliseconds each; the bound only tells a wait from a hang.
    EXPECT_LT(waited, std::chrono::seconds(5));

    letGo.set_value();
    holder.join();
    EXPECT_EQ(clipboard.ReadText(), u"held") << "the clear was skipped while another held it";
}

} // namespace
