#include "kl_desktopapplication.h"

#include "klapplogger.h"
#include "kl_exceptionhandler.h"

#include <QTimer>

namespace kl {

bool KLNotifyGuarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const std::exception &error) {
        KLHandleApplicationException(error);
    } catch (...) {
        KLHandleUnknownApplicationException();
    }
    return false;
}

TKLDesktopApplication::TKLDesktopApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TKLDesktopApplication::notify(QObject *receiver, QEvent *event)
{
    return KLNotifyGuarded([&] { return QApplication::notify(receiver, event); });
}

QTimer *KLStartApplogPolling(TKLApplog *log, QObject *parent, int intervalMs)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, [log] {
        if (log)
            log->Poll();
    });
    timer->start();
    return timer;
}

} // namespace kl
