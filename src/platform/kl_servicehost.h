#pragma once
// A small service framework in place of the Windows service application: a
// service object with its events (create, destroy, start, execute, stop, pause,
// continue, after-install, after-uninstall), the request processing of the
// service thread (POSIX signals instead of control codes), readiness for
// systemd over $NOTIFY_SOCKET, syslog as the event log, and installation as a
// systemd unit plus the registration values in the registry store.
//
// Signals: SIGTERM and SIGINT ask to stop, SIGUSR1 to pause, SIGUSR2 to
// continue. The handler only writes the signal number into a pipe; the
// service thread handles it in ProcessRequests, so the events never run in a
// signal context.

#include "kl_registry.h"
#include "kl_systemaccount.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace kl {

// ---- command-line switches as the run-time's switch search accepts them

// True when a parameter is the switch itself: '-' or '/' followed by the name,
// compared without regard to case unless `ignoreCase` is false ("-install", "/INSTALL").
bool FindCmdLineSwitch(const QStringList &args, const QString &name, bool ignoreCase = true);
// True when a parameter starts with '-' or '/' and the name; the first such
// parameter decides. A longer parameter carries the value appended (after an
// optional ':' or '='), else the next parameter is the value unless it starts
// with '-' or '/' ("-name Lobby", "/name Lobby", "-name=Lobby", "-name:Lobby",
// "-NAMELobby"). The value may be empty although the switch was found.
bool FindCmdLineSwitch(const QStringList &args, const QString &name, QString &value, bool ignoreCase = true);

// ---- event log (syslog with the service name as identity)

enum class TKLEventType { Error, Warning, Information };

using TKLEventLogWriter = std::function<void(const QString &source, TKLEventType type, const QString &text)>;
// Writes one entry: to syslog (facility daemon, the source as identity), or to
// the writer installed with SetEventLogWriter.
void WriteEventLog(const QString &source, TKLEventType type, const QString &text);
// Installs a writer in place of syslog (tests); empty restores syslog. Returns the previous one.
TKLEventLogWriter SetEventLogWriter(TKLEventLogWriter writer);

// ---- readiness for the service manager

// Sends the state ("READY=1", "STOPPING=1") as one datagram to $NOTIFY_SOCKET
// (a path, or an abstract name starting with '@'). False when the variable is
// unset or the datagram could not be sent.
bool KLServiceNotify(const QString &state);

// ---- signals

// Installs the handlers of SIGTERM, SIGINT, SIGUSR1 and SIGUSR2 (and ignores
// SIGPIPE, so a peer that closes a socket cannot end the service). Idempotent.
void InstallServiceSignalHandlers();
// Restores the dispositions found at installation.
void RemoveServiceSignalHandlers();
// Queues a signal number exactly as the handler does (from any thread).
void PostServiceSignal(int signalNumber);

// ---- the service object

enum class TKLServiceStatus { Stopped, StartPending, Running, Paused, StopPending };

class TKLService {
public:
    using TServiceEvent = std::function<void(TKLService *sender)>;
    using TServiceFlagEvent = std::function<void(TKLService *sender, bool &flag)>;

    TKLService(const QString &name, const QString &displayName);
    virtual ~TKLService();
    TKLService(const TKLService &) = delete;
    TKLService &operator=(const TKLService &) = delete;

    // The registered name (unit name, event-log identity, registry key).
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString DisplayName() const { return m_displayName; }
    void SetDisplayName(const QString &displayName) { m_displayName = displayName; }
    // Kept for the settings of the service object; a unit has no desktop to interact with.
    bool Interactive() const { return m_interactive; }
    void SetInteractive(bool value) { m_interactive = value; }
    // The program file the unit and the registration name; /proc/self/exe unless set.
    QString ProgramPath() const;
    void SetProgramPath(const QString &path) { m_programPath = path; }

    TKLServiceStatus Status() const { return m_status.load(); }
    // The execute loop ends when this is set (a granted stop sets it).
    bool Terminated() const { return m_terminated.load(); }
    void Terminate() { m_terminated = true; }

    // Events, bound by the concrete service.
    TServiceEvent OnCreate, OnDestroy, OnExecute, OnAfterInstall, OnAfterUninstall;
    TServiceFlagEvent OnStart, OnStop, OnPause, OnContinue;

    // Handles the queued requests on the calling (service) thread: stop, pause,
    // continue. With `wait` it first waits for one when none is queued.
    void ProcessRequests(bool wait = false);
    // Sleeps up to ms milliseconds; returns early (true) when a request is
    // queued. Qt events of the thread are processed meanwhile when an
    // application object exists.
    bool ServiceSleep(int ms);
    // An event-log entry with the service name as source.
    void LogMessage(const QString &text, TKLEventType type = TKLEventType::Information);

    // The steps of the framework, each firing its event.
    void DoCreate();
    void DoDestroy();
    // Fires OnStart (Started preset to true); exceptions reach the caller.
    bool DoStart();
    // OnExecute, or without one: ProcessRequests(true) until terminated.
    void DoExecute();
    bool DoStop();
    bool DoPause();
    bool DoContinue();

    // Whether READY=1 may be sent after a granted start. Default: yes.
    virtual bool IsReadyForNotify() const { return true; }

    // The foreground run: signal handlers, start (a failure or an exception:
    // exit code 1, no READY=1), READY=1, the execute loop, stop (STOPPING=1).
    // Returns the exit code, 0 after a regular stop.
    int Run();

    // ---- installation

    // Everything install writes goes below this folder (empty: the real places).
    void SetInstallRoot(const QString &dir) { m_installRoot = dir; }
    QString InstallRoot() const { return m_installRoot; }
    // <root>/etc/systemd/system/<name>.service
    QString UnitFilePath() const;
    // Further "Key=value" lines of the unit's [Service] section (after
    // Restart=on-failure), such as the restart delay.
    void SetUnitServiceSettings(const QStringList &lines) { m_unitServiceSettings = lines; }
    QStringList UnitServiceSettings() const { return m_unitServiceSettings; }
    // The system account and group the unit runs under (User=, Group=);
    // install makes what is missing of it (groupadd, useradd; below an
    // install root the commands are noted, not run). None: the unit runs as root.
    void SetServiceAccount(const TKLSystemAccount &account) { m_account = account; }
    TKLSystemAccount ServiceAccount() const { return m_account; }
    // What install did, or left undone below a root, besides writing its
    // files (accounts made, commands not run), one line each, for its output.
    QStringList InstallNotes() const { return m_installNotes; }
    void AddInstallNote(const QString &note) { m_installNotes << note; }
    // The machine hive install writes to: below the root, else the store's default.
    QString MachineHivePath() const;
    // The registry install and uninstall write to: the machine hive below the
    // root (writable), else the process-wide store.
    std::shared_ptr<RegistryStore> InstallRegistry() const;
    // "SYSTEM\CurrentControlSet\Services\<name>"
    QString ServiceRegistryKey() const;

    // Registers the service: the service account when one is set and
    // missing, its key with the display name and a first image path,
    // OnAfterInstall, then the unit whose ExecStart is the registered image
    // path. False with the reason in `error` (nothing half-written is kept;
    // an account made stays).
    bool Install(QString *error = nullptr);
    // Removes the unit and the service's key, then OnAfterUninstall. False
    // with the reason when the service is not installed.
    bool Uninstall(QString *error = nullptr);

    // Letters, digits and "_.:-", 1 to 200 characters: usable as unit name,
    // registry key and suffix of shared-memory names.
    static bool IsValidServiceName(const QString &name);
    // The unit's ExecStart words of a Windows-style command line
    // ("\"/opt/x y/prog\" -name Lobby"), quoted and escaped for systemd.
    static QString ExecStartFromCommandLine(const QString &commandLine);

private:
    void fireFlag(const TServiceFlagEvent &event, bool &flag);
    void reportFailure(const QString &action, const QString &message);
    void dispatch(int signalNumber);

    QString m_name;
    QString m_displayName;
    QString m_programPath;
    QString m_installRoot;
    QStringList m_unitServiceSettings;
    TKLSystemAccount m_account;
    QStringList m_installNotes;
    bool m_interactive = false;
    std::atomic<TKLServiceStatus> m_status{TKLServiceStatus::Stopped};
    std::atomic<bool> m_terminated{false};
};

} // namespace kl
