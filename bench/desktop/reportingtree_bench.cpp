// The time-entry evaluation ("Summierungen"): Read over 100,000 and 500,000
// time entries of 2,000 projects (half of them priced by a price table) and
// 50 employees, every entry merged into its report row, priced and summed up
// into the groups and the footer, against a bare forward-only QSqlQuery loop
// over the same SELECT with the same bound values summing the minutes, on the
// same connection in the same run ("ratio"; the goal is at most 2), with the
// statements one read sends ("statements_per_read") and the peak resident
// memory ("peak_rss_mb"). The 100,000 entries are those of ten employees. On
// SQLite (WAL journal, synchronous FULL) and, when the test servers'
// environment names it, PostgreSQL.
#include "reportingtree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kl_reportbench.h"
#include "pricetables.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace reportingtree_bench {

using namespace kl;

// A multiple of kUsers, so n % kUsers gives each employee exactly 10,000 entries. The user filter
// in configure() and the sums checked by expect() rely on this even split.
constexpr int kEntries = 500000;
// Stored in every entry, so the expected sum is plain arithmetic: 100,000 entries make 4,500,000
// minutes and 500,000 make 22,500,000.
constexpr int kMinutes = 45;
// A multiple of kUsers and of kClients. Project p therefore gets entries from employee p % 50
// only, and the first ten employees touch 400 of the 2,000 projects.
constexpr int kProjects = 2000;
constexpr int kUsers = 50;
constexpr int kClients = 100;

// Each table has its own leading digit, and a key follows from the row number alone. The inserts
// below can thus recompute the key of a referenced row instead of reading it back.
QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }
// The price table has two keys: projects refer to kTable (pricetable_id_nr), while the rate hangs
// on kVersion (pricetable_nr). Swapping them would leave the projects without a matching table.
const QString kTable = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
const QString kVersion = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");
const QString kGroup = QStringLiteral("{7A000000-0000-4000-8000-000000000003}");

// Declared before the databases and so destroyed after them: the temporary directory goes away
// only once g_sqlite is gone.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// 100 clients with 20 projects each (every second priced by the price table
// at 120.00 per 15 minutes), 50 employees, and the entries spread over them
// and the days of 2024, all in one price group.
bool build(TKLADConnection *main, QString &failure)
{
    // The tables must exist before the fill. On failure the caller gets the reason in `failure`
    // and no rows are inserted.
    if (!bench::BenchApplySchema(main, failure))
        return false;
    // Rows go in before the rows that name their keys: employees, clients and prices first, then
    // projects, then entries.
    const bool filled = bench::BenchFillInTransaction(main, failure, [main] {
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                              "loginmode, accessmode, securitylevel, billingunit, priceperbillingunit, "
                                              "priceperbillingunitinternal) values "),
                               kUsers, [](int n) {
                                   // One arg(n) replaces both %2, so row 7 becomes shortcut U7 and
                                   // last name "Name 7".
                                   return QStringLiteral("('%1', 'U%2', 'Vorname', 'Name %2', 1, 0, 0, 0, 15, 80, 40)")
                                       .arg(userKey(n))
                                       .arg(n);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                              "currency_lcid, securitylevel, color) values "),
                               kClients, [](int n) {
                                   // The name is padded to three digits, so that sorting by text
                                   // equals sorting by number ("Kunde 007" before "Kunde 010").
                                   // The clientid counts from 1, the key from 0.
                                   return QStringLiteral("('%1', 'Kunde %2', %3, 1, 1031, 0, 0)")
                                       .arg(clientKey(n))
                                       .arg(n, 3, 10, QChar(u'0'))
                                       .arg(n + 1);
                               });
        KLDBExecSQLDirect(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, "
                                     "active, dayfactorsactive, discountpercentage, currency_lcid, date_valid_from) "
                                     "values ('%1', '%2', 'Standard', 1, 0, 0, 1031, {dt 2023-01-01 00:00:00})")
                          .arg(kVersion, kTable), main);
        KLDBExecSQLDirect(QStringLiteral("insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, active) "
                                     "values ('%1', 'Beratung', 1, 1)")
                          .arg(kGroup), main);
        KLDBExecSQLDirect(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, "
                                     "priceperunit, billingunit, priceperday, fulltimestampmode) "
                                     "values ('{7A000000-0000-4000-8000-000000000004}', '%1', '%2', 120, 15, 0, -1)")
                          .arg(kVersion, kGroup), main);
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                              "projectname, projectnumber, state, accountmode, billingunit, "
                                              "priceperbillingunit, getpricefrom, pricetable_id_nr, securitylevel) "
                                              "values "),
                               kProjects, [](int n) {
                                   // Each project names itself as its parent (%1 twice). Even
                                   // numbers take their price from the table and odd ones from the
                                   // project. The quotes belong to the %5 argument, because the
                                   // null of the odd projects must stay unquoted. As kClients is
                                   // even too, all projects of one client are priced the same way.
                                   return QStringLiteral("('%1', '%1', '%2', 'Projekt %3', 'P-%3', 0, 2, 15, 100, %4, "
                                                         "%5, 0)")
                                       .arg(projectKey(n), clientKey(n % kClients))
                                       .arg(n)
                                       .arg(n % 2 ? gpmProject : gpmPricetable)
                                       .arg(n % 2 ? QStringLiteral("null") : u'\'' + kTable + u'\'');
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                              "tilltime, minutesneeded, minutespause, state, manualentry, "
                                              "pricegroup_nr) values "),
                               kEntries, [](int n) {
                                   // 2024 is a leap year, so the remainders 0 to 365 cover it from
                                   // 1 January to 31 December.
                                   const QDate day = QDate(2024, 1, 1).addDays(n % 366);
                                   // The start moves on by one minute after each round through the
                                   // year and stays between 08:00 and 15:59. Entry 1000 has
                                   // remainder 268 and quotient 2, so it falls on 25 September at
                                   // 08:02.
                                   const int minute = 8 * 60 + (n / 366) % 480;
                                   const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
                                   // The end is the same minute one hour later, at most 16:59, so
                                   // no entry crosses midnight. The minutes needed are kMinutes,
                                   // not the length of that hour.
                                   return QStringLiteral("('%1', '%2', '%3', {dt %4 00:00:00}, {dt %4 %5:%6:00}, "
                                                         "{dt %4 %7:%6:00}, %8, 0, 0, 0, '%9')")
                                       .arg(entryKey(n), userKey(n % kUsers), projectKey(n % kProjects), date)
                                       .arg(minute / 60, 2, 10, QChar(u'0'))
                                       .arg(minute % 60, 2, 10, QChar(u'0'))
                                       .arg(minute / 60 + 1, 2, 10, QChar(u'0'))
                                       .arg(kMinutes)
                                       .arg(kGroup);
                               });
    });
    if (!filled)
        return false;
    // The statistics are gathered after the fill, when the tables have their final size; the query
    // planner would otherwise choose its plan without knowing it.
    bench::BenchAnalyze(main, QStringLiteral("times"));
    bench::BenchAnalyze(main, QStringLiteral("projects"));
    return true;
}

void setUpSqlite()
{
    bench::BenchSetUpSqliteOnce(g_sqlite, bench::BenchTemporaryFile(g_dir, "reporting.sqlite"), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("reportingbench"), build); }

// Every employee's entries, or the first ten employees' (100,000).
void configure(TqvKLTreeReporting &tree, int entries)
{
    // The filters have to let every entry of the chosen employees through, because expect()
    // compares the sum with the full number of entries.
    tree.resize(1000, 600);
    tree.Initialize(0);
    tree.SetVisibilitymode(klvmAll);
    tree.View.FilterAccountMode = klfamAll;
    tree.View.FilterDate = klfdDateAll;
    tree.View.OptionsExt.include(kloerpShowFooter);
    // For all entries the user filter stays unset. For 100,000 the loop runs to 50 * 100000 /
    // 500000 = 10; dividing first would give 0 in integers and an empty filter.
    if (entries < kEntries) {
        QStringList users;
        for (int n = 0; n < kUsers * entries / kEntries; ++n)
            users << userKey(n);
        tree.View.FilterUser_Nr = users.join(u';');
    }
}

bool expect(qint64 minutes, int entries, QString &failure)
{
    if (minutes == qint64(kMinutes) * entries)
        return true;
    // An earlier message is kept: a failed read or a database error explains a wrong sum better
    // than the sum does.
    if (failure.isEmpty())
        failure = QStringLiteral("summed %1 minutes instead of %2").arg(minutes).arg(qint64(kMinutes) * entries);
    return false;
}

// The bare loop: the rows of the SELECT, their minutes summed.
[[gnu::noinline]] qint64 bareMinutes(const QString &sql, const TKLBoundValues &params, QString &error)
{
    QSqlQuery q(KLDBMainConnection()->Database());
    q.setForwardOnly(true);
    // The statement is prepared with the SQL context of the main connection, the one it then runs
    // on.
    q.prepare(KLDBPrepareSQL(sql, KLDBMainConnection()->SqlContext()));
    // The parameter names come without the colon that Qt's named placeholders need.
    for (const auto &p : params)
        q.bindValue(u':' + p.first, p.second);
    // A failure needs no branch here: the loop then finds no row, the sum stays 0, and the error
    // text handed back reaches expect() as the reason.
    q.exec();
    // Looked up once, so that the loop reads by index and the floor contains no name search per
    // row.
    const int column = q.record().indexOf(QStringLiteral("totalminutesneeded"));
    qint64 minutes = 0;
    while (q.next())
        minutes += q.value(column).toLongLong();
    error = q.lastError().text();
    return minutes;
}

// Shared body of the four benchmarks. The database is set up first, then sign-in and price tables,
// and only then the tree, whose SELECT and bound values are handed to the bare loop. Both sides
// check their sum on every run, so a read that skips entries cannot pass as a fast one.
void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)(), int entries)
{
    bench::BenchApplication();
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    KLInstallPricetables();
    bench::BenchSignedIn signedin({.worktime = false});
    // A cache that already exists is kept; either way it is loaded afresh below, after the
    // database has been filled.
    if (!KLPricetables())
        KLCaches().Pricetables = std::make_shared<TKLPricetables>();
    ReloadPricetables();
    // Every second project is priced by the price table, so the module is switched on before the
    // tree reads.
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActivePricetables = true;
    TqvKLTreeReporting tree;
    configure(tree, entries);
    // The bound values are taken after BuildSQL() and belong to its text. Both are held in locals,
    // so the bare loop does not depend on what later reads do to the tree.
    const QString sql = tree.BuildSQL();
    const TKLBoundValues params = tree.SQL_params;
    // Leaves the fill and the setup out of the peak. The value read at the end covers the tree's
    // reads and the bare loops together.
    bench::BenchResetPeakRss();
    bench::BenchAgainstFloor(
        state, "read", "entry", entries,
        [&](QString &failure) {
            if (!tree.Read())
                failure = QStringLiteral("the read failed");
            return expect(tree.Totals.TotalMinutesNeeded, entries, failure);
        },
        [&](QString &failure) { return expect(bareMinutes(sql, params, failure), entries, failure); });
    // Turns the share per entry back into a whole number per read: 0.00005 at 100,000 entries is 5
    // statements. The count() test matters because indexing a missing counter would create it.
    if (state.counters.count("statements_per_entry"))
        state.counters["statements_per_read"] = double(state.counters["statements_per_entry"]) * entries;
    state.counters["peak_rss_mb"] = bench::BenchPeakRssMb();
    // The number of rows the entries were merged into, which puts the read time in proportion.
    state.counters["report_rows"] = tree.CountByNodeType(ntrpReportItem);
}

void BM_ReportingRead100000_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite, 100000); }
// A fixed number of iterations keeps the library from repeating these long reads until its minimum
// time is reached.
BENCHMARK(BM_ReportingRead100000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReportingRead500000_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite, kEntries); }
BENCHMARK(BM_ReportingRead500000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ReportingRead100000_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg, 100000); }
// Wall-clock time matters here: the server works in another process, whose time this process's CPU
// clock does not see.
BENCHMARK(BM_ReportingRead100000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReportingRead500000_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg, kEntries); }
BENCHMARK(BM_ReportingRead500000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace reportingtree_bench
