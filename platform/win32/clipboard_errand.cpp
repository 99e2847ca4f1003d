#include "platform/win32/clipboard_errand.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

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
    const std::u16string text(units, std::find(units, units + capacity, u'\0'));
    GlobalUnlock(block);
    return text;
}

std::u16string TextOnOpenClipboard()
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return {};
    }
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    return block == nullptr ? std::u16string() : TextOfBlock(block);
}

ClipboardErrand::Result Run(ClipboardErrand::Work work, std::chrono::steady_clock::time_point openDeadline)
{
    ClipboardErrand::Result result;
    result.work = work;
    const ClipboardOpening clipboard(openDeadline);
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

} // namespace

ClipboardErrand::ClipboardErrand(Work work, std::chrono::steady_clock::time_point openDeadline)
    : exchange_(std::make_shared<Exchange>())
{
    std::thread([exchange = exchange_, work, openDeadline] {
        Result result = Run(work, openDeadline);
        const std::lock_guard<std::mutex> lock(exchange->mutex);
        exchange->result = std::move(result);
        exchange->finished = true;
        exchange->over.notify_all();
    }).detach();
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
