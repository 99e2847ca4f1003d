// The GUI thread's message queue. Posted messages wait here until the event
// loop comes round to take them off; the get-message hooks see each message
// as it is taken off (PM_REMOVE) or only peeked at (PM_NOREMOVE), and a
// message for a window then goes to that window's current procedure.
// The owner's event loop runs Drain when asked to: no timer and no thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "platform/win_types.h"

class HookChain;
class WindowTable;

class MessageQueue {
public:
    // `requestDrain` must make the event loop call Drain soon, not at once.
    // `cursorPosition` stamps each posted message with the pointer's place.
    MessageQueue(const HookChain& hooks, const WindowTable& windows, std::function<void()> requestDrain,
                 std::function<POINT()> cursorPosition);

    // `msg.time` and `msg.pt` are filled in here; hwnd 0 makes it a thread
    // message.
    void Post(MSG msg);

    // Looks at the oldest message and shows it to the get-message hooks with
    // `removeFlag`; with PM_REMOVE it is also taken off. False when empty.
    bool Peek(MSG& msg, WPARAM removeFlag);

    // Takes off and delivers the messages that were queued when it began.
    void Drain();

    std::size_t Size() const { return messages_.size(); }

private:
    void ScheduleDrain();

    const HookChain& hooks_;
    const WindowTable& windows_;
    std::function<void()> requestDrain_;
    std::function<POINT()> cursorPosition_;
    std::deque<MSG> messages_;
    bool drainScheduled_ = false;
};
