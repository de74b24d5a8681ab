// The card-reader service object. Everything here runs on the service thread:
// start, the one-second loop, stop, pause and continue (the framework turns
// signals into these on the same thread), so the manager pointer needs no lock.
#include "cardreaderservice.h"

#include "cardreader.h"
#include "cmdline.h"
#include "commandblock.h"
#include "kl_inifile.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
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
    // The unit restarts a failed service after 30 seconds, and systemd gives
    // it /var/log/vantrel for its log.
    SetUnitServiceSettings({QStringLiteral("RestartSec=30"), QStringLiteral("LogsDirectory=vantrel")});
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

void TKLCardreaderService::ServiceStart(TKLService *, bool &Started)
{
    WriteLog(QString(60, QLatin1Char('=')));
    WriteLog(QStringLiteral("KLCardreaderService: Starting(\"%1\")").arg(Servicename), kllkOpen);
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
    WriteLog(QStringLiteral("KLCardreaderService: AfterInstall. Name = \"%1\"").arg(Name()));
}

bool KLEnsurePrivateCardreaderIni(const QString &installRoot)
{
    // The settings hold the database password: readable by the service's
    // account only. A missing file is started with the general defaults.
    const QString path = installRoot + QDir(KLCardreaderConfigDir()).filePath(QStringLiteral("klcardreader.ini"));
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
