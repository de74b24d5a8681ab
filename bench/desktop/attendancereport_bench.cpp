// The come/go overview of 200 employees over 2024: two entries on each of
// their 250 working days (100,000 entries, 50,000 day rows), its query run,
// the report built, prepared (double pass) and written as PDF, against the
// floor of the same run: a bare forward-only QSqlQuery over the same SELECT
// with the same bound values, plus QPdfWriter drawing the prepared strings at
// their places. "x_floor" is the whole as a multiple of the floor (goal: 4 or
// less). On SQLite and, when the test servers' environment names it,
// PostgreSQL.
#include "kl_attendancereports.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kl_reportbench.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own: the unity build compiles the benchmarks in batches.
namespace attendancereport_bench {

using namespace kl;

// The fill's index arithmetic and the row check in comeGo both derive from kUsers and kDays, so a
// changed size carries through to them.
constexpr int kUsers = 200;
// At most 262 fits: with more days workingDay runs into 2025, outside the year the query asks for,
// and the row check in comeGo fails.
constexpr int kDays = 250;   // working days of 2024 (Monday to Friday, from 2 January)

QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }
const QString kMain = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
const QString kSub = QStringLiteral("{7B000000-0000-4000-8000-000000000002}");

// At namespace scope because QTemporaryDir deletes its directory when destroyed, and the SQLite
// file has to outlast a single call of the benchmark function.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

QDate workingDay(int n)
{
    // five working days a week from Monday 1 January
    const int week = n / 5, weekday = n % 5;
    // n = 0 gives Monday 1 January; n = 249 gives week 49, weekday 4, so 347 days later: Friday 13
    // December. Weekends are skipped because weekday stays within 0 to 4.
    return QDate(2024, 1, 1).addDays(week * 7 + weekday);
}

// Fills either database with the same rows, which keeps the SQLite and PostgreSQL figures
// comparable. The order matters: the schema first, then the rows in one transaction, and the
// statistics last. Returns false if the schema or the fill fails.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    const bool filled = bench::BenchFillInTransaction(main, failure, [main] {
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                              "loginmode, accessmode, securitylevel, hoursday) values "),
                               kUsers, [](int n) {
                                   return QStringLiteral("('%1', 'U%2', 'Vorname', 'Name %2', 1, 0, 0, 0, 8)")
                                       .arg(userKey(n))
                                       .arg(n, 3, 10, QChar(u'0'));
                               });
        // The main project names itself as its parent, the sub project names the main one. The
        // time entries are booked on the sub project.
        KLDBExecSQLDirect(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                         "accountmode, securitylevel) values ('%1', '%1', 'Haus', 1, 0), "
                                         "('%2', '%1', 'Dach', 1, 0)")
                              .arg(kMain, kSub),
                          main);
        // morning 08:00-12:00 and afternoon 12:30-16:30 plus a few minutes by day
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                              "tilltime, minutesneeded, minutespause, state, manualentry) values "),
                               kUsers * kDays * 2, [](int n) {
                                   // Entries run by user, then day, then half of the day. n = 1001
                                   // gives user 1001 / 500 = 2, day 500 % 250 = 0 and the
                                   // afternoon.
                                   const int user = n / (kDays * 2), day = (n / 2) % kDays;
                                   const bool afternoon = n % 2;
                                   const QString date = workingDay(day).toString(QStringLiteral("yyyy-MM-dd"));
                                   // 0 to 59 extra minutes, so the latest end is 17:29 and no
                                   // entry crosses midnight. User 2 on day 0 gets 2 minutes: 12:30
                                   // to 16:32, 242 minutes needed.
                                   const int extra = (user + day) % 60;
                                   const int from = afternoon ? 12 * 60 + 30 : 8 * 60;
                                   const int till = afternoon ? 16 * 60 + 30 + extra : 12 * 60;
                                   const auto hm = [](int m) {
                                       return QStringLiteral("%1:%2:00")
                                           .arg(m / 60, 2, 10, QChar(u'0'))
                                           .arg(m % 60, 2, 10, QChar(u'0'));
                                   };
                                   // The first arg call replaces %1 to %6 in one pass and leaves
                                   // %7 as the lowest marker for the minutes.
                                   return QStringLiteral("('%1', '%2', '%3', {dt %4 00:00:00}, {dt %4 %5}, "
                                                         "{dt %4 %6}, %7, 0, 0, 0)")
                                       .arg(entryKey(n), userKey(user), kSub, date, hm(from), hm(till))
                                       .arg(till - from);
                               });
    });
    if (!filled)
        return false;
    // Only after the rows are in, so that the statistics describe the filled tables when the query
    // is planned.
    bench::BenchAnalyze(main, QStringLiteral("times"));
    bench::BenchAnalyze(main, QStringLiteral("users"));
    return true;
}

void setUpSqlite()
{
    bench::BenchSetUpSqliteOnce(g_sqlite, bench::BenchTemporaryFile(g_dir, "attendance.sqlite"), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("attendancebench"), build); }

// The bare loop: the rows of the SELECT, each value read once.
[[gnu::noinline]] int bareRows(const TKLAttendanceQuery &query, QString &error)
{
    // Runs on the main connection, and forward-only, which spares Qt from caching rows that are
    // read just once.
    QSqlQuery q(KLDBMainConnection()->Database());
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(query.sql, KLDBMainConnection()->SqlContext()));
    // The query's value names come without the colon, which the named placeholders need.
    for (const auto &p : query.values)
        q.bindValue(u':' + p.first, KLDBMainConnection()->BindValue(p.second));
    // The result is not tested here: after a failed exec next() returns false, so the function
    // returns 0 rows and the error text, and the row check in comeGo reports both.
    q.exec();
    int rows = 0;
    qint64 sum = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < q.record().count(); ++c)
            sum += q.value(c).toString().size();
    }
    // Keeps the compiler from dropping the value reads, whose sum is otherwise unused.
    benchmark::DoNotOptimize(sum);
    error = q.lastError().text();
    return rows;
}

// The body of both benchmarks; setUp must be the function that fills the db passed along with it.
void comeGo(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    bench::BenchApplication();
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    bench::BenchSignedIn signedin({.worktime = false});
    report::KLRegisterReportFunctions();
    QTemporaryDir out;
    // Visibility, month argument and year have to match those of BuildUserComeGoReport below, or
    // the floor would run another SELECT than the report.
    const TKLAttendanceQuery query = KLUserComeGoQuery(QString(), klvmAll, 0, 2024);
    double ms = 0, floorMs = 0;
    int pages = 0, rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<TKLAttendanceReport> report =
            BuildUserComeGoReport(nullptr, nullptr, QString(), false, klvmAll, 0, 2024);
        QString error;
        report::TKLPdfExport pdf;
        pdf.fileName = out.filePath(QStringLiteral("kommtgeht.pdf"));
        // A null report is caught before its engine is touched, and the message then names the
        // build instead of the export.
        if (!report || !report::KLReportExportPdf(report->engine.Prepared(), pdf, &error)) {
            state.SkipWithError(report ? error.toUtf8().constData() : "the overview was not built");
            return;
        }
        ms += bench::BenchMsSince(start);
        pages = int(report->engine.Prepared().pages.size());
        // The floor runs inside each iteration but outside the benchmark's own timing, so both
        // sides meet the same load. It follows the export because it draws that report's prepared
        // pages.
        state.PauseTiming();
        const auto floorStart = std::chrono::steady_clock::now();
        rows = bareRows(query, error);
        bench::BenchBarePdf(report->engine.Prepared(), out.filePath(QStringLiteral("floor.pdf")));
        floorMs += bench::BenchMsSince(floorStart);
        state.ResumeTiming();
        // One row per user and day is expected, 50,000, although the table holds twice as many
        // entries. Another count means that floor and report no longer cover the intended data.
        if (rows != kUsers * kDays) {
            state.SkipWithError(QStringLiteral("the bare SELECT read %1 rows: %2").arg(rows).arg(error).toUtf8().constData());
            return;
        }
    }
    if (state.iterations() > 0) {
        state.counters["ms"] = ms / double(state.iterations());
        state.counters["floor_ms"] = floorMs / double(state.iterations());
        // 800 ms against a floor of 250 ms gives 3.2; a floor of zero gives 0 instead of a
        // division by zero.
        state.counters["x_floor"] = floorMs > 0 ? ms / floorMs : 0;
        state.counters["pages"] = pages;
        state.counters["day_rows"] = rows;
    }
}

void BM_ComeGo200EmployeesYear_SQLite(benchmark::State &state) { comeGo(state, g_sqlite, setUpSqlite); }
// Wall-clock time, because on PostgreSQL the server works in another process, whose CPU time this
// one would not show; SQLite is timed alike.
BENCHMARK(BM_ComeGo200EmployeesYear_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ComeGo200EmployeesYear_PostgreSQL(benchmark::State &state) { comeGo(state, g_pg, setUpPg); }
BENCHMARK(BM_ComeGo200EmployeesYear_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace attendancereport_bench
