// One piece of work on the clipboard, reading its text or emptying it, on a
// thread of its own. An owner that renders its data only on request keeps
// GetClipboardData waiting until it has (the system gives it up to 30 s), an
// owner that does not answer keeps EmptyClipboard waiting on its
// WM_DESTROYCLIPBOARD, and another program may keep the clipboard open:
// each holds only this thread, never the caller's. The thread ends by
// itself; an errand dropped before then leaves it to run to its end.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class ClipboardErrand {
public:
    enum class Work { ReadText, Empty };

    struct Result {
        Work work = Work::ReadText;
        // False when another program kept the clipboard open past the
        // deadline for opening it: nothing was done.
        bool done = false;
        // The clipboard's sequence number once the work was done: of `text`
        // for a read, of the empty clipboard for an emptying.
        std::uint32_t sequence = 0;
        std::u16string text;
    };

    // Starts `work`. The clipboard is not opened after `openDeadline`, so an
    // emptying that gave up never empties what is copied later.
    ClipboardErrand(Work work, std::chrono::steady_clock::time_point openDeadline);

    // Waits until the work is over or `deadline` passes; true when over.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    // The result, once WaitUntil has said the work is over.
    Result TakeResult();

private:
    struct Exchange;
    std::shared_ptr<Exchange> exchange_;
};
