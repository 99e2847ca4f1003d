// Small helpers of the Windows benchmarks: a clock, CPU time, the message
// loop with a deadline, a bare EDIT control as a reference.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/win_types.h"

// Milliseconds since an arbitrary start.
double NowMs();
// CPU time of this process, user and kernel, in milliseconds.
double ProcessCpuMs();
// Dispatches messages until `condition` holds; false when `deadlineMs` passes first.
bool PumpUntil(const std::function<bool()>& condition, double deadlineMs);
// A visible multi-line EDIT with a vertical scroll bar, of the bank box's
// size and in the window's font, in a window of its own: what the control
// alone costs.
class BareEdit {
public:
    explicit BareEdit(HFONT font);
    ~BareEdit();
    // Sets the text and paints the box; returns the milliseconds it took.
    double SetAndPaintMs(const std::u16string& text);

private:
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};
