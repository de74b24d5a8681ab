// The sync clients on every test server: Anna Berg's client that never
// synchronised, with twelve runs (one stored with its end before its start,
// one without an end) and their log rows; Max Meier's client with one run and
// its log. The signed-in user S holds the rights a test grants.
#include "syncclientrules.h"

#include "../../model/klentities_testkit.h"

#include "kl_faultstop.h"
#include "kl_notifier.h"
#include "kl_testrights.h"
#include "klfuncs_startup.h"
#include "kl_sysutils.h"
#include "modelsql.h"
#include "timetexts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

const QString kAnna = testKey(1);
const QString kMax = testKey(2);
const QString kClientAnna = testKey(11);
const QString kClientMax = testKey(12);
const QString kRunMax = testKey(300);

QString annaRun(int day)
{
    return testKey(200 + day);
}

QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc());
}

class SyncClientRulesDb : public EntityDbTest {
protected:
    SyncClientRulesDb()
    {
        needLevelTables({QStringLiteral("users"), QStringLiteral("syncclients"), QStringLiteral("syncruns"),
                         QStringLiteral("synclog")});
    }

    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // as at program start: the rights cache
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        const QString user = QStringLiteral(
            "insert into users (user_nr, firstname, lastname, persnr, email, shortcut) values (?, ?, ?, ?, ?, ?)");
        exec(user, {kAnna, QStringLiteral("Anna"), QStringLiteral("Berg"), 12, QStringLiteral("anna@example.org"),
                    QStringLiteral("ABE")});
        exec(user, {kMax, QStringLiteral("Max"), QStringLiteral("Meier"), 7, QString(), QStringLiteral("MME")});
        const QString client = QStringLiteral(
            "insert into syncclients (syncclient_nr, user_nr, isactive, lastsyncdate, activationcode) "
            "values (?, ?, ?, ?, ?)");
        exec(client, {kClientAnna, kAnna, 1, QVariant(QMetaType::fromType<QDateTime>()), QStringLiteral("12345")});
        exec(client, {kClientMax, kMax, 0, utc(9, 16), QStringLiteral("54321")});
        const QString run = QStringLiteral("insert into syncruns (syncrun_nr, syncclient_nr, timestart, timeend, "
                                           "appname, appversion, warnings, errors) values (?, ?, ?, ?, ?, ?, ?, ?)");
        // Anna's runs on the 1st to the 12th, 08:00 to 08:30; the 12th is
        // stored with its end before its start, the 11th without an end.
        for (int day = 1; day <= 12; ++day) {
            QVariant start = utc(day, 8), end = utc(day, 8, 30);
            if (day == 12)
                std::swap(start, end);
            if (day == 11)
                end = QVariant(QMetaType::fromType<QDateTime>());
            exec(run, {annaRun(day), kClientAnna, start, end, QStringLiteral("KLSync"), QStringLiteral("2.1"),
                       day % 3 == 0 ? 1 : 0, day % 4 == 0 ? 2 : 0});
            addLog(annaRun(day), 300 + day);
        }
        exec(run, {kRunMax, kClientMax, utc(9, 16), utc(9, 16, 5), QStringLiteral("KLSync"), QStringLiteral("2.1"), 0, 0});
        addLog(kRunMax, 400);
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, 0, QString(),
                          QString()});
        grantAll();
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }

    void addLog(const QString &run, int n)
    {
        exec(QStringLiteral("insert into synclog (synclog_nr, syncrun_nr, tablename) values (?, ?, ?)"),
             {testKey(n), run, QStringLiteral("times")});
    }

    void grantAll()
    {
        KLGrantRightsForTest({kSyncClientRightNew, kSyncClientRightDelete, kSyncClientRightEdit, kSyncClientRightView,
                              kSyncClientRightVisibleAll});
    }

    int count(const QString &sql, const QVariantList &values = {})
    {
        TKLBoundValues bound;
        for (int i = 0; i < values.size(); ++i)
            bound.append({QStringLiteral("v%1").arg(i), values.at(i)});
        return int(KLModelFirstNumber(main, sql, bound));
    }
    int runsOf(const QString &client)
    {
        return count(QStringLiteral("select count(*) from syncruns where syncclient_nr = :v0"), {client});
    }
    int logsOf(const QString &client)
    {
        return count(QStringLiteral("select count(*) from synclog where syncrun_nr in (select syncrun_nr from "
                                    "syncruns where syncclient_nr = :v0)"),
                     {client});
    }
    int allLogs() { return count(QStringLiteral("select count(*) from synclog")); }
    QString codeOf(const QString &client)
    {
        return KLModelFirstValue(main, QStringLiteral("select activationcode from syncclients where syncclient_nr = :k"),
                                 {{QStringLiteral("k"), client}});
    }

    TSyncClientRec clientRec(const QString &key, const TSyncClientFilter &filter)
    {
        bool ok = false;
        const QList<TSyncClientRec> rows = SyncClientReadClients(filter, &ok);
        EXPECT_TRUE(ok);
        for (const TSyncClientRec &r : rows)
            if (r.SyncClient_nr.compare(key, Qt::CaseInsensitive) == 0)
                return r;
        ADD_FAILURE() << "client not listed: " << key.toStdString();
        return {};
    }
};

TEST_F(SyncClientRulesDb, ListsClientsWithNeverAndTheirEmployees)
{
    const TSyncClientFilter filter = SyncClientFilterForCurrentUser(klvmAll);
    bool ok = false;
    EXPECT_EQ(SyncClientReadClients(filter, &ok).size(), 2);
    const TSyncClientRec anna = clientRec(kClientAnna, filter);
    EXPECT_EQ(SyncClientCellText(anna, sccolLastSync, true), QStringLiteral("< Noch nie >"));
    EXPECT_EQ(SyncClientCellText(anna, sccolActive, true), QStringLiteral("Ja"));
    EXPECT_EQ(SyncClientCellText(anna, sccolLastname, true), QStringLiteral("Berg"));
    EXPECT_EQ(SyncClientCellText(anna, sccolEmail, true), QStringLiteral("anna@example.org"));
    EXPECT_EQ(SyncClientCellText(anna, sccolActivationCode, true), QStringLiteral("12345"));
    const TSyncClientRec max = clientRec(kClientMax, filter);
    EXPECT_EQ(SyncClientCellText(max, sccolActive, true), QStringLiteral("Nein"));
    // 16:00 UTC is 17:00 in Berlin in March
    EXPECT_TRUE(SyncClientCellText(max, sccolLastSync, true).startsWith(QStringLiteral("09.03.2026 17:00")))
        << SyncClientCellText(max, sccolLastSync, true).toStdString();

    // master employee and name filter
    TSyncClientFilter master = filter;
    master.masterUser_nr = kMax;
    EXPECT_EQ(SyncClientReadClients(master).size(), 1);
    TSyncClientFilter named = filter;
    named.filterUsername = QStringLiteral("ber");
    const QList<TSyncClientRec> byName = SyncClientReadClients(named);
    ASSERT_EQ(byName.size(), 1);
    EXPECT_EQ(byName.first().lastname, QStringLiteral("Berg"));
}

TEST_F(SyncClientRulesDb, CodeIsReadOnlyWithTheEditRight)
{
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    const TSyncClientFilter filter = SyncClientFilterForCurrentUser(klvmAll);
    EXPECT_FALSE(filter.mayReadCode);
    EXPECT_FALSE(SyncClientListSQL(filter).sql.contains(QStringLiteral("activationcode")));
    const TSyncClientRec anna = clientRec(kClientAnna, filter);
    EXPECT_TRUE(anna.activationcode.isEmpty());
    EXPECT_TRUE(SyncClientCellText(anna, sccolActivationCode, filter.mayReadCode).isEmpty());
}

TEST_F(SyncClientRulesDb, WithoutTheCompanyRightOnlyOwnClientsAreListed)
{
    KLGrantRightsForTest({kSyncClientRightView});
    EXPECT_TRUE(SyncClientReadClients(SyncClientFilterForCurrentUser(klvmAll)).isEmpty());
    KLSetCurrentUser({kAnna, QStringLiteral("Anna Berg"), QStringLiteral("Anna"), QStringLiteral("ABE"), false, 0,
                      QString(), QString()});
    KLGrantRightsForTest({kSyncClientRightView});
    const QList<TSyncClientRec> own = SyncClientReadClients(SyncClientFilterForCurrentUser(klvmAll));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().SyncClient_nr.toUpper(), kClientAnna.toUpper());
}

TEST_F(SyncClientRulesDb, TenNewestRunsWithTheirTimesInOrder)
{
    const TSyncClientRec anna = clientRec(kClientAnna, SyncClientFilterForCurrentUser(klvmAll));
    const QList<TSyncClientRec> runs = SyncClientReadRuns(anna, klscfsAll);
    ASSERT_EQ(runs.size(), 10);
    for (int i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs.at(i).SyncRun_Nr.toUpper(), annaRun(12 - i).toUpper()) << i;
        EXPECT_EQ(runs.at(i).SyncClient_nr, anna.SyncClient_nr);
        EXPECT_EQ(runs.at(i).user_nr, anna.user_nr);
    }
    // the 12th was stored with its end before its start: shown swapped
    EXPECT_EQ(runs.at(0).syncrun_TimeStart.toQDateTime().time(), QTime(8, 0));
    EXPECT_EQ(runs.at(0).syncrun_TimeEnd.toQDateTime().time(), QTime(8, 30));
    EXPECT_TRUE(SyncRunText(runs.at(0)).startsWith(QStringLiteral("am 12.03.2026 09:00")))
        << SyncRunText(runs.at(0)).toStdString();
    EXPECT_TRUE(SyncRunText(runs.at(0)).endsWith(QStringLiteral("(Dauer: %1)").arg(KLMinutesToDurationText(30, true, true))))
        << SyncRunText(runs.at(0)).toStdString();
    // the 11th has no end: it keeps its start and is shown as still running
    EXPECT_GT(runs.at(1).syncrun_TimeStart.days(), 0);
    EXPECT_EQ(runs.at(1).syncrun_TimeEnd.days(), 0);
    EXPECT_TRUE(SyncRunText(runs.at(1)).endsWith(QStringLiteral("(Dauer: Nicht abgeschlossen)")));
    EXPECT_TRUE(SyncRunStaticText(runs.at(1)).contains(QStringLiteral(" | Synchronisation läuft noch")));

    // the run filter applies before the ten are taken
    const QList<TSyncClientRec> errors = SyncClientReadRuns(anna, klscfsErrorsOnly);
    ASSERT_EQ(errors.size(), 3); // the 4th, 8th and 12th
    for (const TSyncClientRec &r : errors)
        EXPECT_GT(r.syncrun_errors, 0);
    EXPECT_EQ(SyncClientReadRuns(anna, klscfsErrorsAndWarningsOnly).size(), 6); // 3, 4, 6, 8, 9, 12
    EXPECT_EQ(SyncClientReadRuns(anna, klscfsOkOnly).size(), 6);
}

TEST_F(SyncClientRulesDb, RemovingAllRunsTakesTheirLogsAndNoOtherClients)
{
    notifier->answers = {mrNo};
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kClientAnna), 12);

    EXPECT_TRUE(SyncClientRemoveAllRuns(nullptr, kClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kClientAnna), 0);
    EXPECT_EQ(allLogs(), 1);
    EXPECT_EQ(runsOf(kClientMax), 1);
    EXPECT_EQ(logsOf(kClientMax), 1);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Wollen Sie wirklich alle vorhandenen Synchronisationsläufe für \"Anna Berg\" löschen?"));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Synchronisation"));
}

TEST_F(SyncClientRulesDb, RemovingOneRunTakesItsLog)
{
    EXPECT_TRUE(SyncClientRemoveRun(nullptr, annaRun(5), QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kClientAnna), 11);
    EXPECT_EQ(logsOf(kClientAnna), 11);
    EXPECT_EQ(allLogs(), 12);
}

TEST_F(SyncClientRulesDb, DeleteAsksThenWritesInOneTransaction)
{
    int askedInTransaction = 0;
    notifier->onNotify = [&](const TNotification &) { askedInTransaction += main->InTransaction() ? 1 : 0; };
    notifier->answers = {mrNo};
    EXPECT_FALSE(SyncClientDelete(nullptr, kClientAnna, QStringLiteral("Anna Berg"), true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 2);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Synchronisationskonfiguration löschen"));

    {
        TKLFaultStop stop("syncclient-cancelled");
        EXPECT_FALSE(SyncClientDelete(nullptr, kClientAnna, QStringLiteral("Anna Berg"), true));
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 2);
    EXPECT_EQ(runsOf(kClientAnna), 12);

    EXPECT_TRUE(SyncClientDelete(nullptr, kClientAnna, QStringLiteral("Anna Berg"), true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 1);
    EXPECT_EQ(runsOf(kClientAnna), 0);
    EXPECT_EQ(allLogs(), 1);
    EXPECT_EQ(askedInTransaction, 0);
    notifier->onNotify = {};
}

TEST_F(SyncClientRulesDb, NewActivationCodeIsFiveDigitsOneToNine)
{
    QString code;
    EXPECT_TRUE(SyncClientGenerateCode(nullptr, kClientMax, QStringLiteral("Max Meier"), code));
    EXPECT_EQ(codeOf(kClientMax), code);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]{5}$")).match(code).hasMatch()) << code.toStdString();
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Der neue Aktivierungscode für \"Max Meier\" ist '%1'.").arg(code));
    EXPECT_TRUE(notifier->messages.last().secret);

    EXPECT_TRUE(SyncClientRemoveCode(nullptr, kClientMax, QStringLiteral("Max Meier")));
    EXPECT_TRUE(codeOf(kClientMax).isEmpty());
}

TEST_F(SyncClientRulesDb, CommandsCheckTheirRightWhenTheyRun)
{
    // view only: neither question nor write
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    QString code;
    EXPECT_FALSE(SyncClientGenerateCode(nullptr, kClientMax, QStringLiteral("Max Meier"), code));
    EXPECT_FALSE(SyncClientRemoveCode(nullptr, kClientMax, QStringLiteral("Max Meier")));
    EXPECT_FALSE(SyncClientSetActive(nullptr, kClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_FALSE(SyncClientRemoveRun(nullptr, annaRun(1), QStringLiteral("Anna Berg")));
    EXPECT_FALSE(SyncClientDelete(nullptr, kClientAnna, QStringLiteral("Anna Berg"), false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(codeOf(kClientMax), QStringLiteral("54321"));
    EXPECT_EQ(runsOf(kClientAnna), 12);

    // the rights, but not the company-wide visibility: another's client is not touched
    KLGrantRightsForTest({kSyncClientRightDelete, kSyncClientRightEdit});
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kClientAnna), 12);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(SyncClientRulesDb, ActivateAndDeactivateWriteOnlyAChange)
{
    EXPECT_TRUE(SyncClientSetActive(nullptr, kClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_EQ(count(QStringLiteral("select isactive from syncclients where syncclient_nr = :v0"), {kClientMax}), 1);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Die Datensynchronisation für Mitarbeiter \"Max Meier\" wurde aktiviert."));
    notifier->messages.clear();
    // active already: asked, nothing changed, no notice
    EXPECT_FALSE(SyncClientSetActive(nullptr, kClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(SyncClientSetActive(nullptr, kClientMax, QStringLiteral("Max Meier"), false));
    EXPECT_EQ(count(QStringLiteral("select isactive from syncclients where syncclient_nr = :v0"), {kClientMax}), 0);
}

TEST_F(SyncClientRulesDb, LogStatementIsBoundAndNeedsARunKey)
{
    const TSyncClientSQL log = SyncClientLogSQL(annaRun(3));
    ASSERT_FALSE(log.sql.isEmpty());
    const auto q = KLDBOpenSQLParams(log.sql, log.params, false, main);
    int rows = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++rows;
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(SyncClientLogSQL(QStringLiteral("x' or '1'='1")).sql.isEmpty());
}

} // namespace

} // namespace kl::test
