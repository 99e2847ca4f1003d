/*
 * Runs an action repeatedly into the cleared bank box through TimeUntilPainted, keeping the
 * working set before the loop and the peak after the first run, and PrintPeakMemory prints that
 * peak against a reference.
 */
#include "bench/windows/bank_box_runs.h"

#include <cstdio>

BankBoxRuns TimeIntoEmptiedBankBox(Form1Window& form, int runs, const std::function<void()>& act,
                                   const std::function<bool()>& textIn, double deadlineMs)
{
    BankBoxRuns result;
    result.beforeMb = WorkingSetMb();
    for (int run = 0; run < runs; ++run) {
        form.Text5.SetText(u"");
        // The count is read after clearing the box, so the wait below ends only on a change made
        // by the action itself and not by the SetText above.
        const std::uint64_t count = form.Text5.ChangeCount();
        TimeUntilPainted(
            result.times, form.Text5.Handle(), act,
            [&] { return form.Text5.ChangeCount() != count && textIn(); }, deadlineMs);
        // The peak is a high-water mark for the whole process, so it is read after the first run
        // only.
        if (run == 0) {
            result.peakMb = PeakWorkingSetMb();
        }
    }
    return result;
}

void PrintPeakMemory(const char* afterWhat, const BankBoxRuns& runs, double bankMb)
{
    // For example, a 92 MB bank gives a reference of 2 * 92 + 60 = 244 MB.
    std::printf("case=peak_memory_after_%s peak_mb=%.0f before_mb=%.0f bank_utf16_mb=%.0f | reference: "
                "twice_bank_plus_60_mb=%.0f\n",
                afterWhat, runs.peakMb, runs.beforeMb, bankMb, 2 * bankMb + 60);
}
