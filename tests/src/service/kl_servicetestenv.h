#pragma once
// Shared by the service's tests: a SQLite database at the current patch level
// made by the kldb tool, the "klcardreader.ini" that connects to it, a private
// home whose registry sends the programs' log files into it, and a unix
// datagram socket that stands in for systemd's notify socket.

#include "kl_registry.h"
#include "kl_testenv.h"
#include "kl_notifysocket.h"
#include "kl_testsupport.h"
#include "kldb_tool_path.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kl::test {

// Runs "kldb create --sqlite FILE"; empty when the database was made, else what went wrong.
inline QString CreateSqliteDatabase(const QString &file, const QProcessEnvironment &environment)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(KLDB_TOOL_PATH, {QStringLiteral("create"), QStringLiteral("--sqlite"), file});
    if (!p.waitForFinished(120000))
        return QStringLiteral("kldb create did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("kldb create failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// "klcardreader.ini" with logging on, no terminals and a SQLite profile (no
// ExternalIPUrl: the public address is not looked up).
inline QByteArray CardreaderIniText(const QString &databaseFile)
{
    return QStringLiteral("[General]\nLogging=1\n"
                          "[DBConfigSettings]\nActive=1\nDefault=0\n"
                          "[DBConfig0]\nTitle=Service test\nDatabasetype=3\nDatabasename=%1\n")
        .arg(databaseFile)
        .toUtf8();
}

// A private home for the child programs: HOME and the XDG folders inside it
// (the service's own log goes to its "state" folder), and per-user registry
// values that put the log files of the named programs into its "log" folder.
class ServiceHome {
public:
    explicit ServiceHome(const QStringList &programs)
    {
        const QString root = m_dir.path();
        for (const char *sub : {"home", "config", "data", "cache", "state", "runtime", "tmp", "log"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        IniRegistryStore hive(root + QStringLiteral("/config/vantrel/registry-user.ini"),
                              root + QStringLiteral("/machine-unused.ini"), false);
        for (const QString &program : programs)
            hive.writeValue(HKEY_CURRENT_USER, QStringLiteral("Software\\%1\\Configuration").arg(program),
                            QStringLiteral("Logfilepath"), TRegValue::fromString(logFolder()));
    }
    QString root() const { return m_dir.path(); }
    QString logFolder() const { return root() + QStringLiteral("/log"); }
    // The log file the service of that name writes (in the XDG state folder).
    QString serviceLogFile(const QString &serviceName) const
    {
        return root() + QStringLiteral("/state/vantrel/") + serviceName + QStringLiteral(".log");
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root() + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), root() + QStringLiteral("/state"));
        env.remove(QStringLiteral("LOGS_DIRECTORY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root() + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("TMPDIR"), root() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        env.remove(QStringLiteral("NOTIFY_SOCKET"));
        env.remove(QStringLiteral("VANTREL_MACHINE_REGISTRY"));
        return env;
    }

private:
    QTemporaryDir m_dir;
};

// One run of a service program; its console output (log lines and messages) collected.
class ServiceProcess {
public:
    // With `ownGroup` the program and whatever it starts form a process group
    // of their own, which signalGroup() reaches as Ctrl-C reaches a terminal's.
    ServiceProcess(const QString &program, const QStringList &args, const QProcessEnvironment &environment,
                   bool ownGroup = false)
        : m_ownGroup(ownGroup)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (ownGroup)
            m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(program, args);
        m_started = m_process.waitForStarted(30000);
    }
    ~ServiceProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            if (m_ownGroup)
                signalGroup(SIGKILL);
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    bool started() const { return m_started; }
    pid_t pid() const { return pid_t(m_process.processId()); }
    bool signal(int signalNumber) const { return ::kill(pid(), signalNumber) == 0; }
    // To the whole group (see the constructor).
    bool signalGroup(int signalNumber) const { return m_ownGroup && ::kill(-pid(), signalNumber) == 0; }

    // Waits until the output holds `needle` at least `times` times; false when
    // the bound passed or the program ended first.
    bool waitForOutput(const QString &needle, int timeoutMs, int times = 1)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            m_output += QString::fromLocal8Bit(m_process.readAll());
            if (m_output.count(needle) >= times)
                return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }
    // Waits for the end; false when it did not come within the bound.
    bool finish(int timeoutMs)
    {
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return ended;
    }
    // Killed by a signal (the crash tests' fault points kill with SIGKILL).
    bool crashed() const
    {
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::CrashExit;
    }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
        m_output += QString::fromLocal8Bit(m_process.readAll());
    }
    int exitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString output() const { return m_output; }

private:
    QProcess m_process;
    bool m_ownGroup = false;
    bool m_started = false;
    QString m_output;
};

} // namespace kl::test
