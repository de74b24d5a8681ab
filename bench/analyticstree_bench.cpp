// The read of the project analysis ("Gewinn/Verlust") over 100,000 time
// entries and 20,000 project items of 2,000 projects (200 clients), summed up
// by project and grouped by client with the footer: both statements read
// into the analysis's node records with their figures and sums (the tree's
// read without its widget), against a bare QSqlQuery loop over both
// statements into vectors, on the same connection in the same run ("ratio";
// the goal is at most 2). On SQLite (WAL journal, synchronous FULL) and,
// when the test servers' environment names it, PostgreSQL.
#include "benchsupport.h"

#include "analyticstree.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace analyticstree_bench {

using namespace kl;

constexpr int kClients = 200;
constexpr int kProjects = 2000;
constexpr int kEntriesPerProject = 50;   // 100,000 entries
constexpr int kItemsPerProject = 10;     // 20,000 project items
// 2,000 x (50 + 10) = 120,000 rows. Both the measured read and the bare loop must arrive at this
// number, or the run is reported as failed.
constexpr int kRows = kProjects * (kEntriesPerProject + kItemsPerProject);

// Owner of all time entries and project items, and also the user that readAll signs in and
// session() names.
const QString kUser = QStringLiteral("{70000000-0000-4000-8000-000000000001}");
// Stands in the projecttype_nr of the projects and the catalogitem_nr of the project items.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");
// The leading digit keeps the keys of the tables apart: 1 for clients, 2 for projects, 3 for time
// entries and 4 for project items.
QString clientKey(int n) { return bench::BenchNumberedKey(u'1', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'2', n); }

std::unique_ptr<QTemporaryDir> g_dir;
// These keep the outcome of the set-up for the whole process, so each database is filled at most
// once and a failure is remembered as well.
bench::BenchDb g_sqlite, g_pg;

// Fills an empty database; the BenchSetUp functions call it with the main connection already open.
// The schema comes first, then all rows in one transaction, then the statistics. False leaves the
// database marked as not ready, and the benchmark is skipped with the failure text.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    const bool filled = bench::BenchFillInTransaction(main, failure, [main] {
        KLDBExecSQLDirect(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                                         "accessmode, securitylevel, billingunit, priceperbillingunit, "
                                         "priceperbillingunitinternal) values ('%1', 'ANNA', 'Anna', 'Albers', 1, 0, "
                                         "0, 2, 60, 60, 45)")
                              .arg(kUser),
                          main);
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                              "currency_lcid, securitylevel) values "),
                               kClients, [](int n) {
                                   // Every twentieth client, 10 of the 200, gets the second
                                   // currency, so the read meets more than one.
                                   return QStringLiteral("('%1', 'Kunde %2', %2, 1, %3, 0)")
                                       .arg(clientKey(n))
                                       .arg(n + 1)
                                       .arg(n % 20 == 19 ? 2055 : 1031);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                              "projectname, state, accountmode, billingunit, priceperbillingunit, "
                                              "flatrateprice, minutesestimated, getpricefrom, projecttype_nr, "
                                              "securitylevel, date_created) values "),
                               kProjects, [](int n) {
                                   // Each project is its own parent. The remainder deals the
                                   // projects out in turn, ten to a client: client 0 gets projects
                                   // 0, 200, 400 and so on. As 200 is a multiple of 4, the flat
                                   // rate of 5000 falls on all projects of every fourth client and
                                   // on none of the others.
                                   return QStringLiteral("('%1', '%1', '%2', 'Projekt %3', 0, 2, 60, 90, %4, 3000, 0, "
                                                         "'%5', 0, {d 2026-03-01})")
                                       .arg(projectKey(n), clientKey(n % kClients))
                                       .arg(n)
                                       .arg(n % 4 == 0 ? 5000 : 0)
                                       .arg(kNone);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                              "tilltime, minutesneeded, minutespause, state, manualentry) values "),
                               kProjects * kEntriesPerProject, [](int n) {
                                   // every entry of a project starts at a time of its own
                                   const int day = 1 + n % 28;
                                   // k counts steps of 20 seconds, 180 to the hour, and each step
                                   // serves 28 days. The last entry, n = 99,999, has k = 3571 and
                                   // starts at 19:50:20. Hours stay below 24 up to 120,960 entries
                                   // (28 x 4320); more entries need another spread.
                                   const int k = n / 28;
                                   // Each arg() fills the lowest placeholder left, so the seconds,
                                   // %9, are passed last although they stand in the middle of the
                                   // text. Start and end are the same moment; the duration comes
                                   // from minutesneeded, 15 to 104.
                                   return QStringLiteral("('%1', '%2', '%3', {d 2026-03-%4}, '2026-03-%4 "
                                                         "%5:%6:%9', '2026-03-%4 %5:%6:%9', %7, 0, %8, 0)")
                                       .arg(bench::BenchNumberedKey(u'3', n), kUser,
                                            projectKey(n % kProjects))
                                       .arg(day, 2, 10, QChar(u'0'))
                                       .arg(k / 180, 2, 10, QChar(u'0'))
                                       .arg(k / 3 % 60, 2, 10, QChar(u'0'))
                                       .arg(15 + n % 90)
                                       .arg(n % 10 == 0 ? 1 : 0)
                                       .arg(k % 3 * 20, 2, 10, QChar(u'0'));
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, "
                                              "catalogitem_nr, itemdate, projectitemname, accountable, quantity, "
                                              "price_accountable, price_payable, itemunit_nr, itemcategory_nr, "
                                              "currency_lcid) values "),
                               kProjects * kItemsPerProject, [](int n) {
                                   // 2,000 is a multiple of 5, so the items that are not
                                   // accountable gather in every fifth project, all ten of them,
                                   // while the quantity of 1 to 3 changes within a project.
                                   return QStringLiteral("('%1', '%2', '%3', '%4', {d 2026-03-05}, 'Leistung', %5, "
                                                         "%6, 150, 100, '%7', '%8', 1031)")
                                       .arg(bench::BenchNumberedKey(u'4', n), projectKey(n % kProjects), kUser,
                                            kNone)
                                       .arg(n % 5 == 0 ? 0 : 1)
                                       .arg(1 + n % 3)
                                       .arg(kHours, kServices);
                               });
    });
    if (!filled)
        return false;
    // Run after the commit, so that the statistics cover the finished tables.
    bench::BenchAnalyze(main, QStringLiteral("times"));
    bench::BenchAnalyze(main, QStringLiteral("projectitems"));
    return true;
}

void setUpSqlite()
{
    bench::BenchSetUpSqliteOnce(g_sqlite, bench::BenchTemporaryFile(g_dir, "analyticstree.sqlite"), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("analyticstreebench"), build); }

// Grouping by client and summing up by project fixes the expected result: one report item for each
// of the 2,000 projects, which readAll checks.
TKLReportingAnalyticsState view()
{
    TKLReportingAnalyticsState v;
    v.GroupBy = klgbrpaClient;
    v.SumUpMode = klrpasuProject;
    v.Visibilitymode = klvmAll;
    v.OptionsExt.include(TqvKLTreeReportingAnalysisOptionExt::kloerpShowFooter);
    return v;
}

// Starts from the current session and overrides what would make the result depend on the signed-in
// user or the set-up. readAll calls it after KLSetCurrentUser.
TKLReportingAnalyticsSession session()
{
    TKLReportingAnalyticsSession s = KLCurrentReportingAnalyticsSession();
    s.userNr = kUser;
    s.builtInUser = true;
    s.singleUser = false;
    s.projectItemsModule = true;
    s.rightAll = true;
    s.workgroupModeActive = false;
    return s;
}

// Shared body of both benchmarks. The set-up has to run before BenchOpenReady, which looks at its
// result and points the main connection at this database; that matters because both benchmarks use
// the same connection in turn.
void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    KLSetCurrentUser(TKLCurrentUser{kUser, QStringLiteral("Anna"), {}, {}, true, 5, {}, {}});
    const TKLReportingAnalyticsState v = view();
    TKLAnalyticsEnv env;
    env.priceRight = true;
    env.defaultCurrency = 1031;
    // These two statements serve the bare loop and are built outside the timing. The measured read
    // is handed the view and the session instead.
    const TKLReportingStatement times = KLBuildReportingAnalyticsSQL(v, session());
    const TKLReportingStatement items = KLBuildReportingAnalyticsProjectItemsSQL(v, session());
    bench::BenchAgainstFloor(
        state, "read", "row", kRows,
        [&](QString &failure) {
            try {
                // A fresh store for each run keeps records from piling up; making and freeing it
                // is part of the measured time.
                TKLAnalyticsNodeStore store;
                const TKLAnalyticsReadResult result = KLReadAnalyticsRows(v, session(), env, store);
                benchmark::DoNotOptimize(result);
                // A read that lost rows or merged projects would look fast, so its time counts
                // only with 120,000 rows and 2,000 items.
                if (result.rows != kRows || store.RecsOf(ntrpaReportItem).size() != size_t(kProjects)) {
                    failure = QStringLiteral("read %1 rows into %2 items").arg(result.rows).arg(
                        store.RecsOf(ntrpaReportItem).size());
                    return false;
                }
                return true;
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                return false;
            }
        },
        [&](QString &failure) {
            // Taking the main connection's own database gives both sides the same settings and the
            // same connection.
            const QSqlDatabase &bare = KLDBMainConnection()->Database();
            const int rows = bench::BenchBareSelectIntoRows(bare, times.sql, times.params, failure) +
                             bench::BenchBareSelectIntoRows(bare, items.sql, items.params, failure);
            // A wrong row count fails the run even without an SQL error, but does not replace an
            // error text already there.
            if (rows != kRows && failure.isEmpty())
                failure = QStringLiteral("the bare loop read %1 rows").arg(rows);
            return failure.isEmpty();
        });
}

void BM_AnalyticsRead_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite); }
// Wall-clock time is reported because waiting for the disk or a database server uses no processor
// time in this process. The count of three iterations is fixed, since one pass over 120,000 rows
// is long enough to measure.
BENCHMARK(BM_AnalyticsRead_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
void BM_AnalyticsRead_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg); }
// Without the environment for PostgreSQL the set-up leaves a failure text, and this benchmark is
// skipped with it.
BENCHMARK(BM_AnalyticsRead_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace analyticstree_bench
