// Measures how long the event loop goes without turning over while it runs:
// a timer that should fire every few ms notes the longest gap between ticks.
// A window whose loop does not turn does not answer the user either.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class EventLoopProbe : public QObject {
public:
    EventLoopProbe();
    double LongestGapMs() const { return longestGapMs_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QElapsedTimer sinceLastTick_;
    double longestGapMs_ = 0;
};
