// The drop and the paste cases' common part: an action run a few times into
// the emptied bank box, each until the box holds the new text and has
// painted it, and the peak memory that the first run left.
#pragma once

#include <functional>

#include "bench/windows/bench_support.h"
#include "search_window/win32/form1_window.h"

struct BankBoxRuns {
    UntilPainted times;
    double beforeMb = 0;   // the working set before the first run
    double peakMb = 0;     // the peak working set after it
};

// Runs `act` `runs` times, each into the emptied bank box and timed until
// the box's text changed, `textIn` holds and the box has painted.
BankBoxRuns TimeIntoEmptiedBankBox(Form1Window& form, int runs, const std::function<void()>& act,
                                   const std::function<bool()>& textIn, double deadlineMs);
// The peak memory line of a case, against twice the bank's UTF-16 size
// plus 60 MB.
void PrintPeakMemory(const char* afterWhat, const BankBoxRuns& runs, double bankMb);
