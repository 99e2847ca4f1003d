/*
 * Opens the clipboard for `window`, or for the calling thread when it is null, and the destructor
 * closes it only if the opening succeeded.
 */
#include "platform/win32/clipboard_opening.h"

#include "platform/win32/fine_timer_steps.h"
#include "platform/win_types.h"

namespace {

bool TryOpen(HWND window) { return OpenClipboard(window) != FALSE; }

} // namespace

ClipboardOpening::ClipboardOpening(std::chrono::steady_clock::time_point deadline, HWND window)
{
    // The first try comes before any deadline check, so a deadline already past still gets one
    // attempt.
    open_ = TryOpen(window);
    if (open_) {
        return;
    }
    const FineTimerSteps fineSteps;
    while (!open_ && std::chrono::steady_clock::now() < deadline) {
        Sleep(1);
        open_ = TryOpen(window);
    }
}

ClipboardOpening::~ClipboardOpening()
{
    if (open_) {
        CloseClipboard();
    }
}
