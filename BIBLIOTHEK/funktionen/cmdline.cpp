// Command line, process and system probes on Linux.
#include "cmdline.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "sysinfo.h"
#include "waitcursorscope.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kl {

namespace {

// Taken when the general routines are loaded.
const QDateTime g_programStartUtc = QDateTime::currentDateTimeUtc();

QMutex g_argsMutex;
std::optional<QStringList> g_argsOverride;

std::atomic<bool> g_developerMode{false};

QMutex g_soundMutex;
TSoundHooks g_soundHooks;

const QString kProtocol = QStringLiteral("vantrel://");
constexpr int kMaxSwitchText = 255;

bool isSwitchChar(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString dequoted(const QString &text)
{
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        return text.mid(1, text.size() - 2);
    return text;
}

QStringList realArguments()
{
    QStringList args;
    if (QCoreApplication::instance() != nullptr) {
        args = QCoreApplication::arguments();
    } else {
        QFile f(QStringLiteral("/proc/self/cmdline"));
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> parts = f.readAll().split('\0');
            for (const QByteArray &part : parts)
                args << QString::fromLocal8Bit(part);
            if (!args.isEmpty() && args.back().isEmpty())
                args.removeLast();   // the list ends with a NUL
        }
    }
    if (!args.isEmpty())
        args.removeFirst();   // the program itself
    return args;
}

// Words of a command line: blanks and control characters separate, a word that
// starts with a double quote runs to the closing one ("" inside is one quote).
QStringList splitWords(const QString &text)
{
    QStringList words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).unicode() <= 32)
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString word;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > 32)
                ++i;
            word = text.mid(start, i - start);
        }
        words << word;
        skipBlanks();
    }
    return words;
}

// Key before the first separator, value up to the next one.
void splitKeyValue(const QString &body, QChar separator, QString &key, QString &value)
{
    const qsizetype first = body.indexOf(separator);
    if (first < 0) {
        key = body.left(kMaxSwitchText);
        value.clear();
        return;
    }
    key = body.left(first).left(kMaxSwitchText);
    const qsizetype second = body.indexOf(separator, first + 1);
    value = second < 0 ? body.mid(first + 1) : body.mid(first + 1, second - first - 1);
}

bool memberOfAdminGroup()
{
    std::vector<gid_t> groups(64);
    int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    if (count < 0) {
        count = ::getgroups(0, nullptr);
        if (count <= 0)
            return false;
        groups.resize(static_cast<size_t>(count));
        count = ::getgroups(count, groups.data());
        if (count < 0)
            return false;
    }
    groups.resize(static_cast<size_t>(count));
    groups.push_back(::getegid());
    for (const char *name : {"sudo", "wheel", "admin"}) {
        if (const group *g = ::getgrnam(name)) {
            for (gid_t id : groups)
                if (id == g->gr_gid)
                    return true;
        }
    }
    return false;
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

// --- command line

QStringList CommandLineArguments()
{
    {
        QMutexLocker lock(&g_argsMutex);
        if (g_argsOverride)
            return *g_argsOverride;
    }
    return realArguments();
}

void SetCommandLineArguments(const QStringList &args)
{
    QMutexLocker lock(&g_argsMutex);
    g_argsOverride = args;
}

void ResetCommandLineArguments()
{
    QMutexLocker lock(&g_argsMutex);
    g_argsOverride.reset();
}

ScopedCommandLineArguments::ScopedCommandLineArguments(const QStringList &args)
{
    QMutexLocker lock(&g_argsMutex);
    m_saved = g_argsOverride;
    g_argsOverride = args;
}

ScopedCommandLineArguments::~ScopedCommandLineArguments()
{
    QMutexLocker lock(&g_argsMutex);
    g_argsOverride = m_saved;
}

QString GetSwitchValue(const QString &name)
{
    const QStringList args = CommandLineArguments();
    for (const QString &arg : args) {
        const QString param = dequoted(arg);
        if (param.isEmpty() || !isSwitchChar(param.front()))
            continue;
        const QString rest = param.mid(1);
        if (!rest.startsWith(name, Qt::CaseInsensitive))
            continue;
        // The first parameter that starts with the name decides.
        const QString after = rest.mid(name.size());
        if (!after.isEmpty() && (after.front() == QLatin1Char('=') || after.front() == QLatin1Char(':')))
            return dequoted(after.mid(1)).left(kMaxSwitchText);
        if (after.isEmpty())
            return QStringLiteral("TRUE");
        return QString();
    }
    return QString();
}

bool HasSwitch(const QString &name)
{
    return !GetSwitchValue(name).isEmpty();
}

bool IsProtocolUrl(const QString &text)
{
    return text.contains(kProtocol);
}

QString NormalizeProtocolCommandLine(const QString &text)
{
    const bool isUrl = IsProtocolUrl(text);
    QString s = text;
    const QString program = ProgramFilePath();
    if (!program.isEmpty()) {
        const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
        if (s.contains(quoted, Qt::CaseInsensitive))
            s.remove(0, quoted.size());
        else if (s.contains(program, Qt::CaseInsensitive))
            s.remove(0, program.size());
    }
    s.remove(kProtocol, Qt::CaseInsensitive);
    s = dequoted(Trim(s));
    qsizetype end = s.size();
    while (end > 0 && (s.at(end - 1) == QLatin1Char('/') || s.at(end - 1) == QLatin1Char(' ')))
        --end;
    s = Trim(s.left(end));
    if (isUrl) {
        s.replace(QLatin1Char('?'), QLatin1Char(' '));
        s.replace(QLatin1Char('&'), QLatin1Char(' '));
    }
    return s;
}

bool GetParamFromText(const QString &name, const QString &commandLine, QString &value)
{
    value.clear();
    const bool isUrl = IsProtocolUrl(commandLine);
    const QStringList words = splitWords(NormalizeProtocolCommandLine(commandLine));
    const QString wanted = AnsiUpperCase(name);
    for (const QString &raw : words) {
        const QString word = dequoted(raw);
        const bool isSwitch = !word.isEmpty() && isSwitchChar(word.front());
        if (!isSwitch && !isUrl)
            continue;
        const QString body = isSwitch ? word.mid(1) : word;
        QString key, val;
        splitKeyValue(body, QLatin1Char('='), key, val);
        if (val.isEmpty())
            splitKeyValue(body, QLatin1Char(':'), key, val);
        if (AnsiUpperCase(key) != wanted)
            continue;
        val = dequoted(val);
        value = val.isEmpty() ? QStringLiteral("TRUE") : val;
        return true;
    }
    return false;
}

bool HasParamInText(const QString &name, const QString &commandLine)
{
    QString value;
    return GetParamFromText(name, commandLine, value);
}

QString GetEnvironmentText(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('=')))
        return QString();
    const char *v = std::getenv(name.toLocal8Bit().constData());
    return v ? QString::fromLocal8Bit(v) : QString();
}

// --- administrator

bool IsUserInAdminGroup()
{
    return ::geteuid() == 0;
}

QString GetAdministratorsSid()
{
    return QStringLiteral("S-1-5-32-544");
}

int AdminTokenStateOf(bool effectiveRoot, bool memberOfAdminGroup)
{
    if (effectiveRoot)
        return 2;
    return memberOfAdminGroup ? 1 : 0;
}

int GetAdminTokenState()
{
    const bool root = ::geteuid() == 0;
    return AdminTokenStateOf(root, !root && memberOfAdminGroup());
}

int GetAccountSid(const QString &systemName, const QString &accountName, QString &sid)
{
    WaitCursorScope cursor;
    sid.clear();
    const QString system = Trim(systemName);
    if (!system.isEmpty() && system != QStringLiteral(".")
        && system.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0
        && system.compare(GetComputer(), Qt::CaseInsensitive) != 0)
        return kErrorServerUnavailable;
    QString account = accountName;
    const qsizetype slash = account.lastIndexOf(QLatin1Char('\\'));
    if (slash >= 0)
        account = account.mid(slash + 1);   // "MACHINE\name"
    if (account.isEmpty())
        return kErrorNoneMapped;
    const QByteArray native = account.toLocal8Bit();

    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 16384));
    struct passwd pwd {};
    struct passwd *pwResult = nullptr;
    while (::getpwnam_r(native.constData(), &pwd, buf.data(), buf.size(), &pwResult) == ERANGE
           && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    if (pwResult != nullptr) {
        sid = QStringLiteral("S-1-22-1-%1").arg(pwResult->pw_uid);
        return 0;
    }
    struct group grp {};
    struct group *grResult = nullptr;
    while (::getgrnam_r(native.constData(), &grp, buf.data(), buf.size(), &grResult) == ERANGE
           && buf.size() < (1u << 22))
        buf.resize(buf.size() * 2);
    if (grResult != nullptr) {
        sid = QStringLiteral("S-1-22-2-%1").arg(grResult->gr_gid);
        return 0;
    }
    return kErrorNoneMapped;
}

// --- program files and system

bool IsRunningInDll()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void *>(&IsRunningInDll), &info) == 0 || info.dli_fname == nullptr)
        return false;
    static const QRegularExpression sharedObject(QStringLiteral("\\.SO(\\.\\d+)*$"));
    const QString file = QFileInfo(QFile::decodeName(info.dli_fname)).fileName().toUpper();
    return sharedObject.match(file).hasMatch();
}

bool IsExe32Bit(const QString &fileName)
{
    const QString path = fileName.isEmpty() ? ProgramFilePath() : fileName;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 want = qMin<qint64>(file.size(), 32768);
    if (want <= 0)
        return false;
    const QByteArray data = file.read(want);
    if (data.size() != want)
        return false;
    // Linux program files: the ELF class byte says 32 or 64 bits.
    if (data.startsWith("\x7f" "ELF"))
        return data.size() > 4 && data.at(4) == 1;
    if (!data.startsWith("MZ") || data.size() < 64)
        return false;
    const quint32 peOffset = le32(data, 60);
    if (peOffset > quint32(data.size()) || data.size() - qsizetype(peOffset) < 6)
        return false;
    if (data.mid(peOffset, 4) != QByteArray("PE\0\0", 4))
        return false;
    const uchar machineHigh = static_cast<uchar>(data.at(peOffset + 5));
    return (machineHigh & 0x01) != 0;   // bit 8 of the machine word: x86 $014C, x64 $8664
}

bool IsExe64Bit(const QString &fileName)
{
    return !IsExe32Bit(fileName);
}

bool IsProgIdRegistered(const QString &)
{
    return false;
}

int ExcelVersionLevel()
{
    static const char *const ids[] = {"Excel.Application.15", "Excel.Application.14",
                                      "Excel.Application.12", "Excel.Application.11",
                                      "Excel.Application.10", "Excel.Application.9"};
    int level = 6;
    for (const char *id : ids) {
        if (IsProgIdRegistered(QString::fromLatin1(id)))
            return level;
        --level;
    }
    return 0;
}

QString GetSystemLanguageName()
{
    QString name;
    for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = Trim(GetEnvironmentText(QString::fromLatin1(var)));
        if (!name.isEmpty())
            break;
    }
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        name.truncate(cut);
    if (name.isEmpty() || name == QStringLiteral("C") || name == QStringLiteral("POSIX"))
        name = QStringLiteral("en_US");
    QLocale locale(name);
    if (locale.language() == QLocale::C) {   // unknown names as the plain C locale
        name = QStringLiteral("en_US");
        locale = QLocale(name);
    }
    QString text = locale.nativeLanguageName();
    if (name.contains(QLatin1Char('_')) && locale.territory() != QLocale::AnyTerritory)
        text += QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
    return text;
}

bool IsRemoteSession()
{
    for (const char *var : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"})
        if (!GetEnvironmentText(QString::fromLatin1(var)).isEmpty())
            return true;
    return false;
}

bool LockWorkstation()
{
    const QString loginctl = QStandardPaths::findExecutable(QStringLiteral("loginctl"));
    if (loginctl.isEmpty()) {
        ShowMessage(QStringLiteral("DLL nicht gefunden !"));
        return false;
    }
    if (GetEnvironmentText(QStringLiteral("DISPLAY")).isEmpty()
        && GetEnvironmentText(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
        ShowMessage(QStringLiteral("Funktion nicht gefunden !"));
        return false;
    }
    return QProcess::startDetached(loginctl, {QStringLiteral("lock-session")});
}

bool DialNumber(const QString &phoneNumber)
{
    const QString title = QCoreApplication::instance() != nullptr
                              ? QCoreApplication::applicationName()
                              : ProgramName();
    return TapiMakeCall(phoneNumber, title, QString(), QString()) == 0;
}

// --- developer mode

bool DeveloperMode()
{
    return g_developerMode.load();
}

void SetDeveloperMode(bool on)
{
    g_developerMode.store(on);
}

bool IsDeveloperMachine(bool)
{
    return DeveloperMode();
}

bool IsDeveloperUser()
{
    return DeveloperMode();
}

bool DebuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

// --- program time

TDateTime ProgramStartTime()
{
    return TDateTime::fromQDateTime(g_programStartUtc.toLocalTime());
}

bool ProgramRunsLongerThan(int seconds)
{
    const TDateTime span = EncodeTime(0, 0, seconds, 0);   // raises outside 0..59
    return double(Now()) > double(ProgramStartTime()) + double(span);
}

// --- processes

bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

// --- ring sound

void SetSoundHooks(const TSoundHooks &hooks)
{
    QMutexLocker lock(&g_soundMutex);
    g_soundHooks = hooks;
}

struct TKLSoundTimer::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool started = false;   // set once the owner holds the thread
    bool stop = false;

    bool stopped()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return stop;
    }
};

namespace {
// The timer whose tick runs on this thread, so a stop from inside a tick is recognised.
thread_local const void *t_tickState = nullptr;
} // namespace

TKLSoundTimer::TKLSoundTimer() = default;

TKLSoundTimer::~TKLSoundTimer()
{
    StopTimer();
}

bool TKLSoundTimer::StartTimer(const QString &soundName, int intervalMs)
{
    // A second start replaces the running timer instead of leaving it ticking.
    StopTimer();
    if (intervalMs <= 0)
        return false;
    SoundName = soundName;
    auto state = std::make_shared<State>();
    try {
        m_thread = std::thread(&TKLSoundTimer::run, state, this, intervalMs);
    } catch (const std::system_error &) {
        return false;   // stays without a timer
    }
    m_state = state;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->started = true;
    }
    state->wake.notify_all();
    return true;
}

void TKLSoundTimer::StopTimer()
{
    bool fromOwnTick = false;
    if (m_state) {
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->stop = true;
        }
        m_state->wake.notify_all();
        fromOwnTick = t_tickState == m_state.get();
    }
    if (m_thread.joinable()) {
        if (fromOwnTick)
            m_thread.detach();   // the tick ends without touching this object again
        else
            m_thread.join();     // waits for a tick in progress
    }
    TSoundHooks hooks;
    {
        QMutexLocker lock(&g_soundMutex);
        hooks = g_soundHooks;
    }
    if (hooks.stopAll)
        hooks.stopAll();
}

bool TKLSoundTimer::IsRunning() const
{
    return m_state && !m_state->stopped();
}

void TKLSoundTimer::run(std::shared_ptr<State> state, TKLSoundTimer *timer, int intervalMs)
{
    t_tickState = state.get();
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->wake.wait(lock, [&] { return state->started || state->stop; });
    }
    // `timer` is alive while `stop` is not set: a stop from another thread waits
    // for this thread, a stop from a tick sets the flag before returning here.
    while (!state->stopped()) {
        try {
            if (timer->OnTimer)
                timer->OnTimer(timer);
            if (state->stopped())
                break;
            TSoundHooks hooks;
            {
                QMutexLocker hookLock(&g_soundMutex);
                hooks = g_soundHooks;
            }
            if (hooks.play && !timer->SoundName.isEmpty())
                hooks.play(timer->SoundName);
        } catch (...) {
            // A failing handler must not take the process down; the next tick tries again.
        }
        std::unique_lock<std::mutex> lock(state->mutex);
        state->wake.wait_for(lock, std::chrono::milliseconds(intervalMs), [&] { return state->stop; });
    }
}

} // namespace kl
