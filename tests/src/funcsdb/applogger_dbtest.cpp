// The application-usage log on every test server: the program in front is
// written when another program comes to the front, governed by the catalogue
// (mode, active flag, per-user switch, minimum duration), with bound values
// and one broadcast; a scripted provider stands for the desktop.
#include "klapplogger.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klrunningentry.h"
#include "configuration.h"
#include "sysconfiguration.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace applogger_dbtest {

const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kOther = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kEditor = QStringLiteral("/opt/o'neil/editor");
const QString kKnownApp = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// Windows 1 and 2 belong to the editor, window 3 to the terminal.
class ScriptedProvider : public TKLForegroundWindowProvider {
public:
    TKLWindowHandle foregroundWindow() override { return front; }
    bool processProperties(TKLWindowHandle window, TKLProcessProperties &p) override
    {
        if (!programs.contains(window))
            return false;
        p = programs.value(window);
        return true;
    }
    TKLWindowHandle front = 0;
    QHash<TKLWindowHandle, TKLProcessProperties> programs{
        {1, {kEditor, QString(), QStringLiteral("a.txt")}},
        {2, {kEditor, QString(), QStringLiteral("b.txt")}},
        {3, {QStringLiteral("/usr/bin/xterm"), QStringLiteral("xterm"), QString()}}};
};

struct Broadcast {
    TKLItemType type;
    TKLItemChangedState state;
    QString key;
};

// Thursday 5 March 2026, 09:00 in Berlin; I am signed in; mode "all programs".
class ApplogDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fixed = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(8, 0), Qt::UTC));
        clock = std::make_unique<ScopedClock>(fixed);
        createTable(QStringLiteral("applogapps"),
                    {QStringLiteral("applogapp_nr varchar(38) not null primary key"),
                     QStringLiteral("processname varchar(255)"), QStringLiteral("applicationname varchar(255)"),
                     QStringLiteral("apploggroup_nr varchar(38)"), QStringLiteral("active integer"),
                     QStringLiteral("blacklisted integer"), QStringLiteral("whitelisted integer"),
                     QStringLiteral("delay integer"), QStringLiteral("color integer"),
                     QStringLiteral("date_created DT"), QStringLiteral("lastchange DT"),
                     QStringLiteral("lastchangeby_nr varchar(38)")});
        createTable(QStringLiteral("applogusers"),
                    {QStringLiteral("apploguser_nr varchar(38) not null primary key"),
                     QStringLiteral("applogapp_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("active integer"), QStringLiteral("lastchange DT"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("applog"),
                    {QStringLiteral("applog_nr varchar(38) not null primary key"),
                     QStringLiteral("applogapp_nr varchar(38)"), QStringLiteral("windowtitle varchar(255)"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("todo_nr varchar(38)"), QStringLiteral("times_nr varchar(38)"),
                     QStringLiteral("starttime DT"), QStringLiteral("endtime DT"), QStringLiteral("seconds integer"),
                     QStringLiteral("lastchange DT")});
        signIn(kMe);
        KLSysConfiguration()->applog_mode = klalmAll;
        KLConfiguration()->ApplogShowHintNewApp = false;
        KLConfiguration()->ApplogShowHintRecognizedApp = false;
        KLClearRunningEntry();
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            broadcasts.push_back({type, state, key});
        });
        savedAlert = KLShowDesktopAlertHook().set([this](const TKLDesktopAlert &a) { alerts << a.message; });
        provider = std::make_shared<ScriptedProvider>();
        log.SetProvider(provider);
    }
    void TearDown() override
    {
        KLShowDesktopAlertHook().set(savedAlert);
        KLClearOnItemChanged();
        KLClearRunningEntry();
        clock.reset();
        MainDbTest::TearDown();
    }

    void signIn(const QString &key)
    {
        TKLCurrentUser user;
        user.userNr = key;
        KLSetCurrentUser(user);
    }

    int count(const QString &sql, const QVariantList &values = {})
    {
        TKLBoundValues bound;
        for (int i = 0; i < values.size(); ++i)
            bound << qMakePair(QStringLiteral("v%1").arg(i), values[i]);
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, bound, false, main);
        return q && q->Active() ? q->Fields(0).AsInteger() : -1;
    }

    // The editor in front for `seconds`, then the terminal.
    bool editorInFrontFor(int seconds)
    {
        if (!log.StartLog(1))
            return false;
        fixed->advanceMSecs(qint64(seconds) * 1000);
        return log.StopLog(3);
    }

    void addKnownEditor(int active, int delay)
    {
        exec(QStringLiteral("insert into applogapps (applogapp_nr, processname, applicationname, apploggroup_nr, "
                            "active, blacklisted, whitelisted, delay, color) values (?, ?, ?, ?, ?, 0, 0, ?, 100)"),
             {kKnownApp, kEditor, QStringLiteral("Editor"), kNoneGuid.toString(), active, delay});
    }

    std::shared_ptr<FixedClock> fixed;
    std::unique_ptr<ScopedClock> clock;
    std::shared_ptr<ScriptedProvider> provider;
    TKLApplog log;
    std::vector<Broadcast> broadcasts;
    QStringList alerts;
    TKLShowDesktopAlertHook savedAlert;
};

TEST_F(ApplogDbTest, NothingHappensBeforeInitialize)
{
    EXPECT_FALSE(log.StartLog(1));
    EXPECT_FALSE(log.IsLogging());
    EXPECT_FALSE(log.AddEntry(kEditor, kEditor, QString(), QString(), QString(), Now().days() - 1.0));
    EXPECT_FALSE(log.ClearLogbook());
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogapps")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
    EXPECT_TRUE(log.Initialize());
    EXPECT_FALSE(log.Initialize());
}

TEST_F(ApplogDbTest, AnUnknownProgramTenSecondsInFrontIsCataloguedAndLogged)
{
    ASSERT_TRUE(log.Initialize());
    KLRunningEntry().ActiveProject_nr = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
    KLConfiguration()->ApplogShowHintNewApp = true;
    KLConfiguration()->ApplogShowHintRecognizedApp = true;
    ASSERT_TRUE(editorInFrontFor(10));
    EXPECT_FALSE(log.IsLogging());

    const std::unique_ptr<TKLADQuery> app = KLDBOpenSQL(
        QStringLiteral("select applogapp_nr, processname, applicationname, active, blacklisted, whitelisted, delay, "
                       "color, apploggroup_nr, lastchangeby_nr from applogapps"),
        false, main, true);
    ASSERT_TRUE(app && app->Active() && !app->IsEmpty());
    const QString appNr = app->FieldByName(QStringLiteral("applogapp_nr")).AsString();
    EXPECT_EQ(app->FieldByName(QStringLiteral("processname")).AsString(), kEditor);   // quote stored as typed
    EXPECT_EQ(app->FieldByName(QStringLiteral("applicationname")).AsString(), kEditor);
    EXPECT_EQ(app->FieldByName(QStringLiteral("active")).AsInteger(), 1);
    EXPECT_EQ(app->FieldByName(QStringLiteral("blacklisted")).AsInteger(), 0);
    EXPECT_EQ(app->FieldByName(QStringLiteral("whitelisted")).AsInteger(), 0);
    EXPECT_EQ(app->FieldByName(QStringLiteral("delay")).AsInteger(), 0);
    EXPECT_GE(app->FieldByName(QStringLiteral("color")).AsInteger(), 100);
    EXPECT_LT(app->FieldByName(QStringLiteral("color")).AsInteger(), 0xFFFFFF);
    EXPECT_EQ(app->FieldByName(QStringLiteral("apploggroup_nr")).AsString(), kNoneGuid.toString());
    EXPECT_EQ(app->FieldByName(QStringLiteral("lastchangeby_nr")).AsString(), kMe);

    const std::unique_ptr<TKLADQuery> entry = KLDBOpenSQL(
        QStringLiteral("select applogapp_nr, windowtitle, user_nr, project_nr, todo_nr, times_nr, starttime, "
                       "endtime, seconds from applog"),
        false, main, true);
    ASSERT_TRUE(entry && entry->Active() && !entry->IsEmpty());
    EXPECT_EQ(entry->FieldByName(QStringLiteral("applogapp_nr")).AsString(), appNr);
    EXPECT_EQ(entry->FieldByName(QStringLiteral("windowtitle")).AsString(), QStringLiteral("a.txt"));
    EXPECT_EQ(entry->FieldByName(QStringLiteral("user_nr")).AsString(), kMe);
    EXPECT_EQ(entry->FieldByName(QStringLiteral("project_nr")).AsString(),
              QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}"));
    EXPECT_EQ(entry->FieldByName(QStringLiteral("todo_nr")).AsString(), kNoneGuid.toString());
    EXPECT_EQ(entry->FieldByName(QStringLiteral("times_nr")).AsString(), kNoneGuid.toString());
    EXPECT_EQ(entry->FieldByName(QStringLiteral("seconds")).AsInteger(), 10);
    EXPECT_EQ(double(entry->FieldByName(QStringLiteral("starttime")).AsDateTime()),
              double(EncodeDateTime(2026, 3, 5, 9, 0, 0)));
    EXPECT_EQ(double(entry->FieldByName(QStringLiteral("endtime")).AsDateTime()),
              double(EncodeDateTime(2026, 3, 5, 9, 0, 10)));
    entry->Close();

    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogusers where applogapp_nr = :v0 and user_nr = :v1 "
                                   "and active = 1"),
                    {appNr, kMe}),
              1);
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].type, klitApplog);
    EXPECT_EQ(int(broadcasts[0].state), 4);
    EXPECT_EQ(broadcasts[0].key, appNr);
    EXPECT_EQ(alerts, (QStringList{QStringLiteral("Anwendungsprotokoll - Neues Programm erkannt: ") + kEditor,
                                   QStringLiteral("Anwendungsprotokoll - Umschaltung erkannt:\r\n ") + kEditor
                                       + QStringLiteral(" = 10 Sek.")}));
}

TEST_F(ApplogDbTest, ASecondInFrontWritesNothing)
{
    ASSERT_TRUE(log.Initialize());
    EXPECT_TRUE(editorInFrontFor(1));
    EXPECT_FALSE(log.IsLogging());
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogapps")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
    EXPECT_TRUE(broadcasts.empty());
}

TEST_F(ApplogDbTest, AnotherWindowOfTheSameProgramKeepsTheEntryOpen)
{
    ASSERT_TRUE(log.Initialize());
    ASSERT_TRUE(log.StartLog(1));
    fixed->advanceMSecs(20000);
    EXPECT_TRUE(log.StopLog(2));
    EXPECT_TRUE(log.IsLogging());
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
}

TEST_F(ApplogDbTest, WhitelistModeLeavesAnUnknownProgramAlone)
{
    KLSysConfiguration()->applog_mode = klalmWhitelistOnly;
    ASSERT_TRUE(log.Initialize());
    EXPECT_TRUE(editorInFrontFor(10));
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogapps")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogusers")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
}

TEST_F(ApplogDbTest, TheMinimumDurationOfAProgramSuppressesShorterEntries)
{
    addKnownEditor(1, 30);
    ASSERT_TRUE(log.Initialize());
    struct Case {
        int seconds;
        int entries;
    };
    for (const Case c : {Case{29, 0}, Case{30, 1}}) {
        EXPECT_TRUE(editorInFrontFor(c.seconds)) << c.seconds;
        EXPECT_EQ(count(QStringLiteral("select count(*) from applog where seconds = :v0"), {c.seconds}), c.entries)
            << c.seconds;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogapps")), 1);
}

TEST_F(ApplogDbTest, AnInactiveCatalogueRowLogsNothing)
{
    addKnownEditor(0, 0);
    ASSERT_TRUE(log.Initialize());
    EXPECT_TRUE(editorInFrontFor(10));
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
}

TEST_F(ApplogDbTest, AUserSwitchedOffForAProgramGetsNoEntriesAnotherUserDoes)
{
    addKnownEditor(1, 0);
    exec(QStringLiteral("insert into applogusers (apploguser_nr, applogapp_nr, user_nr, active) values (?, ?, ?, 0)"),
         {NewGuidString(), kKnownApp, kMe});
    ASSERT_TRUE(log.Initialize());
    EXPECT_TRUE(editorInFrontFor(10));
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);

    signIn(kOther);
    EXPECT_TRUE(editorInFrontFor(10));
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog where user_nr = :v0"), {kOther}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applogusers where user_nr = :v0 and active = 1"), {kOther}),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 1);
}

TEST_F(ApplogDbTest, PollingFollowsTheWindowInFront)
{
    EXPECT_FALSE(log.Poll());   // not yet active
    ASSERT_TRUE(log.Initialize());
    provider->front = 1;
    EXPECT_TRUE(log.Poll());
    EXPECT_EQ(log.CurrentProcessName(), kEditor);
    fixed->advanceMSecs(5000);
    provider->front = 2;   // the same program
    EXPECT_TRUE(log.Poll());
    fixed->advanceMSecs(5000);
    provider->front = 3;
    EXPECT_TRUE(log.Poll());
    EXPECT_EQ(log.CurrentProcessName(), QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog where seconds = 10")), 1);
}

TEST_F(ApplogDbTest, DocumentAndUrlGoWhereTheTablesHaveTheColumns)
{
    for (const QString &table : {QStringLiteral("applogapps"), QStringLiteral("applog")}) {
        exec(QStringLiteral("alter table %1 add documentname varchar(255)").arg(table));
        exec(QStringLiteral("alter table %1 add url varchar(255)").arg(table));
    }
    ASSERT_TRUE(log.Initialize());
    ASSERT_TRUE(log.AddEntry(kEditor, QStringLiteral("Editor"), QStringLiteral("t"), QStringLiteral("https://x/?a='b'"),
                             QStringLiteral("Brief 'A'.odt"), Now().days() - 10.0 / 86400.0));
    for (const QString &table : {QStringLiteral("applogapps"), QStringLiteral("applog")})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where documentname = :v0 and url = :v1").arg(table),
                        {QStringLiteral("Brief 'A'.odt"), QStringLiteral("https://x/?a='b'")}),
                  1)
            << table.toStdString();
}

TEST_F(ApplogDbTest, AWindowWhoseProgramIsUnknownOpensNoEntry)
{
    ASSERT_TRUE(log.Initialize());
    EXPECT_TRUE(log.StartLog(99));
    EXPECT_FALSE(log.IsLogging());
}

TEST_F(ApplogDbTest, AFailingWriteShowsTheErrorAndKeepsTheEntryOpen)
{
    exec(QStringLiteral("drop table applog"));
    ASSERT_TRUE(log.Initialize());
    EXPECT_FALSE(editorInFrontFor(10));
    EXPECT_TRUE(log.IsLogging());
    bool shown = false;
    for (const TNotification &n : notifier->messages)
        shown = shown || (n.caption == QStringLiteral("Fehler beim Schreiben in das Applog.")
                          && n.text.startsWith(QStringLiteral("Fehler beim Schreiben in das Applog.\r")));
    EXPECT_TRUE(shown);
}

TEST_F(ApplogDbTest, ClearingAsksAndDeletesEveryEntry)
{
    ASSERT_TRUE(log.Initialize());
    ASSERT_TRUE(editorInFrontFor(10));
    notifier->answers = {mrNo};
    EXPECT_FALSE(log.ClearLogbook());
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 1);
    notifier->answers = {mrYes};
    EXPECT_TRUE(log.ClearLogbook());
    EXPECT_EQ(count(QStringLiteral("select count(*) from applog")), 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Das Applog wurde gelöscht!"));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Applog"));
}

} // namespace applogger_dbtest
