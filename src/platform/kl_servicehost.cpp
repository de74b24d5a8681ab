// The service framework on POSIX: a self-pipe carries the signals to the
// service thread, syslog stands in for the event log, sd_notify's datagram
// protocol tells systemd about readiness, and installing writes a unit file
// next to the registration values the Windows service manager kept.
#include "kl_servicehost.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace kl {

// ---- command-line switches

namespace {

bool isSwitchChar(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/');
}

} // namespace

bool FindCmdLineSwitch(const QStringList &args, const QString &name, bool ignoreCase)
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString &param : args) {
        if (!param.isEmpty() && isSwitchChar(param.front()) && QStringView(param).mid(1).compare(name, cs) == 0)
            return true;
    }
    return false;
}

bool FindCmdLineSwitch(const QStringList &args, const QString &name, QString &value, bool ignoreCase)
{
    value.clear();
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const qsizetype switchLen = name.size();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &param = args[i];
        if (param.isEmpty() || !isSwitchChar(param.front()) || QStringView(param).mid(1, switchLen).compare(name, cs) != 0
            || param.size() < switchLen + 1)
            continue;
        if (param.size() > switchLen + 1) {
            qsizetype offset = switchLen + 1;
            if (param.at(offset) == QLatin1Char(':') || param.at(offset) == QLatin1Char('='))
                ++offset;
            value = param.mid(offset);
        } else if (i + 1 < args.size() && !args[i + 1].isEmpty() && !isSwitchChar(args[i + 1].front())) {
            value = args[i + 1];
        }
        return true;
    }
    return false;
}

// ---- event log

namespace {

std::mutex g_eventLogMutex;
TKLEventLogWriter g_eventLogWriter;
std::string g_syslogIdent;   // openlog keeps the pointer: it must outlive every entry

void writeSyslog(const QString &source, TKLEventType type, const QString &text)
{
    // Called under g_eventLogMutex, so the identity cannot change under an entry.
    const std::string ident = source.toStdString();
    if (ident != g_syslogIdent || g_syslogIdent.empty()) {
        closelog();
        g_syslogIdent = ident;
        openlog(g_syslogIdent.c_str(), LOG_PID, LOG_DAEMON);
    }
    int priority = LOG_INFO;
    if (type == TKLEventType::Error)
        priority = LOG_ERR;
    else if (type == TKLEventType::Warning)
        priority = LOG_WARNING;
    syslog(priority, "%s", text.toUtf8().constData());
}

} // namespace

void WriteEventLog(const QString &source, TKLEventType type, const QString &text)
{
    std::lock_guard lock(g_eventLogMutex);
    if (g_eventLogWriter)
        g_eventLogWriter(source, type, text);
    else
        writeSyslog(source, type, text);
}

TKLEventLogWriter SetEventLogWriter(TKLEventLogWriter writer)
{
    std::lock_guard lock(g_eventLogMutex);
    TKLEventLogWriter previous = std::move(g_eventLogWriter);
    g_eventLogWriter = std::move(writer);
    return previous;
}

// ---- readiness

bool KLServiceNotify(const QString &state)
{
    const QByteArray path = qgetenv("NOTIFY_SOCKET");
    if (path.isEmpty() || (path.front() != '/' && path.front() != '@'))
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()));
    if (path.front() == '@')
        address.sun_path[0] = '\0';   // an abstract name: exactly its bytes, no terminator
    else
        length += 1;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QByteArray message = state.toUtf8();
    ssize_t sent;
    do {
        sent = ::sendto(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr *>(&address), length);
    } while (sent < 0 && errno == EINTR);
    ::close(fd);
    return sent == message.size();
}

// ---- signals

namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGUSR1, SIGUSR2};

std::once_flag g_pipeOnce;
int g_pipeRead = -1;
std::atomic<int> g_pipeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free descriptor");

std::mutex g_handlerMutex;
bool g_handlersInstalled = false;
struct sigaction g_savedActions[4];
struct sigaction g_savedPipeAction;

void ensurePipe()
{
    std::call_once(g_pipeOnce, [] {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
            g_pipeRead = fds[0];
            g_pipeWrite = fds[1];
        }
    });
}

extern "C" void serviceSignalHandler(int signalNumber)
{
    // Only async-signal-safe calls: one write, errno preserved.
    const int savedErrno = errno;
    const int fd = g_pipeWrite.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// True when a request is queued, waiting up to timeoutMs (negative: no limit).
bool waitReadable(int timeoutMs)
{
    if (g_pipeRead < 0)
        return false;
    pollfd p{g_pipeRead, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r >= 0)
            return r > 0 && (p.revents & POLLIN);
        if (errno != EINTR)
            return false;
    }
}

QByteArray takeQueued()
{
    QByteArray queued;
    if (g_pipeRead < 0)
        return queued;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(g_pipeRead, buffer, sizeof buffer);
        if (n > 0) {
            queued.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return queued;
}

QString messageOf(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const Exception *>(&e))
        return ke->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

void InstallServiceSignalHandlers()
{
    ensurePipe();
    std::lock_guard lock(g_handlerMutex);
    if (g_handlersInstalled)
        return;
    struct sigaction action {};
    action.sa_handler = serviceSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &action, &g_savedActions[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &g_savedPipeAction);
    g_handlersInstalled = true;
}

void RemoveServiceSignalHandlers()
{
    std::lock_guard lock(g_handlerMutex);
    if (!g_handlersInstalled)
        return;
    for (size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &g_savedActions[i], nullptr);
    ::sigaction(SIGPIPE, &g_savedPipeAction, nullptr);
    g_handlersInstalled = false;
}

void PostServiceSignal(int signalNumber)
{
    ensurePipe();
    serviceSignalHandler(signalNumber);
}

// ---- the service object

TKLService::TKLService(const QString &name, const QString &displayName)
    : m_name(name), m_displayName(displayName)
{
    ensurePipe();
}

TKLService::~TKLService() = default;

QString TKLService::ProgramPath() const
{
    if (!m_programPath.isEmpty())
        return m_programPath;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

void TKLService::LogMessage(const QString &text, TKLEventType type)
{
    WriteEventLog(m_name, type, text);
}

void TKLService::reportFailure(const QString &action, const QString &message)
{
    const QString text = QStringLiteral("Service failed on %1: %2").arg(action, message);
    LogMessage(text, TKLEventType::Error);
    std::fprintf(stderr, "%s: %s\n", m_name.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TKLService::fireFlag(const TServiceFlagEvent &event, bool &flag)
{
    if (event)
        event(this, flag);
}

void TKLService::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TKLService::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

bool TKLService::DoStart()
{
    m_terminated = false;
    m_status = TKLServiceStatus::StartPending;
    bool started = true;
    try {
        fireFlag(OnStart, started);
    } catch (...) {
        m_status = TKLServiceStatus::Stopped;
        throw;
    }
    m_status = started ? TKLServiceStatus::Running : TKLServiceStatus::Stopped;
    return started;
}

void TKLService::DoExecute()
{
    if (OnExecute) {
        OnExecute(this);
        return;
    }
    while (!Terminated())
        ProcessRequests(true);
}

bool TKLService::DoStop()
{
    const TKLServiceStatus before = m_status.load();
    m_status = TKLServiceStatus::StopPending;
    bool stopped = true;
    try {
        fireFlag(OnStop, stopped);
    } catch (const std::exception &e) {
        // The process is on its way out: a failing stop handler must not keep it alive.
        reportFailure(QStringLiteral("stop"), messageOf(e));
        stopped = true;
    }
    if (!stopped) {
        m_status = before;
        return false;
    }
    m_status = TKLServiceStatus::Stopped;
    Terminate();
    KLServiceNotify(QStringLiteral("STOPPING=1"));
    return true;
}

bool TKLService::DoPause()
{
    bool paused = true;
    try {
        fireFlag(OnPause, paused);
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("pause"), messageOf(e));
        paused = false;
    }
    if (paused)
        m_status = TKLServiceStatus::Paused;
    return paused;
}

bool TKLService::DoContinue()
{
    bool continued = true;
    try {
        fireFlag(OnContinue, continued);
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("continue"), messageOf(e));
        continued = false;
    }
    if (continued)
        m_status = TKLServiceStatus::Running;
    return continued;
}

void TKLService::dispatch(int signalNumber)
{
    const TKLServiceStatus status = m_status.load();
    switch (signalNumber) {
    case SIGTERM:
    case SIGINT:
        if (status == TKLServiceStatus::Running || status == TKLServiceStatus::Paused)
            DoStop();
        break;
    case SIGUSR1:
        // As the service manager does, a pause reaches only a running service.
        if (status == TKLServiceStatus::Running)
            DoPause();
        break;
    case SIGUSR2:
        if (status == TKLServiceStatus::Paused)
            DoContinue();
        break;
    default:
        break;
    }
}

void TKLService::ProcessRequests(bool wait)
{
    QByteArray queued = takeQueued();
    while (queued.isEmpty() && wait && !Terminated()) {
        waitReadable(-1);
        queued = takeQueued();
    }
    for (const char byte : std::as_const(queued))
        dispatch(static_cast<unsigned char>(byte));
}

bool TKLService::ServiceSleep(int ms)
{
    if (ms <= 0 || g_pipeRead < 0)
        return waitReadable(0);
    if (!QCoreApplication::instance())
        return waitReadable(ms);
    // With an application object the thread's own events keep flowing while it waits.
    if (waitReadable(0))
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QSocketNotifier notifier(g_pipeRead, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    return waitReadable(0);
}

int TKLService::Run()
{
    InstallServiceSignalHandlers();
    bool started = false;
    try {
        started = DoStart();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("start"), messageOf(e));
        return 1;
    } catch (...) {
        reportFailure(QStringLiteral("start"), QStringLiteral("unknown error"));
        return 1;
    }
    if (!started)
        return 1;
    if (IsReadyForNotify())
        KLServiceNotify(QStringLiteral("READY=1"));

    int code = 0;
    try {
        DoExecute();
    } catch (const std::exception &e) {
        reportFailure(QStringLiteral("execute"), messageOf(e));
        code = 1;
    }
    // The loop may end without a stop request (or after a failure): stop all the same.
    if (m_status.load() != TKLServiceStatus::Stopped)
        DoStop();
    return code;
}

// ---- installation

namespace {

QString quotedPath(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Words of a Windows-style command line: blanks separate, double quotes group.
QStringList splitCommandLine(const QString &commandLine)
{
    QStringList words;
    QString word;
    bool inQuotes = false;
    bool hasWord = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            hasWord = true;
        } else if (!inQuotes && c.isSpace()) {
            if (hasWord)
                words << word;
            word.clear();
            hasWord = false;
        } else {
            word += c;
            hasWord = true;
        }
    }
    if (hasWord)
        words << word;
    return words;
}

// One word for a unit file: specifiers and variables escaped, quoted when it
// holds blanks, quotes, backslashes or semicolons.
QString unitWord(const QString &word)
{
    QString text = word;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    text.replace(QLatin1Char('$'), QStringLiteral("$$"));
    bool quote = text.isEmpty();
    for (const QChar c : std::as_const(text)) {
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('\\')
            || c == QLatin1Char(';'))
            quote = true;
    }
    if (!quote)
        return text;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A value on one unit line: no line breaks, specifiers escaped.
QString unitValue(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return text;
}

} // namespace

bool TKLService::IsValidServiceName(const QString &name)
{
    if (name.isEmpty() || name.size() > 200)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                        || u == u'_' || u == u'.' || u == u':' || u == u'-';
        if (!ok)
            return false;
    }
    return name != QLatin1String(".") && name != QLatin1String("..");
}

QString TKLService::ExecStartFromCommandLine(const QString &commandLine)
{
    QStringList words;
    for (const QString &word : splitCommandLine(commandLine))
        words << unitWord(word);
    return words.join(QLatin1Char(' '));
}

QString TKLService::UnitFilePath() const
{
    return m_installRoot + QStringLiteral("/etc/systemd/system/") + m_name + QStringLiteral(".service");
}

QString TKLService::MachineHivePath() const
{
    if (m_installRoot.isEmpty())
        return IniRegistryStore::DefaultMachineHivePath();
    return m_installRoot + QStringLiteral("/etc/vantrel/registry-machine.ini");
}

std::shared_ptr<RegistryStore> TKLService::InstallRegistry() const
{
    if (m_installRoot.isEmpty())
        return CurrentRegistryStore();
    return std::make_shared<IniRegistryStore>(IniRegistryStore::DefaultUserHivePath(), MachineHivePath(), true);
}

QString TKLService::ServiceRegistryKey() const
{
    return QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\") + m_name;
}

bool TKLService::Install(QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    m_installNotes.clear();
    if (!IsValidServiceName(m_name))
        return fail(QStringLiteral("Invalid service name \"%1\": use 1 to 200 letters, digits, '_', '.', ':' or '-'")
                        .arg(m_name));
    const QString unitFile = UnitFilePath();
    const QString unitFolder = QFileInfo(unitFile).absolutePath();
    if (!QDir().mkpath(unitFolder) || !QFileInfo(unitFolder).isWritable())
        return fail(QStringLiteral("Cannot write the unit folder %1").arg(unitFolder));
    const std::shared_ptr<RegistryStore> store = InstallRegistry();
    if (store->isReadOnly(HKEY_LOCAL_MACHINE))
        return fail(QStringLiteral("Cannot write the machine registry %1").arg(MachineHivePath()));

    if (!m_account.user.isEmpty()) {
        // Below a root the machine stays as it is: the commands are only noted.
        TKLCommandRunner run = &KLRunSystemCommand;
        if (!m_installRoot.isEmpty())
            run = [this](const QStringList &command, QString *) {
                m_installNotes << QStringLiteral("not run below the root: %1").arg(command.join(u' '));
                return true;
            };
        QStringList ran;
        QString reason;
        if (!KLEnsureSystemAccount(m_account, run, &ran, &reason))
            return fail(QStringLiteral("Cannot create the service account %1: %2").arg(m_account.user, reason));
        if (m_installRoot.isEmpty())
            for (const QString &command : std::as_const(ran))
                m_installNotes << QStringLiteral("ran: %1").arg(command);
    }

    const QString key = ServiceRegistryKey();
    const QString baseImagePath = quotedPath(ProgramPath());
    try {
        // What the Windows service manager records on creating a service.
        store->writeValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("DisplayName"), TRegValue::fromString(m_displayName));
        store->writeValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("ImagePath"),
                          TRegValue::fromString(baseImagePath, true));
        store->writeValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("Type"), TRegValue::fromDWord(0x10));
        store->writeValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("Start"), TRegValue::fromDWord(2));
        store->writeValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("ErrorControl"), TRegValue::fromDWord(1));
    } catch (const std::exception &e) {
        store->deleteKey(HKEY_LOCAL_MACHINE, key);
        return fail(QStringLiteral("Cannot register the service: %1").arg(messageOf(e)));
    }
    try {
        if (OnAfterInstall)
            OnAfterInstall(this);
    } catch (const std::exception &e) {
        store->deleteKey(HKEY_LOCAL_MACHINE, key);
        return fail(QStringLiteral("Service failed on install: %1").arg(messageOf(e)));
    }

    // The unit starts the program the way the registration says.
    QString imagePath = baseImagePath;
    if (const auto value = store->readValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("ImagePath"));
        value && !value->text.trimmed().isEmpty())
        imagePath = value->text;
    QString unit;
    unit += QStringLiteral("# Written by %1 -install; removed by -uninstall.\n").arg(QFileInfo(ProgramPath()).fileName());
    unit += QStringLiteral("[Unit]\n");
    unit += QStringLiteral("Description=%1\n").arg(unitValue(m_displayName));
    unit += QStringLiteral("Wants=network-online.target\n");
    unit += QStringLiteral("After=network-online.target\n\n");
    unit += QStringLiteral("[Service]\n");
    unit += QStringLiteral("Type=notify\n");
    unit += QStringLiteral("NotifyAccess=main\n");
    unit += QStringLiteral("ExecStart=%1\n").arg(ExecStartFromCommandLine(imagePath));
    unit += QStringLiteral("Restart=on-failure\n");
    if (!m_account.user.isEmpty()) {
        unit += QStringLiteral("User=%1\n").arg(unitValue(m_account.user));
        unit += QStringLiteral("Group=%1\n").arg(unitValue(m_account.group));
    }
    for (const QString &line : m_unitServiceSettings)
        unit += unitValue(line) + u'\n';
    unit += u'\n';
    unit += QStringLiteral("[Install]\n");
    unit += QStringLiteral("WantedBy=multi-user.target\n");
    QSaveFile file(unitFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(unit.toUtf8()) < 0 || !file.commit()) {
        store->deleteKey(HKEY_LOCAL_MACHINE, key);
        return fail(QStringLiteral("Cannot write the unit file %1").arg(unitFile));
    }
    QFile::setPermissions(unitFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
    return true;
}

bool TKLService::Uninstall(QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (!IsValidServiceName(m_name))
        return fail(QStringLiteral("Invalid service name \"%1\"").arg(m_name));
    const QString unitFile = UnitFilePath();
    const std::shared_ptr<RegistryStore> store = InstallRegistry();
    const QString key = ServiceRegistryKey();
    const bool unitExists = QFileInfo::exists(unitFile);
    const bool keyExists = store->keyExists(HKEY_LOCAL_MACHINE, key);
    if (!unitExists && !keyExists)
        return fail(QStringLiteral("Service \"%1\" is not installed").arg(m_name));
    if (unitExists && !QFile::remove(unitFile))
        return fail(QStringLiteral("Cannot remove the unit file %1").arg(unitFile));
    if (keyExists) {
        try {
            store->deleteKey(HKEY_LOCAL_MACHINE, key);
        } catch (const std::exception &e) {
            return fail(QStringLiteral("Cannot remove the registration: %1").arg(messageOf(e)));
        }
    }
    try {
        if (OnAfterUninstall)
            OnAfterUninstall(this);
    } catch (const std::exception &e) {
        return fail(QStringLiteral("Service failed on uninstall: %1").arg(messageOf(e)));
    }
    return true;
}

} // namespace kl
