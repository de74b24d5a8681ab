// The overtime booking list: reading 50,000 bookings (50 employees, one
// account each, 1,000 bookings over 17 years) grouped by year with the sums
// of every year and the totals row, against a bare QSqlQuery loop over the
// same SELECT on the same SQLite file in the same run ("x_bare": the list's
// time per read as a multiple of the bare loop's; the goal is at most 2).
#include "wtovertimebookinglist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace overtimetree_bench {

using namespace kl;

constexpr int kEmployees = 50;
constexpr int kPerAccount = 1000;
constexpr int kRows = kEmployees * kPerAccount;
constexpr int kFirstYear = 2010;
constexpr int kYears = 17;

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcOvertimesBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

QString accountKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString bookingKey(int n) { return bench::BenchNumberedKey(u'9', n); }

const QDateTime kToday(QDate(2026, 3, 10), QTime(7, 5));

// Employee e books month after month: booking b of him covers one month of
// year 2010 + b % 17; every tenth has a comment, every fiftieth no dates.
bool fillBookings(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("overtimeFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, "
                                           "totalhours) values (?, ?, 0, 0)"));
        for (int e = 1; ok && e <= kEmployees; ++e) {
            q.addBindValue(accountKey(e));
            q.addBindValue(bench::BenchUserKey(e));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, "
                                            "manualentry, date_begin, date_end, comment, date_created) values "
                                            "(?, ?, ?, ?, ?, ?, ?, ?)"));
        int n = 0;
        for (int e = 1; ok && e <= kEmployees; ++e) {
            for (int b = 0; ok && b < kPerAccount; ++b) {
                const QDate first(kFirstYear + b % kYears, 1 + (b / kYears) % 12, 1);
                const bool dated = b % 50 != 0;
                q.addBindValue(bookingKey(++n));
                q.addBindValue(accountKey(e));
                q.addBindValue(double((b % 9) - 3) * 0.75);
                q.addBindValue(b % 4 == 0 ? 1 : 0);
                q.addBindValue(dated ? QVariant(QDateTime(first, QTime())) : QVariant(QMetaType(QMetaType::QDateTime)));
                q.addBindValue(dated ? QVariant(QDateTime(first.addMonths(1).addDays(-1), QTime()))
                                     : QVariant(QMetaType(QMetaType::QDateTime)));
                q.addBindValue(b % 10 == 0 ? QVariant(QStringLiteral("Korrektur %1").arg(b)) : QVariant());
                q.addBindValue(QDateTime(first.addMonths(1), QTime(8, 0)));
                ok = q.exec();
            }
        }
        return ok;
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("overtimes.sqlite"), kConnection, kEmployees, kToday,
                                  fillBookings);
}

// The list's statement: every booking, grouped by year, for a user who sees all.
TWTOvertimeSQL listSQL()
{
    TWTOvertimeListInput in;
    in.groupBy = wtgbotYear;
    in.visibility.mode = klvmAll;
    in.visibility.rightAll = true;
    return WTOvertimeListSQL(in);
}

// The list's SELECT, every column read.
void BM_Baseline_OvertimesSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("overtimesBare"), g_db.file);
    const TWTOvertimeSQL sql = listSQL();
    g_bareSeconds = bench::BenchTimeBareSelect(state, bare.db, sql.sql, sql.params, kRows);
}
BENCHMARK(BM_Baseline_OvertimesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OvertimeTreeReadGroupedByYearWithSums(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin;
    {
        TqvWTTreeOvertimes tree;
        tree.SetColumnsAvailable({wtotcDateRange, wtotcTotalhours, wtotcManualentry, wtotcAccountname,
                                  wtotcUsername, wtotcDatecreated, wtotcComment});
        tree.SetDisplayDataWithoutMaster(true);
        tree.Initialize(0);
        tree.SetVisibilitymode(klvmAll);
        tree.GroupBy = wtgbotYear;
        const double seconds =
            bench::BenchTimeListReads(state, kRows, [&] { tree.Read(); }, [&] { return tree.Count(); });
        // 17 years and the bookings without a date, then the totals row
        if (tree.RootNodeCount() != kYears + 2 || !tree.FooterNode())
            state.SkipWithError("not grouped by the years with a totals row");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OvertimeTreeReadGroupedByYearWithSums)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace overtimetree_bench
