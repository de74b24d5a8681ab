// The service object in this process: its name and display name from the
// command line or the program INI, the registration it writes on install and
// removes on uninstall (below a root folder), and start, pause, continue and
// stop against a SQLite database made by the kldb tool, with the status block
// it publishes and the lines it writes to the common log and the event log.

#include "cardreader.h"
#include "cardreaderservice.h"
#include "commandblock.h"
#include "cmdline.h"
#include "fileutil.h"
#include "kl_servicetestenv.h"
#include "kl_sharedmem.h"
#include "kl_version.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "service_testtext.h"
#include "statusblock.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

// One call to the event log writer as the fixture catches it, in place of a real event log.
struct EventEntry {
    QString source;
    TKLEventType type;
    QString text;
};

// The database is made once for all tests, as only the tests with a working start need it.
// Everything else, from the program folder to the log and the event log writer, is global to the
// process, so SetUp points it at fresh temporary folders and TearDown puts it back.
class CardreaderServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_home = new test::ServiceHome({S("kldb")});
        s_database = s_home->root() + S("/kl.sqlite");
        // A failure is kept as text instead of failing here. The tests that need the database
        // assert that the text is empty, the others run without it.
        s_databaseError = test::CreateSqliteDatabase(s_database, s_home->environment());
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        s_home = nullptr;
    }

    void SetUp() override
    {
        // The three folders back every path used below, so a test without them ends here.
        ASSERT_TRUE(programDir.isValid() && configDir.isValid() && rootDir.isValid());
        // A program file of our own: its folder holds the program INI and the log.
        programPath = programDir.path() + S("/klcardreaderservice");
        // An empty file is enough: the tests compare the path and never run the program.
        test::writeFile(programPath, QByteArray());
        // The path has to be replaced before the name of the program INI is reset, so that the INI
        // is next looked for beside this file.
        programScope = std::make_unique<ScopedProgramFilePath>(programPath);
        KLResetProgramIniFilename();
        ResetCommonLog();
        ClearRecentLogLines();
        KLCardreaderSetConfigDir(configDir.path());
        KLCardreaderSetIsServiceForTests(false);
        // The handler writes into the fixture, so the previous writer is kept and must be back in
        // place before the fixture is destroyed.
        previousWriter = SetEventLogWriter([this](const QString &source, TKLEventType type, const QString &text) {
            eventLog.push_back({source, type, text});
        });
        KLConfigInitialize();
        KLFuncsDBCoreInitialize();
    }

    void TearDown() override
    {
        // Finalised in the reverse order of SetUp.
        KLFuncsDBCoreFinalize();
        KLConfigFinalize();
        SetEventLogWriter(previousWriter);
        // No value takes the override away again, unlike false, which is itself an answer.
        KLCardreaderSetIsServiceForTests(std::nullopt);
        KLCardreaderSetConfigDir(QString());
        // Creating a service sets the name for the whole process, and a start sets the group from
        // the settings; without this the next test would inherit both.
        KLSetSharedMemoryServiceName(QString());
        KLSetSharedMemoryGroup(QString());
        // Shared memory blocks are known by name and can outlive a test that broke off before
        // DoStop, so the names noted on the way are removed here.
        for (const QString &name : std::as_const(blockNames))
            TKLSharedMemory::unlink(name);
        programScope.reset();
        KLResetProgramIniFilename();
        ResetCommonLog();
    }

    // The texts of the common log's lines since the test began (date, time
    // and user cut off, the indentation kept).
    static QStringList logTexts()
    {
        QStringList texts;
        for (const QString &line : RecentLogLines()) {
            // The cut is at the first colon followed by a blank. A time such as 12:00:05 has no
            // blank after its colons, and later ones, as in "KLCardreaderService: Stopping", stay
            // in the text. A line without such a mark is taken whole.
            const qsizetype at = line.indexOf(S(": "));
            texts << (at >= 0 ? line.mid(at + 2) : line);
        }
        return texts;
    }
    // Index of the first log text from `from` on that, without its
    // indentation, equals `text`; -1 when there is none.
    static qsizetype indexOfLine(const QStringList &texts, const QString &text, qsizetype from = 0)
    {
        for (qsizetype i = from; i < texts.size(); ++i) {
            if (texts[i].trimmed() == text)
                return i;
        }
        return -1;
    }
    // Each entry becomes "source|type number|text", for example "Lobby|2|KLCardreaderService NOT
    // started successfully", so one comparison of lists checks the content, the order and the
    // number of entries.
    QStringList eventTexts() const
    {
        QStringList texts;
        for (const EventEntry &e : eventLog)
            texts << QStringLiteral("%1|%2|%3").arg(e.source).arg(int(e.type)).arg(e.text);
        return texts;
    }

    // The service's status block, decoded; fails the test when it cannot be read.
    TKLStatusBlockData readStatus(const QString &serviceName)
    {
        const QString name = KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), serviceName);
        // Noted before the block is read, so that TearDown removes it even when reading fails.
        blockNames << name;
        QByteArray block;
        QString error;
        TKLStatusBlockData data;
        // EXPECT is used because the ASSERT macros need a function that returns void; after a
        // failure the caller gets `data` as far as it was filled.
        EXPECT_TRUE(KLReadStatusBlock(name, block, &error)) << error.toStdString();
        EXPECT_TRUE(KLDecodeStatusBlock(block, data));
        return data;
    }
    // Unlike readStatus this does not fail the test when there is no block: an empty result is how
    // a test sees that the service has none.
    QByteArray readStatusBytes(const QString &serviceName)
    {
        QByteArray block;
        KLReadStatusBlock(KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), serviceName), block);
        return block;
    }

    // The file lies in the folder that SetUp named as config folder, so the service finds it at
    // the next start.
    void writeCardreaderIni(const QByteArray &text)
    {
        test::writeFile(configDir.path() + S("/klcardreader.ini"), text);
    }

    static test::ServiceHome *s_home;
    static QString s_database;
    static QString s_databaseError;

    test::TestHome home;
    // systemd passes the address for readiness messages in NOTIFY_SOCKET. It is taken out of the
    // environment so that a service started in a test does not report to a systemd that runs the
    // tests.
    test::ScopedEnv noNotify{"NOTIFY_SOCKET", std::nullopt};
    QTemporaryDir programDir;
    QTemporaryDir configDir;
    QTemporaryDir rootDir;
    QString programPath;
    // A pointer because the scope can begin only when SetUp knows the path, and has to end in the
    // middle of TearDown.
    std::unique_ptr<ScopedProgramFilePath> programScope;
    std::vector<EventEntry> eventLog;
    TKLEventLogWriter previousWriter;
    QStringList blockNames;
};

test::ServiceHome *CardreaderServiceTest::s_home = nullptr;
QString CardreaderServiceTest::s_database;
QString CardreaderServiceTest::s_databaseError;

// ---------------------------------------------------------------- names

TEST_F(CardreaderServiceTest, NameFromTheCommandLineElseFromTheProgramIni)
{
    // The table shows the order of precedence: a name on the command line beats Servicename in the
    // program INI, and that beats the built-in KLCardreaderService. The option is accepted with -
    // or /, in either case, with the value after a blank, = or a colon. An option without a value
    // (-name, -name=) counts as not given.
    const struct {
        QStringList args;
        const char *programIni;   // nullptr: no program INI
        const char *name;
        // The display name tells where the name came from: plain in the brackets when given on the
        // command line, in quotes when taken from the INI or built in. A Servicetitle in the INI
        // has no effect on it.
        const char *displayName;
    } cases[] = {
        {{S("-name"), S("Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("/name"), S("Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("-name=Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("-name:Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("-NAME"), S("Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("-configdir"), S("x"), S("-name"), S("Lobby")}, nullptr, "Lobby", "KLCardreaderService(Lobby)"},
        {{S("-name"), S("Lobby")}, "[general]\nServicename=Kantine\n", "Lobby", "KLCardreaderService(Lobby)"},
        {{}, nullptr, "KLCardreaderService", "KLCardreaderService(\"KLCardreaderService\")"},
        {{}, "[general]\nServicename=Kantine\n", "Kantine", "KLCardreaderService(\"Kantine\")"},
        {{}, "[General]\nServicename=Kantine\n", "Kantine", "KLCardreaderService(\"Kantine\")"},
        {{S("-name")}, "[general]\nServicename=Kantine\n", "Kantine", "KLCardreaderService(\"Kantine\")"},
        {{S("-name=")}, nullptr, "KLCardreaderService", "KLCardreaderService(\"KLCardreaderService\")"},
        {{}, "[general]\nServicetitle=Halle\n", "KLCardreaderService", "KLCardreaderService(\"KLCardreaderService\")"},
    };
    const QString programIni = programDir.path() + S("/Vantrel.ini");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString() + " / " + (c.programIni ? c.programIni : "no INI"));
        // Removed first, so that a case without an INI does not read the one of the case before.
        QFile::remove(programIni);
        if (c.programIni)
            test::writeFile(programIni, QByteArray(c.programIni));
        // The name of the INI has to be determined anew after the file has come or gone.
        KLResetProgramIniFilename();
        // The arguments must be in place before the service is created, because it already has its
        // name after construction.
        ScopedCommandLineArguments args(c.args);
        TKLCardreaderService service;
        EXPECT_EQ(service.Name(), S(c.name));
        EXPECT_EQ(service.ServiceName(), S(c.name));
        EXPECT_EQ(service.DisplayName(), S(c.displayName));
        EXPECT_EQ(service.ProcessId(), qint32(::getpid()));
        // Creating the service also sets the name from which the names of its shared memory blocks
        // are formed.
        EXPECT_EQ(KLSharedMemoryServiceName(), S(c.name));
        // The manager is made by the start, so there is none yet.
        EXPECT_EQ(service.Cardreader(), nullptr);
    }
}

// ---------------------------------------------------------------- install

TEST_F(CardreaderServiceTest, InstallWritesTheRegistrationAndUninstallRemovesIt)
{
    ScopedCommandLineArguments args({S("-name"), S("Lobby")});
    TKLCardreaderService service;
    // From here on the files of the installation go below this folder, so the test leaves the
    // machine's own registration alone.
    service.SetInstallRoot(rootDir.path());
    QString error;
    ASSERT_TRUE(service.Install(&error)) << error.toStdString();

    // The test opens the registry file by itself, at its place below the root, and so checks what
    // was written to disk rather than what the service remembers.
    IniRegistryStore machine(home.config() + S("/reader.ini"), rootDir.path() + S("/etc/vantrel/registry-machine.ini"),
                             false);
    const QString serviceKey = S("SYSTEM\\CurrentControlSet\\Services\\Lobby");
    const QString eventKey = S("SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Lobby");
    const auto imagePath = machine.readValue(HKEY_LOCAL_MACHINE, serviceKey, S("ImagePath"));
    ASSERT_TRUE(imagePath.has_value());
    EXPECT_EQ(imagePath->type, TRegDataType::rdExpandString);
    // The path is quoted, so a blank in it does not split the command, and the name is passed on,
    // so the installed service comes up under the name it was installed with.
    EXPECT_EQ(imagePath->text, S("\"%1\" -name Lobby").arg(programPath));
    EXPECT_TRUE(imagePath->text.endsWith(S(" -name Lobby")));
    EXPECT_EQ(machine.readValue(HKEY_LOCAL_MACHINE, serviceKey, S("Description")),
              TRegValue::fromString(S("Vantrel Cardreader for reading RFID-Cards")));
    EXPECT_EQ(machine.readValue(HKEY_LOCAL_MACHINE, eventKey, S("EventMessageFile")),
              TRegValue::fromString(programPath));
    EXPECT_EQ(machine.readValue(HKEY_LOCAL_MACHINE, eventKey, S("TypesSupported")), TRegValue::fromDWord(7));

    const QString unitFile = rootDir.path() + S("/etc/systemd/system/Lobby.service");
    // Split into lines, so that contains() compares whole lines and a longer line with the same
    // beginning does not pass.
    const QStringList unit = QString::fromUtf8(test::readFile(unitFile)).split(u'\n');
    EXPECT_TRUE(unit.contains(S("ExecStart=%1 -name Lobby").arg(programPath)));
    EXPECT_TRUE(unit.contains(S("Type=notify")));
    EXPECT_TRUE(unit.contains(S("Restart=on-failure")));
    EXPECT_GE(indexOfLine(logTexts(), S("KLCardreaderService: AfterInstall. Name = \"Lobby\"")), 0);
    // The settings file holds the database password: owner only.
    const QString settings = rootDir.path() + configDir.path() + S("/klcardreader.ini");
    // Returns the permission bits including the set-user, set-group and sticky bits, or -1 when
    // the file cannot be examined, which equals no real mode.
    const auto modeOf = [](const QString &file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    ASSERT_TRUE(QFileInfo::exists(settings));
    EXPECT_EQ(modeOf(settings), 0600);
    EXPECT_TRUE(test::readFile(settings).contains("Port=8000"));
    // An existing one keeps its text and is narrowed to the owner.
    test::writeFile(settings, "[General]\nLogging=1\n");
    // Rewriting a file keeps its mode, so it is widened to 0644 by hand to give the next call
    // something to narrow.
    ASSERT_TRUE(QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_TRUE(KLEnsurePrivateCardreaderIni(rootDir.path()));
    EXPECT_EQ(modeOf(settings), 0600);
    EXPECT_EQ(test::readFile(settings), QByteArray("[General]\nLogging=1\n"));

    ASSERT_TRUE(service.Uninstall(&error)) << error.toStdString();
    // A new store is opened after the uninstall, so the check does not rest on what `machine` may
    // already have read.
    IniRegistryStore after(home.config() + S("/reader.ini"), rootDir.path() + S("/etc/vantrel/registry-machine.ini"),
                           false);
    EXPECT_FALSE(after.keyExists(HKEY_LOCAL_MACHINE, eventKey));
    EXPECT_FALSE(after.keyExists(HKEY_LOCAL_MACHINE, serviceKey));
    EXPECT_FALSE(QFileInfo::exists(unitFile));
    EXPECT_GE(indexOfLine(logTexts(), S("KLCardreaderService: AfterUninstall. Name = \"Lobby\"")), 0);
}

// The installed unit runs the service under its own account in systemd's
// sandbox (no capabilities, the system calls and sockets of a service, no
// devices, kernel or clock to touch, files for owner and group only); below a
// root the account is only noted and the settings keep their owner, but are
// narrowed to it.
TEST_F(CardreaderServiceTest, InstallRunsTheUnitUnderItsOwnAccountInTheSandbox)
{
    ScopedCommandLineArguments args({S("-name"), S("Lobby")});
    TKLCardreaderService service;
    service.SetInstallRoot(rootDir.path());
    QString error;
    ASSERT_TRUE(service.Install(&error)) << error.toStdString();
    const QStringList unit =
        QString::fromUtf8(test::readFile(rootDir.path() + S("/etc/systemd/system/Lobby.service"))).split(u'\n');
    // Each line must occur exactly once and match in full: a count of 0 is a missing setting, and
    // 2 would be a repeated one, where for User= the later line would win. The empty
    // CapabilityBoundingSet= and AmbientCapabilities= are meant as they stand, since systemd takes
    // an empty value as the empty set. UMask=0027 turns a file created with 0666 into 0640.
    for (const char *line :
         {"User=vantrel", "Group=vantrel", "ProtectSystem=strict", "ProtectHome=true", "PrivateTmp=true",
          "NoNewPrivileges=true", "StateDirectory=vantrel", "LogsDirectory=vantrel", "RuntimeDirectory=vantrel",
          "RuntimeDirectoryPreserve=yes", "RestartSec=30", "UMask=0027", "PrivateDevices=true",
          "CapabilityBoundingSet=", "AmbientCapabilities=", "SystemCallFilter=@system-service",
          "SystemCallErrorNumber=EPERM", "SystemCallArchitectures=native",
          "RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6", "ProtectKernelTunables=true",
          "ProtectKernelModules=true", "ProtectKernelLogs=true", "ProtectControlGroups=true", "ProtectClock=true",
          "ProtectHostname=true", "RestrictNamespaces=true", "RestrictRealtime=true", "RestrictSUIDSGID=true",
          "LockPersonality=true", "MemoryDenyWriteExecute=true", "RemoveIPC=true"})
        EXPECT_EQ(unit.count(S(line)), 1) << line << "\n" << unit.join(u'\n').toStdString();
    // The account runs the service: no line may hand it back to root.
    EXPECT_TRUE(unit.filter(QRegularExpression(S("^(User|Group)=(root)?$"))).isEmpty());

    const QString settings = rootDir.path() + configDir.path() + S("/klcardreader.ini");
    // Steps that a root folder rules out, such as creating the account or handing over the files,
    // are not carried out but listed in the notes.
    const QStringList notes = service.InstallNotes();
    EXPECT_TRUE(notes.contains(S("not given to vantrel:vantrel below the root: %1").arg(settings)))
        << notes.join(u'\n').toStdString();
    // The machine that runs the test may already have the account; the useradd note is expected
    // only when it does not.
    if (!KLSystemUserExists(S("vantrel"))) {
        EXPECT_EQ(notes.filter(QRegularExpression(S("^not run below the root: useradd --system --gid vantrel .* "
                                                    "vantrel$")))
                      .size(),
                  1)
            << notes.join(u'\n').toStdString();
        // Asked again after the install: the command was noted, and no account was created.
        EXPECT_FALSE(KLSystemUserExists(S("vantrel")));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The owner is still the user who runs the test, while the mode is already 0600: the narrowing
    // does not wait for the change of owner.
    EXPECT_EQ(st.st_uid, ::geteuid());
    ASSERT_TRUE(service.Uninstall(&error)) << error.toStdString();
}

// ---------------------------------------------------------------- start and stop

// The settings hold the database password: a file others may read is
// narrowed to its owner at start, with a warning in the log.
TEST_F(CardreaderServiceTest, SettingsOthersMayReadAreNarrowedAtStartWithAWarning)
{
    const QString settings = configDir.path() + S("/klcardreader.ini");
    // Any bit for group or others leads to the warning and to 0600. A mode without such bits is
    // left as it is, so 0400 stays 0400 and is not widened to 0600.
    const struct {
        mode_t mode;
        bool warned;
    } cases[] = {{0644, true}, {0640, true}, {0604, true}, {0666, true}, {0600, false}, {0400, false}};
    for (const auto &c : cases) {
        // The trace shows the mode in decimal: 0644 appears as 420.
        SCOPED_TRACE(std::to_string(c.mode));
        // Both are cleared in each round, because the test counts the warnings and would otherwise
        // see those of the cases before.
        ResetCommonLog();
        ClearRecentLogLines();
        writeCardreaderIni("[General]\nLogging=1\n");   // no profile: the start fails after the check
        // The mode is set after writing and by chmod, which does not depend on the umask of the
        // test process.
        ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), c.mode), 0);
        ScopedCommandLineArguments args({S("-name"), S("Lobby")});
        TKLCardreaderService service;
        // The exception does not undo the narrowing, so the file can be checked after the failed
        // start.
        EXPECT_ANY_THROW(service.DoStart());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.warned ? 0600u : c.mode);
        const QStringList warnings = logTexts().filter(S("WARNUNG: "));
        if (c.warned) {
            ASSERT_EQ(warnings.size(), 1) << logTexts().join(u'\n').toStdString();
            // The old mode is printed in base 8 with four places and leading zeros, so 0644 reads
            // as 0644 in the log.
            EXPECT_EQ(warnings.first().trimmed(),
                      S("WARNUNG: Die Einstellungsdatei %1 war für andere zugänglich (Modus %2); sie enthält das "
                        "Datenbankpasswort und ist jetzt nur für ihren Eigentümer lesbar (0600)")
                          .arg(settings)
                          .arg(uint(c.mode), 4, 8, QLatin1Char('0')));
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        }
    }
}

// One running copy per service name: a second start under the name refuses
// before it touches anything of the first, and names the process that runs.
TEST_F(CardreaderServiceTest, ASecondStartUnderARunningNameIsRefused)
{
    ASSERT_TRUE(s_databaseError.isEmpty()) << s_databaseError.toStdString();
    writeCardreaderIni(test::CardreaderIniText(s_database));
    // Lock and blocks go by the service name, so the process id keeps two test runs at the same
    // time apart.
    const QString name = S("SvcTwice%1").arg(::getpid());
    ScopedCommandLineArguments args({S("-name"), name});
    // Held by a pointer so that the test can destroy the first service midway; the reference is
    // valid only until firstCopy.reset().
    auto firstCopy = std::make_unique<TKLCardreaderService>();
    TKLCardreaderService &first = *firstCopy;
    ASSERT_TRUE(first.DoStart());
    ASSERT_NE(first.Cardreader(), nullptr);
    const QByteArray block = readStatusBytes(name);
    ASSERT_FALSE(block.isEmpty());

    ClearRecentLogLines();
    eventLog.clear();
    {
        TKLCardreaderService second;
        // The refusal is a plain false, whereas a start that fails on its settings or its database
        // throws.
        EXPECT_FALSE(second.DoStart());
        EXPECT_EQ(second.Status(), TKLServiceStatus::Stopped);
        EXPECT_EQ(second.Cardreader(), nullptr);
        const QStringList texts = logTexts();
        // The whole list is compared: the separator and the "Starting" line are absent, which
        // shows that the refusal comes before the normal start begins. The process named is this
        // one, as both services live in it.
        EXPECT_EQ(texts,
                  (QStringList{S("KLCardreaderService: Der Dienst \"%1\" läuft bereits (Prozess %2), dieser Start "
                                 "wird abgebrochen")
                                   .arg(name)
                                   .arg(::getpid()),
                               S("KLCardreaderService: NOT started successfully (%1)").arg(name)}));
        // The event log gets the same entry as for any other failed start; the reason stands only
        // in the common log.
        EXPECT_EQ(eventTexts(), QStringList{S("%1|2|KLCardreaderService NOT started successfully").arg(name)});
    }
    // The first runs on with its blocks.
    EXPECT_TRUE(first.Cardreader()->Active());
    // The block still decodes and carries the process id, so the refused start and the end of
    // `second` did not take it away.
    EXPECT_EQ(readStatus(name).ProcessId, qint32(::getpid()));
    EXPECT_TRUE(first.DoStop());
    // The lock goes with the process (here: the service object), not with the stop.
    {
        TKLCardreaderService second;
        // `first` is stopped but still exists, and so the name is still taken.
        EXPECT_FALSE(second.DoStart());
    }
    // Destroying the object gives up the lock; `first` must not be used after this line.
    firstCopy.reset();

    // Once the first has gone, the name is free again.
    TKLCardreaderService third;
    EXPECT_TRUE(third.DoStart());
    EXPECT_TRUE(third.DoStop());
}

TEST_F(CardreaderServiceTest, StartPauseContinueStopWithTheStatusBlock)
{
    ASSERT_TRUE(s_databaseError.isEmpty()) << s_databaseError.toStdString();
    // The blanks around the group name are deliberate: the group set at start is expected without
    // them.
    writeCardreaderIni(test::CardreaderIniText(s_database) + "[General]\nMonitorGroup= kl-monitor \n");
    const QString name = S("SvcTest%1").arg(::getpid());
    ScopedCommandLineArguments args({S("-name"), name});
    TKLCardreaderService service;

    bool started = false;
    // The assignment stands inside the macro, so an exception is reported as a failure of this
    // line and the result is still at hand for the next one.
    ASSERT_NO_THROW(started = service.DoStart());
    ASSERT_TRUE(started);
    ASSERT_NE(service.Cardreader(), nullptr);
    EXPECT_TRUE(service.Cardreader()->Active());
    EXPECT_TRUE(service.IsReadyForNotify());
    // The blocks go to the monitor group of the settings.
    EXPECT_EQ(KLSharedMemoryGroup(), S("kl-monitor"));

    QStringList texts = logTexts();
    const qsizetype separator = indexOfLine(texts, QString(60, u'='));
    const qsizetype starting = indexOfLine(texts, S("KLCardreaderService: Starting(\"%1\")").arg(name), separator);
    // indexOf with a regular expression accepts only a match of the whole string, hence the
    // leading \s* for the indentation and the .* for the text that follows.
    const qsizetype online = texts.indexOf(QRegularExpression(S("^\\s*KLCardreader online .*")), starting);
    const qsizetype active = indexOfLine(texts, S("Cardreader active"), online);
    const qsizetype done = indexOfLine(texts, S("KLCardreaderService: Started successfully (%1)").arg(name), active);
    EXPECT_GE(separator, 0);
    // The separator comes directly before the "Starting" line, with nothing logged between them.
    EXPECT_EQ(starting, separator + 1);
    EXPECT_GT(online, starting);
    EXPECT_GT(active, online);
    EXPECT_GT(done, active);
    EXPECT_TRUE(texts[starting + 1].startsWith(S("   ")));   // the lines of the start are indented
    EXPECT_FALSE(texts[done].startsWith(u' '));              // and the closing line is not
    // Exactly one entry for the whole start; the steps in between reach the common log only.
    EXPECT_EQ(eventTexts(), QStringList{S("%1|2|KLCardreaderService started successfully").arg(name)});

    // The block written once at start: the manager's fields and the program's own.
    TKLStatusBlockData status = readStatus(name);
    EXPECT_EQ(status.ProcessId, qint32(::getpid()));
    EXPECT_EQ(status.ApplicationTitle, S("klcardreaderservice"));
    EXPECT_EQ(status.FileVersion, S("%1.%2.%3.%4")
                                      .arg(KL_VERSION_MAJOR)
                                      .arg(KL_VERSION_MINOR)
                                      .arg(KL_VERSION_RELEASE)
                                      .arg(KL_VERSION_BUILD));
    EXPECT_EQ(status.ProgramPath, programPath);
    EXPECT_EQ(status.IniFileName, configDir.path() + S("/klcardreader.ini"));
    EXPECT_EQ(status.PatchlevelApplication, 98);
    EXPECT_EQ(status.PatchlevelDatabase, 98);
    // The start time doubles as the sign of an active manager: above zero while it is on, zero
    // after a pause or a stop.
    EXPECT_GT(status.DateTimeStarted.days(), 0.0);
    // The settings of this test configure no reader, so the block carries the placeholder text
    // instead of a list.
    EXPECT_EQ(status.Cardreadertext, S("< Keine Kartenleser konfiguriert >"));
    // Compared for equality, so logging must be the only option that is set.
    EXPECT_EQ(status.Options, KLStatusOptionLogging);
    EXPECT_TRUE(status.ConnectionText.contains(s_database));

    // Pause switches the manager off; the block goes on being written.
    ClearRecentLogLines();
    EXPECT_TRUE(service.DoPause());
    EXPECT_EQ(service.Status(), TKLServiceStatus::Paused);
    // Pause keeps the manager object and only switches it off; DoStop is what frees it.
    ASSERT_NE(service.Cardreader(), nullptr);
    EXPECT_FALSE(service.Cardreader()->Active());
    EXPECT_FALSE(service.IsReadyForNotify());
    // The status is written by an explicit call, so that the block shows the state after the pause
    // when it is read.
    service.MMFWriteStatus();
    EXPECT_EQ(readStatus(name).DateTimeStarted.days(), 0.0);
    texts = logTexts();
    EXPECT_GE(texts.indexOf(QRegularExpression(S("^\\s*KLCardreader offline .*"))), 0);
    // The service logs nothing under its own name for a pause; the "offline" line found above
    // comes from switching the manager off.
    EXPECT_EQ(texts.filter(S("KLCardreaderService")), QStringList());   // pause writes no line of its own

    EXPECT_TRUE(service.DoContinue());
    EXPECT_EQ(service.Status(), TKLServiceStatus::Running);
    EXPECT_TRUE(service.Cardreader()->Active());
    service.MMFWriteStatus();
    // Continuing sets a start time again, so a reader of the block sees the service as active
    // without a new start.
    EXPECT_GT(readStatus(name).DateTimeStarted.days(), 0.0);
    EXPECT_GE(logTexts().indexOf(QRegularExpression(S("^\\s*KLCardreader online .*"))), 0);

    // A monitor that holds both blocks open while the service stops.
    const QString commandName = KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), name);
    // Noted for TearDown, because this block is not read through readStatus.
    blockNames << commandName;
    TKLSharedMemoryOptions monitorOptions;
    monitorOptions.requireOwnUser = false;
    TKLSharedMemory monitor;
    // The monitor must open the block before the stop. A mapping stays readable after its name has
    // been removed, and that is how the test can still see the last state further down.
    ASSERT_EQ(monitor.openReadOnly(KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), name),
                                   KLStatusBlockSize, monitorOptions),
              TKLSharedMemoryResult::Ok);
    QByteArray commands;
    ASSERT_TRUE(MMFTakeCommand(commands));   // the command block as the running service keeps it
    // Shows that the command block is there before the stop; otherwise finding it gone afterwards
    // would prove nothing.
    ASSERT_TRUE(TKLSharedMemory::exists(commandName));

    // Stop switches off, frees the manager and reaches both logs.
    ClearRecentLogLines();
    eventLog.clear();
    // Unlike a pause, the stop leaves no manager behind and sets Terminated.
    EXPECT_TRUE(service.DoStop());
    EXPECT_EQ(service.Cardreader(), nullptr);
    EXPECT_TRUE(service.Terminated());
    texts = logTexts();
    const qsizetype stopping = indexOfLine(texts, S("KLCardreaderService: Stopping(\"%1\")").arg(name));
    // The manager goes offline between the "Stopping" and the "stopped" line, so the closing line
    // is written only after the switching off.
    const qsizetype offline = texts.indexOf(QRegularExpression(S("^\\s*KLCardreader offline .*")), stopping);
    const qsizetype stopped = indexOfLine(texts, S("KLCardreaderService stopped"), offline);
    EXPECT_GE(stopping, 0);
    EXPECT_GT(offline, stopping);
    EXPECT_GT(stopped, offline);
    EXPECT_EQ(eventTexts(), QStringList{S("%1|2|KLCardreaderService stopped successfully").arg(name)});

    // The last state written is the stopped one; then both blocks are gone,
    // so a monitor that looks for them finds the service not running.
    TKLStatusBlockData last;
    // Read through the mapping opened before the stop, as the block can no longer be found by its
    // name.
    ASSERT_TRUE(KLDecodeStatusBlock(QByteArray(reinterpret_cast<const char *>(monitor.constData()), KLStatusBlockSize),
                                    last));
    // The start time is zero, as after a pause, while the process id is still filled in: the block
    // was written once more during the stop and not just blanked.
    EXPECT_EQ(last.DateTimeStarted.days(), 0.0);
    EXPECT_EQ(last.ProcessId, qint32(::getpid()));
    EXPECT_FALSE(TKLSharedMemory::exists(KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), name)));
    EXPECT_FALSE(TKLSharedMemory::exists(commandName));

    // Without a manager nothing is written any more.
    service.MMFWriteStatus();
    // An empty result shows that the call neither wrote a status nor created the block anew.
    EXPECT_TRUE(readStatusBytes(name).isEmpty());
    // The blocks already went with DoStop; this further close only has to return.
    service.MMFClose();
}

TEST_F(CardreaderServiceTest, StartFailsWithTheNotStartedLinesWhenTheManagerCannotStart)
{
    // In the first case the folder of the database is missing, and SQLite creates a file but not
    // its folder. The second has no connection settings at all, and in the third two readers share
    // the id 3. The outcome has to be the same for all: an exception, the status Stopped and the
    // same lines in both logs.
    const struct {
        const char *name;
        QByteArray ini;
    } cases[] = {
        {"database unreachable",
         test::CardreaderIniText(configDir.path() + S("/missing-folder/kl.sqlite"))},
        {"no connection parameters", QByteArray("[General]\nLogging=1\n")},
        {"duplicate reader id", QByteArray("[Reader1]\nid=3\nIP=127.0.0.1\n[Reader2]\nid=3\nIP=127.0.0.2\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ResetCommonLog();   // a failed start leaves the log indented: each case starts at the margin
        ClearRecentLogLines();
        eventLog.clear();
        writeCardreaderIni(c.ini);
        ScopedCommandLineArguments args({S("-name"), S("Lobby")});
        TKLCardreaderService service;
        // The exception reaches the caller, but the "NOT started" lines are already written by
        // then, as the checks below find them.
        EXPECT_ANY_THROW(service.DoStart());
        EXPECT_EQ(service.Status(), TKLServiceStatus::Stopped);
        EXPECT_FALSE(service.IsReadyForNotify());
        const QStringList texts = logTexts();
        const qsizetype starting = indexOfLine(texts, S("KLCardreaderService: Starting(\"Lobby\")"));
        const qsizetype failed = indexOfLine(texts, S("KLCardreaderService: NOT started successfully (Lobby)"), starting);
        // At least 1 and not 0, because the next line reads the entry before it.
        ASSERT_GE(starting, 1);
        EXPECT_EQ(texts[starting - 1], QString(60, u'='));
        EXPECT_GT(failed, starting);
        // A negative index means the line was not found: the start must not have come as far as
        // reporting the manager active.
        EXPECT_LT(indexOfLine(texts, S("Cardreader active")), 0);
        EXPECT_LT(indexOfLine(texts, S("KLCardreaderService: Started successfully (Lobby)")), 0);
        // One entry only, with the same type number 2 as a successful start, so the two differ in
        // their text alone.
        EXPECT_EQ(eventTexts(), QStringList{S("Lobby|2|KLCardreaderService NOT started successfully")});
    }
}

} // namespace
