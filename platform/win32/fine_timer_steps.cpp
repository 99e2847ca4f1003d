#include "platform/win32/fine_timer_steps.h"

#include "platform/win_types.h"

#include <mmsystem.h>

FineTimerSteps::FineTimerSteps() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

FineTimerSteps::~FineTimerSteps()
{
    if (raised_) {
        timeEndPeriod(1);
    }
}
