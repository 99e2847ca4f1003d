// What the window benchmarks measure with: wall and CPU time, the process's
// memory, the longest the event loop went without answering, and other
// programs (rg, xclip) timed as whole processes for reference.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "search_window/qt/form1_window.h"
#include "tests/support/event_loop_probe.h"

double Median(std::vector<double> values);
// Runs `work` `runs` times; the median of its wall times in ms.
double MedianMs(int runs, const std::function<void()>& work);
double ProcessCpuMs();

// The longest the idle event loop goes without turning over in `ms` on this
// machine, as loaded as it is: the floor under the longest waits measured.
double IdleLongestGapMs(int ms);

// The process's resident memory now and at its peak, in MB. ResetPeakMemory
// starts the peak afresh from what is resident now.
double ResidentMb();
double PeakResidentMb();
void ResetPeakMemory();

// A whole process, its standard output written to `outputPath`; its wall
// time in ms, or -1 when it failed.
double ToolMs(const QStringList& arguments, const QString& outputPath);

// Starts the toolkit on the X display and the program with its real
// backend, waits for its window to show and runs `benchmarks` on it; what
// main returns.
int RunOnProgramWindow(char* programName, const std::function<void(Form1Window&)>& benchmarks);

// Puts a file's bytes on the CLIPBOARD from another process (xclip), and
// returns once this process's toolkit has noticed the new owner.
void OfferFileOnClipboard(const QString& path);

