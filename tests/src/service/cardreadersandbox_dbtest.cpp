// The installed unit's sandbox on a machine that systemd runs: the service,
// started through systemd-run with every sandbox setting of the unit that
// "-install" writes, books a stamp of a simulated terminal in the test
// database (PostgreSQL and MariaDB over TCP and over their local socket),
// writes its log and its status block, and stops when systemd stops it.
// Skipped with the reason where no systemd manages the machine or the test is
// not run by root (systemd-run starts system units for root only).
#include "kl_managertestenv.h"
#include "kl_servicetestenv.h"
#include "statusblock.h"

#include "dbparams.h"
#include "guidtext.h"
#include "kl_sharedmem.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "klcardreaderservice_path.h"
#include "kladquery.h"
#include "service_testtext.h"
#include "terminalsim.h"
#include "wtdefaultdata.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kl;
using namespace kl::termsim;
using kl::test::S;
using kl::test::TestServer;

namespace {

// What of the unit's [Service] section is not its sandbox: how it starts and
// restarts, its account and its folders (the run here is root's, in a folder
// of the test).
const QStringList kNotSandbox = {S("Type"),           S("NotifyAccess"),     S("ExecStart"),
                                 S("Restart"),        S("RestartSec"),       S("User"),
                                 S("Group"),          S("StateDirectory"),   S("LogsDirectory"),
                                 S("RuntimeDirectory"), S("RuntimeDirectoryPreserve")};

struct TSandboxRun {
    int code = -1;
    QString output;
};

TSandboxRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    TSandboxRun r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

// Whether root without capabilities passes through every folder to the path
// (the owner's, group's or others' search bit, as its owner decides).
bool reachableWithoutCapabilities(const QString &path)
{
    QString dir = QFileInfo(path).absolutePath();
    for (;;) {
        struct stat st{};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        const mode_t bit = st.st_uid == 0 ? S_IXUSR : st.st_gid == 0 ? S_IXGRP : S_IXOTH;
        if (!(st.st_mode & bit))
            return false;
        if (dir == u"/")
            return true;
        dir = QFileInfo(dir).absolutePath();
    }
}

class SandboxDbTest : public kl::test::ManagerDbTestBase {
protected:
    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFileInfo(S("/run/systemd/system")).isDir())
            GTEST_SKIP() << "no systemd manages this machine (/run/systemd/system is missing): systemd-run cannot "
                            "start a unit here";
        if (::geteuid() != 0)
            GTEST_SKIP() << "systemd-run starts the service as a system unit, which needs root";
        systemdRun = QStandardPaths::findExecutable(S("systemd-run"));
        systemctl = QStandardPaths::findExecutable(S("systemctl"));
        if (systemdRun.isEmpty() || systemctl.isEmpty())
            GTEST_SKIP() << "systemd-run or systemctl is not installed";
        // Outside /tmp: the unit has a /tmp of its own.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir().mkpath(folder.path() + S("/state")));
        sandbox = unitSandbox();
        ASSERT_FALSE(sandbox.isEmpty());
        calendar = WTDefaultHolidayCalendars().first().key;
        user = S("{C0DE5A4D-0000-4000-8000-%1}").arg(::getpid(), 12, 10, QLatin1Char('0'));
        exec(S("insert into users (user_nr, lastname, firstname, active, accessmode) values (?, 'Sandbox', 'Erika', "
               "1, 0)"),
             {user});
        addEmployment40Hours(NewGuidString(), user, QDateTime(QDate(2020, 1, 1), QTime(0, 0)), calendar);
        TSimTerminalConfig config;
        config.serial = 7001;
        ASSERT_EQ(sim.addTerminal(config), 0);
    }

    void TearDown() override
    {
        if (!unit.isEmpty()) {
            runProgram(systemctl, {S("stop"), unit});
            runProgram(systemctl, {S("reset-failed"), unit});
        }
        for (const char16_t *base : {KLStatusBlockBaseName, KLCommandBlockBaseName})
            TKLSharedMemory::unlink(KLSharedMemoryName(QString::fromUtf16(base), serviceName));
        ManagerDbTestBase::TearDown();
    }

    // The [Service] lines of the unit "-install" writes that make its
    // sandbox. ProtectHome stays out when this build lies below a home (the
    // unit could not start the program then).
    QStringList unitSandbox()
    {
        const QString root = folder.path() + S("/root");
        const TSandboxRun installed = runProgram(KL_CARDREADERSERVICE_PATH, {S("-install"), S("-name"), serviceName, S("-root"), root});
        EXPECT_EQ(installed.code, 0) << installed.output.toStdString();
        const QString text =
            QString::fromUtf8(test::readFile(root + S("/etc/systemd/system/%1.service").arg(serviceName)));
        const bool belowHome = QString(KL_CARDREADERSERVICE_PATH).startsWith(S("/home/"))
                               || QString(KL_CARDREADERSERVICE_PATH).startsWith(S("/root/"));
        QStringList lines;
        bool inService = false;
        for (const QString &line : text.split(u'\n')) {
            if (line.startsWith(u'['))
                inService = line == u"[Service]";
            const QString key = line.section(u'=', 0, 0);
            if (!inService || !line.contains(u'=') || kNotSandbox.contains(key) || (belowHome && key == u"ProtectHome"))
                continue;
            lines << line;
        }
        return lines;
    }

    // The service under the sandbox against the test database through `p`
    // (with `environment` for the client library): a stamp of the terminal
    // is booked, the log and the status block are written, systemd stops it.
    void bookUnderTheSandbox(const test::TestDbParams &p, const QStringList &environment)
    {
        const QString ini = folder.path() + S("/klcardreader.ini");
        test::writeFile(ini, S("[General]\nLogging=1\nPollingInterval=1\nFirstPollDelay=0\n"
                               "ExternalIPUrl=http://127.0.0.1:1/\n%1")
                                 .arg(readerSection(1, 1, S("127.0.0.1"), sim.port(0), S("timeout=3000\n")))
                                 .toUtf8());
        ASSERT_TRUE(KLDBWriteProfile(ini, test::suiteConnectionParams(p), 0, true, false, false, S("Sandbox"),
                                     QString()));
        ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0600), 0);
        const QDateTime at(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
        TSimRecord record;
        record.fields[S("user_nr")] = user;
        record.fields[S("username")] = S("Erika");
        record.fields[S("cardnumber")] = S("7001");
        record.fields[S("stamptime")] = at.toString(S("yyyy-MM-dd hh:mm:ss"));
        record.fields[S("stamptype")] = S("0");
        sim.injectRecord(0, record);

        unit = S("kl-sandbox-%1.service").arg(serviceName);
        QStringList args{S("--unit=") + unit, S("--quiet"), S("--collect"), S("-p"), S("Type=notify"),
                         S("-p"), S("NotifyAccess=main"), S("-p"), S("ReadWritePaths=") + folder.path()};
        if (server() == TestServer::SQLite)
            args << S("-p") << S("BindPaths=") + QFileInfo(p.database).absolutePath();
        for (const QString &line : sandbox)
            args << S("-p") << line;
        for (const QString &variable :
             QStringList{S("HOME=") + folder.path(), S("XDG_STATE_HOME=") + folder.path() + S("/state"),
                         S("TZ=Europe/Berlin")} + environment)
            args << S("-E") << variable;
        args << S("--") << QString(KL_CARDREADERSERVICE_PATH) << S("-name") << serviceName << S("-configdir")
             << folder.path();
        const TSandboxRun started = runProgram(systemdRun, args, 120000);
        ASSERT_EQ(started.code, 0) << started.output.toStdString() << journal();

        const QDeadlineTimer deadline(60000);
        while (!sim.pendingRecords(0).empty() && !deadline.hasExpired())
            QThread::msleep(50);
        EXPECT_TRUE(sim.pendingRecords(0).empty()) << journal();
        const auto q = KLDBOpenSQLParams(S("select count(*) from worktimestamps where user_nr = :u and stampdevice = 2"),
                                         {{S("u"), user}}, false, main);
        q->First();
        EXPECT_EQ(q->Fields(0).AsInteger(), 1) << journal();
        QByteArray block;
        TKLStatusBlockData status;
        ASSERT_TRUE(KLReadStatusBlock(KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), serviceName), block)
                    && KLDecodeStatusBlock(block, status))
            << journal();
        EXPECT_EQ(status.PatchlevelDatabase, KLStatusPatchlevelApplication);
        const QString log = QString::fromUtf8(
            test::readFile(folder.path() + S("/state/vantrel/%1.log").arg(serviceName)));
        EXPECT_TRUE(log.contains(S("CheckReader: Zeitstempel erstellt - Erika"))) << log.toStdString();

        const TSandboxRun stopped = runProgram(systemctl, {S("stop"), unit});
        EXPECT_EQ(stopped.code, 0) << stopped.output.toStdString();
        EXPECT_TRUE(QString::fromUtf8(test::readFile(folder.path() + S("/state/vantrel/%1.log").arg(serviceName)))
                        .contains(S("stopped")))
            << journal();
        unit.clear();
    }

    std::string journal() const
    {
        return runProgram(S("journalctl"), {S("-u"), unit, S("--no-pager"), S("-n"), S("60")}).output.toStdString();
    }

    QString systemdRun;
    QString systemctl;
    QTemporaryDir folder{test::buildPath("sandbox-XXXXXX")};
    QStringList sandbox;
    QString calendar;
    QString user;
    QString unit;
    QString serviceName = S("Sandbox%1").arg(::getpid());
    TTerminalSimulator sim;
};

} // namespace

TEST_F(SandboxDbTest, TheServiceBooksUnderTheUnitsSandboxOverTcp)
{
    test::TestDbParams p = params();
    if (server() != TestServer::SQLite)
        p.host = S("127.0.0.1");
    bookUnderTheSandbox(p, {});
}

TEST_F(SandboxDbTest, TheServiceBooksUnderTheUnitsSandboxOverTheLocalSocket)
{
    test::TestDbParams p = params();
    QStringList environment;
    QString socket;
    switch (server()) {
    case TestServer::PostgreSQL:
        // libpq takes a folder as the host: the socket in it.
        socket = qEnvironmentVariable("KL_TEST_PG_SOCKET");
        p.host = socket;
        socket += S("/.s.PGSQL.%1").arg(p.port);
        break;
    case TestServer::MariaDB: {
        // A profile reaches MariaDB's socket as "localhost"; the client
        // library finds it where MYSQL_UNIX_PORT says.
        const auto q = KLDBOpenSQL(S("select @@socket"), false, main);
        q->First();
        socket = q->Fields(0).AsString();
        p.host = S("localhost");
        environment << S("MYSQL_UNIX_PORT=") + socket;
        break;
    }
    default:
        GTEST_SKIP() << "this server is reached over TCP only";
    }
    if (socket.isEmpty() || !QFileInfo::exists(socket))
        GTEST_SKIP() << "the test server has no local socket here";
    if (!reachableWithoutCapabilities(socket))
        GTEST_SKIP() << "the folder of the socket " << socket.toStdString()
                     << " is closed to root without capabilities, as the sandbox runs it";
    bookUnderTheSandbox(p, environment);
}
