// The clipboard on Windows, under Wine on a display of its own: the text
// comes back exactly as it was put there, clearing empties it, and other
// programs that hold the clipboard open or render their text only on request
// cost a read a moment, never a hang and never the text.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/win32/win32_clipboard.h"
#include "platform/win_types.h"
#include "tests/support/win32/message_pump.h"

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any read may take (a read waits a few tens of ms at most), and
// shorter than what a read that waited for another program would take.
constexpr auto kReadBound = std::chrono::milliseconds(800);

HGLOBAL BlockOf(std::u16string_view units)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::copy(units.begin(), units.end(), target);
    target[units.size()] = u'\0';
    GlobalUnlock(block);
    return block;
}

// Puts `units` on the clipboard as CF_UNICODETEXT, as another program would,
// once the clipboard is free.
void PutText(std::u16string_view units)
{
    ASSERT_TRUE(PumpMessagesUntil([] { return OpenClipboard(nullptr) != FALSE; }, std::chrono::seconds(10)));
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, BlockOf(units)), nullptr);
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

// Another program's window on a thread of its own, with `procedure` for its
// messages.
class OtherProgram {
public:
    explicit OtherProgram(WNDPROC procedure) : procedure_(procedure)
    {
        std::promise<HWND> created;
        thread_ = std::thread([this, &created] {
            const HWND window =
                CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
            created.set_value(window);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                DispatchMessageW(&msg);
            }
            DestroyWindow(window);
        });
        window_ = created.get_future().get();
    }
    ~OtherProgram() { Stop(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs `work` on the program's thread and waits for it.
    bool Do(const std::function<bool(HWND)>& work)
    {
        std::promise<bool> done;
        const std::function<void()> task = [&] { done.set_value(work(window_)); };
        PostMessageW(window_, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
        return done.get_future().get();
    }

    void Stop()
    {
        if (thread_.joinable()) {
            PostMessageW(window_, WM_QUIT, 0, 0);
            thread_.join();
        }
    }

    HWND Window() const { return window_; }

    template <typename Program> static Program& Of(HWND window)
    {
        return static_cast<Program&>(*reinterpret_cast<OtherProgram*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    }

private:
    static constexpr UINT kRunTask = WM_APP + 1;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kRunTask) {
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            return 0;
        }
        return Of<OtherProgram>(window).procedure_(window, message, wParam, lParam);
    }

    WNDPROC procedure_;
    std::thread thread_;
    HWND window_ = nullptr;
};

// A program that keeps the clipboard open until it lets go.
class Holder : public OtherProgram {
public:
    Holder() : OtherProgram(DefWindowProcW)
    {
        EXPECT_TRUE(Do([](HWND window) { return OpenClipboard(window) != FALSE; }));
    }
    ~Holder() { LetGo(); }
    void LetGo()
    {
        if (!holding_) {
            return;
        }
        holding_ = false;
        Do([](HWND) { return CloseClipboard() != FALSE; });
    }

private:
    bool holding_ = true;
};

// A program that offers text rendered only on request, and renders it when
// the test allows (or after a while, so that a read that waits for it shows
// as slow rather than as a hang).
class RendersOnRequest : public OtherProgram {
public:
    explicit RendersOnRequest(std::u16string text) : OtherProgram(Procedure), text_(std::move(text))
    {
        Do([](HWND window) {
            OpenClipboard(window);
            EmptyClipboard();
            SetClipboardData(CF_UNICODETEXT, nullptr);
            return CloseClipboard() != FALSE;
        });
    }
    ~RendersOnRequest()
    {
        Allow();
        Stop();
    }
    void Allow()
    {
        if (!allowedOnce_) {
            allowedOnce_ = true;
            allow_.set_value();
        }
    }
    int Requests() const { return requests_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_RENDERFORMAT && wParam == CF_UNICODETEXT) {
            auto& self = Of<RendersOnRequest>(window);
            ++self.requests_;
            self.allowed_.wait_for(std::chrono::seconds(10));
            SetClipboardData(CF_UNICODETEXT, BlockOf(self.text_));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::u16string text_;
    std::promise<void> allow_;
    std::shared_future<void> allowed_ = allow_.get_future().share();
    bool allowedOnce_ = false;
    std::atomic<int> requests_{0};
};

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
    Holder holder;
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
    Holder holder;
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
