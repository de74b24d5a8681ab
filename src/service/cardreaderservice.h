#pragma once
// The card-reader service object: chooses its name, creates the terminal
// manager on start and switches it on, keeps the status block fresh from the
// service thread's one-second loop, switches the manager off on pause and
// stop, and writes its registration on install.

#include "kl_instancelock.h"
#include "kl_servicehost.h"

#include <QString>

#include <atomic>
#include <memory>

namespace kl {

class TKLCardreader;

// Name and display name the service object carries before it is named.
inline constexpr char16_t KLCardreaderServiceDesignName[] = u"KLCardreaderService";
// The description install registers.
inline constexpr char16_t KLCardreaderServiceDescription[] = u"Vantrel Cardreader for reading RFID-Cards";
// The system account and group the installed unit runs the service under.
inline constexpr char16_t KLCardreaderServiceAccount[] = u"vantrel";

class TKLCardreaderService : public TKLService {
public:
    // Binds the handlers and runs ServiceCreate (the name comes from the
    // command line, else from the program INI).
    TKLCardreaderService();
    // Runs ServiceDestroy; a manager still there is switched off with it.
    ~TKLCardreaderService() override;

    // Handlers of the service framework.
    void ServiceCreate(TKLService *sender);
    void ServiceDestroy(TKLService *sender);
    void ServiceStart(TKLService *sender, bool &Started);
    void ServiceExecute(TKLService *sender);
    void ServiceStop(TKLService *sender, bool &Stopped);
    void ServicePause(TKLService *sender, bool &Paused);
    void ServiceContinue(TKLService *sender, bool &Continued);
    void ServiceAfterInstall(TKLService *sender);
    void ServiceAfterUninstall(TKLService *sender);

    // The manager's log lines go to the common log as plain lines.
    void CardreaderLog(TKLCardreader *sender, const QString &logtext);

    // Assembles the status block from the manager and the program's own
    // fields and writes it; nothing without a manager or while a write runs.
    // Failures are swallowed (the next second tries again).
    void MMFWriteStatus();
    void MMFClose();

    // READY=1 only while the manager is switched on.
    bool IsReadyForNotify() const override;

    // The terminal manager between start and stop; none otherwise.
    TKLCardreader *Cardreader() const { return KLCardreader.get(); }
    QString ServiceName() const { return Servicename; }
    qint32 ProcessId() const { return PID; }
    // The title the status block reports for the application.
    static QString ApplicationTitle();

private:
    void logStartResult(bool started);
    // Takes the lock of the service name; false (logged) when another copy
    // holds it or it cannot be taken.
    bool takeInstanceLock();

    // Held from the start for the rest of the process: one running copy per name.
    TKLInstanceLock InstanceLock;
    std::unique_ptr<TKLCardreader> KLCardreader;
    QString Servicename;
    qint32 PID = 0;
    std::atomic<bool> MMFIsWritingInProgress{false};
    QString PreviousLogFile;   // the common log's file before this service chose its own
};

// The folder of the service's log: the one systemd made for the unit
// (LOGS_DIRECTORY, /var/log/vantrel for the installed unit), else "vantrel"
// in the user's XDG state folder (XDG_STATE_HOME, default ~/.local/state).
QString KLCardreaderServiceLogFolder();
// The service's own log file: one per service name, "<name>.log" in that folder.
QString KLCardreaderServiceLogFile(const QString &serviceName);
// Creates the log file's folder (0750 when made here) and the file itself
// with mode 0640; an existing file loses any permission beyond 0640. False
// (with the reason) when that is not possible.
bool KLPrepareServiceLogFile(const QString &file, QString *error = nullptr);

// "klcardreader.ini" in the configuration folder (below installRoot when given).
QString KLCardreaderIniFile(const QString &installRoot = QString());
// Makes sure "klcardreader.ini" of the configuration folder (below
// installRoot when given) exists and is readable by its owner only (0600);
// a missing one gets the general defaults. False when that fails.
bool KLEnsurePrivateCardreaderIni(const QString &installRoot);
// The settings hold the database password: a file that others may read,
// write or run is narrowed to 0600. Returns the warning for the log (empty
// when the file was private already or is missing).
QString KLNarrowCardreaderIniMode(const QString &file);

} // namespace kl
