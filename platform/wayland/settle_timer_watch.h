// A selection watch whose settle timer is a timer of the Qt event loop: the
// base of the watches of a Wayland session, whatever brings them the
// selections.
#pragma once

#include <QTimer>

#include "platform/selection_watch.h"

class SettleTimerWatch : public SelectionWatch {
public:
    SettleTimerWatch();

    void StartSettleTimer(DWORD milliseconds) override;

private:
    QTimer settleTimer_;
};
