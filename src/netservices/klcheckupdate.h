#pragma once
// The background update check: one CheckUpdate of an updater in a thread of
// its own (lower priority), optionally only once per day, week, month or year.
// Its three reports (BeforeCheck, ShowStatus, AfterCheck) run in the thread
// that created it, which the worker waits for; the creator's thread therefore
// needs a running event loop. The thread deletes itself when it ends; no
// exception ever leaves it.

#include "klupdate.h"
#include "kl_desktop.h"

#include <QThread>

#include <functional>
#include <memory>

namespace kl {

enum TCheckUpdateInterval : int { ciDay = 0, ciWeek = 1, ciMonth = 2, ciYear = 3 };
// 1, 7, 30 or 365.
int KLCheckUpdateIntervalDays(TCheckUpdateInterval interval);

using TShowUpdateStatusEvent = std::function<void(TKLUpdater *updater)>;

// Opens an address with the desktop (ShellOpenUrl); a hook so hosts and tests can watch.
using TKLOpenUrlHook = std::function<void(const QString &url)>;
TTestHookSlot<TKLOpenUrlHook> &KLUpdateOpenUrlHook();

class TCheckUpdateThread : public QThread {
public:
    // Always created suspended: set the properties, then Start().
    explicit TCheckUpdateThread(bool CreateSuspended = true);
    ~TCheckUpdateThread() override;

    // Starts the thread one step below normal priority. The parameters of the
    // connection are taken now; the worker never touches the handed connection.
    // The reports run in the application's main thread (in the creating thread
    // when there is no application object).
    void Start();

    // The click handler of the alert that announces an update: tag 0 (the
    // alert) and 2 open the download page, tag 1 the release notes in `data`.
    static void UpdateAlertClick(int tag, const QString &data);

    TKLCheckUpdateApplication CheckUpdateApplication = cuaDesktop;
    TKLCheckUpdateMode CheckUpdateMode = cumDefault;
    bool UseUpdateInterval = false;
    TCheckUpdateInterval UpdateInterval = ciWeek;
    bool ForceCheck = false;
    int DelaySeconds = 0;
    bool ShowMessageBeforeCheck = false;
    bool ShowMessageAfterCheck = false;
    bool ShowDialogAfterCheck = false;
    void *parentform = nullptr;
    TShowUpdateStatusEvent OnShowStatus;
    TShowUpdateStatusEvent OnBeforeCheck;
    TShowUpdateStatusEvent OnAfterCheck;
    // The connection whose database the check reads; the check opens its own
    // connection with the same parameters in the worker. None: the main
    // connection's parameters.
    TKLADConnection *adc = nullptr;
    bool DoNotUseDatabase = false;
    // After the check: a copy of the updater's update information.
    TKLUpdateInfo updateinfo;

    // The status text ShowStatus builds (empty before).
    static QString StatusText(const TKLUpdater &updater);

protected:
    void run() override;

private:
    void inCreatorThread(const std::function<void()> &step);
    void BeforeCheck();
    void ShowStatus();
    void AfterCheck();

    std::unique_ptr<TKLUpdater> klupd;
    QString m_connectionParams;
};

} // namespace kl
