/*
 * Runs SettleTimer_Timer once from the Qt event loop after each StartSettleTimer wait; starting
 * again replaces the earlier wait.
 */
#include "platform/wayland/settle_timer_watch.h"

SettleTimerWatch::SettleTimerWatch()
{
    settleTimer_.setSingleShot(true);
    QObject::connect(&settleTimer_, &QTimer::timeout, [this] {
        if (SettleTimer_Timer) {
            SettleTimer_Timer();
        }
    });
}

void SettleTimerWatch::StartSettleTimer(DWORD milliseconds)
{
    settleTimer_.start(static_cast<int>(milliseconds));
}
