// Small helpers of the Windows benchmarks: a clock, CPU time, memory, the
// message loop with a deadline.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// Milliseconds since an arbitrary start.
double NowMs();
// CPU time of this process, user and kernel, in milliseconds.
double ProcessCpuMs();
// This process's working set now, and the most it has been since the
// process started, in MB.
double WorkingSetMb();
double PeakWorkingSetMb();
// Dispatches messages until `condition` holds; false when `deadlineMs` passes
// first. The condition is looked at after every message, so a case that
// waits on messages posted one after the other is not held up between them.
bool PumpUntil(const std::function<bool()>& condition, double deadlineMs);
// What one action took until its text was in a box and the box had painted
// it, in runs: the whole, until the text was in, and the paint alone.
struct UntilPainted {
    std::vector<double> totalMs;
    std::vector<double> textInMs;
    std::vector<double> paintMs;
    // False when a run's text did not come in before the deadline.
    bool cameIn = true;
};
// Runs `act`, dispatches messages until `textIn` holds, then has `box`
// painted whole at once; adds the times to `runs`.
void TimeUntilPainted(UntilPainted& runs, HWND box, const std::function<void()>& act,
                      const std::function<bool()>& textIn, double deadlineMs);
// The median and the largest of `figures`, which must not be empty.
double Median(std::vector<double> figures);
double Largest(const std::vector<double>& figures);
