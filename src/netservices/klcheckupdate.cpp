// The background update check.
#include "klcheckupdate.h"

#include "configuration.h"
#include "fileutil.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kl {

// Unknown values are treated like ciWeek, so a damaged setting still gives a usable interval of 7
// days. Months and years are fixed lengths of 30 and 365 days, not calendar steps.
int KLCheckUpdateIntervalDays(TCheckUpdateInterval interval)
{
    switch (interval) {
    case ciDay: return 1;
    case ciMonth: return 30;
    case ciYear: return 365;
    case ciWeek:
    default: return 7;
    }
}

KL_DEFINE_SLOT(KLUpdateOpenUrlHook)

namespace {

void openUrl(const QString &url)
{
    // A hook that is set replaces the desktop call completely; the address is not opened a second
    // time.
    if (const TKLOpenUrlHook hook = KLUpdateOpenUrlHook().get())
        hook(url);
    else
        ShellOpenUrl(url);
}

QString versionLine(const QString &version, int patchlevel, TDateTime date)
{
    return QStringLiteral("v%1 (PL%2) vom %3").arg(version).arg(patchlevel).arg(DateToStr(date));
}

// Writes the trace line "<name> - START" now and "<name> - END" at the end of the scope.
class TracePair {
public:
    // The name must contain the marker %1, which receives START or END. The log line reads m_name
    // because the parameter has already been moved from.
    explicit TracePair(QString name) : m_name(std::move(name))
    {
        WriteLogIfEnabled(m_name.arg(QStringLiteral("START")), kllkOpen);
    }
    ~TracePair() { WriteLogIfEnabled(m_name.arg(QStringLiteral("END")), kllkClose); }
    // A copy would write a second END line for the same START.
    TracePair(const TracePair &) = delete;
    TracePair &operator=(const TracePair &) = delete;

private:
    QString m_name;
};

} // namespace

// The argument is ignored, since a QThread does not run before start() is called.
TCheckUpdateThread::TCheckUpdateThread(bool /*CreateSuspended*/)
{
    // The object frees itself after run has ended, so it must be created with new, and the pointer
    // must not be relied on after Start.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TCheckUpdateThread::~TCheckUpdateThread() = default;

void TCheckUpdateThread::Start()
{
    // The parameters are read here, in the caller's thread, and kept as a string for the worker.
    // With neither adc nor a main connection the string is empty, and run then checks without a
    // database.
    if (!DoNotUseDatabase) {
        TKLADConnection *source = adc ? adc : KLDBMainConnection();
        m_connectionParams = source ? source->Params() : QString();
    }
    // The blocking calls in inCreatorThread run in the thread this object belongs to. Moving it to
    // the application's thread sends the reports there, and it has to happen before start, while
    // the caller may still give the object away.
    if (QCoreApplication *app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
        moveToThread(app->thread());
    start(QThread::LowPriority);
}

void TCheckUpdateThread::UpdateAlertClick(int tag, const QString &data)
{
    // Other tags do nothing.
    if (tag == 0 || tag == 2)
        openUrl(KLUpdateDownloadPageURL());
    else if (tag == 1)
        openUrl(data);
}

// Runs the step in the thread this object belongs to and returns only when it has finished. That
// wait is what lets the step be captured by reference and lets the reports use klupd without a
// lock. It must be called from the worker: a blocking queued call to the caller's own thread would
// deadlock.
void TCheckUpdateThread::inCreatorThread(const std::function<void()> &step)
{
    // The step's own failures stay in the thread that runs it.
    auto guarded = [&step] {
        // An exception must not escape into the event loop that runs the step. The worker does not
        // learn of the failure, so after a throwing BeforeCheck the check still goes on.
        try {
            step();
        } catch (const std::exception &e) {
            WriteLogIfEnabled(QStringLiteral("TCheckUpdateThread - %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
        }
    };
    if (QCoreApplication::instance() == nullptr)
        guarded();   // no event loop to wait for
    else
        QMetaObject::invokeMethod(this, guarded, Qt::BlockingQueuedConnection);
}

void TCheckUpdateThread::run()
{
    try {
        // A missing entry counts as active. ForceCheck does not override a switched-off entry, and
        // this exit comes before any of the three reports.
        if (!KLReadProgramIni(QStringLiteral("Update"), QStringLiteral("CheckActive"), TVariant(true)).toBool())
            return;
        // The delay blocks only the worker. The hook gets milliseconds, so 5 seconds arrive as
        // 5000; zero or a negative value skips the wait.
        if (DelaySeconds > 0) {
            if (const TKLUpdateWaitHook wait = KLUpdateWaitHook().get())
                wait(DelaySeconds * 1000);
            else
                QThread::sleep(static_cast<unsigned long>(DelaySeconds));
        }
    } catch (...) {
        return;
    }

    TracePair trace(QStringLiteral("TCheckUpdateThread - Execute - %1"));
    // Declared outside the try block because klupd holds a bare pointer to it; it has to live
    // until klupd is released at the end.
    std::unique_ptr<TKLADConnection> ownConnection;
    try {
        klupd = std::make_unique<TKLUpdater>();
        const bool intervalOpen = [this] {
            if (!UseUpdateInterval || ForceCheck)
                return true;
            const TConfiguration *config = KLConfiguration();
            // Without a configuration the last check counts as today, so a check bound to the
            // interval does not run.
            const TDateTime last = config ? config->CheckUpdateLastCheck : Today();
            // The day on which the interval ends already counts as due: with a last check on the
            // 10th and ciWeek, the 16th is too early and the 17th is open.
            return !(Today() < TDateTime(last + KLCheckUpdateIntervalDays(UpdateInterval)));
        }();
        if (intervalOpen) {
            inCreatorThread([this] { BeforeCheck(); });

            // The check reads the database through a connection of its own.
            klupd->SetDoNotUseDatabase(DoNotUseDatabase);
            klupd->adc = nullptr;
            if (!DoNotUseDatabase) {
                if (!m_connectionParams.trimmed().isEmpty()) {
                    ownConnection = std::make_unique<TKLADConnection>();
                    ownConnection->SetName(QStringLiteral("adcCheckUpdate"));
                    ownConnection->SetParams(m_connectionParams);
                    ownConnection->SetCheckCreateRightsAfterConnect(false);
                    ownConnection->Open();
                    klupd->adc = ownConnection.get();
                } else {
                    // No parameters means no connection to open, so the updater is told to work
                    // without a database.
                    klupd->SetDoNotUseDatabase(true);
                }
            }
            klupd->Initialize();
            klupd->SetCheckUpdateApplication(CheckUpdateApplication);
            klupd->CheckUpdateMode = CheckUpdateMode;
            klupd->ShowWaitCursor = false;   // the cursor belongs to the creator's thread
            if (ForceCheck)
                inCreatorThread([] { PushWaitCursor(); });
            // The destructor takes the wait cursor back even when CheckUpdate throws. As it runs
            // at the end of the block, the cursor stays on through ShowStatus and is gone before
            // AfterCheck.
            struct CursorBack {
                bool on;
                TCheckUpdateThread *self;
                ~CursorBack()
                {
                    if (on)
                        self->inCreatorThread([] { PopWaitCursor(); });
                }
            } cursorBack{ForceCheck, this};
            klupd->CheckUpdate();
            // Copied before ShowStatus, so the result is there for its handlers and outlasts
            // klupd, which is released below.
            updateinfo = klupd->updateinfo;
            inCreatorThread([this] { ShowStatus(); });
        }
    } catch (const std::exception &e) {
        WriteLogIfEnabled(QStringLiteral("TCheckUpdateThread - Execute - %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
    }
    try {
        // Also runs when the interval was not due or the check threw. OnAfterCheck therefore may
        // get an updater that was never initialized, or null if creating it failed.
        inCreatorThread([this] { AfterCheck(); });
    } catch (...) {
    }
    // The updater goes first because it still points to the connection closed next.
    klupd.reset();
    if (ownConnection)
        ownConnection->Close();
}

void TCheckUpdateThread::BeforeCheck()
{
    TracePair trace(QStringLiteral("TCheckUpdateThread - BeforeCheck - %1"));
    // The handler sees the updater before run sets its database, application and mode, so changes
    // it makes to those are overwritten.
    if (OnBeforeCheck)
        OnBeforeCheck(klupd.get());
    if (ShowMessageBeforeCheck) {
        QString search;
        switch (CheckUpdateMode) {
        case cumBetaOnly: search = QStringLiteral("Neue Betaversionen."); break;
        case cumMainRevisionOnly: search = QStringLiteral("Neue Funktionserweiterungen."); break;
        case cumDefault:
        default: search = QStringLiteral("Neue Fehlerbehebungen und Funktionserweiterungen."); break;
        }
        TKLDesktopAlert alert;
        alert.message = QStringLiteral("Prüfe auf neue Programmversion ...\rSuche: ") + search;
        alert.hideAfterMs = 5000;
        ShowDesktopAlert(alert);
    }
}

QString TCheckUpdateThread::StatusText(const TKLUpdater &updater)
{
    const TKLUpdateInfo &info = updater.updateinfo;
    // An error takes precedence over UpdateAvailable, as in ShowStatus.
    if (updater.LastError != ueNone)
        return QStringLiteral("Es ist ein Fehler bei der Updateprüfung aufgetreten:\r\r")
               + updater.GetErrorText(updater.LastError);
    if (info.UpdateAvailable)
        return QStringLiteral("Es ist eine neuere Programmversion verfügbar.\r")
               + versionLine(info.newversion, info.newpl, info.newdate)
               + (info.isbeta ? QStringLiteral(" [BETA]") : QString());
    return QStringLiteral("Sie sind auf dem aktuellen Stand.\r\r") + versionLine(info.oldversion, info.oldpl, info.olddate);
}

void TCheckUpdateThread::ShowStatus()
{
    TracePair trace(QStringLiteral("TCheckUpdateThread - ShowStatus - %1"));
    // Called whatever the message flags say, and before any built-in message.
    if (OnShowStatus)
        OnShowStatus(klupd.get());
    const bool error = klupd->LastError != ueNone;
    const bool available = klupd->updateinfo.UpdateAvailable && !error;
    if (ShowMessageAfterCheck || ShowDialogAfterCheck) {
        const QString text = StatusText(*klupd);
        WriteLogIfEnabled(text);
        // The alert wins when both flags are set; the dialog appears only without
        // ShowMessageAfterCheck.
        if (ShowMessageAfterCheck) {
            TKLDesktopAlert alert;
            alert.message = text;
            if (available) {
                alert.withButtons = true;
                // The link is captured by value and the handler is static, because a click can
                // come after the updater and this thread object are gone.
                alert.onClick = [data = klupd->updateinfo.releasenoteslink](int tag) { UpdateAlertClick(tag, data); };
                alert.objectType = QStringLiteral("update");
                alert.data = klupd->updateinfo.releasenoteslink;
                // Without an update, the alert appears only for a forced check; otherwise an error
                // or an up-to-date result is left to the log line above.
                ShowDesktopAlert(alert);
            } else if (ForceCheck) {
                alert.hideAfterMs = 5000;
                alert.imageIndex = error ? 131 : 11;
                ShowDesktopAlert(alert);
            }
        } else if (available) {
            // Answers count from 0: the release notes, the download page, cancel. The worker waits
            // while the question is open.
            const int answer = KLUpdateQuestion(QStringLiteral("Updateprüfung"), text,
                                                {QStringLiteral("Änderungshistorie ansehen"),
                                                 QStringLiteral("Downloadseite öffnen"), QStringLiteral("Abbruch")},
                                                2);
            if (answer == 2)
                return;   // the check date stays as it was
            openUrl(answer == 0 ? klupd->updateinfo.releasenoteslink : KLUpdateDownloadPageURL());
        } else if (ForceCheck) {
            TNotification message;
            message.caption = QStringLiteral("Updateprüfung");
            message.text = text;
            message.type = error ? TMsgDlgType::mtError : TMsgDlgType::mtInformation;
            if (!error)
                message.icon = QStringLiteral("icoOK");
            Notify(message);
        }
    }
    // Forced checks and checks that ended with LastError set the date too. It stays unchanged
    // after a cancelled question, so the next check is due as before.
    if (UseUpdateInterval) {
        if (TConfiguration *config = KLConfiguration())
            config->CheckUpdateLastCheck = Today();
    }
}

void TCheckUpdateThread::AfterCheck()
{
    TracePair trace(QStringLiteral("TCheckUpdateThread - AfterCheck - %1"));
    if (OnAfterCheck)
        OnAfterCheck(klupd.get());
}

} // namespace kl
