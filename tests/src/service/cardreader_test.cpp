// The terminal manager without database or terminals: its settings from
// "klcardreader.ini", counters, log routing, the terminal summary, progress,
// the public-address lookup against a page on loopback, the switch posted to
// the check-reader thread, and a database that cannot be reached.
#include "cardreader.h"
#include "kl_httpspage.h"
#include "kl_managertestenv.h"

#include "dbparams.h"
#include "dfcom.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "sysinfo.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

using namespace kl;
using kl::test::str;

namespace {

// Everything a manager test needs: a private home, a config folder with
// "klcardreader.ini" and the log lines the manager sends.
class CardreaderTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a missing
    // folder.
    void SetUp() override { ASSERT_TRUE(configDir.isValid()); }

    QString iniPath() const { return configDir.iniPath(); }
    // Replaces the whole file, so a test that loops over cases starts each one with just the
    // sections it writes. Anything added to the same ini by other means has to come after this
    // call.
    void writeIni(const QString &text) { kl::test::writeFile(iniPath(), text.toUtf8()); }

    // The constructor reads the ini, so writeIni has to come first; a later change to the file
    // needs a new manager. The log is attached once the object exists, so lines sent during
    // construction are not collected. The caller owns the manager, and as a local of the test body
    // it is destroyed before the fixture's members, so managerLog outlives it.
    std::unique_ptr<TKLCardreader> makeManager()
    {
        auto m = std::make_unique<TKLCardreader>();
        managerLog.attach(*m);
        return m;
    }
    QStringList lines() const { return managerLog.lines(); }

    kl::test::ManagerConfigDir configDir;
    kl::test::ManagerLog managerLog;
};

// ---------------------------------------------------------------- settings

TEST_F(CardreaderTest, ReaderWithOnlyIdAndAddressGetsTheDefaults)
{
    // Just the two keys are given, so every other value checked below comes from the manager and
    // not from the file.
    writeIni(QStringLiteral("[Reader1]\nid=1\nIP=127.0.0.1\n"));
    auto m = makeManager();
    const QList<TKLCardReaderConfig> configs = m->ReaderConfigsSnapshot();
    ASSERT_EQ(configs.size(), 1);
    const TKLCardReaderConfig &rc = configs.first();
    EXPECT_EQ(rc.id, 1);
    EXPECT_EQ(rc.IP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(rc.port, 8000);
    EXPECT_EQ(rc.Timeout, 3000);
    EXPECT_TRUE(rc.active);
    EXPECT_EQ(rc.commtype, klctLAN);
    EXPECT_EQ(rc.deviceaddress, 254);
    EXPECT_EQ(rc.connectionnumber, 1);
    EXPECT_EQ(rc.activemodeport, 8000);
    EXPECT_FALSE(rc.activemode);
    EXPECT_EQ(rc.pollinginterval, 3);
    EXPECT_EQ(rc.Serialnumber, 0);
    EXPECT_FALSE(rc.isconnected);
    EXPECT_EQ(m->CardreaderCount(), 1);
    // No "active" key is written, and a reader without one counts as active.
    EXPECT_EQ(m->CardreaderActiveCount(), 1);
}

// Reading starts at Reader1 and stops at the first section whose id is absent or 0. With Reader1,
// Reader2 and Reader4, the lookup of Reader3 finds no id, so Reader4 is not reached and the result
// is 1, 2. Section names match in any case.
TEST_F(CardreaderTest, ReaderSectionsAreReadUpToTheFirstGap)
{
    struct Case {
        const char *name;
        const char *ini;
        // Expected ids in the order of the snapshot, which is sorted by id and not by section:
        // Reader1 with id 12 and Reader2 with id 5 give 5, 12.
        QList<int> ids;
    } cases[] = {
        {"gap after 2", "[Reader1]\nid=1\n[Reader2]\nid=2\n[Reader4]\nid=4\n", {1, 2}},
        {"id 0 ends the list", "[Reader1]\nid=7\n[Reader2]\nid=0\n[Reader3]\nid=3\n", {7}},
        {"missing id ends the list", "[Reader1]\nIP=1.2.3.4\n[Reader2]\nid=2\n", {}},
        {"ids need not follow the sections", "[reader1]\nid=12\n[READER2]\nid=5\n", {5, 12}},
        {"no sections", "[General]\nPort=8000\n", {}},
    };
    for (const Case &c : cases) {
        writeIni(QString::fromUtf8(c.ini));
        auto m = makeManager();
        QList<int> ids;
        for (const TKLCardReaderConfig &rc : m->ReaderConfigsSnapshot())
            ids << rc.id;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST_F(CardreaderTest, ReaderKeysAreTakenAsWritten)
{
    // The first reader sets each key to something other than its default, so a key that is not
    // read shows up. The second gives text where numbers are expected.
    writeIni(QStringLiteral("[Reader1]\nid=3\nSerialnumber=4711\nreadername=Halle\nactive=0\nIP=10.0.0.5\nPort=9000\n"
                            "ActivemodePort=9100\nactivemode=1\ncommtype=2\npollinginterval=7\ntimeout=1500\n"
                            "[Reader2]\nid=4\nIP=10.0.0.6\nPort=abc\ntimeout=x\n"));
    auto m = makeManager();
    const QList<TKLCardReaderConfig> configs = m->ReaderConfigsSnapshot();
    ASSERT_EQ(configs.size(), 2);
    const TKLCardReaderConfig &a = configs.at(0);
    EXPECT_EQ(a.id, 3);
    // No key for this is in the ini. It is 3 here and 1 for the reader with id 1, so it follows
    // the id.
    EXPECT_EQ(a.connectionnumber, 3);
    EXPECT_EQ(a.Serialnumber, 4711);
    EXPECT_EQ(a.readername, QStringLiteral("Halle"));
    EXPECT_FALSE(a.active);
    EXPECT_EQ(a.port, 9000);
    EXPECT_EQ(a.activemodeport, 9100);
    EXPECT_TRUE(a.activemode);
    EXPECT_EQ(a.commtype, klctRS232);
    EXPECT_EQ(a.pollinginterval, 7);
    EXPECT_EQ(a.Timeout, 1500);
    // Not a number: the default.
    const TKLCardReaderConfig &b = configs.at(1);
    EXPECT_EQ(b.port, 8000);
    EXPECT_EQ(b.Timeout, 3000);
    // Reader 3 is switched off by active=0 and reader 4 has no such key, which leaves one active
    // out of two.
    EXPECT_EQ(m->CardreaderActiveCount(), 1);
}

TEST_F(CardreaderTest, DuplicateReaderIdIsRefusedNamingTheId)
{
    writeIni(QStringLiteral("[Reader1]\nid=1\n[Reader2]\nid=17\n[Reader3]\nid=17\n"));
    try {
        // The refusal comes out of the constructor, so no manager exists afterwards and no log can
        // be attached. That is why makeManager is not used here.
        TKLCardreader m;
        FAIL() << "a duplicate id was accepted";
    } catch (const Exception &e) {
        // The text has to give both the id and the section that repeats it. Reader2 takes 17
        // first, so Reader3 is the one named.
        EXPECT_TRUE(e.message().contains(QStringLiteral("17"))) << str(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("Reader3"))) << str(e.message());
    }
}

TEST_F(CardreaderTest, GeneralSettingsAndTheirDefaults)
{
    // An empty file still yields a working manager, with each setting at its default.
    writeIni(QString());
    {
        auto m = makeManager();
        EXPECT_FALSE(m->UseLogging());
        EXPECT_EQ(m->DefaultPort(), 8000);
        EXPECT_EQ(m->PollingInterval(), 3);
        EXPECT_FALSE(m->RestartCardreaderOnceADay());
        EXPECT_TRUE(m->DefaultWorkplace_nr().isEmpty());
        EXPECT_TRUE(m->ExternalIPUrl().isEmpty());   // no public-address lookup unless asked for
        EXPECT_FALSE(m->Pooled());
        EXPECT_FALSE(m->IsService());
        EXPECT_FALSE(m->HasCheckReaderThread());
        EXPECT_EQ(m->inifilename(), iniPath());
    }
    // The keys are split over "[General]" and "[general]" on purpose: both spellings have to be
    // read as one section, or the settings of one half would stay at their defaults.
    writeIni(QStringLiteral("[General]\nLogging=1\nPort=8100\nPollingInterval=9\n"
                            "[general]\nautorestartcardreader=1\nworkplace_nr={AB}\nExternalIPUrl=https://127.0.0.1:1/ip\n"
                            "[Database]\nPooled=1\n"));
    auto m = makeManager();
    EXPECT_TRUE(m->UseLogging());
    EXPECT_EQ(m->DefaultPort(), 8100);
    EXPECT_EQ(m->PollingInterval(), 9);
    EXPECT_TRUE(m->RestartCardreaderOnceADay());
    EXPECT_EQ(m->DefaultWorkplace_nr(), QStringLiteral("{AB}"));
    EXPECT_EQ(m->ExternalIPUrl(), QStringLiteral("https://127.0.0.1:1/ip"));
    EXPECT_TRUE(m->Pooled());
}

// The ini asks for pooling, but the service role overrides it: the same Pooled=1 gives true in an
// ordinary process, as the test of the general settings shows.
TEST_F(CardreaderTest, TheServiceNeverPoolsItsConnection)
{
    writeIni(QStringLiteral("[Database]\nPooled=1\n"));
    // Has to be set before the manager is made, because the check-reader thread already exists
    // when the constructor returns.
    KLCardreaderSetIsServiceForTests(true);
    auto m = makeManager();
    EXPECT_TRUE(m->IsService());
    EXPECT_TRUE(m->HasCheckReaderThread());
    EXPECT_FALSE(m->Pooled());
}

// An empty folder setting means the folder of the running program:
// "/opt/kl/bin/klcardreaderservice" gives "/opt/kl/bin". A folder that is set wins over it.
TEST_F(CardreaderTest, TheConfigFolderDefaultsToTheProgramFolder)
{
    ScopedProgramFilePath program(QStringLiteral("/opt/kl/bin/klcardreaderservice"));
    KLCardreaderSetConfigDir(QString());
    EXPECT_EQ(KLCardreaderConfigDir(), QStringLiteral("/opt/kl/bin"));
    // Also puts the fixture's own folder back in place of the empty setting.
    KLCardreaderSetConfigDir(configDir.path());
    EXPECT_EQ(KLCardreaderConfigDir(), configDir.path());
}

// The whole file name has to match, in any case: "KLCardreaderService" is the service,
// "klcardreaderservice.sh" is not. An override of true or false beats the name in both directions,
// and nullopt leaves the decision to the name.
TEST(CardreaderIsService, IsTheServiceByTheExecutableNameUnlessOverridden)
{
    struct Case {
        const char *program;
        std::optional<bool> override;
        bool service;
    } cases[] = {
        {"/opt/kl/bin/klcardreaderservice", std::nullopt, true},
        {"/opt/kl/bin/KLCardreaderService", std::nullopt, true},
        {"/opt/kl/bin/klcardreaderservice.sh", std::nullopt, false},
        {"/opt/kl/bin/kl-shmctl", std::nullopt, false},
        {"/opt/kl/bin/kl-shmctl", true, true},
        {"/opt/kl/bin/klcardreaderservice", false, false},
    };
    for (const Case &c : cases) {
        ScopedProgramFilePath program(QString::fromUtf8(c.program));
        KLCardreaderSetIsServiceForTests(c.override);
        EXPECT_EQ(KLCardreaderIsServiceProcess(), c.service) << c.program;
    }
    // The override outlives this test, which has no fixture, so it is taken back for the tests
    // that follow in the same process.
    KLCardreaderSetIsServiceForTests(std::nullopt);
}

// ---------------------------------------------------------------- counters and log

TEST_F(CardreaderTest, LibraryErrorsAreCountedAndLoggedWithTheLibraryText)
{
    writeIni(QStringLiteral("[Reader1]\nid=1\nIP=127.0.0.1\n"));
    // With the clock standing still, the time of the last error can be compared for equality
    // instead of within a tolerance.
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
    ScopedClock clock(fixed);
    auto m = makeManager();
    TKLCardReaderConfig *t1 = m->ReaderConfig(1);
    ASSERT_NE(t1, nullptr);

    QByteArray buffer;
    // The expected text is asked from the library itself, so the test does not depend on its
    // wording. Error 5 is the code used in the table below.
    DFCom().DFCGetErrorText(1, 5, dfclGerman, buffer, 1025);
    // The library fills a C buffer, so only the bytes before the first NUL are text. They are
    // Windows-1252 and have to be decoded before German umlauts compare equal.
    const qsizetype nul = buffer.indexOf('\0');
    const QString libraryText = DecodeWindows1252(nul >= 0 ? buffer.left(nul) : buffer);
    // An empty text would make the expected lines end after the address, and the comparison would
    // no longer prove that the library text is logged.
    ASSERT_FALSE(libraryText.isEmpty());

    struct Case {
        int code;
        const TKLCardReaderConfig *rc;
        QString prefix;
        QString line;   // empty: nothing logged or counted
    } cases[] = {
        {5, t1, QStringLiteral("DFCReadRecord"), QStringLiteral("ERROR (DFCReadRecord): IP=127.0.0.1 - ") + libraryText},
        {0, t1, QStringLiteral("DFCReadRecord"), QString()},
        {-1, t1, QStringLiteral("DFCReadRecord"), QString()},
        {5, t1, QString(), QStringLiteral("ERROR: IP=127.0.0.1 - ") + libraryText},
        {5, nullptr, QStringLiteral("DFCQuitRecord"), QStringLiteral("ERROR (DFCQuitRecord): ")},
    };
    // Runs across all cases on the same manager: codes 0 and -1 leave it alone, the other three
    // raise it, so it ends at 3. A case without a reader still counts, but its line has neither
    // address nor library text.
    int expectedCount = 0;
    for (const Case &c : cases) {
        const int before = lines().size();
        m->IncErrorCountOnError(c.code, c.rc, c.prefix);
        if (c.line.isEmpty()) {
            EXPECT_EQ(lines().size(), before) << c.code;
        } else {
            ++expectedCount;
            ASSERT_EQ(lines().size(), before + 1) << str(c.line);
            EXPECT_EQ(lines().last(), c.line);
        }
        EXPECT_EQ(m->ErrorCount(), expectedCount) << str(c.line);
    }
    EXPECT_EQ(m->DateTimeLastError(), Now());
    // Error lines are forced: logging is off here.
    EXPECT_FALSE(m->UseLogging());
}

// A line passes if nolog is not set and either logging is on or force is set. So nolog beats
// force: with logging off, nolog and force together give no line.
TEST_F(CardreaderTest, LogRoutingFollowsTheSwitchAndTheFlags)
{
    writeIni(QString());
    auto m = makeManager();
    struct Case {
        bool logging, nolog, force, passes;
    } cases[] = {
        {false, false, false, false}, {false, false, true, true}, {false, true, true, false},
        {true, false, false, true},   {true, true, false, false}, {true, false, true, true},
    };
    for (const Case &c : cases) {
        if (c.logging)
            m->SwitchLogOn();
        else
            m->SwitchLogOff();
        EXPECT_EQ(m->UseLogging(), c.logging);
        // Counted anew for each case, because the collected lines pile up over the loop.
        const int before = lines().size();
        m->Log(QStringLiteral("line"), c.nolog, c.force);
        EXPECT_EQ(lines().size(), before + (c.passes ? 1 : 0))
            << c.logging << c.nolog << c.force;
    }
    m->SwitchLogOff();
    const int before = lines().size();
    m->LogAlways(QStringLiteral("forced"));
    ASSERT_EQ(lines().size(), before + 1);
    EXPECT_EQ(lines().last(), QStringLiteral("forced"));
    // Without a receiver nothing happens.
    m->SetOnLog({});
    m->LogAlways(QStringLiteral("nobody"));
    // Still the one line from "forced"; the second call added none.
    EXPECT_EQ(lines().size(), before + 1);
}

TEST_F(CardreaderTest, CountersAndResetAll)
{
    writeIni(QString());
    // A fixed clock gives all four time stamps below the same value, so one loop can check them.
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2024, 5, 6), QTime(8, 0, 0)));
    ScopedClock clock(fixed);
    auto m = makeManager();
    m->IncCommandCount();
    m->IncCommandCount();
    m->IncErrorCount();
    m->IncStampcardsRead(QStringLiteral("00112233"));
    m->IncStampcardsRead(QString());   // no card: not counted
    m->IncStampcardsNew(QStringLiteral("99887766"));
    EXPECT_EQ(m->CommandCount(), 2);
    EXPECT_EQ(m->ErrorCount(), 1);
    EXPECT_EQ(m->StampcardsReadCount(), 1);
    EXPECT_EQ(m->StampcardsNewCount(), 1);
    // Still the first number: the empty one sent after it neither counts nor replaces the last
    // card read.
    EXPECT_EQ(m->CardnumberLastread(), QStringLiteral("00112233"));
    EXPECT_EQ(m->CardnumberLastNew(), QStringLiteral("99887766"));
    for (TDateTime t : {m->DateTimeLastCommand(), m->DateTimeLastError(), m->DateTimeLastCardRead(),
                        m->DateTimeLastCardNew()})
        EXPECT_EQ(t, Now());

    m->ResetErrorCount();
    EXPECT_EQ(m->ErrorCount(), 0);
    // The two resets are independent: clearing the errors leaves both commands in place.
    EXPECT_EQ(m->CommandCount(), 2);
    m->ResetCommandCount();
    EXPECT_EQ(m->CommandCount(), 0);

    // Both counters were just reset one by one, so they are raised again; otherwise ResetAll would
    // have nothing to clear in them and the zeros below would prove nothing.
    m->IncCommandCount();
    m->IncErrorCount();
    m->ResetAll();
    EXPECT_EQ(m->CommandCount(), 0);
    EXPECT_EQ(m->ErrorCount(), 0);
    EXPECT_EQ(m->StampcardsReadCount(), 0);
    EXPECT_EQ(m->StampcardsNewCount(), 0);
    EXPECT_TRUE(m->CardnumberLastread().isEmpty());
    EXPECT_TRUE(m->CardnumberLastNew().isEmpty());
    for (TDateTime t : {m->DateTimeLastCommand(), m->DateTimeLastError(), m->DateTimeLastCardRead(),
                        m->DateTimeLastCardNew()})
        EXPECT_EQ(t.days(), 0.0);
}

// Message and value are replaced on each call. A minimum or maximum is taken only if it is above
// zero, so a caller can set the range once and then pass 0 for both while it moves on.
TEST_F(CardreaderTest, ProgressKeepsBoundsUnlessGivenAndCutsTheText)
{
    writeIni(QString());
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2024, 5, 6), QTime(8, 30, 0)));
    ScopedClock clock(fixed);
    auto m = makeManager();
    m->SetProgress(QStringLiteral("Scan"), 5, 1, 254);
    EXPECT_EQ(m->Progressmessage(), QStringLiteral("Scan"));
    EXPECT_EQ(m->Progressvalue(), 5);
    EXPECT_EQ(m->ProgressMinvalue(), 1);
    EXPECT_EQ(m->ProgressMaxvalue(), 254);
    EXPECT_EQ(m->DateTimeProgressmessage(), Now());
    // 0 and -3 are both "not given": the range stays 1 to 254 while the value goes to 7. The text
    // of 300 characters is cut to 255.
    m->SetProgress(QString(300, u'x'), 7, 0, -3);
    EXPECT_EQ(m->Progressmessage().size(), 255);
    EXPECT_EQ(m->Progressvalue(), 7);
    EXPECT_EQ(m->ProgressMinvalue(), 1);
    EXPECT_EQ(m->ProgressMaxvalue(), 254);
}

// The marks around an address carry the state: plain for active and connected, stars for active
// but not connected, square brackets for inactive. The order is that of the readers, joined by a
// comma and a blank.
TEST_F(CardreaderTest, TerminalSummaryShowsEachTerminalsState)
{
    writeIni(QString());
    // This manager is a temporary and is gone at the end of the statement, before the ini is
    // written again.
    EXPECT_EQ(makeManager()->Cardreadertext(), QStringLiteral("< Keine Kartenleser konfiguriert >"));

    writeIni(QStringLiteral("[Reader1]\nid=1\nIP=10.0.0.1\n[Reader2]\nid=2\nIP=10.0.0.2\nactive=0\n"
                            "[Reader3]\nid=3\nIP=10.0.0.3\n"));
    auto m = makeManager();
    EXPECT_EQ(m->Cardreadertext(), QStringLiteral("*10.0.0.1*, [10.0.0.2], *10.0.0.3*"));
    // State is changed through the manager, which is handed the reader to change, and the next
    // summary shows it at once. Reader 3 loses its stars when connected and gets them back when
    // disconnected.
    m->SetReaderConnected(*m->ReaderConfig(3), true);
    EXPECT_EQ(m->Cardreadertext(), QStringLiteral("*10.0.0.1*, [10.0.0.2], 10.0.0.3"));
    m->SetReaderConnected(*m->ReaderConfig(3), false);
    EXPECT_EQ(m->Cardreadertext(), QStringLiteral("*10.0.0.1*, [10.0.0.2], *10.0.0.3*"));
    m->ChangeReader(*m->ReaderConfig(1), [](TKLCardReaderConfig &rc) { rc.active = false; });
    EXPECT_EQ(m->Cardreadertext(), QStringLiteral("[10.0.0.1], [10.0.0.2], *10.0.0.3*"));
    // Reader 2 was inactive from the ini and reader 1 has just been switched off, so only reader 3
    // is left.
    EXPECT_EQ(m->CardreaderActiveCount(), 1);
}

TEST_F(CardreaderTest, NoConnectionMeansNoConnectionTexts)
{
    writeIni(QString());
    auto m = makeManager();
    EXPECT_TRUE(m->ConnectionString().isEmpty());
    EXPECT_TRUE(m->ConnectionShownText().isEmpty());
    EXPECT_EQ(m->PatchlevelDatabase(), 0);
    EXPECT_EQ(m->Connection(), nullptr);
    EXPECT_FALSE(m->Active());
    // A start time of zero means the manager has not been switched on.
    EXPECT_EQ(m->DateTimeStarted().days(), 0.0);
}

// ---------------------------------------------------------------- switching and the database

// Writes a PostgreSQL profile that points at a port nobody listens on.
QString unreachableProfile(const QString &ini, const QString &password)
{
    // Port 0 lets the system pick a free port. It is read while the probe still listens, since
    // serverPort gives 0 after close, and closing it means a connection there is refused quickly
    // instead of running into a timeout.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    const QString params = KLDBParamsPostgreSQL(QStringLiteral("127.0.0.1"), QStringLiteral("kl"),
                                                QStringLiteral("kluser"), password, port, QStringLiteral("Test"),
                                                QString(), true);
    // Adds the connection to an ini that already holds the readers, so it has to run after
    // writeIni.
    KLDBWriteProfile(ini, params, 0, true, false, false, QStringLiteral("Test"), QString());
    return params;
}

// A failed switch-on has to reach the caller as an exception and leave the manager as it was: not
// active, no start time, no "online" line. The password must not show up in the exception, the log
// or the shown text.
TEST_F(CardreaderTest, UnreachableDatabaseRaisesAndStaysOff)
{
    struct Case {
        const char *name;
        bool withProfile;
        bool service;
        QString message;   // start of the exception text
    } cases[] = {
        {"no parameters", false, false, QStringLiteral("DATABASE CONNECTION FAILED: NO CONNECTION STRING")},
        {"server down", true, false, QStringLiteral("CONNECTION FAILED: ")},
        {"server down, on the check-reader thread", true, true, QStringLiteral("CONNECTION FAILED: ")},
    };
    const QString password = QStringLiteral("Geheim#4711");
    for (const Case &c : cases) {
        QFile::remove(iniPath());
        writeIni(QStringLiteral("[Reader1]\nid=1\nIP=127.0.0.1\n"));
        if (c.withProfile)
            unreachableProfile(iniPath(), password);
        // In the service case the connection is tried on the check-reader thread, yet the
        // exception still has to arrive here, in the thread that called SetActive.
        KLCardreaderSetIsServiceForTests(c.service);
        managerLog.clear();
        auto m = makeManager();
        // With logging on, optional lines are collected too, so the search for the password covers
        // more than the forced ones.
        m->SwitchLogOn();
        try {
            m->SetActive(true);
            // Unlike FAIL, this does not leave the function, so the state checks below still run
            // for this case.
            ADD_FAILURE() << c.name << ": switched on without a database";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << c.name << ": " << str(e.message());
            EXPECT_FALSE(e.message().contains(password)) << c.name;
        }
        EXPECT_FALSE(m->Active()) << c.name;
        EXPECT_EQ(m->DateTimeStarted().days(), 0.0) << c.name;
        const QStringList log = lines();
        EXPECT_FALSE(log.filter(QStringLiteral("KLCardreader online")).size() > 0) << c.name;
        EXPECT_FALSE(log.join(u'\n').contains(password)) << c.name;
        // One line per failure, also when it crosses from one thread to another. The filter fits
        // all three cases, because "DATABASE CONNECTION FAILED" contains the same words.
        EXPECT_EQ(log.filter(QStringLiteral("CONNECTION FAILED")).size(), 1) << c.name << str(log.join(u'\n'));
        if (c.withProfile) {
            // The text for display is one line with the password masked, while ConnectionString
            // keeps the real one because it is used to connect. Only ConnectionShownText is meant
            // for output.
            EXPECT_TRUE(m->ConnectionShownText().contains(QStringLiteral("Password=*"))) << str(m->ConnectionShownText());
            EXPECT_FALSE(m->ConnectionShownText().contains(password));
            EXPECT_FALSE(m->ConnectionShownText().contains(u'\n'));
            EXPECT_TRUE(m->ConnectionString().contains(password));   // the parameters themselves stay usable
        }
    }
}

TEST_F(CardreaderTest, SwitchingOffFromAnotherThreadRunsOnTheCheckReaderThread)
{
    writeIni(QStringLiteral("[Reader1]\nid=1\nIP=127.0.0.1\n"));
    KLCardreaderSetIsServiceForTests(true);
    auto m = makeManager();
    ASSERT_TRUE(m->HasCheckReaderThread());
    // Because the call returns only after the thread has finished, the log can be read in the next
    // line without any further waiting.
    m->SetActive(false);   // waits until the thread has done it
    const QStringList log = lines();
    // indexOf compares whole lines, so the trailing blanks belong to the text. The 1 is the number
    // of readers in the ini.
    const int at = log.indexOf(QStringLiteral("CLOSE CONNECTION FOR 1 CARDREADERS             "));
    // Has to be fatal: the position is used as an index in the next check, and -1 would be out of
    // range.
    ASSERT_GE(at, 0) << str(log.join(u'\n'));
    // threads() runs parallel to lines(): the entry at the same position is the thread that sent
    // the line.
    EXPECT_NE(managerLog.threads().at(at), QThread::currentThread());
    EXPECT_FALSE(m->Active());
    // Jobs from the thread itself run at once (no wait on itself).
    std::promise<QThread *> ranOn;
    // The inner job has to be done before the inner call returns. If it were queued instead, get()
    // would wait for a job that cannot start until the outer one ends, and the test would hang.
    m->RunOnTerminalThread([&] {
        QThread *self = QThread::currentThread();
        m->RunOnTerminalThread([&] { ranOn.set_value(QThread::currentThread()); });
        EXPECT_EQ(ranOn.get_future().get(), self);
    });
    // ranOn is declared after m and would be destroyed before it. Ending the manager here makes
    // sure that no thread is left that could still use it.
    m.reset();   // joins the thread
}

// ---------------------------------------------------------------- public address

TEST_F(CardreaderTest, PublicAddressIsTakenFromTheConfiguredPage)
{
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2024, 7, 1), QTime(9, 0, 0)));
    ScopedClock clock(fixed);
    struct Case {
        const char *name;
        QByteArray answer;
        QString address;
        // Whether the date of the check is stored. It depends on the answer, not on the address: a
        // 200 without a usable address counts as checked today, while a 500 or an answer that is
        // not HTTP leaves the date at zero, even if an address stands in the body.
        bool dated;
    } cases[] = {
        {"plain text", kl::test::httpAnswer("200 OK", "203.0.113.7\n"), QStringLiteral("203.0.113.7"), true},
        {"first address in a page",
         kl::test::httpAnswer("200 OK", "<html><body>Current IP Address: 198.51.100.23 (10.0.0.1)</body></html>"),
         QStringLiteral("198.51.100.23"), true},
        {"answer without address", kl::test::httpAnswer("200 OK", "no idea"), QString(), true},
        {"answer with no valid address", kl::test::httpAnswer("200 OK", "999.1.2.3 or 1.2.3.4.5"), QString(), true},
        {"server error", kl::test::httpAnswer("500 Internal Server Error", "203.0.113.9"), QString(), false},
        {"garbage", "\x01\x02 not http at all", QString(), false},
    };
    for (const Case &c : cases) {
        // Each case gets its own page and its own manager, so neither an address nor a date from
        // the case before can be mistaken for a result.
        kl::test::HttpsPage page(c.answer);
        writeIni(QStringLiteral("[general]\nExternalIPUrl=%1\n").arg(page.url()));
        auto m = makeManager();
        m->GetExternalIP();
        EXPECT_TRUE(page.waitAsked(0)) << c.name;
        EXPECT_EQ(m->ExternalIP(), c.address) << c.name;
        EXPECT_EQ(m->LastExternalIPCheckDate(), c.dated ? Today() : TDateTime(0)) << c.name;
        EXPECT_TRUE(lines().isEmpty()) << c.name;   // the lookup writes no line
    }
}

// A refused connection is treated like a server error: no address, no date, and no exception or
// log line for the caller.
TEST_F(CardreaderTest, PublicAddressLookupWithoutServerStaysEmpty)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close, as the port number is lost afterwards.
    const int port = probe.serverPort();
    probe.close();
    writeIni(QStringLiteral("[general]\nExternalIPUrl=https://127.0.0.1:%1/\n").arg(port));
    auto m = makeManager();
    m->GetExternalIP();
    EXPECT_TRUE(m->ExternalIP().isEmpty());
    EXPECT_EQ(m->LastExternalIPCheckDate().days(), 0.0);
    EXPECT_TRUE(lines().isEmpty());
}

// Without an address the lookup is silently off; with one that is not https, or has no host, it is
// refused with a line in the log. In neither case may a connection be made.
TEST_F(CardreaderTest, PublicAddressIsAskedOnlyForAndOnlyOverHttps)
{
    struct Case {
        const char *name;
        bool keyWritten;
        QString url;        // "%1": the page's plain http address
        bool refusalLine;
    } cases[] = {
        {"no key", false, QString(), false},
        {"empty key", true, QString(), false},
        {"blanks only", true, QStringLiteral("   "), false},
        {"plain http", true, QStringLiteral("%1"), true},
        {"ftp", true, QStringLiteral("ftp://127.0.0.1/"), true},
        {"not an address", true, QStringLiteral("not a url"), true},
        {"https without host", true, QStringLiteral("https:///ip"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The page would give a valid address if asked, so a request that should not happen shows
        // up both in ExternalIP and in the number of connections.
        kl::test::HttpsPage page(kl::test::httpAnswer("200 OK", "203.0.113.7\n"));
        const QString url = c.url.contains(QStringLiteral("%1")) ? c.url.arg(page.httpUrl()) : c.url;
        // "No key" writes an empty file, "empty key" writes the key without a value; both have to
        // end up as no address.
        writeIni(c.keyWritten ? QStringLiteral("[general]\nExternalIPUrl=%1\n").arg(url) : QString());
        auto m = makeManager();
        // The setting comes back without surrounding blanks, so an entry of three blanks equals an
        // empty one and is not refused as a wrong address.
        EXPECT_EQ(m->ExternalIPUrl(), url.trimmed());
        m->GetExternalIPThread();   // nothing to start without an address
        // The log is read further down, so a lookup on its own thread has to be over by then.
        m->WaitForExternalIPLookup();
        m->GetExternalIP();
        EXPECT_TRUE(m->ExternalIP().isEmpty());
        EXPECT_EQ(m->LastExternalIPCheckDate().days(), 0.0);
        const QStringList log = lines();
        if (c.refusalLine) {
            // Both the threaded and the direct lookup were called, yet the refusal stands in the
            // log once, not once per call.
            ASSERT_EQ(log.size(), 1) << str(log.join(u'\n'));
            EXPECT_EQ(log.first(), QStringLiteral("ExternalIPUrl \"%1\" refused: only an https address is asked; the "
                                                  "public address is not looked up")
                                       .arg(url.trimmed()));
        } else {
            EXPECT_TRUE(log.isEmpty()) << str(log.join(u'\n'));
        }
        // The collected lines belong to the fixture and not to the manager, so they would
        // otherwise be counted in the next case.
        managerLog.clear();
        // The manager goes before the connections are counted, so it cannot open one after the
        // check.
        m.reset();
        EXPECT_EQ(page.connections(), 0);   // nothing reached the page
    }
}

TEST(CardreaderPublicAddress, OnlyAnAnswerThatIsAnIPv4AddressIsKept)
{
    const struct {
        const char *answer;
        const char *address;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"203.0.113.7\r\n", "203.0.113.7"},
        {"Your address: 192.0.2.44.", "192.0.2.44"},
        {"<p>198.51.100.23</p> (10.0.0.1)", "198.51.100.23"},
        {"0.0.0.0", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"256.1.1.1", ""},
        {"999.999.999.999", ""},
        {"1.2.3.4.5", ""},
        {"1.2.3", ""},
        {"10.0.0.1234", ""},
        {"01.2.3.4", ""},
        {"2001:db8::1", ""},
        {"", ""},
        {"1.2.3.4.5 then 6.7.8.9", "6.7.8.9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(str(KLExternalIPFromAnswer(QByteArray(c.answer))), c.address) << c.answer;
}

TEST(CardreaderPublicAddress, OnlyHttpsAddressesAreAllowed)
{
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://api.example.org", true}, {"HTTPS://api.example.org/ip?format=text", true},
        {"https://127.0.0.1:8443/", true},  {"http://api.example.org", false},
        {"ftp://api.example.org", false},   {"https://", false},
        {"api.example.org", false},         {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLExternalIPUrlAllowed(QString::fromLatin1(c.url)), c.allowed) << c.url;
}

} // namespace
