#include "platform/win32/clipboard_opening.h"

#include "platform/win32/fine_timer_steps.h"
#include "platform/win_types.h"

namespace {

bool TryOpen() { return OpenClipboard(nullptr) != FALSE; }

} // namespace

ClipboardOpening::ClipboardOpening(std::chrono::steady_clock::time_point deadline)
{
    open_ = TryOpen();
    if (open_) {
        return;
    }
    const FineTimerSteps fineSteps;
    while (!open_ && std::chrono::steady_clock::now() < deadline) {
        Sleep(1);
        open_ = TryOpen();
    }
}

ClipboardOpening::~ClipboardOpening()
{
    if (open_) {
        CloseClipboard();
    }
}
