// Command-line switches and "vantrel://" calls, environment, administrator and
// developer tests, program files, program time, process starts and the ring timer.
#include "kl_testsupport.h"
#include "funktionen_testtext.h"
#include "cmdline.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_testenv.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

using kl::test::RecordingNotifier;
using kl::test::writeFile;

using namespace kl;
using kl::test::show;
using kl::test::ScopedEnv;

namespace {

// ------------------------------------------------------------------ switches

TEST(CmdLine, SwitchValues)
{
    const QString longValue(300, u'v');
    const struct {
        QStringList args;
        const char *name;
        QString expected;
    } cases[] = {
        {{"-name=KL1", "/pa"}, "name", "KL1"},
        {{"-name=KL1", "/pa"}, "pa", "TRUE"},
        {{"-name=KL1", "/pa"}, "tracesql", ""},
        {{"-nameX", "-name=abc"}, "name", ""},   // the first parameter starting with the name decides
        {{"/name:abc"}, "name", "abc"},
        {{"\\name"}, "name", "TRUE"},
        {{"-NAME=Mixed"}, "name", "Mixed"},
        {{"-name=Mixed"}, "NAME", "Mixed"},
        {{"\"-name=quoted\""}, "name", "quoted"},
        {{"-name=\"a b\""}, "name", "a b"},
        {{"name=abc", "-other"}, "name", ""},   // no switch character
        {{"-name="}, "name", ""},
        {{"-name=" + longValue}, "name", QString(255, u'v')},
        {{}, "name", ""},
        {{"", "-", "/"}, "x", ""},
    };
    for (const auto &c : cases) {
        ScopedCommandLineArguments args(c.args);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(GetSwitchValue(name), c.expected) << show(c.args.join(u' ')) << " / " << c.name;
        EXPECT_EQ(HasSwitch(name), !c.expected.isEmpty()) << show(c.args.join(u' ')) << " / " << c.name;
    }
}

TEST(CmdLine, SwitchesComeFromTheApplicationsArguments)
{
    int argc = 3;
    char prog[] = "kltest", a1[] = "-name=fromapp", a2[] = "/pa";
    char *argv[] = {prog, a1, a2, nullptr};
    QCoreApplication app(argc, argv);
    ResetCommandLineArguments();
    EXPECT_EQ(CommandLineArguments(), (QStringList{"-name=fromapp", "/pa"}));
    EXPECT_EQ(GetSwitchValue(QStringLiteral("name")), QStringLiteral("fromapp"));
    EXPECT_TRUE(HasSwitch(QStringLiteral("pa")));
    {
        ScopedCommandLineArguments set({QStringLiteral("-name=set")});
        EXPECT_EQ(GetSwitchValue(QStringLiteral("name")), QStringLiteral("set"));
    }
    EXPECT_EQ(GetSwitchValue(QStringLiteral("name")), QStringLiteral("fromapp"));
}

TEST(CmdLine, WithoutApplicationTheProcessCommandLineIsRead)
{
    ResetCommandLineArguments();
    QFile f(QStringLiteral("/proc/self/cmdline"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> parts = f.readAll().split('\0');
    parts.removeFirst();   // the program
    parts.removeLast();    // after the closing NUL
    QStringList expected;
    for (const QByteArray &p : parts)
        expected << QString::fromLocal8Bit(p);
    EXPECT_EQ(CommandLineArguments(), expected);
}

// -------------------------------------------------------- protocol and text

TEST(CmdLine, ProtocolUrl)
{
    EXPECT_TRUE(IsProtocolUrl(QStringLiteral("\"/opt/kl\" vantrel://task?id=5")));
    EXPECT_FALSE(IsProtocolUrl(QStringLiteral("https://task?id=5")));
    EXPECT_FALSE(IsProtocolUrl(QString()));
}

TEST(CmdLine, NormalizeProtocolCommandLine)
{
    ScopedProgramFilePath program(QStringLiteral("/opt/vantrel/kl"));
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"\"/opt/vantrel/kl\" vantrel://task?id=5&mode=x", "task id=5 mode=x"},
        {"\"/opt/vantrel/kl\" \"vantrel://task?id=5&mode=x/\"", "task id=5 mode=x"},
        {"/OPT/vantrel/KL vantrel://open//  ", "open"},
        {"\"/opt/vantrel/kl\" -name=abc /pa", "-name=abc /pa"},
        // Only the lower-case form marks a URL; the prefix goes in any case.
        {"VANTREL://task?id=5", "task?id=5"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeProtocolCommandLine(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << c.text;
}

TEST(CmdLine, ParametersFromAGivenCommandLine)
{
    ScopedProgramFilePath program(QStringLiteral("/opt/vantrel/kl"));
    const QString url = QStringLiteral("\"/opt/vantrel/kl\" vantrel://task?id=5&mode=x");
    const QString plain =
        QStringLiteral("\"/opt/vantrel/kl\" -name=abc /flag \"-long=a b\" plain=1 -user:admin -a=b=c");
    const struct {
        QString text;
        const char *name;
        QString expected;
    } cases[] = {
        {url, "id", "5"},
        {url, "mode", "x"},
        {url, "MODE", "x"},
        {url, "task", "TRUE"},
        {url, "missing", ""},
        {plain, "name", "abc"},
        {plain, "flag", "TRUE"},
        {plain, "long", "a b"},
        {plain, "plain", ""},   // no switch character outside a URL
        {plain, "user", "admin"},
        {plain, "a", "b"},      // the value ends at the next '='
        {QString(), "x", ""},
        {QStringLiteral("\"unclosed -x=1"), "x", ""},
    };
    for (const auto &c : cases) {
        QString value = QStringLiteral("old");
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(GetParamFromText(name, c.text, value), !c.expected.isEmpty()) << show(c.text) << " / " << c.name;
        EXPECT_EQ(value, c.expected) << show(c.text) << " / " << c.name;
        EXPECT_EQ(HasParamInText(name, c.text), !c.expected.isEmpty()) << show(c.text) << " / " << c.name;
    }
}

TEST(CmdLine, ParameterTextsOfAnyShapeDoNotFail)
{
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(c);
    binary += QChar(0xD800);
    binary += QStringLiteral("\U0001F600 vantrel://\U0001F600?a=\U0001F600");
    const QString texts[] = {QString(100'000, u'"'), QString(100'000, u'-') + QStringLiteral("=x"),
                             QStringLiteral("vantrel://") + QString(100'000, u'&'), binary};
    for (const QString &text : texts) {
        QString value;
        GetParamFromText(QStringLiteral("a"), text, value);
        EXPECT_LE(value.size(), text.size());
        EXPECT_LE(NormalizeProtocolCommandLine(text).size(), text.size());
        ScopedCommandLineArguments args({text});
        EXPECT_LE(GetSwitchValue(QStringLiteral("-")).size(), 255);
    }
}

TEST(CmdLine, EnvironmentText)
{
    ScopedEnv set("KL_TEST_VALUE", QString(100'000, u'x'));
    EXPECT_EQ(GetEnvironmentText(QStringLiteral("KL_TEST_VALUE")).size(), 100'000);
    ScopedEnv unset("KL_TEST_UNSET", std::nullopt);
    EXPECT_EQ(GetEnvironmentText(QStringLiteral("KL_TEST_UNSET")), QString());
    EXPECT_EQ(GetEnvironmentText(QString()), QString());
    EXPECT_EQ(GetEnvironmentText(QStringLiteral("A=B")), QString());
}

// ------------------------------------------------------------ administrator

TEST(CmdLine, AdministratorTests)
{
    const bool root = ::geteuid() == 0;
    EXPECT_EQ(IsUserInAdminGroup(), root);
    if (root)
        EXPECT_EQ(GetAdminTokenState(), 2);
    else
        EXPECT_LE(GetAdminTokenState(), 1);
    // An administrator without raised rights (a sudo member, not root) gives 1.
    EXPECT_EQ(AdminTokenStateOf(false, true), 1);
    EXPECT_EQ(AdminTokenStateOf(true, true), 2);
    EXPECT_EQ(AdminTokenStateOf(true, false), 2);
    EXPECT_EQ(AdminTokenStateOf(false, false), 0);
    EXPECT_EQ(GetAdministratorsSid(), QStringLiteral("S-1-5-32-544"));
}

TEST(CmdLine, AccountSid)
{
    const int level = WaitCursorLevel();
    QString sid = QStringLiteral("old");
    EXPECT_EQ(GetAccountSid(QString(), QStringLiteral("root"), sid), 0);
    EXPECT_EQ(sid, QStringLiteral("S-1-22-1-0"));
    EXPECT_EQ(GetAccountSid(GetComputer(), QStringLiteral("MACHINE\\root"), sid), 0);
    EXPECT_EQ(sid, QStringLiteral("S-1-22-1-0"));
    EXPECT_EQ(GetAccountSid(QString(), QStringLiteral("no-such-account-kl"), sid), kErrorNoneMapped);
    EXPECT_EQ(sid, QString());
    EXPECT_EQ(GetAccountSid(QString(), QString(), sid), kErrorNoneMapped);
    EXPECT_EQ(GetAccountSid(QStringLiteral("otherhost.example"), QStringLiteral("root"), sid),
              kErrorServerUnavailable);
    EXPECT_EQ(sid, QString());
    EXPECT_EQ(WaitCursorLevel(), level);
}

// ----------------------------------------------------------- program files

QByteArray peImage(quint16 machine, quint32 peOffset = 0x80)
{
    QByteArray data(1024, '\0');
    data[0] = 'M';
    data[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        data[60 + i] = char((peOffset >> (8 * i)) & 0xFF);
    if (peOffset + 6 <= quint32(data.size())) {
        data.replace(int(peOffset), 4, QByteArray("PE\0\0", 4));
        data[int(peOffset) + 4] = char(machine & 0xFF);
        data[int(peOffset) + 5] = char(machine >> 8);
    }
    return data;
}

TEST(CmdLine, ProgramFileBitness)
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        QByteArray content;
        bool is32;
    } cases[] = {
        {"x86.exe", peImage(0x014C), true},
        {"x64.exe", peImage(0x8664), false},
        {"far-signature.exe", peImage(0x014C, 0xFFFFFFF0u), false},
        {"no-signature.exe", QByteArray("MZ") + QByteArray(200, 'z'), false},
        {"short.exe", QByteArray("MZ"), false},
        {"text.txt", QByteArray("just a text file\n"), false},
        {"empty.bin", QByteArray(), false},
        {"elf32", QByteArray("\x7f" "ELF\x01\x01\x01", 7) + QByteArray(100, '\0'), true},
        {"elf64", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(100, '\0'), false},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.content);
        EXPECT_EQ(IsExe32Bit(path), c.is32) << c.name;
        EXPECT_EQ(IsExe64Bit(path), !c.is32) << c.name;
    }
    EXPECT_FALSE(IsExe32Bit(dir.filePath(QStringLiteral("missing.exe"))));
    // Our own program is a 64-bit ELF file.
    EXPECT_FALSE(IsExe32Bit(QString()));
    EXPECT_TRUE(IsExe64Bit(QString()));
}

TEST(CmdLine, ComponentsThatDoNotExistHere)
{
    EXPECT_FALSE(IsRunningInDll());   // the routines are linked into the program
    EXPECT_FALSE(IsProgIdRegistered(QStringLiteral("Excel.Application.15")));
    EXPECT_EQ(ExcelVersionLevel(), 0);
    EXPECT_FALSE(DialNumber(QStringLiteral("0301234")));
}

TEST(CmdLine, SystemLanguageName)
{
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    {
        ScopedEnv all("LC_ALL", QStringLiteral("de_DE.UTF-8"));
        EXPECT_EQ(GetSystemLanguageName(), QStringLiteral("Deutsch (Deutschland)"));
    }
    {
        ScopedEnv all("LC_ALL", std::nullopt);
        ScopedEnv lang("LANG", QStringLiteral("fr_FR@euro"));
        EXPECT_EQ(GetSystemLanguageName(), QStringLiteral("français (France)"));
    }
    {
        // The plain C locale counts as American English.
        ScopedEnv all("LC_ALL", QStringLiteral("C.UTF-8"));
        EXPECT_EQ(GetSystemLanguageName(), QStringLiteral("American English (United States)"));
        ScopedEnv unknown("LC_ALL", QStringLiteral("xx_YY"));
        EXPECT_EQ(GetSystemLanguageName(), QStringLiteral("American English (United States)"));
    }
}

TEST(CmdLine, RemoteSession)
{
    ScopedEnv a("SSH_CONNECTION", std::nullopt), b("SSH_CLIENT", std::nullopt), c("SSH_TTY", std::nullopt);
    EXPECT_FALSE(IsRemoteSession());
    ScopedEnv remote("SSH_CONNECTION", QStringLiteral("10.0.0.1 50000 10.0.0.2 22"));
    EXPECT_TRUE(IsRemoteSession());
}

TEST(CmdLine, LockWorkstationWithoutSessionShowsTheMessages)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier notifier(recorder);
    QTemporaryDir dir;
    ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    {
        ScopedEnv path("PATH", dir.path());   // no loginctl
        EXPECT_FALSE(LockWorkstation());
    }
    const QString fake = dir.filePath(QStringLiteral("loginctl"));
    writeFile(fake, "#!/bin/false\n");
    QFile::setPermissions(fake, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        ScopedEnv path("PATH", dir.path());
        EXPECT_FALSE(LockWorkstation());   // no graphical session: nothing is started
    }
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("DLL nicht gefunden !"), QStringLiteral("Funktion nicht gefunden !")}));
}

// ------------------------------------------------------------ developer mode

TEST(CmdLine, DeveloperModeIsAnExplicitSettingOnly)
{
    // Whatever the user and domain are called, only the setting counts.
    ScopedEnv domain("KL_DOMAIN_NAME", QStringLiteral("corp"));
    ASSERT_FALSE(DeveloperMode()) << "off unless switched on";
    EXPECT_FALSE(IsDeveloperMachine(false));
    EXPECT_FALSE(IsDeveloperMachine(true));
    EXPECT_FALSE(IsDeveloperUser());
    SetDeveloperMode(true);
    EXPECT_TRUE(IsDeveloperMachine(false));
    EXPECT_TRUE(IsDeveloperMachine(true));
    EXPECT_TRUE(IsDeveloperUser());
    SetDeveloperMode(false);
    EXPECT_FALSE(IsDeveloperMachine(true));
}

// ------------------------------------------------------------- program time

TEST(CmdLine, ProgramRunsLongerThan)
{
    const QDateTime start = ProgramStartTime().toQDateTime();
    ASSERT_TRUE(start.isValid());
    ScopedClock pin(std::make_shared<FixedClock>(start.toUTC().addSecs(10)));
    EXPECT_TRUE(ProgramRunsLongerThan(0));
    EXPECT_TRUE(ProgramRunsLongerThan(9));
    EXPECT_FALSE(ProgramRunsLongerThan(11));
    EXPECT_FALSE(ProgramRunsLongerThan(59));
    EXPECT_THROW(ProgramRunsLongerThan(60), EConvertError);
    EXPECT_THROW(ProgramRunsLongerThan(-1), EConvertError);
}

// ---------------------------------------------------------------- processes

TEST(CmdLine, ProgramsStartWithoutAShell)
{
    QTemporaryDir dir;
    const QString touch = QStringLiteral("/usr/bin/touch");
    if (!QFileInfo(touch).isExecutable())
        GTEST_SKIP() << "no touch program";
    // A shell would split this name and run the second command.
    const QString name = dir.filePath(QStringLiteral("a b; touch injected"));
    ASSERT_TRUE(StartProgram(touch, {name}));
    for (int i = 0; i < 500 && !QFileInfo::exists(name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("injected"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("injected")));
    EXPECT_FALSE(StartProgram(QString(), {}));
    EXPECT_FALSE(StartProgram(dir.filePath(QStringLiteral("missing-program")), {}));
}

// ---------------------------------------------------------------- ring timer

struct TickRecorder {
    std::mutex mutex;
    std::condition_variable changed;
    int ticks = 0;
    int played = 0;
    int stopped = 0;
    QString lastSound;
    bool waitFor(int wanted)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return ticks >= wanted; });
    }
    int tickCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return ticks;
    }
};

class ScopedSoundHooks {
public:
    explicit ScopedSoundHooks(TickRecorder &rec)
    {
        SetSoundHooks({[&rec](const QString &name) {
                           std::lock_guard<std::mutex> lock(rec.mutex);
                           ++rec.played;
                           rec.lastSound = name;
                           return true;
                       },
                       [&rec] {
                           std::lock_guard<std::mutex> lock(rec.mutex);
                           ++rec.stopped;
                       }});
    }
    ~ScopedSoundHooks() { SetSoundHooks({}); }
};

TEST(CmdLine, SoundTimerTicksAndRingsUntilStopped)
{
    TickRecorder rec;
    ScopedSoundHooks hooks(rec);
    TKLSoundTimer timer;
    EXPECT_FALSE(timer.IsRunning());
    std::atomic<TKLSoundTimer *> sender{nullptr};
    timer.OnTimer = [&](TKLSoundTimer *s) {
        sender = s;
        std::lock_guard<std::mutex> lock(rec.mutex);
        ++rec.ticks;
        rec.changed.notify_all();
    };
    ASSERT_TRUE(timer.StartTimer(QStringLiteral("RING"), 5));
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(rec.waitFor(3));
    timer.StopTimer();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(sender.load(), &timer);
    const int after = rec.tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(rec.tickCount(), after) << "no tick after the stop";
    std::lock_guard<std::mutex> lock(rec.mutex);
    EXPECT_GE(rec.played, 2);   // a tick stopped during its handler rings no more
    EXPECT_EQ(rec.lastSound, QStringLiteral("RING"));
    EXPECT_GE(rec.stopped, 1);
    EXPECT_EQ(timer.SoundName, QStringLiteral("RING"));
}

TEST(CmdLine, SoundTimerStartsAgainAndSurvivesFailingHandlers)
{
    TickRecorder rec;
    TKLSoundTimer timer;
    EXPECT_FALSE(timer.StartTimer(QStringLiteral("RING"), 0));
    EXPECT_FALSE(timer.IsRunning());
    timer.OnTimer = [&](TKLSoundTimer *) {
        {
            std::lock_guard<std::mutex> lock(rec.mutex);
            ++rec.ticks;
        }
        rec.changed.notify_all();
        throw std::runtime_error("handler fails");
    };
    ASSERT_TRUE(timer.StartTimer(QStringLiteral("A"), 5));
    ASSERT_TRUE(timer.StartTimer(QStringLiteral("B"), 5));   // replaces the running timer
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(timer.SoundName, QStringLiteral("B"));
    timer.StopTimer();
    const int after = rec.tickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(rec.tickCount(), after);
}

TEST(CmdLine, SoundTimerCanBeStoppedFromItsOwnTick)
{
    TickRecorder rec;
    TKLSoundTimer timer;
    timer.OnTimer = [&](TKLSoundTimer *s) {
        s->StopTimer();
        std::lock_guard<std::mutex> lock(rec.mutex);
        ++rec.ticks;
        rec.changed.notify_all();
    };
    ASSERT_TRUE(timer.StartTimer(QStringLiteral("RING"), 5));
    ASSERT_TRUE(rec.waitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(rec.tickCount(), 1);
    EXPECT_FALSE(timer.IsRunning());
}

} // namespace
