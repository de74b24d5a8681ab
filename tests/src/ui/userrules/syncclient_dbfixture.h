/*
 * Prepares users, sync clients, runs and log rows for the sync-client tests and offers helpers
 * that read the tables back. SetUp fills the tables on top of the base fixture, signs in user S
 * and grants all sync-client rights; tests then narrow the rights or change the user before they
 * call the rules. The counting helpers query the tables directly, so they show what was really
 * stored whatever rights are granted. Row counts, days and keys are fixed, and the tests' expected
 * numbers depend on them.
 */
#pragma once
// The sync-client tests' database on every test server: Anna Berg's client
// that never synchronised, with twelve runs (one stored with its end before
// its start, one without an end) and their log rows; Max Meier's client with
// one run and its log. The signed-in user S holds the rights a test grants.

#include "syncclientrules.h"

#include "../../model/klentities_testkit.h"

#include "kl_faultstop.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_testrights.h"
#include "klfuncs_startup.h"
#include "modelsql.h"
#include "timetexts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kl::test {


// The numbers passed to testKey must not overlap: users take 1 and 2, clients 11 and 12, runs 201
// to 212 and 300, log rows 301 to 312 and 400.
inline const QString kSyncAnna = testKey(1);
inline const QString kSyncMax = testKey(2);
inline const QString kSyncClientAnna = testKey(11);
inline const QString kSyncClientMax = testKey(12);
inline const QString kSyncRunMax = testKey(300);

// Day 5 gives testKey(205), so a test can name a run by its day.
inline QString syncAnnaRun(int day)
{
    return testKey(200 + day);
}

// Stored times are UTC in March 2026; texts on screen show them in local time.
inline QDateTime syncUtc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc());
}

// Owns the rows and the rights for the duration of one test. Anna has 12 runs and Max has 1, each
// with a single log row, which makes 13 log rows in all.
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
        exec(user, {kSyncAnna, QStringLiteral("Anna"), QStringLiteral("Berg"), 12, QStringLiteral("anna@example.org"),
                    QStringLiteral("ABE")});
        exec(user, {kSyncMax, QStringLiteral("Max"), QStringLiteral("Meier"), 7, QString(), QStringLiteral("MME")});
        const QString client = QStringLiteral(
            "insert into syncclients (syncclient_nr, user_nr, isactive, lastsyncdate, activationcode) "
            "values (?, ?, ?, ?, ?)");
        // A null that still carries the date type, so the parameter is bound as an empty date; the
        // list shows it as never synchronised.
        exec(client, {kSyncClientAnna, kSyncAnna, 1, QVariant(QMetaType::fromType<QDateTime>()), QStringLiteral("12345")});
        exec(client, {kSyncClientMax, kSyncMax, 0, syncUtc(9, 16), QStringLiteral("54321")});
        const QString run = QStringLiteral("insert into syncruns (syncrun_nr, syncclient_nr, timestart, timeend, "
                                           "appname, appversion, warnings, errors) values (?, ?, ?, ?, ?, ?, ?, ?)");
        // Anna's runs on the 1st to the 12th, 08:00 to 08:30; the 12th is
        // stored with its end before its start, the 11th without an end.
        for (int day = 1; day <= 12; ++day) {
            // Both values are variants so that they can be swapped for the 12th and the end
            // replaced by a null for the 11th.
            QVariant start = syncUtc(day, 8), end = syncUtc(day, 8, 30);
            if (day == 12)
                std::swap(start, end);
            if (day == 11)
                end = QVariant(QMetaType::fromType<QDateTime>());
            // Warnings fall on days 3, 6, 9 and 12, errors on 4, 8 and 12. Days 1, 2, 5, 7, 10 and
            // 11 have neither; the run filter tests count on this split.
            exec(run, {syncAnnaRun(day), kSyncClientAnna, start, end, QStringLiteral("KLSync"), QStringLiteral("2.1"),
                       day % 3 == 0 ? 1 : 0, day % 4 == 0 ? 2 : 0});
            addLog(syncAnnaRun(day), 300 + day);
        }
        exec(run, {kSyncRunMax, kSyncClientMax, syncUtc(9, 16), syncUtc(9, 16, 5), QStringLiteral("KLSync"), QStringLiteral("2.1"), 0, 0});
        addLog(kSyncRunMax, 400);
        // S owns no sync client, so what S may list or change depends on the company-wide
        // visibility right.
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, 0, QString(),
                          QString()});
        grantAll();
        // Message counts in the tests start from zero.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // Taken back in reverse: the state of the rights first, the base fixture with its database
        // last.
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

    // A later KLGrantRightsForTest call replaces this set instead of adding to it, which is how
    // tests take rights away.
    void grantAll()
    {
        KLGrantRightsForTest({kSyncClientRightNew, kSyncClientRightDelete, kSyncClientRightEdit, kSyncClientRightView,
                              kSyncClientRightVisibleAll});
    }

    // Values are bound by position as v0, v1 and so on, so the statement has to use these names.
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
    // Log rows know only their run, so the client is reached through syncruns. Once the runs are
    // gone this gives 0 even for leftover log rows; use allLogs to find those.
    int logsOf(const QString &client)
    {
        return count(QStringLiteral("select count(*) from synclog where syncrun_nr in (select syncrun_nr from "
                                    "syncruns where syncclient_nr = :v0)"),
                     {client});
    }
    int allLogs() { return count(QStringLiteral("select count(*) from synclog")); }
    // Reads the column directly, independent of the edit right that the list needs for it.
    QString codeOf(const QString &client)
    {
        return KLModelFirstValue(main, QStringLiteral("select activationcode from syncclients where syncclient_nr = :k"),
                                 {{QStringLiteral("k"), client}});
    }

    // Keys are compared without regard to case, as their spelling in the result may differ. A
    // missing client fails the test but does not end it; the caller goes on with an empty record.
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

} // namespace kl::test
