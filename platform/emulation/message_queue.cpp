#include "platform/emulation/message_queue.h"

#include <chrono>

#include "platform/emulation/hook_chain.h"
#include "platform/emulation/window_table.h"

namespace {

// Milliseconds since the queue was first used, standing in for the tick count
// that stamps each message.
DWORD MessageTime()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

MessageQueue::MessageQueue(const HookChain& hooks, const WindowTable& windows, std::function<void()> requestDrain,
                           std::function<POINT()> cursorPosition)
    : hooks_(hooks),
      windows_(windows),
      requestDrain_(std::move(requestDrain)),
      cursorPosition_(std::move(cursorPosition))
{
}

void MessageQueue::Post(MSG msg)
{
    msg.time = MessageTime();
    msg.pt = cursorPosition_ ? cursorPosition_() : POINT{0, 0};
    messages_.push_back(msg);
    ScheduleDrain();
}

bool MessageQueue::Peek(MSG& msg, WPARAM removeFlag)
{
    if (messages_.empty()) {
        return false;
    }
    msg = messages_.front();
    if (removeFlag == PM_REMOVE) {
        // Taken off before the hooks run, so a hook that posts or peeks
        // again sees the queue as it now is.
        messages_.pop_front();
    }
    hooks_.CallFirst(WH_GETMESSAGE, HC_ACTION, removeFlag, reinterpret_cast<LPARAM>(&msg));
    return true;
}

void MessageQueue::ScheduleDrain()
{
    if (drainScheduled_) {
        return;
    }
    drainScheduled_ = true;
    requestDrain_();
}

void MessageQueue::Drain()
{
    drainScheduled_ = false;
    // Only what was queued when the drain began: a procedure that posts on
    // every message must not keep the event loop from everything else.
    for (std::size_t pending = messages_.size(); pending > 0; --pending) {
        MSG msg{};
        if (!Peek(msg, PM_REMOVE)) {
            break;
        }
        if (msg.hwnd != 0) {
            windows_.Deliver(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        }
    }
    if (!messages_.empty()) {
        ScheduleDrain();
    }
}
