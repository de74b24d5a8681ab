// The card-reader service object. Everything here runs on the service thread:
// start, the one-second loop, stop, pause and continue (the framework turns
// signals into these on the same thread), so the manager pointer needs no lock.
#include "cardreaderservice.h"

#include "cardreader.h"
#include "cmdline.h"
#include "commandblock.h"
#include "kl_exceptions.h"
#include "kl_inifile.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "serviceinstance.h"
#include "statusblock.h"
#include "statusblockdata.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

namespace {

QString servicesKey(const QString &name)
{
    return QStringLiteral("\\SYSTEM\\CurrentControlSet\\Services\\") + name;
}

QString eventlogKey(const QString &name)
{
    return QStringLiteral("\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\") + name;
}

} // namespace

TKLCardreaderService::TKLCardreaderService()
    : TKLService(QString::fromUtf16(KLCardreaderServiceDesignName), QString::fromUtf16(KLCardreaderServiceDesignName))
{
    SetInteractive(true);
    SetProgramPath(ProgramFilePath());
    OnCreate = [this](TKLService *sender) { ServiceCreate(sender); };
    OnDestroy = [this](TKLService *sender) { ServiceDestroy(sender); };
    OnStart = [this](TKLService *sender, bool &started) { ServiceStart(sender, started); };
    OnExecute = [this](TKLService *sender) { ServiceExecute(sender); };
    OnStop = [this](TKLService *sender, bool &stopped) { ServiceStop(sender, stopped); };
    OnPause = [this](TKLService *sender, bool &paused) { ServicePause(sender, paused); };
    OnContinue = [this](TKLService *sender, bool &continued) { ServiceContinue(sender, continued); };
    OnAfterInstall = [this](TKLService *sender) { ServiceAfterInstall(sender); };
    OnAfterUninstall = [this](TKLService *sender) { ServiceAfterUninstall(sender); };
    DoCreate();
}

TKLCardreaderService::~TKLCardreaderService()
{
    DoDestroy();
    // A start that failed half-way leaves the manager: its threads end with it.
    KLCardreader.reset();
}

void TKLCardreaderService::ServiceCreate(TKLService *)
{
    // COM has no counterpart here: nothing to initialise.
    QString value;
    if (FindCmdLineSwitch(CommandLineArguments(), QStringLiteral("name"), value) && !value.isEmpty()) {
        Servicename = value;
        SetDisplayName(DisplayName() + QLatin1Char('(') + Servicename + QLatin1Char(')'));
    } else {
        Servicename = KLReadProgramIni(QStringLiteral("general"), QStringLiteral("Servicename"),
                                       TVariant(QString::fromUtf16(KLCardreaderServiceDesignName)))
                          .toString();
        SetDisplayName(DisplayName() + QStringLiteral("(\"") + Servicename + QStringLiteral("\")"));
    }
    SetName(Servicename);
    PID = qint32(::getpid());
    // Every instance publishes its own pair of blocks.
    KLSetSharedMemoryServiceName(Servicename);
    // And writes its own log, readable by its owner and group only. A name
    // that is no valid service name is refused before anything is logged.
    PreviousLogFile = LogFileOverride();
    if (TKLService::IsValidServiceName(Servicename)) {
        const QString logFile = KLCardreaderServiceLogFile(Servicename);
        QString error;
        if (!KLPrepareServiceLogFile(logFile, &error))
            std::fprintf(stderr, "klcardreaderservice: log file %s: %s\n", QFile::encodeName(logFile).constData(),
                         error.toLocal8Bit().constData());
        SetLogFileOverride(logFile);
    }
    // The installed unit runs the service under an account of its own, in
    // systemd's sandbox: the system read-only, no homes, its own /tmp, no
    // gain of rights; writable are only its folders: /var/lib/vantrel (the
    // account's home, for an SQLite database), /var/log/vantrel for its log
    // and /run/vantrel for the lock of its name, kept between runs since the
    // services of all names share it. A failed service restarts after 30 seconds.
    // Beyond that it is held to what it does: no capabilities at all, the
    // system calls of a service (others fail with EPERM) of the machine's own
    // ABI, sockets of the network and local ones only (terminals, database
    // servers over TCP and their local sockets, the notify socket), no
    // devices but the pseudo ones (the terminals are reached over the
    // network; /dev/shm, where its blocks are, stays the machine's), nothing
    // of the kernel, clock, host name or control groups to change, no
    // namespaces, real-time scheduling, set-user-ID files, personality
    // changes or writable code. Its files are not for others (UMask=0027; the
    // log and the blocks get their modes explicitly). RemoveIPC: once the last
    // service of the account stops, systemd removes the account's blocks, so
    // a monitor finds no block instead of one of a service that has ended and
    // a command posted meanwhile is not left for the next start.
    const QString account = QString::fromUtf16(KLCardreaderServiceAccount);
    SetServiceAccount({account, account, QStringLiteral("/var/lib/vantrel"),
                       QStringLiteral("Vantrel card-reader service")});
    SetUnitServiceSettings({QStringLiteral("RestartSec=30"), QStringLiteral("UMask=0027"),
                            QStringLiteral("ProtectSystem=strict"), QStringLiteral("ProtectHome=true"),
                            QStringLiteral("PrivateTmp=true"), QStringLiteral("PrivateDevices=true"),
                            QStringLiteral("NoNewPrivileges=true"), QStringLiteral("CapabilityBoundingSet="),
                            QStringLiteral("AmbientCapabilities="), QStringLiteral("SystemCallFilter=@system-service"),
                            QStringLiteral("SystemCallErrorNumber=EPERM"),
                            QStringLiteral("SystemCallArchitectures=native"),
                            QStringLiteral("RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6"),
                            QStringLiteral("ProtectKernelTunables=true"), QStringLiteral("ProtectKernelModules=true"),
                            QStringLiteral("ProtectKernelLogs=true"), QStringLiteral("ProtectControlGroups=true"),
                            QStringLiteral("ProtectClock=true"), QStringLiteral("ProtectHostname=true"),
                            QStringLiteral("RestrictNamespaces=true"), QStringLiteral("RestrictRealtime=true"),
                            QStringLiteral("RestrictSUIDSGID=true"), QStringLiteral("LockPersonality=true"),
                            QStringLiteral("MemoryDenyWriteExecute=true"), QStringLiteral("RemoveIPC=true"),
                            QStringLiteral("StateDirectory=vantrel"), QStringLiteral("LogsDirectory=vantrel"),
                            QStringLiteral("RuntimeDirectory=vantrel"), QStringLiteral("RuntimeDirectoryPreserve=yes")});
}

void TKLCardreaderService::ServiceDestroy(TKLService *)
{
    // COM has no counterpart here: nothing to release.
    SetLogFileOverride(PreviousLogFile);
}

QString KLCardreaderServiceLogFolder()
{
    // systemd may name several folders, separated by ':'; the first is the unit's own.
    const QString logs = qEnvironmentVariable("LOGS_DIRECTORY").section(u':', 0, 0);
    if (QDir::isAbsolutePath(logs))
        return QDir::cleanPath(logs);
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/vantrel"));
}

QString KLCardreaderServiceLogFile(const QString &serviceName)
{
    return KLCardreaderServiceLogFolder() + u'/' + serviceName + QStringLiteral(".log");
}

bool KLPrepareServiceLogFile(const QString &file, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("cannot create the folder %1").arg(folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    const QByteArray path = QFile::encodeName(file);
    const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0640);
    const bool created = fd >= 0;
    if (!created && errno == EEXIST)
        fd = ::open(path.constData(), flags);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // A new file gets exactly 0640 whatever the umask; an existing one loses
    // whatever an earlier version gave beyond that.
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    const mode_t mode = ok ? (st.st_mode & 07777) : 0;
    const mode_t wanted = created ? 0640 : (mode & 0640);
    if (ok && st.st_uid == ::geteuid() && mode != wanted)
        ok = ::fchmod(fd, wanted) == 0;
    const int savedErrno = errno;
    ::close(fd);
    return ok ? true : fail(QString::fromLocal8Bit(std::strerror(savedErrno)));
}

void TKLCardreaderService::logStartResult(bool started)
{
    if (started) {
        WriteLog(QStringLiteral("KLCardreaderService: Started successfully (%1)").arg(Servicename), kllkClose);
        LogMessage(QStringLiteral("KLCardreaderService started successfully"), TKLEventType::Information);
    } else {
        WriteLog(QStringLiteral("KLCardreaderService: NOT started successfully (%1)").arg(Servicename));
        LogMessage(QStringLiteral("KLCardreaderService NOT started successfully"), TKLEventType::Information);
    }
}

bool TKLCardreaderService::takeInstanceLock()
{
    if (InstanceLock.held())
        return true;
    const QString lockFile = KLServiceLockFile(Servicename);
    switch (InstanceLock.acquire(lockFile)) {
    case TKLInstanceLock::TResult::Acquired:
        return true;
    case TKLInstanceLock::TResult::Held: {
        const qint64 pid = InstanceLock.holderPid();
        WriteLog(QStringLiteral("KLCardreaderService: Der Dienst \"%1\" läuft bereits (Prozess %2), dieser Start "
                                "wird abgebrochen")
                     .arg(Servicename, pid > 0 ? QString::number(pid) : QStringLiteral("unbekannt")));
        return false;
    }
    case TKLInstanceLock::TResult::Failed:
        break;
    }
    WriteLog(QStringLiteral("KLCardreaderService: Sperrdatei %1 nicht angelegt, dieser Start wird abgebrochen: %2")
                 .arg(lockFile, InstanceLock.errorText()));
    return false;
}

void TKLCardreaderService::ServiceStart(TKLService *, bool &Started)
{
    // Before anything of the name is touched (its log lines aside): a second
    // copy would take over the blocks of the first and book its records again.
    if (!takeInstanceLock()) {
        Started = false;
        logStartResult(false);
        return;
    }
    WriteLog(QString(60, QLatin1Char('=')));
    WriteLog(QStringLiteral("KLCardreaderService: Starting(\"%1\")").arg(Servicename), kllkOpen);
    if (const QString warning = KLNarrowCardreaderIniMode(KLCardreaderIniFile()); !warning.isEmpty())
        WriteLog(warning);
    try {
        KLCardreader = std::make_unique<TKLCardreader>(nullptr);
        KLCardreader->SetOnLog([this](TKLCardreader *sender, const QString &logtext) { CardreaderLog(sender, logtext); });
        // The accounts that may read the status block and post commands:
        // members of the monitor group (empty: the service's own group).
        KLSetSharedMemoryGroup(TIniFile(KLCardreader->inifilename())
                                   .ReadString(QStringLiteral("General"), QStringLiteral("MonitorGroup"), QString())
                                   .trimmed());
        KLCardreader->SetActive(true);
        WriteLog(KLCardreader->Active() ? QStringLiteral("Cardreader active")
                                        : QStringLiteral("ERROR: Cardreader NOT active"));
        MMFWriteStatus();
        // The command block from the start on: the monitoring tools write into it, never make it.
        MMFOpenCommandBlock();
        Started = KLCardreader && KLCardreader->Active();
    } catch (...) {
        // The outcome is logged, and the framework fails the start with the exception.
        Started = false;
        logStartResult(false);
        throw;
    }
    logStartResult(Started);
}

void TKLCardreaderService::ServiceExecute(TKLService *)
{
    while (!Terminated()) {
        ProcessRequests(false);
        if (Terminated())
            break;
        // A signal ends the second early; the request is handled on the next pass.
        ServiceSleep(1000);
        MMFWriteStatus();
    }
    MMFClose();
}

void TKLCardreaderService::ServiceStop(TKLService *, bool &Stopped)
{
    WriteLog(QStringLiteral("KLCardreaderService: Stopping(\"%1\")").arg(Name()));
    if (KLCardreader) {
        try {
            KLCardreader->SetActive(false);
        } catch (...) {
            // Freed all the same: stopping must not leave the threads behind.
            KLCardreader.reset();
            throw;
        }
        // No pause is needed here: SetActive(false) returns once the
        // check-reader thread has closed every channel, and the reset below
        // joins the manager's threads before the blocks go.
        // The stopped state (no start time) for monitors that hold the block open.
        MMFWriteStatus();
        KLCardreader.reset();
    }
    // Once stopped, the service publishes no blocks: a monitor finds none.
    MMFRemoveNotifyBlock();
    MMFRemoveCommandBlock();
    Stopped = true;
    LogMessage(QStringLiteral("KLCardreaderService stopped successfully"), TKLEventType::Information);
    WriteLog(QStringLiteral("KLCardreaderService stopped"));
}

void TKLCardreaderService::ServicePause(TKLService *, bool &Paused)
{
    if (KLCardreader)
        KLCardreader->SetActive(false);
    Paused = !(KLCardreader && KLCardreader->Active());
}

void TKLCardreaderService::ServiceContinue(TKLService *, bool &Continued)
{
    if (KLCardreader)
        KLCardreader->SetActive(true);
    Continued = KLCardreader && KLCardreader->Active();
}

void TKLCardreaderService::ServiceAfterInstall(TKLService *)
{
    const QString program = ProgramFilePath();
    // Keys that cannot be opened are skipped without a message.
    try {
        TRegistry reg(HKEY_LOCAL_MACHINE, InstallRegistry());
        if (reg.OpenKey(servicesKey(Name()), true)) {
            reg.WriteExpandString(QStringLiteral("ImagePath"),
                                  QLatin1Char('"') + program + QStringLiteral("\" -name ") + Servicename);
            reg.CloseKey();
        }
        if (reg.OpenKey(servicesKey(Name()), false)) {
            reg.WriteString(QStringLiteral("Description"), QString::fromUtf16(KLCardreaderServiceDescription));
            reg.CloseKey();
        }
        if (reg.OpenKey(eventlogKey(Name()), true)) {
            reg.WriteString(QStringLiteral("EventMessageFile"), program);
            reg.WriteInteger(QStringLiteral("TypesSupported"), 7);
            reg.CloseKey();
        }
    } catch (const ERegistryException &) {
    }
    KLEnsurePrivateCardreaderIni(InstallRoot());
    // The unit's account reads the settings, nobody else.
    const TKLSystemAccount account = ServiceAccount();
    const QString ini = KLCardreaderIniFile(InstallRoot());
    if (!InstallRoot().isEmpty()) {
        AddInstallNote(QStringLiteral("not given to %1:%2 below the root: %3").arg(account.user, account.group, ini));
    } else if (QString error; !KLGiveFileTo(ini, account.user, account.group, 0600, &error)) {
        throw Exception(QStringLiteral("%1 cannot be given to %2:%3: %4").arg(ini, account.user, account.group, error));
    }
    WriteLog(QStringLiteral("KLCardreaderService: AfterInstall. Name = \"%1\"").arg(Name()));
}

QString KLCardreaderIniFile(const QString &installRoot)
{
    return installRoot + QDir(KLCardreaderConfigDir()).filePath(QStringLiteral("klcardreader.ini"));
}

QString KLNarrowCardreaderIniMode(const QString &file)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QString();   // missing: the manager says so when it reads the settings
    struct stat st {};
    QString warning;
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
        const QString mode = QStringLiteral("%1").arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
        if (::fchmod(fd, 0600) == 0)
            warning = QStringLiteral("WARNUNG: Die Einstellungsdatei %1 war für andere zugänglich (Modus %2); sie "
                                     "enthält das Datenbankpasswort und ist jetzt nur für ihren Eigentümer lesbar "
                                     "(0600)")
                          .arg(file, mode);
        else
            warning = QStringLiteral("WARNUNG: Die Einstellungsdatei %1 ist für andere zugänglich (Modus %2) und "
                                     "enthält das Datenbankpasswort, kann aber nicht auf 0600 eingeschränkt "
                                     "werden: %3")
                          .arg(file, mode, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ::close(fd);
    return warning;
}

bool KLEnsurePrivateCardreaderIni(const QString &installRoot)
{
    // The settings hold the database password: readable by the service's
    // account only. A missing file is started with the general defaults.
    const QString path = KLCardreaderIniFile(installRoot);
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write("[General]\r\nLogging=0\r\nPort=8000\r\nPollingInterval=3\r\n");
        if (!file.flush())
            return false;
    }
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TKLCardreaderService::ServiceAfterUninstall(TKLService *)
{
    try {
        TRegistry reg(HKEY_LOCAL_MACHINE, InstallRegistry());
        if (reg.KeyExists(eventlogKey(Name())))
            reg.DeleteKey(eventlogKey(Name()));
    } catch (const ERegistryException &) {
    }
    WriteLog(QStringLiteral("KLCardreaderService: AfterUninstall. Name = \"%1\"").arg(Name()));
}

void TKLCardreaderService::CardreaderLog(TKLCardreader *, const QString &logtext)
{
    WriteLog(logtext);
}

QString TKLCardreaderService::ApplicationTitle()
{
    return ProgramName();
}

void TKLCardreaderService::MMFWriteStatus()
{
    if (!KLCardreader || MMFIsWritingInProgress.exchange(true))
        return;
    try {
        TKLStatusBlockData data = KLStatusBlockDataFrom(*KLCardreader);
        data.ApplicationTitle = ApplicationTitle();
        data.FileVersion = FileVersionNumbers(QString(), false, false);
        data.ProgramPath = ProgramFilePath().left(260);
        data.ProcessId = PID;
        MMFWriteNotifyBlock(KLBuildStatusBlock(data));
    } catch (const std::exception &) {
        // Retried with the next second's write.
    }
    MMFIsWritingInProgress = false;
}

void TKLCardreaderService::MMFClose()
{
    MMFCloseNotifyBlock();
}

bool TKLCardreaderService::IsReadyForNotify() const
{
    return KLCardreader && KLCardreader->Active();
}

} // namespace kl
