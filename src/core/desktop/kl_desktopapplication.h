#pragma once
// The application object of the desktop programs. Every event is delivered
// under a guard: an exception that a handler lets escape ends at the
// application-wide exception handler (the logbook once initialized) and never
// crosses Qt's event loop; Qt's own texts (standard buttons, the context menus
// of text fields, key names such as "Strg+C") are German.

#include <QApplication>

#include <functional>

class QTimer;
class QTranslator;

namespace kl {

class TKLApplog;

// Runs the delivery; an exception it raises goes to the application-wide
// handler and the event counts as not handled (false).
bool KLNotifyGuarded(const std::function<bool()> &deliver);

// Installs Qt's own German translations ("qtbase_de.qm" from `folder`, by
// default Qt's translations folder) into the running application: the
// translator, owned by the application, or nullptr (with a line in the common
// log) when there is none. Every desktop program installs them through its
// application object.
QTranslator *KLInstallQtTranslations(const QString &folder = QString());

class TKLDesktopApplication : public QApplication {
public:
    // Installs Qt's German translations (KLInstallQtTranslations).
    TKLDesktopApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Asks the log every intervalMs which window is in front (TKLApplog::Poll);
// the timer belongs to the parent.
QTimer *KLStartApplogPolling(TKLApplog *log, QObject *parent, int intervalMs = 1000);

} // namespace kl
