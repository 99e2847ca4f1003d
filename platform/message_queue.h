// The GUI thread's message queue. Posted messages wait here until the Qt
// event loop comes round to take them off; the get-message hooks see each
// message as it is taken off (PM_REMOVE) or only peeked at (PM_NOREMOVE),
// and a message for a window then goes to that window's current procedure.
// Draining is scheduled on the event loop when a message arrives: no timer
// and no thread.
#pragma once

#include <QObject>

#include <deque>

#include "platform/win_types.h"

class HookChain;
class WindowTable;

class MessageQueue : public QObject {
public:
    MessageQueue(const HookChain& hooks, const WindowTable& windows);

    // `msg.time` is filled in here; hwnd 0 makes it a thread message.
    void Post(MSG msg);

    // Looks at the oldest message and shows it to the get-message hooks with
    // `removeFlag`; with PM_REMOVE it is also taken off. False when empty.
    bool Peek(MSG& msg, WPARAM removeFlag);

    std::size_t Size() const { return messages_.size(); }

private:
    void ScheduleDrain();
    void Drain();

    const HookChain& hooks_;
    const WindowTable& windows_;
    std::deque<MSG> messages_;
    bool drainScheduled_ = false;
};
