// A selection watch for tests: a test raises the selections' changes itself
// and lets the settle timer elapse; the watch records each start of it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/selection_watch.h"

class FakeSelectionWatch final : public SelectionWatch {
public:
    void StartSettleTimer(DWORD milliseconds) override
    {
        settleTimerStarts.push_back(milliseconds);
        settleTimerRunning = true;
    }

    void Change(WatchedSelection which, std::u16string_view text)
    {
        if (SelectionChanged) {
            SelectionChanged(which, text);
        }
    }
    // The settle timer's one tick, when it runs.
    void ElapseSettleTimer()
    {
        if (settleTimerRunning && SettleTimer_Timer) {
            settleTimerRunning = false;
            SettleTimer_Timer();
        }
    }

    std::vector<DWORD> settleTimerStarts;
    bool settleTimerRunning = false;
};
