// The stamping road: 1,000 terminal stamps for 200 employees booked the way
// the card-reader service books them (attendance state, duplicate check,
// CreateWorktimestamp with its employment check, pairing and day-total
// recalculation), against the least any booking costs (the employee's newest
// stamp read, one row inserted) on the same main connection in the same run;
// on SQLite (WAL journal, synchronous FULL) and, when the test servers'
// environment names it, PostgreSQL. Each twice: every record on its own
// (the reads in autocommit, the booking in its own transaction, the floor in
// autocommit), and every record inside one transaction of its own as the
// card-reader service books it (stamp, automatic go, pairing, recalculation,
// log), the floor then likewise. The counters give the statements sent per
// stamp. Then the reload of 1,000 employments that refer to the 22 regional
// calendars with ten years of holidays.
#include "benchsupport.h"

#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtrulelists.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wtbooking_bench {

using namespace kl;
using kl::bench::BenchUserKey;

constexpr int kEmployees = 200;
constexpr int kStampsPerEmployee = bench::kBenchStampsPerEmployee;
constexpr int kStampsPerRun = kEmployees * kStampsPerEmployee;
constexpr int kReloadEmployments = 1000;
constexpr int kFirstHolidayYear = 2015;
constexpr int kLastHolidayYear = 2024;

void setClock(TDateTime moment)
{
    bench::BenchSetClock(moment);
}

void initializeProcess()
{
    bench::BenchInitializeWorktimeProcess();
}

using BookingDb = bench::BenchDb;

std::unique_ptr<QTemporaryDir> g_dir;
BookingDb g_sqlite;
BookingDb g_pg;

TKLADConnection *openMain(const QString &params)
{
    return bench::BenchOpenWorktimeMain(params);
}

// The schema, the default data and the holidays of every year in the range,
// and the employees under the regional calendars in turn and the default week
// model from 1 January 2024 (every `noCalendarEvery`-th one, if set, without a
// calendar), made on the last year's second of January.
bool buildDatabase(TKLADConnection *main, int employees, int noCalendarEvery, QString &failure)
{
    setClock(EncodeDateTime(kLastHolidayYear, 1, 2, 7, 0, 0));
    return bench::BenchBuildDatabase(main, employees, noCalendarEvery, kFirstHolidayYear, kLastHolidayYear, 2024,
                                     failure);
}

void setUpSqlite()
{
    if (g_sqlite.ready || !g_sqlite.failure.isEmpty())
        return;
    initializeProcess();
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    QString file = g_dir->filePath(QStringLiteral("booking.sqlite"));
    g_sqlite.params = bench::BenchSqliteParams(file);
    try {
        TKLADConnection *main = openMain(g_sqlite.params);
        // The journal mode stays with the file; synchronous comes with every open.
        if (!bench::BenchUseWal(main, g_sqlite.failure))
            return;
        g_sqlite.ready = buildDatabase(main, kEmployees, 0, g_sqlite.failure);
    } catch (const std::exception &e) {
        g_sqlite.failure = QString::fromUtf8(e.what());
    }
}

void setUpPg()
{
    if (g_pg.ready || !g_pg.failure.isEmpty())
        return;
    initializeProcess();
    if (!bench::BenchCreatePgDatabase(QStringLiteral("wtbench"), g_pg.params, g_pg.failure))
        return;
    // Registered after the drop, so it runs before it.
    std::atexit(bench::BenchCloseMain);
    try {
        g_pg.ready = buildDatabase(openMain(g_pg.params), kEmployees, 0, g_pg.failure);
    } catch (const std::exception &e) {
        g_pg.failure = QString::fromUtf8(e.what());
    }
}

// Runs one record's work, inside a transaction of its own when asked; a
// failure rolls it back. False when the work says so.
template <typename Work>
bool record(bool ownTransaction, Work &&work)
{
    if (!ownTransaction)
        return work();
    TKLADConnection *main = KLDBMainConnection();
    main->StartTransaction();
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        main->Rollback();
        throw;
    }
    if (ok)
        main->Commit();
    else
        main->Rollback();
    return ok;
}

// One run through the service's road: one read of the day gives the
// attendance state, which picks come or go, and a duplicate of the same
// minute is dropped; the rest is booked and its day recalculated. Records
// arrive round-robin, as from a shared terminal.
// False when a stamp was not booked as a new come or go.
bool bookRun(TDateTime day, bool perRecordTransaction, QString &failure)
{
    setClock(CombineDateTime(day, EncodeTime(18, 0, 0)));
    for (int k = 0; k < kStampsPerEmployee; ++k) {
        for (int e = 1; e <= kEmployees; ++e) {
            const QString user = BenchUserKey(e);
            const TDateTime when = bench::BenchStampTime(day, e, k);
            const bool booked = record(perRecordTransaction, [&] {
                // One read of the day answers both questions, as on the service's road.
                TWTDayStamps stamps;
                if (!ReadDayStamps(user, when, 1, stamps)) {
                    failure = QStringLiteral("day of stamp %1 of %2 not read").arg(k).arg(user);
                    return false;
                }
                const quint8 state = LastTimestampStateOf(stamps, when);
                const TWTStampType type = state == wtpsPresent ? wtstOut : wtstIn;
                if (type != (k % 2 == 0 ? wtstIn : wtstOut)) {
                    failure = QStringLiteral("state %1 before stamp %2 of %3").arg(state).arg(k).arg(user);
                    return false;
                }
                if (HasDuplicateTimestamp(stamps, type, when)) {
                    failure = QStringLiteral("duplicate at stamp %1 of %2").arg(k).arg(user);
                    return false;
                }
                const QString key = CreateWorktimestamp(user, type, QString(), when, wtsmWorktime, wtsdTerminal,
                                                        QString(), false, false, false, true);
                if (key.isEmpty()) {
                    failure = QStringLiteral("stamp %1 of %2 not booked").arg(k).arg(user);
                    return false;
                }
                return true;
            });
            if (!booked)
                return false;
        }
    }
    return true;
}

// The floor for the same records: the employee's newest stamp of the day,
// then one row inserted, on the same main connection (and, with
// `perRecordTransaction`, in one transaction per record as the booking).
bool floorRun(TDateTime day, bool perRecordTransaction, QString &failure)
{
    const QString none = QString::fromUtf16(kWTEmptyKey);
    int n = 0;
    for (int k = 0; k < kStampsPerEmployee; ++k) {
        for (int e = 1; e <= kEmployees; ++e) {
            const QString user = BenchUserKey(e);
            const TDateTime when = bench::BenchStampTime(day, e, k);
            const bool inserted = record(perRecordTransaction, [&] {
                const auto q = KLDBOpenSQLParams(
                    QStringLiteral("select worktimestamp_nr, stamptype from worktimestamps where user_nr = :ukey and "
                                   "storniert is null and stamptime >= :span_a and stamptime <= :span_b "
                                   "order by stamptime desc, stamptype asc"),
                    {{QStringLiteral("ukey"), user},
                     {QStringLiteral("span_a"), DateOf(when).toQDateTime()},
                     {QStringLiteral("span_b"), when.toQDateTime()}});
                q->First();
                const int type = q->Eof() || q->FieldByName(QStringLiteral("stamptype")).AsInteger() == wtstOut
                                     ? wtstIn
                                     : wtstOut;
                const QString key = QStringLiteral("{9A000000-%1-4000-8000-%2}")
                                        .arg(int(day.days()) % 10000, 4, 10, QLatin1Char('0'))
                                        .arg(++n, 12, 10, QLatin1Char('0'));
                return KLDBExecSQLValues(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, "
                                                        "worktimestamp_pair_nr, stamptime, stamptype, stampmode, "
                                                        "stampdevice, workplace_nr) values (?, ?, ?, ?, ?, 0, 2, ?)"),
                                         {key, user, type == wtstIn ? key : none, when.toQDateTime(), type, none});
            });
            if (!inserted) {
                failure = QStringLiteral("floor insert failed");
                return false;
            }
        }
    }
    return true;
}

// Each iteration books one run on a new working day (timed), then, untimed,
// the floor on the next one; the counters give both per 1,000 stamps and the
// ratio.
void bookStamps(benchmark::State &state, BookingDb &db, void (*setUp)(), bool perRecordTransaction)
{
    setUp();
    if (!db.ready) {
        state.SkipWithError(db.failure.toStdString().c_str());
        return;
    }
    try {
        openMain(db.params);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    bench::BenchAgainstFloor(
        state, "booking", "stamp", kStampsPerRun,
        [&](QString &failure) { return bookRun(bench::BenchTakeDay(db), perRecordTransaction, failure); },
        [&](QString &failure) { return floorRun(bench::BenchTakeDay(db), perRecordTransaction, failure); });
}

void BM_BookStamps_SQLite(benchmark::State &state)
{
    bookStamps(state, g_sqlite, setUpSqlite, false);
}
BENCHMARK(BM_BookStamps_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BookStamps_PostgreSQL(benchmark::State &state)
{
    bookStamps(state, g_pg, setUpPg, false);
}
BENCHMARK(BM_BookStamps_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BookStamps_SQLite_TransactionPerRecord(benchmark::State &state)
{
    bookStamps(state, g_sqlite, setUpSqlite, true);
}
BENCHMARK(BM_BookStamps_SQLite_TransactionPerRecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BookStamps_PostgreSQL_TransactionPerRecord(benchmark::State &state)
{
    bookStamps(state, g_pg, setUpPg, true);
}
BENCHMARK(BM_BookStamps_PostgreSQL_TransactionPerRecord)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// ---- the employment reload

BookingDb g_reload;

void setUpReload()
{
    if (g_reload.ready || !g_reload.failure.isEmpty())
        return;
    initializeProcess();
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    QString file = g_dir->filePath(QStringLiteral("employments.sqlite"));
    g_reload.params = KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("bench"), QString(), true);
    try {
        // Every 50th employment has no calendar: it must not make the reader
        // search the calendars.
        g_reload.ready = buildDatabase(openMain(g_reload.params), kReloadEmployments, 50, g_reload.failure);
    } catch (const std::exception &e) {
        g_reload.failure = QString::fromUtf8(e.what());
    }
}

// `coldCalendars`: the calendar list is emptied before each reload, so the
// first calendar lookup reads all calendars with their holidays (start-up).
void reloadEmployments(benchmark::State &state, bool coldCalendars)
{
    setUpReload();
    if (!g_reload.ready) {
        state.SkipWithError(g_reload.failure.toStdString().c_str());
        return;
    }
    try {
        openMain(g_reload.params);
        ReloadWTRuleCaches(true, true);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        if (coldCalendars) {
            state.PauseTiming();
            gHolidayCalendars->Clear();
            state.ResumeTiming();
        }
        if (!ReloadEmployments()) {
            state.SkipWithError("reloading the employments failed");
            break;
        }
    }
    state.counters["employments"] = double(gEmployments->Count());
    state.counters["calendars"] = double(gHolidayCalendars->Count());
}

void BM_ReloadEmployments(benchmark::State &state)
{
    reloadEmployments(state, false);
}
BENCHMARK(BM_ReloadEmployments)->Unit(benchmark::kMillisecond);

void BM_ReloadEmploymentsColdCalendars(benchmark::State &state)
{
    reloadEmployments(state, true);
}
BENCHMARK(BM_ReloadEmploymentsColdCalendars)->Unit(benchmark::kMillisecond);

} // namespace wtbooking_bench
