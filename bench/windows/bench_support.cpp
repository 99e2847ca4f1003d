/*
 * Supplies the timing, CPU, memory and message-pumping helpers that the window benchmarks share.
 * TimeUntilPainted is built on NowMs and PumpUntil. It runs an action, pumps messages until a
 * condition holds, and forces a synchronous repaint of a box. It then splits the elapsed time into
 * a text-in part and a paint part. Median and Largest summarise the collected times.
 */
#include "bench/windows/bench_support.h"

#include <algorithm>

#include <psapi.h>

double NowMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

double ProcessCpuMs()
{
    FILETIME creation{}, exit{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto ticks = [](const FILETIME& time) {
        // A FILETIME holds a 64-bit count of 100 ns ticks in two 32-bit halves; the high half is
        // shifted up and joined with the low half.
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // Dividing by 10,000 turns ticks into milliseconds: 25,000,000 ticks are 2,500 ms.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns units
}

namespace {

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

} // namespace

double WorkingSetMb()
{
    // Bytes divided by 2^20: a working set of 104,857,600 bytes is 100 MB.
    return static_cast<double>(MemoryCounters().WorkingSetSize) / (1 << 20);
}

double PeakWorkingSetMb()
{
    return static_cast<double>(MemoryCounters().PeakWorkingSetSize) / (1 << 20);
}

bool PumpUntil(const std::function<bool()>& condition, double deadlineMs)
{
    const double end = NowMs() + deadlineMs;
    // Pending messages are dispatched before the deadline is checked, and the condition is tested
    // again after each one, so a message already queued at the deadline still gets its chance.
    while (!condition()) {
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        if (NowMs() > end) {
            return false;
        }
        // Waits at most 5 ms and wakes earlier on new input, so an idle wait neither spins nor
        // overshoots the deadline by much.
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return true;
}

void TimeUntilPainted(UntilPainted& runs, HWND box, const std::function<void()>& act,
                      const std::function<bool()>& textIn, double deadlineMs)
{
    const double start = NowMs();
    act();
    // The pump runs before the flag is combined, so every run is still timed. cameIn stays false
    // once any run has missed its deadline.
    runs.cameIn = PumpUntil(textIn, deadlineMs) && runs.cameIn;
    const double in = NowMs();
    // RDW_UPDATENOW paints before returning, so the next reading measures the paint alone.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double painted = NowMs();
    runs.totalMs.push_back(painted - start);
    runs.textInMs.push_back(in - start);
    runs.paintMs.push_back(painted - in);
}

double Median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    // Returns the middle element after sorting; for an even count this is the upper of the two
    // middle values, so {1,2,3,4} gives 3.
    return figures[figures.size() / 2];
}

double Largest(const std::vector<double>& figures)
{
    return *std::max_element(figures.begin(), figures.end());
}
