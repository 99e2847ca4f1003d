/*
 * Records the longest gap, in fractional milliseconds, between ticks of a 5 ms precise timer since
 * construction.
 */
#include "tests/support/event_loop_probe.h"

#include <algorithm>

EventLoopProbe::EventLoopProbe()
{
    sinceLastTick_.start();
    startTimer(5, Qt::PreciseTimer);
}

void EventLoopProbe::timerEvent(QTimerEvent* /*event*/)
{
    longestGapMs_ = std::max(longestGapMs_, sinceLastTick_.nsecsElapsed() / 1e6);
    sinceLastTick_.restart();
}
