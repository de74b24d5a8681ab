// The system and global-user settings on real servers: read from and stored in
// the newest row of the system table, checked through a second connection.

#include "columntypes.h"
#include "kl_clock.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "sysconfiggate.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The digits of the two keys repeat the patch level their rows usually get, but the key does not
// set the level: the contingents test stores level 95 under kRow94.
constexpr char16_t kRow94[] = u"{94000000-0000-0000-0000-000000000094}";
constexpr char16_t kRow93[] = u"{93000000-0000-0000-0000-000000000093}";

// Gives each test an empty system table, a program path below a temporary home and a fixed clock.
// A test inserts its rows, lets a configuration object read or write them, and checks the stored
// result with freshValue, which goes through a separate connection and so sees what is in the
// database instead of what the object holds. The ini file name, the rights gate and the module
// switches are shared by the whole process, so they have to be put back afterwards.
class SysConfigDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that method, so it is
        // checked here before anything uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        // The path is switched first and the ini name reset afterwards, so that a name worked out
        // from the earlier path is not kept.
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
        const TKLColumnTypes t = KLDBColumnTypesFor(quint8(serverType()));
        createTable(QStringLiteral("{id system}"),
                    {QStringLiteral("system_nr ") + t.guid, QStringLiteral("patchlevel ") + t.intType,
                     QStringLiteral("settings ") + t.memo, QStringLiteral("globalusersettings ") + t.memo,
                     QStringLiteral("serverip ") + t.typeName(TKLColumnClass::Varchar, 100),
                     QStringLiteral("workgroupmode ") + t.intType, QStringLiteral("lastchange DT")});
    }
    void TearDown() override
    {
        // One test installs the gate, but it is removed here so that this also happens when an
        // assertion ends that test early.
        KLRemoveSysConfigRightsGate();
        KLResetProgramIniFilename();
        program.reset();
        MainDbTest::TearDown();
    }
    // globalusersettings stays without text and lastchange is not set at all, so a test can tell a
    // later store by the value that appears there.
    void insertRow(const QString &key, int level, const QString &settings, const QString &serverip = QString(),
                   int workgroupmode = 0)
    {
        exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, settings, globalusersettings, serverip, "
                            "workgroupmode) values (?, ?, ?, ?, ?, ?)"),
             {key, level, settings, QString(), serverip, workgroupmode});
    }
    // A value of the row read through a connection of its own.
    QString freshValue(const QString &column, const QString &key)
    {
        TKLADConnection fresh;
        fresh.SetParams(suiteConnectionParams(params()));
        fresh.SetCheckCreateRightsAfterConnect(false);
        fresh.Open();
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from {id system} where system_nr = :k").arg(column),
                                   {{QStringLiteral("k"), key}}, false, &fresh);
        // The marker keeps a missing row apart from a row whose column is empty, since both would
        // otherwise read as an empty string.
        const QString value = q && !q->IsEmpty() ? q->Fields(0).AsString() : QStringLiteral("<no row>");
        // The query works on this connection, so it is released before the connection closes.
        q.reset();
        fresh.Close();
        return value;
    }
    QString lastchange(const QString &key) { return freshValue(QStringLiteral("lastchange"), key); }

    TestHome home;
    // Held by pointer because it can only be made in SetUp, once the home directory has its path,
    // and is dropped in TearDown before the base class cleans up.
    std::unique_ptr<ScopedProgramFilePath> program;
    // The fixed date makes the year predictable: a default prefix built from it is "2031-".
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2031, 3, 2), QTime(9, 0), Qt::UTC))};
};

} // namespace

TEST_F(SysConfigDb, WithoutSystemRowReadingFailsAndNoFieldChanges)
{
    TSysConfiguration sys;
    sys.DMSTypes = 7;
    // The field holds 7 and the text 9, so the checks show which of them the failed read touched:
    // the field keeps its 7 while the text is emptied.
    sys.sysparams.setText(QStringLiteral("[Config]\r\nDMSTypes=9\r\n"));
    EXPECT_FALSE(sys.ReadConfig(true));
    EXPECT_EQ(sys.DMSTypes, 7);
    EXPECT_TRUE(sys.sysparams.text().isEmpty());
    EXPECT_FALSE(sys.WriteParamsToDB()) << "nothing to store the text in";
}

TEST_F(SysConfigDb, ReadsTheNewestRowNegativeOutputTypeAndYearPrefix)
{
    // The older row has a prefix and the newer one has none. The expected "2031-" therefore shows
    // that a missing key gets the default from the clock and is not filled from the older row.
    insertRow(QString::fromUtf16(kRow93), 93, QStringLiteral("[Config]\r\ninvoice_outputtype=2\r\ninvoice_prefix=ALT-\r\n"));
    insertRow(QString::fromUtf16(kRow94), 94, QStringLiteral("[Config]\r\ninvoice_outputtype=-3\r\n"));
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    EXPECT_EQ(sys.invoice_outputtype, kliotPrint);
    EXPECT_EQ(sys.invoice_prefix, QStringLiteral("2031-"));
    EXPECT_TRUE(sys.GetModuleActiveWorktimes());
    EXPECT_FALSE(sys.ModuleActiveContingents) << "level 94: the key is not read";
}

TEST_F(SysConfigDb, SavedSettingReadsBackThroughAFreshConnection)
{
    insertRow(QString::fromUtf16(kRow93), 93, QStringLiteral("[Config]\r\nSMTPServer=old\r\n"));
    insertRow(QString::fromUtf16(kRow94), 94, QString());
    // The rows came after connecting: the connection does not know the row's key.
    EXPECT_TRUE(main->SystemNr().isEmpty());
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    sys.SMTPServer = QStringLiteral("mail.example.org");
    sys.SMTPPassword = QStringLiteral("TopSecret77");
    ASSERT_TRUE(sys.WriteConfig(true));

    const QString stored = freshValue(QStringLiteral("settings"), QString::fromUtf16(kRow94));
    EXPECT_TRUE(stored.contains(QStringLiteral("SMTPServer=mail.example.org"))) << stored.left(200).toStdString();
    // The password must not appear in the stored text as typed, yet the second object further down
    // has to read it back unchanged.
    EXPECT_FALSE(stored.contains(QStringLiteral("TopSecret77")));
    EXPECT_EQ(freshValue(QStringLiteral("settings"), QString::fromUtf16(kRow93)), QStringLiteral("[Config]\r\nSMTPServer=old\r\n"));
    EXPECT_NE(lastchange(QString::fromUtf16(kRow94)), QString()) << "the update stamps the row";

    // A new object, because sys still holds the values it was given; only a fresh one proves that
    // they came from the database.
    TSysConfiguration back;
    ASSERT_TRUE(back.ReadConfig(true));
    EXPECT_EQ(back.SMTPServer, QStringLiteral("mail.example.org"));
    EXPECT_EQ(back.SMTPPassword, QStringLiteral("TopSecret77"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(SysConfigDb, SecondStoreOfTheSameTextWritesNothing)
{
    insertRow(QString::fromUtf16(kRow94), 94, QString());
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    ASSERT_TRUE(sys.WriteConfig(true));
    // Clearing the stamp turns it into a probe: an update would set it again, so an empty value
    // afterwards means that no update ran. The call still returns true, as unchanged text counts
    // as success.
    exec(QStringLiteral("update {id system} set lastchange = null"));
    EXPECT_TRUE(sys.WriteParamsToDB());
    EXPECT_EQ(lastchange(QString::fromUtf16(kRow94)), QString()) << "no second update";
}

TEST_F(SysConfigDb, ServerAddressComesFromTheRowUnlessTheProgramIniSaysOtherwise)
{
    // The blanks around the address are deliberate: the value has to arrive without them.
    insertRow(QString::fromUtf16(kRow94), 94, QString(), QStringLiteral(" 10.0.0.5 "));
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    EXPECT_EQ(sys.ServerIP, QStringLiteral("10.0.0.5"));

    // Opening with WriteOnly replaces the earlier content, so each call leaves only its own text.
    // The name is reset after writing so that the next ReadConfig looks for the file again.
    auto writeIni = [&](const QString &text) {
        QFile f(home.root() + QStringLiteral("/prog/Vantrel.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        KLResetProgramIniFilename();
    };
    writeIni(QStringLiteral("[DBConnectionCheck]\r\nServerIP=192.168.1.9\r\n"));
    ASSERT_TRUE(sys.ReadConfig(true));
    EXPECT_EQ(sys.ServerIP, QStringLiteral("192.168.1.9"));
    writeIni(QStringLiteral("[DBConnectionCheck]\r\nenabled=0\r\n"));
    ASSERT_TRUE(sys.ReadConfig(true));
    EXPECT_EQ(sys.ServerIP, QString());
}

TEST_F(SysConfigDb, WorkgroupModeOfTheRowForcesProjectAssignments)
{
    // The setting says 0 while the row's workgroup mode is 1, so the two disagree and the checks
    // show which wins. On SQLite the mode stays off and the stored 0 stands; on the other servers
    // the mode overrules it.
    insertRow(QString::fromUtf16(kRow94), 94, QStringLiteral("[Config]\r\nUseProjectAssignments=0\r\n"), QString(), 1);
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    if (server() == TestServer::SQLite) {
        EXPECT_EQ(sys.WorkgroupMode, klwmOff);
        EXPECT_FALSE(sys.UseProjectAssignments);
    } else {
        EXPECT_EQ(sys.WorkgroupMode, klwmMultiWorkgroup);
        EXPECT_TRUE(sys.UseProjectAssignments);
    }
}

TEST_F(SysConfigDb, ContingentsSwitchOnlyAboveLevel94)
{
    insertRow(QString::fromUtf16(kRow94), 95, QStringLiteral("[Config]\r\nContingentsActive=0\r\n"));
    // The row was inserted after connecting, so the connection has to read the level again before
    // level 95 can take effect.
    main->RereadPatchlevel();
    TSysConfiguration sys;
    // Set to the opposite of the stored 0, so a false afterwards can only come from reading the
    // key. It is turned on again before writing, so the stored 1 likewise cannot be the old value.
    sys.ModuleActiveContingents = true;
    ASSERT_TRUE(sys.ReadConfig(true));
    EXPECT_FALSE(sys.ModuleActiveContingents);
    sys.ModuleActiveContingents = true;
    ASSERT_TRUE(sys.WriteConfig(true));
    EXPECT_TRUE(freshValue(QStringLiteral("settings"), QString::fromUtf16(kRow94)).contains(QStringLiteral("ContingentsActive=1")));
}

TEST_F(SysConfigDb, UserWithOnlyTheWorktimeRightRewritesOnlyConfigWT)
{
    insertRow(QString::fromUtf16(kRow94), 94, QStringLiteral("[Config]\r\nSMTPServer=keep\r\n"));
    KLInstallSysConfigRightsGate();
    KLFuncsInitialize();   // the rights cache
    KLSetProjecttimeAvailable(true);
    KLSetWorktimeAvailableFlag(true);
    TKLCurrentUser user;
    user.userNr = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
    KLSetCurrentUser(user);
    // Grants a single right, the one for the worktime settings; this comes after KLFuncsInitialize
    // because the rights go into the cache made there.
    KLLoadUserRights({{QString::fromUtf16(KLRightEditWorktimeSysConfiguration), 1}});
    TSysConfiguration sys;
    ASSERT_TRUE(sys.ReadConfig(true));
    // Changes one value outside the worktime settings and one inside. WriteConfig gets false here,
    // unlike the other tests, and the user's rights then decide: the first change must not reach
    // the row, the second must.
    sys.SMTPServer = QStringLiteral("changed");
    sys.WTManualEntryRangeDays = 30;
    ASSERT_TRUE(sys.WriteConfig(false));
    const QString stored = freshValue(QStringLiteral("settings"), QString::fromUtf16(kRow94));
    EXPECT_TRUE(stored.contains(QStringLiteral("SMTPServer=keep"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("ManualEntryRangeDays=30"))) << stored.toStdString();

    // Replaces the rights with an empty set for the same user, after which the same call has to be
    // refused.
    KLLoadUserRights({});
    EXPECT_FALSE(sys.WriteConfig(false)) << "no right, not an administrator";
    // TearDown does not turn these switches off, so the test does it itself to keep them from
    // reaching later ones.
    KLSetProjecttimeAvailable(false);
    KLSetWorktimeAvailableFlag(false);
    KLFuncsFinalize();
}

TEST_F(SysConfigDb, GlobalUserTextIsStoredInItsOwnColumn)
{
    // The older row is there so that the store has a choice; the text is expected in the newer
    // row, and that row's settings column has to stay as it was.
    insertRow(QString::fromUtf16(kRow93), 93, QString());
    insertRow(QString::fromUtf16(kRow94), 94, QStringLiteral("[Config]\r\nDMSTypes=1\r\n"));
    TGlobaluserConfiguration global;
    EXPECT_TRUE(global.ReadConfig());
    EXPECT_TRUE(global.userparamsini.text().isEmpty());
    global.userparamsini.WriteString(QStringLiteral("Shared"), QStringLiteral("Key"), QStringLiteral("Wert"));
    ASSERT_TRUE(global.WriteConfig());
    EXPECT_EQ(freshValue(QStringLiteral("globalusersettings"), QString::fromUtf16(kRow94)),
              QStringLiteral("[Shared]\r\nKey=Wert\r\n"));
    EXPECT_EQ(freshValue(QStringLiteral("settings"), QString::fromUtf16(kRow94)), QStringLiteral("[Config]\r\nDMSTypes=1\r\n"));
    // The same probe as for the system settings: an emptied stamp that stays empty shows that
    // storing unchanged text runs no update.
    exec(QStringLiteral("update {id system} set lastchange = null"));
    EXPECT_TRUE(global.WriteConfig());
    EXPECT_EQ(lastchange(QString::fromUtf16(kRow94)), QString());

    TGlobaluserConfiguration other;
    ASSERT_TRUE(other.ReadConfig());
    // Written as "Key" and read as "key", so this also pins down that the lookup ignores case.
    EXPECT_EQ(other.userparamsini.ReadString(QStringLiteral("Shared"), QStringLiteral("key"), QString()), QStringLiteral("Wert"));
}
