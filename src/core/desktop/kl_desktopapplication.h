#pragma once
// The application object of the desktop programs. Every event is delivered
// under a guard: an exception that a handler lets escape ends at the
// application-wide exception handler (the logbook once initialized) and never
// crosses Qt's event loop.

#include <QApplication>

#include <functional>

class QTimer;

namespace kl {

class TKLApplog;

// Runs the delivery; an exception it raises goes to the application-wide
// handler and the event counts as not handled (false).
bool KLNotifyGuarded(const std::function<bool()> &deliver);

class TKLDesktopApplication : public QApplication {
public:
    TKLDesktopApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Asks the log every intervalMs which window is in front (TKLApplog::Poll);
// the timer belongs to the parent.
QTimer *KLStartApplogPolling(TKLApplog *log, QObject *parent, int intervalMs = 1000);

} // namespace kl
