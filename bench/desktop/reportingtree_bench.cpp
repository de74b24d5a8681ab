// The time-entry evaluation ("Summierungen"): Read over 100,000 time entries
// of 2,000 projects and 50 employees, one row per entry, against a bare
// forward-only QSqlQuery loop over the same SELECT with the same bound values
// into a vector, on the same connection in the same run ("ratio"; the goal is
// at most 2 plus the tree's own share), with the statements one read sends
// ("statements_per_read"). On SQLite (WAL journal, synchronous FULL) and,
// when the test servers' environment names it, PostgreSQL.
#include "reportingtree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace reportingtree_bench {

using namespace kl;

constexpr int kEntries = 100000;
constexpr int kProjects = 2000;
constexpr int kUsers = 50;
constexpr int kClients = 100;

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// 100 clients with 20 projects each, 50 employees, and the entries spread
// over them and the days of 2024.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    const bool filled = bench::BenchFillInTransaction(main, failure, [main] {
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                              "loginmode, accessmode, securitylevel, billingunit, priceperbillingunit, "
                                              "priceperbillingunitinternal) values "),
                               kUsers, [](int n) {
                                   return QStringLiteral("('%1', 'U%2', 'Vorname', 'Name %2', 1, 0, 0, 0, 15, 80, 40)")
                                       .arg(userKey(n))
                                       .arg(n);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                              "currency_lcid, securitylevel, color) values "),
                               kClients, [](int n) {
                                   return QStringLiteral("('%1', 'Kunde %2', %3, 1, 1031, 0, 0)")
                                       .arg(clientKey(n))
                                       .arg(n, 3, 10, QChar(u'0'))
                                       .arg(n + 1);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                              "projectname, projectnumber, state, accountmode, billingunit, "
                                              "priceperbillingunit, getpricefrom, securitylevel) values "),
                               kProjects, [](int n) {
                                   return QStringLiteral("('%1', '%1', '%2', 'Projekt %3', 'P-%3', 0, 2, 15, 100, 0, 0)")
                                       .arg(projectKey(n), clientKey(n % kClients))
                                       .arg(n);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                              "tilltime, minutesneeded, minutespause, state, manualentry) values "),
                               kEntries, [](int n) {
                                   const QDate day = QDate(2024, 1, 1).addDays(n % 366);
                                   const int minute = 8 * 60 + (n / 366) % 480;
                                   const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
                                   return QStringLiteral("('%1', '%2', '%3', {dt %4 00:00:00}, {dt %4 %5:%6:00}, "
                                                         "{dt %4 %7:%6:00}, 45, 0, 0, 0)")
                                       .arg(entryKey(n), userKey(n % kUsers), projectKey(n % kProjects), date)
                                       .arg(minute / 60, 2, 10, QChar(u'0'))
                                       .arg(minute % 60, 2, 10, QChar(u'0'))
                                       .arg(minute / 60 + 1, 2, 10, QChar(u'0'));
                               });
    });
    if (!filled)
        return false;
    bench::BenchAnalyze(main, QStringLiteral("times"));
    bench::BenchAnalyze(main, QStringLiteral("projects"));
    return true;
}

void setUpSqlite()
{
    bench::BenchSetUpSqliteOnce(g_sqlite, bench::BenchTemporaryFile(g_dir, "reporting.sqlite"), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("reportingbench"), build); }

void configure(TqvKLTreeReporting &tree)
{
    tree.resize(1000, 600);
    tree.Initialize(0);
    tree.SetVisibilitymode(klvmAll);
    tree.View.FilterAccountMode = klfamAll;
    tree.View.FilterDate = klfdDateAll;
}

bool expect(int rows, QString &failure)
{
    if (rows == kEntries)
        return true;
    if (failure.isEmpty())
        failure = QStringLiteral("read %1 rows instead of %2").arg(rows).arg(kEntries);
    return false;
}

void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    bench::BenchApplication();
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeReporting tree;
    configure(tree);
    const QString sql = tree.BuildSQL();
    const TKLBoundValues params = tree.SQL_params;
    bench::BenchAgainstFloor(
        state, "read", "entry", kEntries,
        [&](QString &failure) {
            if (!tree.Read())
                failure = QStringLiteral("the read failed");
            return expect(tree.Count(), failure);
        },
        [&](QString &failure) {
            return expect(bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), sql, params, failure),
                          failure);
        });
    if (state.counters.count("statements_per_entry"))
        state.counters["statements_per_read"] = double(state.counters["statements_per_entry"]) * kEntries;
}

void BM_ReportingRead100000_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_ReportingRead100000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReportingRead100000_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg); }
BENCHMARK(BM_ReportingRead100000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace reportingtree_bench
