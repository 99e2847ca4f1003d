#include "platform/win32/clipboard_errand.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/shared/large_text.h"
#include "platform/win32/clipboard_blocks.h"
#include "platform/win32/clipboard_opening.h"
#include "platform/win_types.h"

struct ClipboardErrand::Exchange {
    std::mutex mutex;
    std::condition_variable over;
    bool finished = false;
    Result result;
};

namespace {

// The text up to its terminating zero, which a careless owner may have left
// out: never past the memory block.
std::u16string TextOfBlock(HANDLE block)
{
    const auto* units = static_cast<const char16_t*>(GlobalLock(block));
    if (units == nullptr) {
        return {};
    }
    const std::size_t capacity = GlobalSize(block) / sizeof(char16_t);
    const std::size_t length = static_cast<std::size_t>(std::find(units, units + capacity, u'\0') - units);
    // A pasted bank's text, in memory with room to grow, so that the first
    // key typed into the box does not copy it; moved out, not copied.
    std::u16string text = LargeText(length);
    std::copy_n(units, length, text.data());
    GlobalUnlock(block);
    return text;
}

// The program's own copy exactly, NULs included; anyone else's text as
// CF_UNICODETEXT gives it.
std::u16string TextOnOpenClipboard()
{
    if (std::optional<std::u16string> own = OwnExactText()) {
        return std::move(*own);
    }
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return {};
    }
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    return block == nullptr ? std::u16string() : TextOfBlock(block);
}

// A message-only window of the errand's thread, to open the clipboard with.
// Wine lets one opener without a window in while another without a window
// holds the clipboard open (another program's copy, under way), and a read
// made then saw the clipboard emptied but not yet filled, under the number
// of the finished copy: that copy was never read.
class ErrandWindow {
public:
    ErrandWindow()
        : window_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~ErrandWindow()
    {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
    }
    ErrandWindow(const ErrandWindow&) = delete;
    ErrandWindow& operator=(const ErrandWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    HWND window_;
};

ClipboardErrand::Result Run(ClipboardErrand::Work work, std::chrono::steady_clock::time_point openDeadline)
{
    ClipboardErrand::Result result;
    result.work = work;
    const ErrandWindow window;
    const ClipboardOpening clipboard(openDeadline, window.Handle());
    if (!clipboard.IsOpen()) {
        return result;
    }
    if (work == ClipboardErrand::Work::ReadText) {
        result.text = TextOnOpenClipboard();
        result.done = true;
    } else {
        result.done = EmptyClipboard() != FALSE;
    }
    // Read while the clipboard is still open, when no other program can
    // change it: the number of exactly what was read or left (an owner's
    // rendering on request included).
    result.sequence = GetClipboardSequenceNumber();
    return result;
}

// Hands the result over to whoever waits. (A template, so that it need not
// name the errand's private exchange.)
template <typename Exchange>
void Finish(Exchange& exchange, ClipboardErrand::Result result)
{
    const std::lock_guard<std::mutex> lock(exchange.mutex);
    exchange.result = std::move(result);
    exchange.finished = true;
    exchange.over.notify_all();
}

} // namespace

ClipboardErrand::ClipboardErrand(Work work, std::chrono::steady_clock::time_point openDeadline)
    : exchange_(std::make_shared<Exchange>())
{
    struct Start {
        std::shared_ptr<Exchange> exchange;
        Work work;
        std::chrono::steady_clock::time_point openDeadline;
    };
    // A thread of the system's, whose handle is closed at once, rather than a
    // detached std::thread: the pthread layer of the Windows build may report
    // a thread that has already ended as gone when it is detached, and
    // std::thread turns that into an exception that ends the program.
    auto start = std::make_unique<Start>(Start{exchange_, work, openDeadline});
    const LPTHREAD_START_ROUTINE run = [](LPVOID parameter) -> DWORD {
        const std::unique_ptr<Start> start(static_cast<Start*>(parameter));
        Finish(*start->exchange, Run(start->work, start->openDeadline));
        return 0;
    };
    const HANDLE thread = CreateThread(nullptr, 0, run, start.get(), 0, nullptr);
    if (thread == nullptr) {
        // Nothing was done; the next read or clearing tries again.
        Result nothing;
        nothing.work = work;
        Finish(*exchange_, std::move(nothing));
        return;
    }
    start.release();
    CloseHandle(thread);
}

bool ClipboardErrand::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(exchange_->mutex);
    return exchange_->over.wait_until(lock, deadline, [this] { return exchange_->finished; });
}

ClipboardErrand::Result ClipboardErrand::TakeResult()
{
    const std::lock_guard<std::mutex> lock(exchange_->mutex);
    return std::move(exchange_->result);
}
