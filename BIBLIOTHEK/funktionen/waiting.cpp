// Waiting and keyboard state without a desktop; clearing buffers.
#include "waiting.h"

#include "kl_desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <string.h>

namespace kl {

namespace {
// Pause between two rounds of event processing; short, so that a wait ends
// close to its deadline and queued work runs promptly.
constexpr qint64 kSliceMs = 10;
} // namespace

bool WaitWithMessages(int milliseconds)
{
    const qint64 wait = milliseconds < 0 ? 0 : milliseconds;
    QElapsedTimer timer;   // monotonic: a wait across midnight or a clock change ends on time
    timer.start();
    for (;;) {
        const qint64 elapsed = timer.elapsed();
        if (elapsed > wait)
            return true;
        QThread::msleep(static_cast<unsigned long>(qMin(kSliceMs, wait - elapsed + 1)));
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (EscapePressed())
            return false;
    }
}

bool EscapePressed(quintptr)
{
    return CurrentDesktopHost()->isEscapeDown();
}

int FlushKeyMessages(quintptr)
{
    return 0;
}

bool IsCtrlOnlyDown()
{
    return CurrentDesktopHost()->isCtrlOnlyDown();
}

bool IsShiftDown()
{
    return CurrentDesktopHost()->isShiftDown();
}

void *ZeroBuffer(void *buffer, std::size_t count)
{
    if (buffer && count > 0)
        explicit_bzero(buffer, count);
    return buffer;
}

} // namespace kl
