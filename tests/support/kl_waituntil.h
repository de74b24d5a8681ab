#pragma once
// Runs the event loop until a condition holds: the widget tests wait for the
// state they need (a page read, a timer fired) instead of sleeping.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

namespace kl::test {

// False when the condition still fails after timeoutMs.
inline bool KLTestWaitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace kl::test
