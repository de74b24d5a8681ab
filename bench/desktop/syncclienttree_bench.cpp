// The sync-client list with runs shown: 500 employees with a client each and
// 12 runs per client (the list shows the 10 newest), against bare QSqlQuery
// loops over the same SELECTs (the clients, then each client's runs) on the
// same SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loops'; the goal is at most 3).
#include "syncclienttree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "rights.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace syncclienttree_bench {

using namespace kl;

constexpr int kClients = 500;
constexpr int kRunsPerClient = 12;
// Times as the server's text columns keep them (UTC, without a zone).
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcSyncClientsBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

bool fillClients(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("syncclientsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, shortcut, email, "
                                           "active) values (?, ?, ?, ?, ?, ?, 1)"));
        for (int i = 0; ok && i < kClients; ++i) {
            q.addBindValue(bench::BenchNumberedKey(u'5', i));
            q.addBindValue(QStringLiteral("Vorname %1").arg(i));
            q.addBindValue(QStringLiteral("Nachname %1").arg(i));
            q.addBindValue(i + 1);
            q.addBindValue(QStringLiteral("U%1").arg(i));
            q.addBindValue(QStringLiteral("u%1@example.org").arg(i));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into syncclients (syncclient_nr, user_nr, isactive, lastsyncdate, "
                                            "activationcode) values (?, ?, ?, ?, ?)"));
        const QDateTime base(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
        for (int i = 0; ok && i < kClients; ++i) {
            q.addBindValue(bench::BenchNumberedKey(u'6', i));
            q.addBindValue(bench::BenchNumberedKey(u'5', i));
            q.addBindValue(i % 3 == 0 ? 0 : 1);
            q.addBindValue(base.addSecs(i * 600).toString(kStamp));
            q.addBindValue(QStringLiteral("%1").arg(11111 + i));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into syncruns (syncrun_nr, syncclient_nr, timestart, timeend, "
                                            "appname, appversion, warnings, errors, recordssenttoserver, "
                                            "recordsreceivedfromserver) values (?, ?, ?, ?, 'KLSync', '2.4', ?, ?, "
                                            "10, 20)"));
        int n = 0;
        for (int i = 0; ok && i < kClients; ++i)
            for (int r = 0; ok && r < kRunsPerClient; ++r) {
                const QDateTime start = base.addDays(-r).addSecs(i * 60);
                q.addBindValue(bench::BenchNumberedKey(u'7', n++));
                q.addBindValue(bench::BenchNumberedKey(u'6', i));
                q.addBindValue(start.toString(kStamp));
                q.addBindValue(start.addSecs(300).toString(kStamp));
                q.addBindValue(r % 4 == 0 ? 1 : 0);
                q.addBindValue(r % 5 == 0 ? 1 : 0);
                ok = q.exec();
            }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("syncclients.sqlite"), kConnection, 1,
                                  QDateTime(QDate(2026, 3, 10), QTime(7, 5)), fillClients);
}

// An administrator with the project part (the sync rights belong to it).
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.user_nr = bench::BenchUserKey(1), .projecttime = true, .worktime = false}) {}
};

void prepare(QSqlQuery &q, const TSyncClientSQL &sql)
{
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql.sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : sql.params)
        q.bindValue(u':' + p.first, p.second);
}

// The clients' SELECT, then the runs' SELECT of each client. Returns the
// clients read (kept out of line, so that an instruction count can name it).
[[gnu::noinline]] int bareClientsRead(const QSqlDatabase &db, const TSyncClientFilter &f, QString &errors)
{
    QSqlQuery q(db);
    prepare(q, SyncClientListSQL(f));
    q.exec();
    QStringList keys;
    while (q.next()) {
        for (int c = 0; c < 13; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        keys << q.value(0).toString();
    }
    errors = q.lastError().text();
    QSqlQuery r(db);
    for (const QString &key : keys) {
        prepare(r, SyncClientRunsSQL(key, klscfsAll));
        r.exec();
        while (r.next())
            for (int c = 0; c < 11; ++c) {
                QVariant value = r.value(c);
                benchmark::DoNotOptimize(value);
            }
    }
    errors += r.lastError().text();
    return int(keys.size());
}

void BM_Baseline_SyncClientsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("syncclientsBare"), g_db.file);
    const TSyncClientFilter f = SyncClientFilterForCurrentUser(klvmAll);
    g_bareSeconds = bench::BenchTimeRuns(
        state, kClients, [&](QString &errors) { return bareClientsRead(bare.db, f, errors); }, "client");
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_Baseline_SyncClientsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SyncClientTreeReadWithRuns(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvKLTreeSyncClients tree;
        tree.OptionsExt = {kloescShowSyncRuns};
        tree.Initialize(0);
        int runNodes = 0;
        const double seconds = bench::BenchTimeListReads(
            state, kClients, [&] { tree.Read(); },
            [&] {
                runNodes = 0;
                for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                    runNodes += TqvKLTreeSyncClients::Rec(n)->nodetype == ntscSyncRun;
                return tree.RootNodeCount();
            },
            "client");
        state.counters["run_nodes"] = runNodes;
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kClients);
}
BENCHMARK(BM_SyncClientTreeReadWithRuns)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace syncclienttree_bench
