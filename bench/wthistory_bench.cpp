// The stamping road as the history grows, on SQLite (WAL journal,
// synchronous FULL): the same terminal bookings (attendance state, duplicate
// check, CreateWorktimestamp with its pairing and day total) and the same
// day's recalculation on a database whose 1,000 employees have stamped for a
// year (10 stamps every working day, each day with its total) and on one where
// they have stamped on that one day only. Each on the schema as patch level 95
// leaves it (argument 1) and, for comparison, without the four indexes that
// level adds (argument 0). The counters give the time per stamp or per day on
// both databases and their ratio (the year against the one day).
#include "benchsupport.h"

#include "kltransaction.h"
#include "sqlmacros.h"
#include "wtdaytotals.h"
#include "wtstampbooking.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wthistory_bench {

using namespace kl;
using kl::bench::BenchUserKey;

constexpr int kEmployees = 1000;
constexpr int kHistoryYear = 2024;
// The day both databases hold stamps of, after the year of history.
const TDateTime kMeasuredDay = EncodeDate(2025, 1, 2);
// Each booking run: 200 employees stamp 5 times on a day of their own.
constexpr int kBookingEmployees = 200;
constexpr int kStampsPerEmployee = bench::kBenchStampsPerEmployee;
// Each recalculation run: the measured day of 200 employees.
constexpr int kRecalcEmployees = 200;
constexpr int kRowsPerInsert = 400;

// A working day's ten stamps: come and go five times.
constexpr int kDayMinutes[] = {7 * 60,       9 * 60,       9 * 60 + 15, 12 * 60,      12 * 60 + 30,
                               14 * 60,      14 * 60 + 15, 16 * 60,     16 * 60 + 15, 17 * 60};
constexpr int kStampsPerDay = int(std::size(kDayMinutes));

std::unique_ptr<QTemporaryDir> g_dir;

void initializeProcess()
{
    bench::BenchInitializeWorktimeProcess();
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
}

QString literalAt(TDateTime day, int minute)
{
    return KLDBDateTimeToSQL(CombineDateTime(day, EncodeTime(minute / 60, minute % 60, 0)));
}

// The stamps and the day totals of every employee on the days, written in a
// few large statements in one transaction.
void writeDays(TKLADConnection *main, const QList<TDateTime> &days)
{
    const QString none = QString::fromUtf16(kWTEmptyKey);
    QStringList stamps;
    QStringList totals;
    const auto flush = [&](bool all) {
        if (stamps.size() >= kRowsPerInsert || (all && !stamps.isEmpty())) {
            KLDBExecSQLDirect(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, "
                                             "worktimestamp_pair_nr, stamptime, stamptype, stampmode, stampdevice, "
                                             "workplace_nr, monthtotalrequest_nr) values ") +
                                  stamps.join(u','),
                              main);
            stamps.clear();
        }
        if (totals.size() >= kRowsPerInsert || (all && !totals.isEmpty())) {
            KLDBExecSQLDirect(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, "
                                             "tilltime, actualhours, targethours, timestampcount, "
                                             "monthtotalrequest_nr) values ") +
                                  totals.join(u','),
                              main);
            totals.clear();
        }
    };
    TKLTransaction transaction(*main);
    for (const TDateTime day : days) {
        const int d = int(day.days());
        for (int e = 1; e <= kEmployees; ++e) {
            QString come;
            for (int k = 0; k < kStampsPerDay; ++k) {
                const QString key = QStringLiteral("{5B%1-%2-4000-8000-%3}")
                                        .arg(d, 6, 10, QLatin1Char('0'))
                                        .arg(k, 4, 10, QLatin1Char('0'))
                                        .arg(e, 12, 10, QLatin1Char('0'));
                if (k % 2 == 0)
                    come = key;
                stamps << QStringLiteral("('%1', '%2', '%3', %4, %5, 0, 2, '%6', '%6')")
                              .arg(key, BenchUserKey(e), come, literalAt(day, kDayMinutes[k]))
                              .arg(k % 2)
                              .arg(none);
            }
            totals << QStringLiteral("('{5C%1-0000-4000-8000-%2}', '%3', %4, %5, 8.5, 8, %6, '%7')")
                          .arg(d, 6, 10, QLatin1Char('0'))
                          .arg(e, 12, 10, QLatin1Char('0'))
                          .arg(BenchUserKey(e), literalAt(day, kDayMinutes[0]),
                               literalAt(day, kDayMinutes[kStampsPerDay - 1]))
                          .arg(kStampsPerDay)
                          .arg(none);
            flush(false);
        }
    }
    flush(true);
    transaction.commit();
}

// One database: its connection text, and the next day without stamps.
struct HistoryDb {
    bench::BenchDb db;
    QString file;
};

// [with indexes][year of history]
HistoryDb g_dbs[2][2];
QString g_setUpFailure;

// The indexes patch level 95 adds, dropped again for the comparison.
void dropLevel95Indexes(TKLADConnection *main)
{
    for (const char *name : {"worktimestampsuser_nrstamptimeIndex", "worktimestampsuser_nrworktimestamp_pair_nrIndex",
                             "worktimetotalsuser_nrfromtimeIndex", "projectsparent_project_nrIndex"})
        main->ExecDirect(QStringLiteral("drop index ") + QLatin1String(name));
}

// Both databases once, each also as a copy without the level's indexes.
bool setUp()
{
    static bool done = false;
    if (done)
        return g_setUpFailure.isEmpty();
    done = true;
    initializeProcess();
    try {
        for (const bool year : {false, true}) {
            HistoryDb &h = g_dbs[1][year];
            h.file = g_dir->filePath(year ? QStringLiteral("year.sqlite") : QStringLiteral("oneday.sqlite"));
            h.db.params = bench::BenchSqliteParams(h.file);
            TKLADConnection *main = bench::BenchOpenWorktimeMain(h.db.params);
            if (!bench::BenchUseWal(main, g_setUpFailure))
                return false;
            bench::BenchSetClock(EncodeDateTime(kHistoryYear, 1, 2, 7, 0, 0));
            if (!bench::BenchBuildDatabase(main, kEmployees, 0, kHistoryYear, kHistoryYear + 1, kHistoryYear,
                                           g_setUpFailure))
                return false;
            QList<TDateTime> days;
            if (year)
                for (TDateTime day = EncodeDate(kHistoryYear, 1, 1); day.days() < kMeasuredDay.days();
                     day = TDateTime(day.days() + 1))
                    if (WTIsoDayOfWeek(day) <= 5)
                        days << day;
            days << kMeasuredDay;
            writeDays(main, days);
            bench::BenchAnalyze(main, QStringLiteral("worktimestamps"));
            bench::BenchAnalyze(main, QStringLiteral("worktimetotals"));
            h.db.nextDay = TDateTime(kMeasuredDay.days() + 1);
            h.db.ready = true;
            main->Close();

            // The same database without the level's indexes.
            HistoryDb &without = g_dbs[0][year];
            without.file = g_dir->filePath(year ? QStringLiteral("year-94.sqlite") : QStringLiteral("oneday-94.sqlite"));
            if (!QFile::copy(h.file, without.file)) {
                g_setUpFailure = QStringLiteral("copying %1 failed").arg(h.file);
                return false;
            }
            without.db.params = bench::BenchSqliteParams(without.file);
            dropLevel95Indexes(bench::BenchOpenWorktimeMain(without.db.params));
            without.db.nextDay = h.db.nextDay;
            without.db.ready = true;
            KLDBMainConnection()->Close();
        }
    } catch (const std::exception &e) {
        g_setUpFailure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// One booking run on a new working day of the database, as the card-reader
// service books a terminal's records: one read of the day gives the
// attendance state and the duplicate check, then the stamp with its pairing
// and its day total. False (with the reason) when a stamp was not booked as a
// new come or go.
bool bookRun(bench::BenchDb &db, QString &failure)
{
    const TDateTime day = bench::BenchTakeDay(db);
    bench::BenchSetClock(CombineDateTime(day, EncodeTime(18, 0, 0)));
    for (int k = 0; k < kStampsPerEmployee; ++k) {
        for (int e = 1; e <= kBookingEmployees; ++e) {
            const QString user = BenchUserKey(e);
            const TDateTime when = bench::BenchStampTime(day, e, k);
            TWTDayStamps stamps;
            if (!ReadDayStamps(user, when, 1, stamps)) {
                failure = QStringLiteral("day of stamp %1 of %2 not read").arg(k).arg(user);
                return false;
            }
            const TWTStampType type = LastTimestampStateOf(stamps, when) == wtpsPresent ? wtstOut : wtstIn;
            if (type != (k % 2 == 0 ? wtstIn : wtstOut) || HasDuplicateTimestamp(stamps, type, when)) {
                failure = QStringLiteral("stamp %1 of %2 found the wrong state").arg(k).arg(user);
                return false;
            }
            if (CreateWorktimestamp(user, type, QString(), when, wtsmWorktime, wtsdTerminal, QString(), false, false,
                                    false, true)
                    .isEmpty()) {
                failure = QStringLiteral("stamp %1 of %2 not booked").arg(k).arg(user);
                return false;
            }
        }
    }
    return true;
}

// The measured day of the first employees recalculated.
bool recalcRun(bench::BenchDb &, QString &failure)
{
    bench::BenchSetClock(CombineDateTime(kMeasuredDay, EncodeTime(18, 0, 0)));
    for (int e = 1; e <= kRecalcEmployees; ++e) {
        if (RecalculateWorktimetotal(BenchUserKey(e), false, kMeasuredDay).isEmpty()) {
            failure = QStringLiteral("the day of %1 was not recalculated").arg(BenchUserKey(e));
            return false;
        }
    }
    return true;
}

// Each iteration runs the work on the database with a year of history
// (timed) and, untimed, on the one with one day; the counters give both per
// item and their ratio. Ten iterations each: a stamp's time is mostly the
// commit's flush to disk, which varies from run to run.
void againstOneDay(benchmark::State &state, const std::string &item, int itemsPerRun,
                   bool (*run)(bench::BenchDb &, QString &))
{
    if (!setUp()) {
        state.SkipWithError(g_setUpFailure.toStdString().c_str());
        return;
    }
    const bool withIndexes = state.range(0) != 0;
    HistoryDb &year = g_dbs[withIndexes][1];
    HistoryDb &oneDay = g_dbs[withIndexes][0];
    double yearMs = 0;
    double oneDayMs = 0;
    QString failure;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchOpenWorktimeMain(year.db.params);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        const bool ok = run(year.db, failure);
        yearMs += bench::BenchElapsedMs(start);
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        bench::BenchOpenWorktimeMain(oneDay.db.params);
        start = std::chrono::steady_clock::now();
        const bool oneDayOk = run(oneDay.db, failure);
        oneDayMs += bench::BenchElapsedMs(start);
        state.ResumeTiming();
        if (!oneDayOk) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    KLDBMainConnection()->Close();
    const double runs = double(state.iterations());
    if (runs > 0 && oneDayMs > 0) {
        state.counters["year_ms_per_" + item] = yearMs / (runs * itemsPerRun);
        state.counters["oneday_ms_per_" + item] = oneDayMs / (runs * itemsPerRun);
        state.counters["ratio"] = yearMs / oneDayMs;
    }
    state.SetItemsProcessed(state.iterations() * itemsPerRun);
}

void BM_BookingOverAYearOfHistory_SQLite(benchmark::State &state)
{
    againstOneDay(state, "stamp", kBookingEmployees * kStampsPerEmployee, bookRun);
}
BENCHMARK(BM_BookingOverAYearOfHistory_SQLite)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_DayRecalculationOverAYearOfHistory_SQLite(benchmark::State &state)
{
    againstOneDay(state, "day", kRecalcEmployees, recalcRun);
}
BENCHMARK(BM_DayRecalculationOverAYearOfHistory_SQLite)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace wthistory_bench
