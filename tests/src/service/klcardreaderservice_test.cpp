// The program klcardreaderservice end to end: install and uninstall below a
// root folder with every form of the name switch, refused command lines, a
// run against a SQLite database with readiness on a notify socket the test
// owns and pause, continue and stop by signals, and a start that fails
// because the database cannot be reached.

#include "commandblock.h"
#include "kl_servicetestenv.h"
#include "kl_shmctltestenv.h"
#include "kl_sharedmem.h"
#include "kl_systemaccount.h"
#include "klcardreaderservice_path.h"
#include "service_testtext.h"
#include "statusblock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

// One run of the program; its console output (log lines and messages) collected.
class ServiceProcess : public test::ServiceProcess {
public:
    // The program path is fixed here, so a test gives only the arguments and the environment of
    // its run.
    ServiceProcess(const QStringList &args, const QProcessEnvironment &environment)
        : test::ServiceProcess(KL_CARDREADERSERVICE_PATH, args, environment)
    {
    }
};

// A run to its end (install, uninstall, refused command lines).
struct RunResult {
    // Stays -1 when a run gives no exit code of its own, so a check against 0, 1 or 2 fails
    // instead of passing by chance.
    int code = -1;
    QString output;
};

// Starts the program and gives it 60 seconds to end. When it does not start or does not end in
// time, the result is code -1 with no output, and it is the caller's check of the code that
// reports the failure.
RunResult runToEnd(const QStringList &args, const QProcessEnvironment &environment)
{
    ServiceProcess p(args, environment);
    RunResult r;
    if (!p.started() || !p.finish(60000))
        return r;
    r.code = p.exitCode();
    r.output = p.output();
    return r;
}

// Checks the condition again and again until it holds or the bound passes.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The condition is checked before the deadline in each round, so it is tried at least once and
    // once more after the last sleep. With a bound of 10000 ms and a sleep that ends at 10010 ms,
    // a condition that has come true by then still counts.
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Tests and clean-up both take the block's name from here, so TearDown removes the same block the
// tests read.
QString statusBlockName(const QString &serviceName)
{
    return KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), serviceName);
}

// False both when there is no readable block and when its bytes do not decode. Callers that poll
// treat the two alike and try again; data is only worth reading after true.
bool readStatus(const QString &serviceName, TKLStatusBlockData &data)
{
    QByteArray block;
    return KLReadStatusBlock(statusBlockName(serviceName), block) && KLDecodeStatusBlock(block, data);
}

// ---------------------------------------------------------------- install

class ServiceProgramInstall : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: home has to come before root, and
    // root before machineHive, because each path is built from the one above it.
    test::ServiceHome home{{S("klcardreaderservice")}};
    QString root = home.root() + S("/root");
    QString machineHive = root + S("/etc/vantrel/registry-machine.ini");
};

// Each form goes through the whole cycle of install, check, uninstall and check. They share one
// root and one service name, so each pass has to leave the root free of Lobby for the next one to
// prove anything.
TEST_F(ServiceProgramInstall, EveryFormOfTheNameSwitchInstallsAndUninstallsTheNamedService)
{
    // The forms vary the lead character (dash or slash), the way the value is joined (next
    // argument, equals sign or colon) and the case of the switch. The result has to be the same
    // service, Lobby, for all of them.
    const QList<QStringList> forms = {
        {S("-name"), S("Lobby")}, {S("/name"), S("Lobby")}, {S("-name=Lobby")},
        {S("-name:Lobby")},       {S("/NAME:Lobby")},       {S("-Name"), S("Lobby")},
    };
    const QString serviceKey = S("SYSTEM\\CurrentControlSet\\Services\\Lobby");
    const QString eventKey = S("SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Lobby");
    const QString unitFile = root + S("/etc/systemd/system/Lobby.service");
    for (const QStringList &form : forms) {
        SCOPED_TRACE(form.join(u' ').toStdString());
        // A form is one or two arguments, so it is joined in as a list between the action and the
        // root.
        const RunResult installed = runToEnd(QStringList{S("-install")} + form + QStringList{S("-root"), root},
                                             home.environment());
        ASSERT_EQ(installed.code, 0) << installed.output.toStdString();
        EXPECT_TRUE(installed.output.contains(S("KLCardreaderService: AfterInstall. Name = \"Lobby\"")));

        // Opened only after the program has ended, so it shows what the install left in the file
        // and not an earlier state.
        IniRegistryStore machine(home.root() + S("/reader.ini"), machineHive, false);
        const auto imagePath = machine.readValue(HKEY_LOCAL_MACHINE, serviceKey, S("ImagePath"));
        ASSERT_TRUE(imagePath.has_value());
        // The program path stands in quotes and the name switch follows outside them. Whichever
        // form was typed, the entry carries the one form "-name Lobby".
        EXPECT_TRUE(imagePath->text.startsWith(u'"'));
        EXPECT_TRUE(imagePath->text.endsWith(S("klcardreaderservice\" -name Lobby"))) << imagePath->text.toStdString();
        EXPECT_EQ(machine.readValue(HKEY_LOCAL_MACHINE, serviceKey, S("Description")),
                  TRegValue::fromString(S("Vantrel Cardreader for reading RFID-Cards")));
        EXPECT_EQ(machine.readValue(HKEY_LOCAL_MACHINE, eventKey, S("TypesSupported")), TRegValue::fromDWord(7));
        const QStringList unit = QString::fromUtf8(test::readFile(unitFile)).split(u'\n');
        // Exactly one ExecStart line may be there; the size is asserted because first() below
        // needs an entry.
        const QStringList execStart = unit.filter(QRegularExpression(S("^ExecStart=")));
        ASSERT_EQ(execStart.size(), 1);
        // Unlike ImagePath, the line has no quote between the program path and the switch.
        EXPECT_TRUE(execStart.first().endsWith(S("/klcardreaderservice -name Lobby"))) << execStart.first().toStdString();
        // With Type=notify systemd counts the service as started only after it has sent READY=1,
        // the message the run tests below wait for on their own socket.
        EXPECT_TRUE(unit.contains(S("Type=notify")));
        EXPECT_TRUE(unit.contains(S("Restart=on-failure")));
        EXPECT_TRUE(unit.contains(S("RestartSec=30")));
        EXPECT_TRUE(unit.contains(S("LogsDirectory=vantrel")));

        const RunResult removed = runToEnd(QStringList{S("-uninstall")} + form + QStringList{S("-root"), root},
                                           home.environment());
        ASSERT_EQ(removed.code, 0) << removed.output.toStdString();
        EXPECT_TRUE(removed.output.contains(S("KLCardreaderService: AfterUninstall. Name = \"Lobby\"")));
        // A second store, opened after the uninstall, so the answer does not come from the one
        // that read the installed state.
        IniRegistryStore after(home.root() + S("/reader.ini"), machineHive, false);
        EXPECT_FALSE(after.keyExists(HKEY_LOCAL_MACHINE, serviceKey));
        EXPECT_FALSE(after.keyExists(HKEY_LOCAL_MACHINE, eventKey));
        EXPECT_FALSE(QFileInfo::exists(unitFile));
    }

    // The last pass has already removed Lobby, so one more uninstall has nothing to remove. That
    // is a failed action with code 1, not a refused command line, which gives code 2.
    const RunResult again = runToEnd({S("-uninstall"), S("-name"), S("Lobby"), S("-root"), root}, home.environment());
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.output.contains(S("Service \"Lobby\" is not installed"))) << again.output.toStdString();
}

TEST_F(ServiceProgramInstall, WithoutNameSwitchTheDefaultNameIsInstalled)
{
    // The default name has to show up in three places: the unit's file name, its description and,
    // written out, the name switch of ExecStart, although no name was given here.
    const RunResult installed = runToEnd({S("-install"), S("-root"), root}, home.environment());
    ASSERT_EQ(installed.code, 0) << installed.output.toStdString();
    const QStringList unit =
        QString::fromUtf8(test::readFile(root + S("/etc/systemd/system/KLCardreaderService.service"))).split(u'\n');
    EXPECT_TRUE(unit.contains(S("Description=KLCardreaderService(\"KLCardreaderService\")")));
    // The pattern is anchored at both ends, so the line must end with the name and carry nothing
    // after it.
    EXPECT_EQ(unit.filter(QRegularExpression(S("^ExecStart=.* -name KLCardreaderService$"))).size(), 1);
}

// Below a root the install must not touch the machine's accounts or hand files to another user. It
// prints what it left undone, while the unit still names the account.
TEST_F(ServiceProgramInstall, BelowARootTheAccountIsOnlyNotedAndTheUnitRunsUnderIt)
{
    const RunResult installed = runToEnd({S("-install"), S("-name"), S("Lobby"), S("-root"), root}, home.environment());
    ASSERT_EQ(installed.code, 0) << installed.output.toStdString();
    EXPECT_TRUE(installed.output.contains(S("klcardreaderservice: not given to vantrel:vantrel below the root: %1")
                                              .arg(root)))
        << installed.output.toStdString();
    // The note about useradd is expected only where the account is missing, so this part depends
    // on the machine the test runs on and is left out where vantrel exists.
    if (!KLSystemUserExists(S("vantrel"))) {
        EXPECT_TRUE(installed.output.contains(S("klcardreaderservice: not run below the root: useradd --system")))
            << installed.output.toStdString();
    }
    const QStringList unit = QString::fromUtf8(test::readFile(root + S("/etc/systemd/system/Lobby.service"))).split(u'\n');
    EXPECT_TRUE(unit.contains(S("User=vantrel")));
    EXPECT_TRUE(unit.contains(S("ProtectSystem=strict")));
    ASSERT_EQ(runToEnd({S("-uninstall"), S("-name"), S("Lobby"), S("-root"), root}, home.environment()).code, 0);
}

// The unit "-install" writes is one systemd takes without a word, and its
// sandbox leaves the service exposed at 4.0 at most on systemd's own scale.
TEST_F(ServiceProgramInstall, TheInstalledUnitPassesSystemdsChecksExposedAtMostFour)
{
    // Without the tool there is nothing to check the unit with, so the test is skipped and not
    // failed.
    const QString analyze = QStandardPaths::findExecutable(S("systemd-analyze"));
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd)";
    const RunResult installed = runToEnd({S("-install"), S("-name"), S("Lobby"), S("-root"), root}, home.environment());
    ASSERT_EQ(installed.code, 0) << installed.output.toStdString();
    const QString unitFile = root + S("/etc/systemd/system/Lobby.service");
    // Runs systemd-analyze with both output channels merged, so its warnings land in the text that
    // is checked. A start that fails, a crash or a run beyond two minutes leaves the code at -1.
    const auto analyzeRun = [&](const QStringList &args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(analyze, args);
        RunResult r;
        if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
            r.code = p.exitCode();
        // Read after a failed run too, so the failure message can show what the tool printed.
        r.output = QString::fromLocal8Bit(p.readAll());
        return r;
    };

    const RunResult verified = analyzeRun({S("verify"), unitFile});
    EXPECT_EQ(verified.code, 0) << verified.output.toStdString();
    // An exit code of 0 does not rule out warnings. Any mention of the unit's name counts as one;
    // text about other units of the machine does not fail the test.
    EXPECT_FALSE(verified.output.contains(S("Lobby.service"))) << verified.output.toStdString();

    // Offline, the tool rates the unit file it is given and needs no service loaded in a running
    // systemd.
    const RunResult security = analyzeRun({S("security"), S("--offline=true"), S("--root=") + root, unitFile});
    ASSERT_EQ(security.code, 0) << security.output.toStdString();
    // From a line such as "Overall exposure level for Lobby.service: 3.2" the group captures
    // "3.2".
    const QRegularExpressionMatch level =
        QRegularExpression(S("Overall exposure level for Lobby\\.service: (\\d+\\.\\d)")).match(security.output);
    ASSERT_TRUE(level.hasMatch()) << security.output.toStdString();
    EXPECT_LE(level.captured(1).toDouble(), 4.0) << security.output.toStdString();
    // Among what it rates: no capability, no system call outside a service's, no address family but
    // the network's and local sockets.
    for (const char *kept : {"CapabilityBoundingSet=~CAP_SYS_ADMIN", "SystemCallFilter=~@mount",
                             "RestrictAddressFamilies=~AF_PACKET", "MemoryDenyWriteExecute="}) {
        const QStringList lines = security.output.split(u'\n').filter(S(kept));
        // One line per setting is required, so that the mark checked next belongs to this setting;
        // first() also needs the entry.
        ASSERT_EQ(lines.size(), 1) << kept << "\n" << security.output.toStdString();
        // U+2713 is the check mark the tool puts before a setting that meets its test.
        EXPECT_TRUE(lines.first().trimmed().startsWith(u'\u2713')) << lines.first().toStdString();
    }
    ASSERT_EQ(runToEnd({S("-uninstall"), S("-name"), S("Lobby"), S("-root"), root}, home.environment()).code, 0);
}

TEST_F(ServiceProgramInstall, EachServiceNameWritesItsOwnLogReadableByOwnerAndGroupOnly)
{
    const QString systemdLogs = home.root() + S("/var-log-vantrel");
    // The first two cases differ only in the service name and must end in two files. The third
    // repeats Lobby with LOGS_DIRECTORY set, which moves the log into that folder.
    const struct {
        const char *name;
        QString logsDirectory;   // systemd's LOGS_DIRECTORY; empty: not under systemd
        QString file;
    } cases[] = {
        {"Lobby", QString(), home.serviceLogFile(S("Lobby"))},
        {"Kantine", QString(), home.serviceLogFile(S("Kantine"))},
        {"Lobby", systemdLogs, systemdLogs + S("/Lobby.log")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.file.toStdString());
        QProcessEnvironment environment = home.environment();
        // The test makes the folder itself, as systemd does for a unit with LogsDirectory= before
        // it sets the variable.
        if (!c.logsDirectory.isEmpty()) {
            QDir().mkpath(c.logsDirectory);
            environment.insert(S("LOGS_DIRECTORY"), c.logsDirectory);
        }
        const RunResult installed =
            runToEnd({S("-install"), S("-name"), S(c.name), S("-root"), root}, environment);
        ASSERT_EQ(installed.code, 0) << installed.output.toStdString();
        // The install already logs under the service's name, so no running service is needed to
        // get the file.
        const QStringList lines = QString::fromUtf8(test::readFile(c.file)).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.filter(S("KLCardreaderService: AfterInstall. Name = \"%1\"").arg(S(c.name))).size(), 1)
            << lines.join(u'\n').toStdString();
        // A line fails only if it holds "Name = " without this case's name: in Lobby's log a line
        // with Name = "Kantine" fails, while a line that names no service passes.
        for (const QString &line : lines)   // only this service's lines
            EXPECT_FALSE(line.contains(S("Name = ")) && !line.contains(S(c.name))) << line.toStdString();
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(c.file).constData(), &st), 0);
        // The mask drops the file type and keeps the permission and special bits. 0640 lets the
        // owner read and write, the group read, and gives others nothing.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        ASSERT_EQ(runToEnd({S("-uninstall"), S("-name"), S(c.name), S("-root"), root}, environment).code, 0);
        QFile::remove(c.file);
    }
    // Nothing went to the program's log file of the settings.
    EXPECT_FALSE(QFileInfo::exists(home.logFolder() + S("/klcardreaderservice.log")));
}

TEST_F(ServiceProgramInstall, RefusedCommandLinesGiveUsageAndWriteNothing)
{
    // Unknown switches, a word without a switch, two actions at once, a switch lacking its value
    // or its action, a folder that does not exist, and names with a slash or a blank. The complete
    // install lines carry the test's root, so one wrongly accepted would write where the check
    // after the loop looks.
    const QList<QStringList> cases = {
        {S("-bogus")},
        {S("stray")},
        {S("-install"), S("-uninstall"), S("-root"), root},
        {S("-root"), root},                                  // -root only goes with install or uninstall
        {S("-install"), S("-root")},                         // no folder
        {S("-configdir"), home.root() + S("/no-such-folder")},
        {S("-install"), S("-name"), S("Lob/by"), S("-root"), root},
        {S("-install"), S("-name=a b"), S("-root"), root},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const RunResult r = runToEnd(args, home.environment());
        // Code 2 sets a refused command line apart from an action or a start that failed, which
        // ends with 1.
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.output.contains(S("usage:"))) << r.output.toStdString();
    }
    // The unit file and the registry file both lie below etc, so its absence shows that none of
    // the cases got as far as writing there.
    EXPECT_FALSE(QFileInfo::exists(root + S("/etc")));

    // Asking for help is not a refusal, so it ends with 0.
    const RunResult help = runToEnd({S("-help")}, home.environment());
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.output.contains(S("-configdir DIR")));
}

// ---------------------------------------------------------------- running

class ServiceProgramRun : public ::testing::Test {
protected:
    // All this has to be in place before a test starts the program: the socket must be bound to
    // receive the first message, the program refuses a configuration folder that does not exist,
    // and the environment is handed over at the start.
    void SetUp() override
    {
        ASSERT_TRUE(socket.bound());
        QDir().mkpath(configDir);
        environment.insert(S("NOTIFY_SOCKET"), socket.name());
    }
    // Shared memory does not lie in the home folder, so a block left by a run that was cut short
    // has to be removed by name. This also runs after a failed assertion.
    void TearDown() override { TKLSharedMemory::unlink(statusBlockName(serviceName)); }

    // home comes first because the members below take their paths and their environment from it.
    test::ServiceHome home{{S("klcardreaderservice"), S("kldb")}};
    QString configDir = home.root() + S("/cfg");
    test::NotifySocket socket{home.root() + S("/notify")};
    QProcessEnvironment environment = home.environment();
    // The process id keeps test programs that run side by side on different blocks; tests within
    // one program follow each other and share the name.
    QString serviceName = S("E2E%1").arg(::getpid());
};

// The steps build on each other: start, pause, continue, stop. Signals are handled at some later
// moment, so each step waits for its effect in the output or the block before the next signal goes
// out.
TEST_F(ServiceProgramRun, ReadyThenPauseContinueAndStopBySignals)
{
    const QString database = home.root() + S("/kl.sqlite");
    // The helper returns the error text; an empty one means the database is there.
    const QString error = test::CreateSqliteDatabase(database, environment);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    test::writeFile(configDir + S("/klcardreader.ini"), test::CardreaderIniText(database));

    ServiceProcess service({S("-name"), serviceName, S("-configdir"), configDir}, environment);
    ASSERT_TRUE(service.started());
    const QByteArray ready = socket.next(60000);
    ASSERT_EQ(ready, QByteArray("READY=1")) << service.output().toStdString();
    // Readiness and console output reach the test by different ways, so the line is waited for and
    // not expected at once.
    ASSERT_TRUE(service.waitForOutput(S("KLCardreaderService: Started successfully (%1)").arg(serviceName), 30000))
        << service.output().toStdString();

    // The block written at start names this process and the database's level.
    TKLStatusBlockData status;
    ASSERT_TRUE(readStatus(serviceName, status));
    EXPECT_EQ(status.ProcessId, qint32(service.pid()));
    EXPECT_EQ(status.PatchlevelApplication, 98);
    EXPECT_EQ(status.PatchlevelDatabase, 98);
    // A start time of 0 days stands for a service that is not working, either paused or stopped.
    // The checks further down rely on this.
    EXPECT_GT(status.DateTimeStarted.days(), 0.0);
    EXPECT_EQ(status.Cardreadertext, S("< Keine Kartenleser konfiguriert >"));

    // Pause: the manager goes offline, the block keeps coming every second with no start time.
    ASSERT_TRUE(service.signal(SIGUSR1));
    ASSERT_TRUE(service.waitForOutput(S("KLCardreader offline"), 30000)) << service.output().toStdString();
    double writtenWhilePaused = 0;
    // The first wait ends at a block without a start time and keeps the time it was written.
    ASSERT_TRUE(waitUntil(
        [&] {
            TKLStatusBlockData s;
            if (!readStatus(serviceName, s) || s.DateTimeStarted.days() != 0.0)
                return false;
            writtenWhilePaused = s.DateTimeWritten.days();
            return true;
        },
        10000));
    // The second wait wants a later write time, still without a start time. A single such block
    // could be the last one written when the pause began; a newer one proves that the writing goes
    // on.
    ASSERT_TRUE(waitUntil(
        [&] {
            TKLStatusBlockData s;
            return readStatus(serviceName, s) && s.DateTimeStarted.days() == 0.0
                   && s.DateTimeWritten.days() > writtenWhilePaused;
        },
        10000));

    // Continue: online again, and the start time is back in the block.
    ASSERT_TRUE(service.signal(SIGUSR2));
    ASSERT_TRUE(service.waitForOutput(S("KLCardreader online"), 30000, 2)) << service.output().toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            TKLStatusBlockData s;
            return readStatus(serviceName, s) && s.DateTimeStarted.days() > 0.0;
        },
        10000));

    // A monitor that keeps the status block open across the stop.
    TKLSharedMemoryOptions monitorOptions;
    monitorOptions.requireOwnUser = false;
    TKLSharedMemory monitor;
    // Has to be opened before the stop, since the name is gone afterwards. A mapping that is
    // already open stays readable after the name is removed, which is how the last state can be
    // checked below.
    ASSERT_EQ(monitor.openReadOnly(statusBlockName(serviceName), KLStatusBlockSize, monitorOptions),
              TKLSharedMemoryResult::Ok);

    // Stop: the stop lines, STOPPING=1 and exit code 0.
    ASSERT_TRUE(service.signal(SIGTERM));
    ASSERT_TRUE(service.finish(60000));
    EXPECT_EQ(service.exitCode(), 0) << service.output().toStdString();
    const QString output = service.output();
    // The offline line was already printed at the pause. Searching from the position of the
    // stopping line makes sure that a new one follows it.
    const qsizetype stopping = output.indexOf(S("KLCardreaderService: Stopping(\"%1\")").arg(serviceName));
    EXPECT_GE(stopping, 0);
    EXPECT_GT(output.indexOf(S("KLCardreader offline"), stopping), stopping);
    EXPECT_GT(output.indexOf(S("KLCardreaderService stopped"), stopping), stopping);
    // The next message after READY=1, so neither the pause nor the continue sent anything in
    // between.
    EXPECT_EQ(socket.next(10000), QByteArray("STOPPING=1"));
    EXPECT_TRUE(socket.pending().isEmpty());

    // Stopped: the last state written has no start time, the blocks are gone
    // and kl-shmctl says the service is not running.
    TKLStatusBlockData last;
    // Decoded from the monitor's mapping, because readStatus opens the block by name and would
    // find nothing now.
    ASSERT_TRUE(KLDecodeStatusBlock(QByteArray(reinterpret_cast<const char *>(monitor.constData()), KLStatusBlockSize),
                                    last));
    EXPECT_EQ(last.DateTimeStarted.days(), 0.0);
    EXPECT_FALSE(TKLSharedMemory::exists(statusBlockName(serviceName)));
    EXPECT_FALSE(TKLSharedMemory::exists(KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), serviceName)));
    const test::ShmctlResult shmctl = test::runShmctl({S("status"), S("-name"), serviceName});
    EXPECT_EQ(shmctl.exitCode, 1) << shmctl.out.toStdString();
    EXPECT_TRUE(shmctl.err.contains(S("the service %1 is not running").arg(serviceName))) << shmctl.err.toStdString();

    // The run's log is the service's own, and only its owner and group may read it.
    const QString logFile = home.serviceLogFile(serviceName);
    const QString log = QString::fromUtf8(test::readFile(logFile));
    EXPECT_TRUE(log.contains(S("KLCardreaderService: Starting(\"%1\")").arg(serviceName))) << log.toStdString();
    EXPECT_TRUE(log.contains(S("KLCardreaderService stopped"))) << log.toStdString();
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(logFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // With a log of its own, the service must leave the program's general log file unmade.
    EXPECT_FALSE(QFileInfo::exists(home.logFolder() + S("/klcardreaderservice.log")));
}

// Two copies under one name would both poll the terminals and book every
// record twice: the second refuses to start, names the first and leaves its
// blocks alone, so kl-shmctl still sees the first running.
TEST_F(ServiceProgramRun, ASecondCopyUnderTheSameNameRefusesToStart)
{
    const QString database = home.root() + S("/kl.sqlite");
    const QString error = test::CreateSqliteDatabase(database, environment);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    test::writeFile(configDir + S("/klcardreader.ini"), test::CardreaderIniText(database));
    const QStringList args{S("-name"), serviceName, S("-configdir"), configDir};

    ServiceProcess first(args, environment);
    ASSERT_TRUE(first.started());
    // The first copy has to be ready before the second starts; otherwise either of them could win
    // the name. This also takes READY=1 off the socket, which the check for pending messages below
    // depends on.
    ASSERT_EQ(socket.next(60000), QByteArray("READY=1")) << first.output().toStdString();
    const qint32 firstPid = qint32(first.pid());

    ServiceProcess second(args, environment);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.finish(60000));
    // A refused second copy ends by itself with 1, the code of a failed start.
    EXPECT_EQ(second.exitCode(), 1) << second.output().toStdString();
    const QString output = second.output();
    EXPECT_TRUE(output.contains(S("KLCardreaderService: Der Dienst \"%1\" läuft bereits (Prozess %2), dieser Start "
                                  "wird abgebrochen")
                                    .arg(serviceName)
                                    .arg(firstPid)))
        << output.toStdString();
    EXPECT_TRUE(output.contains(S("KLCardreaderService: NOT started successfully (%1)").arg(serviceName)));
    EXPECT_FALSE(output.contains(S("Started successfully")));
    // The refusal comes before the start proper, so not even the starting line may appear.
    EXPECT_FALSE(output.contains(S("Starting(")));
    // Both copies were given the same socket and the first one's message has been taken, so
    // anything waiting here would have come from the second.
    EXPECT_TRUE(socket.pending().isEmpty());

    // The first runs on: its block, its process id, and kl-shmctl says so.
    TKLStatusBlockData status;
    // Still the first one's process id: the second neither removed the block nor wrote its own
    // state into it.
    ASSERT_TRUE(readStatus(serviceName, status));
    EXPECT_EQ(status.ProcessId, firstPid);
    const test::ShmctlResult shmctl = test::runShmctl({S("status"), S("-name"), serviceName});
    EXPECT_EQ(shmctl.exitCode, 0) << shmctl.err.toStdString();
    EXPECT_TRUE(shmctl.out.contains(S("ProcessId: %1\n").arg(firstPid))) << shmctl.out.toStdString();
    EXPECT_TRUE(first.running());

    ASSERT_TRUE(first.signal(SIGTERM));
    ASSERT_TRUE(first.finish(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.output().toStdString();
}

// SQLite creates a missing file but not a missing folder, so a path below missing-folder cannot be
// opened and the start fails at the database.
TEST_F(ServiceProgramRun, UnreachableDatabaseFailsTheStartWithoutReadiness)
{
    test::writeFile(configDir + S("/klcardreader.ini"),
                    test::CardreaderIniText(home.root() + S("/missing-folder/kl.sqlite")));
    ServiceProcess service({S("-name"), serviceName, S("-configdir"), configDir}, environment);
    ASSERT_TRUE(service.started());
    ASSERT_TRUE(service.finish(60000));
    EXPECT_NE(service.exitCode(), 0);
    EXPECT_EQ(service.exitCode(), 1);
    const QString output = service.output();
    // Here the starting line does appear, unlike with the second copy above, and the failure has
    // to follow it: the name was free and only the database stopped the start.
    const qsizetype starting = output.indexOf(S("KLCardreaderService: Starting(\"%1\")").arg(serviceName));
    EXPECT_GE(starting, 0) << output.toStdString();
    EXPECT_GT(output.indexOf(S("KLCardreaderService: NOT started successfully (%1)").arg(serviceName), starting),
              starting)
        << output.toStdString();
    EXPECT_FALSE(output.contains(S("Started successfully")));
    // The program has ended: anything it sent would be there by now.
    EXPECT_TRUE(socket.pending().isEmpty());
}

} // namespace
