#include "kl_desktopapplication.h"

#include "klapplogger.h"
#include "kl_exceptionhandler.h"
#include "klfuncs_log.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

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

QTranslator *KLInstallQtTranslations(const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), where)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        WriteLog(QStringLiteral("KLInstallQtTranslations: no German Qt translations (qtbase_de.qm) in %1").arg(where));
        return nullptr;
    }
    return translator;
}

TKLDesktopApplication::TKLDesktopApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    KLInstallQtTranslations();
}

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
