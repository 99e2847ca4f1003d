/*
 * Checks the condition, running the event loop for 20 ms between checks, until it holds or the
 * timeout passes.
 */
#include "tests/support/wait_until.h"

#include <QElapsedTimer>
#include <QTest>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}
