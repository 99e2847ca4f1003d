// The clipboard opened for the calling thread while this lives. Another
// program may hold it open for a moment (while it copies, or a clipboard
// history reads it); opening is tried again until a deadline, then given up.
#pragma once

#include <chrono>

#include "platform/win_types.h"

class ClipboardOpening {
public:
    // `window`, when given, is the one the clipboard is opened for.
    explicit ClipboardOpening(std::chrono::steady_clock::time_point deadline, HWND window = nullptr);
    ~ClipboardOpening();
    ClipboardOpening(const ClipboardOpening&) = delete;
    ClipboardOpening& operator=(const ClipboardOpening&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};
