// WORKAROUND: a wait with a timeout (Sleep, a condition variable) ends on a
// step of the system timer, 15.6 ms by default, so Sleep(1) lasts 15.6 ms
// and a wait of 20 ms may last 31. While one of these lives the timer runs
// in 1 ms steps: retries come every millisecond and a waiting budget of a
// few tens of ms holds. Raised only around such short waits, as the finer
// steps cost the system power.
#pragma once

class FineTimerSteps {
public:
    FineTimerSteps();
    ~FineTimerSteps();
    FineTimerSteps(const FineTimerSteps&) = delete;
    FineTimerSteps& operator=(const FineTimerSteps&) = delete;

private:
    bool raised_;
};
