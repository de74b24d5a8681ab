// The time-entry tree: opening the list of 100,000 entries of two users on 20
// projects (SQLite, grouped by project, footer on) against a bare QSqlQuery
// loop over the same SELECT into a vector in the same run ("x_bare": the
// tree's time per read as a multiple of the bare loop's; the goal is at most
// 2), and the reread of one entry in a list of 50,000 (found by its key, no
// walk over the list).
#include "timestampstree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kl_clock.h"
#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace timestampstree_bench {

using namespace kl;

// Used both for the fill and for the check of the root nodes, so the two stay in step when it
// changes.
constexpr int kProjects = 20;
const QDateTime kNow(QDate(2026, 3, 31), QTime(18, 0));
const QString kClient = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");

// The fill and the reread benchmark build their keys through these same functions, so an entry can
// be addressed by its number alone without asking the database.
QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }

// One filled database with the directory that holds it. The instances are global because results
// and files have to outlive a single benchmark function.
struct TimesDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    // Written by the baseline and read by the tree benchmark, which therefore has to be registered
    // after it. It is 0 until the baseline has run.
    double bareSeconds = 0;
};
TimesDb g_large;   // 100,000 entries
TimesDb g_half;    // 50,000 entries

// Entries of March 2026, 30 minutes each, every user and project in turn.
bool fillTimes(TimesDb &t, int entries, QString &failure)
{
    // Each step runs only while ok holds, so the first failing statement skips all the rest and
    // makes the fill return false. Users, client and projects go in before the times that refer to
    // them.
    return bench::BenchFillSqlite(t.db.file, QStringLiteral("timesFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                           "active, loginmode, accessmode, securitylevel, billingunit, "
                                           "priceperbillingunitinternal) values (?, ?, ?, ?, ?, 1, 0, 0, 0, 60, 45)"));
        for (int u = 0; ok && u < 2; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
        ok = ok && q.exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                         "securitylevel) values ('%1', 'Kunde', 1, 1, 1031, 0)")
                              .arg(kClient));
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                            "projectname, state, accountmode, billingunit, priceperbillingunit, "
                                            "getpricefrom, securitylevel) values (?, ?, ?, ?, 0, 2, 15, 25, 0, 0)"));
        for (int p = 0; ok && p < kProjects; ++p) {
            // Bound twice on purpose: the second value is parent_project_nr, so each project names
            // itself as its parent.
            q.addBindValue(projectKey(p));
            q.addBindValue(projectKey(p));
            q.addBindValue(kClient);
            q.addBindValue(QStringLiteral("Projekt %1").arg(p, 2, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                            "tilltime, minutesneeded, minutespause, comment, state, manualentry) "
                                            "values (?, ?, ?, ?, ?, ?, 30, 0, ?, 0, 0)"));
        for (int n = 0; ok && n < entries; ++n) {
            // The day cycles through 1 to 28 and the start moves on a minute after each full
            // cycle. For n = 1000 that is day 1 + 20 = 21 and 35 minutes, so 21 March, 06:35 to
            // 07:05. The latest start is 22:39, so no entry crosses midnight. From n = 28,000 on
            // the slots repeat, and only key and comment tell such entries apart.
            const QDateTime from(QDate(2026, 3, 1 + n % 28), QTime(6, 0).addSecs((n / 28) % 1000 * 60));
            q.addBindValue(entryKey(n));
            // Both remainders follow the parity of n, so even projects hold entries of user 0 only
            // and odd ones of user 1 only. With 100,000 entries each project gets 5,000.
            q.addBindValue(userKey(n % 2));
            q.addBindValue(projectKey(n % kProjects));
            // itemdate carries the day at midnight, while fromtime and tilltime carry the full
            // time. All three are bound as text in one fixed format.
            q.addBindValue(QDateTime(from.date(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.addBindValue(from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.addBindValue(from.addSecs(1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.addBindValue(QStringLiteral("Eintrag %1").arg(n));
            ok = q.exec();
        }
        return ok;
    });
}

void setUp(TimesDb &t, int entries)
{
    // The entry count is part of the file name, as in times50000.sqlite. The fill callback holds t
    // by reference, which is fine for the global instances passed here.
    bench::BenchSetUpSqliteFileDb(t.db, t.dir, QStringLiteral("times%1.sqlite").arg(entries),
                                  QStringLiteral("adcTimesBench"), 1, kNow,
                                  [&t, entries](QString &failure) { return fillTimes(t, entries, failure); });
}

// The list's filter: every date, grouped by project, no user level, footer on.
void configure(TqvKLTreeTimestamps &tree)
{
    // Shared by the baseline and the tree benchmarks, so the bare loop runs a statement built from
    // the same filter as the tree's. With every date let in, the row counts can be compared with
    // the whole table.
    tree.Initialize(0);
    tree.Filter().FilterDate = klfdDateAll;
    tree.Filter().GroupBy = klgbtsProject;
    tree.Filter().GroupByUser = false;
    tree.Filter().OptionsExt.include(kltsShowFooter);
}

int countRows(const TqvKLTreeTimestamps &tree)
{
    int rows = 0;
    // Walks all nodes but counts just the time entries; project groups and the footer have another
    // node type and would otherwise push the count above the number of rows.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (const TTimestampRec *r = tree.Rec(n); r && r->nodetype == nttsTimestamp)
            ++rows;
    return rows;
}

void BM_Baseline_TimesSelectQSqlQuery(benchmark::State &state)
{
    setUp(g_large, 100000);
    if (!bench::BenchDbReady(state, g_large.db))
        return;
    bench::BenchMainOverride main(g_large.db.params, QStringLiteral("adcTimesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("timesBare"), g_large.db.file);
    // This tree is never read. It only supplies the filter and session from which the statement is
    // built, before the timing starts.
    TqvKLTreeTimestamps tree;
    configure(tree);
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(tree.Filter(), tree.SessionProvider());
    g_large.bareSeconds = bench::BenchTimeRuns(state, 100000, [&](QString &error) {
        // into a vector, as the tree's reader keeps its rows
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Baseline_TimesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimestampsTreeOpenGroupedByProject(benchmark::State &state)
{
    setUp(g_large, 100000);
    if (!bench::BenchDbReady(state, g_large.db))
        return;
    bench::BenchMainOverride main(g_large.db.params, QStringLiteral("adcTimesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeTimestamps tree;
    configure(tree);
    const double seconds =
        bench::BenchTimeListReads(state, 100000, [&] { tree.Read(); }, [&] { return countRows(tree); });
    // The 20 groups and the footer make 21 root nodes. A list that came up ungrouped, or without
    // its footer, would make the timing incomparable.
    if (tree.RootNodeCount() != kProjects + 1)
        state.SkipWithError("not grouped by the 20 projects with the footer");
    bench::BenchSetXBare(state, seconds, g_large.bareSeconds);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_TimestampsTreeOpenGroupedByProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimestampsTreeRereadOneEntryOf50000(benchmark::State &state)
{
    setUp(g_half, 50000);
    if (!bench::BenchDbReady(state, g_half.db))
        return;
    bench::BenchMainOverride main(g_half.db.params, QStringLiteral("adcTimesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeTimestamps tree;
    configure(tree);
    // The full read happens once, ahead of the loop, so that only the rereads are measured.
    tree.Read();
    int n = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 50,000, so the keys jump about the list and do not repeat
        // within the 20 runs: 0, 7919, 15838 and so on, with the eighth wrapping from 55,433 to
        // 5,433. The remainder keeps every number within the filled entries.
        PVirtualNode node = tree.AddTimeStamp(entryKey((n++ * 7919) % 50000), false, false, false);
        benchmark::DoNotOptimize(node);
    }
    // A reread has to replace its entry: a duplicate would raise the count and a lost node lower
    // it. The check walks the entire list, so it stays outside the timed loop.
    if (countRows(tree) != 50000)
        state.SkipWithError("the reread changed the list");
}
BENCHMARK(BM_TimestampsTreeRereadOneEntryOf50000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace timestampstree_bench
