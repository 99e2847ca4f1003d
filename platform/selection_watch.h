// The selections of a desktop that lets a program watch them instead of the
// input: each time the primary selection (the text last selected, by a drag
// or otherwise) or the clipboard changes, the backend raises SelectionChanged
// with the text it now offers. Where a desktop offers this, a selection made
// anywhere is what a smear is on a desktop with an input hook. Events are
// raised on the GUI thread; a backend that has no such service hands in none.
#pragma once

#include <functional>
#include <string_view>

#include "platform/win_types.h"

enum class WatchedSelection { Primary, Clipboard };

class SelectionWatch {
public:
    virtual ~SelectionWatch() = default;

    // The text in UTF-16 with the line breaks of the boxes (CR LF); empty
    // when the selection holds nothing, or nothing as text.
    std::function<void(WatchedSelection which, std::u16string_view text)> SelectionChanged;

    // A single-shot timer on the GUI thread: SettleTimer_Timer is raised
    // once, `milliseconds` after the last start; a start while it runs
    // starts it afresh.
    virtual void StartSettleTimer(DWORD milliseconds) = 0;
    std::function<void()> SettleTimer_Timer;
};
