// The service framework: the switch search in all its forms, readiness
// datagrams on a socket the test owns (path and abstract name), signals turned
// into stop, pause and continue on the service thread, the foreground run with
// its exit codes, and install/uninstall below a root folder.

#include "kl_servicehost.h"
#include "platform_testsupport.h"
#include "kl_notifysocket.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

// ---- switch search

struct SwitchCase {
    QStringList args;
    bool found;
    const char *value;
};

TEST(ServiceHostSwitch, ValueFormsAsTheRunTimeAcceptsThem)
{
    const SwitchCase cases[] = {
        {{S("-name"), S("Lobby")}, true, "Lobby"},
        {{S("/name"), S("Lobby")}, true, "Lobby"},
        {{S("-name=Lobby")}, true, "Lobby"},
        {{S("-name:Lobby")}, true, "Lobby"},
        {{S("/name:Lobby")}, true, "Lobby"},
        {{S("/name=Lobby")}, true, "Lobby"},
        {{S("-NAME"), S("Lobby")}, true, "Lobby"},
        {{S("/Name=Lobby")}, true, "Lobby"},
        {{S("-nameLobby")}, true, "Lobby"},                       // appended without a separator
        {{S("-install"), S("-name"), S("Lobby")}, true, "Lobby"},
        {{S("-name"), S("Lobby"), S("-install")}, true, "Lobby"},
        {{S("-name")}, true, ""},                                 // no value follows
        {{S("-name"), S("-install")}, true, ""},                  // the next one is a switch
        {{S("-name"), S("/Lobby")}, true, ""},
        {{S("-name=")}, true, ""},
        {{S("-name=A"), S("-name"), S("B")}, true, "A"},          // the first one decides
        {{S("--name"), S("Lobby")}, false, ""},
        {{S("name"), S("Lobby")}, false, ""},
        {{S("-nam"), S("Lobby")}, false, ""},
        {{}, false, ""},
    };
    for (const SwitchCase &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QString value = S("stale");
        EXPECT_EQ(FindCmdLineSwitch(c.args, S("name"), value), c.found);
        EXPECT_EQ(value, S(c.value));
    }
}

TEST(ServiceHostSwitch, CaseMattersOnlyWhenAsked)
{
    QString value;
    EXPECT_FALSE(FindCmdLineSwitch({S("-NAME"), S("Lobby")}, S("name"), value, false));
    EXPECT_TRUE(FindCmdLineSwitch({S("-name"), S("Lobby")}, S("name"), value, false));
    EXPECT_EQ(value, S("Lobby"));
}

TEST(ServiceHostSwitch, PlainSwitchMatchesTheWholeParameter)
{
    EXPECT_TRUE(FindCmdLineSwitch({S("-install")}, S("install")));
    EXPECT_TRUE(FindCmdLineSwitch({S("/INSTALL")}, S("install")));
    EXPECT_TRUE(FindCmdLineSwitch({S("-name"), S("x"), S("-Install")}, S("install")));
    EXPECT_FALSE(FindCmdLineSwitch({S("-installx")}, S("install")));
    EXPECT_FALSE(FindCmdLineSwitch({S("install")}, S("install")));
    EXPECT_FALSE(FindCmdLineSwitch({S("-Install")}, S("install"), false));
}

// ---- readiness

using kl::test::NotifySocket;

TEST(ServiceHostNotify, SendsToAPathSocket)
{
    QTemporaryDir dir;
    const QString path = dir.path() + S("/notify");
    NotifySocket socket(path);
    ASSERT_TRUE(socket.bound());
    test::ScopedEnv env("NOTIFY_SOCKET", path);
    EXPECT_TRUE(KLServiceNotify(S("READY=1")));
    EXPECT_EQ(socket.next(), QByteArray("READY=1"));
}

TEST(ServiceHostNotify, SendsToAnAbstractSocket)
{
    const QString name = S("@kl-servicehost-test-%1").arg(::getpid());
    NotifySocket socket(name);
    ASSERT_TRUE(socket.bound());
    test::ScopedEnv env("NOTIFY_SOCKET", name);
    EXPECT_TRUE(KLServiceNotify(S("STOPPING=1")));
    EXPECT_EQ(socket.next(), QByteArray("STOPPING=1"));
}

TEST(ServiceHostNotify, NothingWithoutASocket)
{
    test::ScopedEnv env("NOTIFY_SOCKET", std::nullopt);
    EXPECT_FALSE(KLServiceNotify(S("READY=1")));
    test::ScopedEnv relative("NOTIFY_SOCKET", S("relative/name"));
    EXPECT_FALSE(KLServiceNotify(S("READY=1")));
}

// ---- the service object

// Records the events and the event-log entries; the handlers of each test are
// set on top.
class RecordingService : public TKLService {
public:
    RecordingService() : TKLService(S("TestService"), S("Test service"))
    {
        OnStart = [this](TKLService *, bool &) { events << S("start"); };
        OnStop = [this](TKLService *, bool &) { events << S("stop"); };
        OnPause = [this](TKLService *, bool &) { events << S("pause"); };
        OnContinue = [this](TKLService *, bool &) { events << S("continue"); };
    }
    QStringList events;
};

class ServiceHostRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallServiceSignalHandlers();
        drainRequests();
        m_previousWriter = SetEventLogWriter([this](const QString &source, TKLEventType type, const QString &text) {
            eventLog << QStringLiteral("%1|%2|%3").arg(source).arg(int(type)).arg(text);
        });
        ASSERT_TRUE(socket.bound());
    }
    void TearDown() override
    {
        drainRequests();
        SetEventLogWriter(m_previousWriter);
        RemoveServiceSignalHandlers();
    }
    // Requests left by a test must not reach the next one: a stopped service ignores them.
    static void drainRequests()
    {
        TKLService sink(S("drain"), S("drain"));
        sink.ProcessRequests(false);
    }

    QTemporaryDir dir;
    QString socketPath = dir.path() + S("/notify");
    NotifySocket socket{socketPath};
    test::ScopedEnv notifyEnv{"NOTIFY_SOCKET", socketPath};
    QStringList eventLog;

private:
    TKLEventLogWriter m_previousWriter;
};

TEST_F(ServiceHostRun, SignalsBecomePauseContinueAndStopOnTheServiceThread)
{
    RecordingService service;
    const std::thread::id runner = std::this_thread::get_id();
    bool allOnRunner = true;
    service.OnStart = [&](TKLService *, bool &started) {
        service.events << S("start");
        started = true;
        // Delivered now, handled later by the execute loop.
        ::raise(SIGUSR1);
        ::raise(SIGUSR1);   // a second pause reaches no running service: ignored
        ::raise(SIGUSR2);
        ::raise(SIGTERM);
    };
    service.OnPause = [&](TKLService *, bool &) {
        allOnRunner = allOnRunner && std::this_thread::get_id() == runner;
        service.events << S("pause");
    };
    service.OnContinue = [&](TKLService *, bool &) { service.events << S("continue"); };
    service.OnStop = [&](TKLService *, bool &) {
        allOnRunner = allOnRunner && std::this_thread::get_id() == runner;
        service.events << S("stop");
    };
    service.OnExecute = [&](TKLService *sender) {
        service.events << S("execute");
        while (!sender->Terminated()) {
            sender->ProcessRequests(false);
            if (sender->Terminated())
                break;
            sender->ServiceSleep(60000);   // a queued request ends the sleep
        }
    };

    EXPECT_EQ(service.Run(), 0);
    EXPECT_EQ(service.events, (QStringList{S("start"), S("execute"), S("pause"), S("continue"), S("stop")}));
    EXPECT_TRUE(allOnRunner);
    EXPECT_EQ(service.Status(), TKLServiceStatus::Stopped);
    EXPECT_EQ(socket.next(), QByteArray("READY=1"));
    EXPECT_EQ(socket.next(), QByteArray("STOPPING=1"));
    EXPECT_TRUE(socket.pending().isEmpty());
}

TEST_F(ServiceHostRun, InterruptAlsoStopsAndWithoutExecuteHandlerRequestsAreAwaited)
{
    RecordingService service;
    std::thread sender([] { ::kill(::getpid(), SIGINT); });
    EXPECT_EQ(service.Run(), 0);   // waits in ProcessRequests(true) until the stop
    sender.join();
    EXPECT_EQ(service.events, (QStringList{S("start"), S("stop")}));
    EXPECT_TRUE(service.Terminated());
}

TEST_F(ServiceHostRun, SleepEndsWhenARequestArrivesFromAnotherThread)
{
    RecordingService service;
    std::thread sender([] { PostServiceSignal(SIGUSR1); });
    EXPECT_TRUE(service.ServiceSleep(60000));
    sender.join();
    EXPECT_TRUE(service.ServiceSleep(0));   // still queued: only ProcessRequests takes it
    ASSERT_TRUE(service.DoStart());
    service.ProcessRequests(false);   // the queued pause reaches the running service
    EXPECT_EQ(service.Status(), TKLServiceStatus::Paused);
    EXPECT_EQ(service.events, (QStringList{S("start"), S("pause")}));
}

TEST_F(ServiceHostRun, FailedStartEndsWithCodeOneAndNoReadiness)
{
    struct Case {
        const char *name;
        std::function<void(TKLService *, bool &)> onStart;
        const char *logged;
    };
    const Case cases[] = {
        {"exception", [](TKLService *, bool &) { throw std::runtime_error("database unreachable"); },
         "TestService|0|Service failed on start: database unreachable"},
        {"not started", [](TKLService *, bool &started) { started = false; }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        eventLog.clear();
        RecordingService service;
        bool executed = false;
        service.OnStart = c.onStart;
        service.OnExecute = [&](TKLService *) { executed = true; };
        EXPECT_EQ(service.Run(), 1);
        EXPECT_FALSE(executed);
        EXPECT_TRUE(service.events.isEmpty());   // no stop for a service that never ran
        EXPECT_EQ(service.Status(), TKLServiceStatus::Stopped);
        EXPECT_TRUE(socket.pending().isEmpty());
        if (c.logged)
            EXPECT_EQ(eventLog, QStringList{S(c.logged)});
        else
            EXPECT_TRUE(eventLog.isEmpty());
    }
}

TEST_F(ServiceHostRun, AFailingStopStillEndsTheService)
{
    RecordingService service;
    service.OnStop = [](TKLService *, bool &) { throw std::runtime_error("busy"); };
    service.OnExecute = [](TKLService *sender) {
        PostServiceSignal(SIGTERM);
        while (!sender->Terminated())
            sender->ProcessRequests(true);
    };
    EXPECT_EQ(service.Run(), 0);
    EXPECT_TRUE(service.Terminated());
    EXPECT_EQ(eventLog, QStringList{S("TestService|0|Service failed on stop: busy")});
}

TEST_F(ServiceHostRun, ARefusedPauseKeepsTheServiceRunning)
{
    RecordingService service;
    service.OnPause = [](TKLService *, bool &paused) { paused = false; };
    ASSERT_TRUE(service.DoStart());
    PostServiceSignal(SIGUSR1);
    PostServiceSignal(SIGUSR2);   // nothing to continue
    service.ProcessRequests(false);
    EXPECT_EQ(service.Status(), TKLServiceStatus::Running);
    EXPECT_EQ(service.events, QStringList{S("start")});
}

TEST_F(ServiceHostRun, EventLogEntriesCarryTheServiceName)
{
    RecordingService service;
    service.SetName(S("Lobby"));
    service.LogMessage(S("started"));
    service.LogMessage(S("broken"), TKLEventType::Error);
    EXPECT_EQ(eventLog, (QStringList{S("Lobby|2|started"), S("Lobby|0|broken")}));
}

// ---- installation

class ServiceHostInstall : public ::testing::Test {
protected:
    test::TestHome home;
    QTemporaryDir rootDir;
    QString root = rootDir.path();
};

TEST_F(ServiceHostInstall, WritesRegistrationAndUnitAndRemovesThem)
{
    TKLService service(S("Lobby"), S("Front door"));
    service.SetProgramPath(S("/opt/vantrel/bin/klcardreaderservice"));
    service.SetInstallRoot(root);
    int afterInstall = 0;
    int afterUninstall = 0;
    service.OnAfterInstall = [&](TKLService *sender) {
        ++afterInstall;
        TRegistry reg(HKEY_LOCAL_MACHINE, sender->InstallRegistry());
        ASSERT_TRUE(reg.OpenKey(S("\\") + sender->ServiceRegistryKey(), false));
        reg.WriteExpandString(S("ImagePath"), S("\"%1\" -name %2").arg(sender->ProgramPath(), sender->Name()));
    };
    service.OnAfterUninstall = [&](TKLService *) { ++afterUninstall; };

    QString error;
    ASSERT_TRUE(service.Install(&error)) << error.toStdString();
    EXPECT_EQ(afterInstall, 1);
    EXPECT_EQ(service.UnitFilePath(), root + S("/etc/systemd/system/Lobby.service"));
    EXPECT_EQ(service.MachineHivePath(), root + S("/etc/vantrel/registry-machine.ini"));

    const QString unit = QString::fromUtf8(test::readFile(service.UnitFilePath()));
    const QStringList lines = unit.split(u'\n');
    EXPECT_TRUE(lines.contains(S("Type=notify")));
    EXPECT_TRUE(lines.contains(S("Restart=on-failure")));
    EXPECT_TRUE(lines.contains(S("Description=Front door")));
    EXPECT_TRUE(lines.contains(S("ExecStart=/opt/vantrel/bin/klcardreaderservice -name Lobby")));

    // Another reader of the same machine hive sees the registration.
    IniRegistryStore reader(home.config() + S("/other-user.ini"), service.MachineHivePath(), false);
    const QString key = S("SYSTEM\\CurrentControlSet\\Services\\Lobby");
    EXPECT_EQ(reader.readValue(HKEY_LOCAL_MACHINE, key, S("DisplayName")), TRegValue::fromString(S("Front door")));
    EXPECT_EQ(reader.readValue(HKEY_LOCAL_MACHINE, key, S("ImagePath")),
              TRegValue::fromString(S("\"/opt/vantrel/bin/klcardreaderservice\" -name Lobby"), true));

    ASSERT_TRUE(service.Uninstall(&error)) << error.toStdString();
    EXPECT_EQ(afterUninstall, 1);
    EXPECT_FALSE(QFileInfo::exists(service.UnitFilePath()));
    IniRegistryStore after(home.config() + S("/other-user.ini"), service.MachineHivePath(), false);
    EXPECT_FALSE(after.keyExists(HKEY_LOCAL_MACHINE, key));

    EXPECT_FALSE(service.Uninstall(&error));
    EXPECT_EQ(error, S("Service \"Lobby\" is not installed"));
    EXPECT_EQ(afterUninstall, 1);
}

TEST_F(ServiceHostInstall, WithoutAnImagePathFromTheHandlerTheUnitStartsTheProgram)
{
    TKLService service(S("Plain"), S("Plain"));
    service.SetProgramPath(S("/opt/my tools/prog"));
    service.SetInstallRoot(root);
    QString error;
    ASSERT_TRUE(service.Install(&error)) << error.toStdString();
    const QStringList lines = QString::fromUtf8(test::readFile(service.UnitFilePath())).split(u'\n');
    EXPECT_TRUE(lines.contains(S("ExecStart=\"/opt/my tools/prog\"")));
}

TEST_F(ServiceHostInstall, BadNamesAreRefusedBeforeAnythingIsWritten)
{
    for (const char *name : {"", "Lob/by", "Lob by", "Lob\\by", "..", "Lobby\nExecStartPre=/bin/sh"}) {
        SCOPED_TRACE(name);
        TKLService service(S(name), S("x"));
        service.SetInstallRoot(root);
        QString error;
        EXPECT_FALSE(service.Install(&error));
        EXPECT_TRUE(error.startsWith(S("Invalid service name"))) << error.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(root + S("/etc")));
    for (const char *name : {"Lobby", "KLCardreaderService", "reader-2.east:a_b"})
        EXPECT_TRUE(TKLService::IsValidServiceName(S(name))) << name;
}

TEST_F(ServiceHostInstall, AFailingAfterInstallLeavesNothingBehind)
{
    TKLService service(S("Lobby"), S("Lobby"));
    service.SetInstallRoot(root);
    service.OnAfterInstall = [](TKLService *) { throw std::runtime_error("no access"); };
    QString error;
    EXPECT_FALSE(service.Install(&error));
    EXPECT_EQ(error, S("Service failed on install: no access"));
    EXPECT_FALSE(QFileInfo::exists(service.UnitFilePath()));
    IniRegistryStore reader(home.config() + S("/other-user.ini"), service.MachineHivePath(), false);
    EXPECT_FALSE(reader.keyExists(HKEY_LOCAL_MACHINE, service.ServiceRegistryKey()));
}

TEST_F(ServiceHostInstall, TheUnitRunsUnderTheServiceAccountWhichBelowARootIsOnlyNoted)
{
    const QString missing = S("klnoacct%1").arg(::getpid());
    ASSERT_FALSE(KLSystemUserExists(missing));
    TKLService service(S("Lobby"), S("Lobby"));
    service.SetProgramPath(S("/opt/vantrel/bin/klcardreaderservice"));
    service.SetInstallRoot(root);
    service.SetServiceAccount({missing, missing, S("/var/lib/vantrel"), QString()});
    QString error;
    ASSERT_TRUE(service.Install(&error)) << error.toStdString();
    const QStringList lines = QString::fromUtf8(test::readFile(service.UnitFilePath())).split(u'\n');
    EXPECT_TRUE(lines.contains(S("User=%1").arg(missing)));
    EXPECT_TRUE(lines.contains(S("Group=%1").arg(missing)));
    EXPECT_EQ(service.InstallNotes(),
              (QStringList{S("not run below the root: groupadd --system %1").arg(missing),
                           S("not run below the root: useradd --system --gid %1 --no-create-home --home-dir "
                             "/var/lib/vantrel --shell /usr/sbin/nologin %1")
                               .arg(missing)}));
    EXPECT_FALSE(KLSystemUserExists(missing));
    EXPECT_FALSE(KLSystemGroupExists(missing));

    // Without an account the unit names none: it runs as root.
    TKLService plain(S("Plain"), S("Plain"));
    plain.SetInstallRoot(root);
    ASSERT_TRUE(plain.Install(&error)) << error.toStdString();
    const QString unit = QString::fromUtf8(test::readFile(plain.UnitFilePath()));
    EXPECT_FALSE(unit.contains(S("User="))) << unit.toStdString();
    EXPECT_TRUE(plain.InstallNotes().isEmpty());
}

TEST(ServiceHostExecStart, WordsAreQuotedAndEscapedForSystemd)
{
    const struct {
        const char *commandLine;
        const char *execStart;
    } cases[] = {
        {"\"/usr/bin/prog\" -name Lobby", "/usr/bin/prog -name Lobby"},
        {"\"/opt/x y/prog\" -name Lobby", "\"/opt/x y/prog\" -name Lobby"},
        {"\"/opt/100%/prog\" -name A", "/opt/100%%/prog -name A"},
        {"/usr/bin/prog -name $HOME", "/usr/bin/prog -name $$HOME"},
        {"/usr/bin/prog ;", "/usr/bin/prog \";\""},
        {"\"/a\\b/prog\"", "\"/a\\\\b/prog\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TKLService::ExecStartFromCommandLine(S(c.commandLine)), S(c.execStart)) << c.commandLine;
}

} // namespace
