/*
 * Alternates between waiting for messages, for at most 50 ms at a time, and dispatching them on
 * the calling thread. The condition is checked before each dispatch, and pumping stops once it
 * holds or the deadline passes.
 */
#include "tests/support/win32/message_pump.h"

#include "platform/win_types.h"

bool PumpMessagesUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + deadline;
    while (!condition()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // The deadline is checked only before each wait, so a call can run past it by one dispatch
        // pass.
        if (left <= 0) {
            return false;
        }
        // Wakes for any message, or after a while to look at the clock.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min<long long>(left, 50)), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
        MSG msg{};
        // Dispatch stops as soon as the condition holds, leaving any further messages queued.
        while (!condition() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}
