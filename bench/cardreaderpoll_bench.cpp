// The booking road end to end: records stored on a simulated terminal, read,
// decoded, booked and acknowledged by the terminal manager's poll, against two
// floors on the same connection in the same run: the least a booking costs
// (the employee's newest stamp read, one row inserted) and the least a sound
// booking must do (floor B: one transaction that takes the employee's row with
// a locking read, on SQLite the write lock at its begin and a plain read, and
// inserts the stamp); on SQLite (WAL, synchronous FULL) and, when the test
// servers' environment names it, PostgreSQL. Then the time of one poll over
// 20 terminals of which 0, 1 or 5 do not answer.
#include "benchsupport.h"

#include "cardreader.h"
#include "kl_inifile.h"
#include "kltransaction.h"
#include "sqldialect.h"
#include "terminalsim.h"
#include "wtincludes.h"
#include "wtworkmodels.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace cardreaderpoll_bench {

using namespace kl;
using namespace kl::bench;
using namespace kl::termsim;

constexpr int kEmployees = 200;
constexpr int kStampsPerEmployee = kBenchStampsPerEmployee;
constexpr int kRecordsPerRun = kEmployees * kStampsPerEmployee;
constexpr int kPollTerminals = 20;
constexpr int kPollTimeoutMs = 1000;

using PollDb = BenchDb;

std::unique_ptr<QTemporaryDir> g_dir;
PollDb g_sqlite;
PollDb g_pg;

void prepare(PollDb &db, bool sqlite)
{
    if (db.ready || !db.failure.isEmpty())
        return;
    BenchInitializeProcess();
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    if (sqlite)
        db.params = BenchSqliteParams(g_dir->filePath(QStringLiteral("poll.sqlite")));
    else if (!BenchCreatePgDatabase(QStringLiteral("pollbench"), db.params, db.failure))
        return;
    TKLADConnection *main = KLDBMainConnection();
    main->Close();
    main->SetParams(db.params);
    main->SetCheckCreateRightsAfterConnect(false);
    try {
        main->Open();
        if (sqlite && !BenchUseWal(main, db.failure))
            return;
    } catch (const std::exception &e) {
        db.failure = QString::fromUtf8(e.what());
        return;
    }
    db.ready = BenchBuildDatabase(main, kEmployees, 0, 2024, 2024, 2024, db.failure);
    main->Close();
}

// The manager of one benchmark: its INI (the database profile, the
// terminals), switched on, without a thread of its own (the poll is called).
struct Station {
    TTerminalSimulator sim;
    QTemporaryDir configDir;
    std::unique_ptr<TKLCardreader> manager;
    QString failure;

    bool start(const PollDb &db, int terminals, int silent, int timeoutMs)
    {
        QString ini = QStringLiteral("[General]\nLogging=0\nExternalIPUrl=http://127.0.0.1:1/\n");
        for (int t = 0; t < terminals; ++t) {
            TSimTerminalConfig config;
            config.serial = 9000 + t;
            const int index = sim.addTerminal(config);
            if (index < 0) {
                failure = QStringLiteral("simulator");
                return false;
            }
            ini += QStringLiteral("[Reader%1]\nid=%1\nIP=127.0.0.1\nPort=%2\ntimeout=%3\n")
                       .arg(t + 1)
                       .arg(sim.port(index))
                       .arg(timeoutMs);
        }
        const QString path = configDir.filePath(QStringLiteral("klcardreader.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(ini.toUtf8()) < 0) {
            failure = QStringLiteral("cannot write the INI");
            return false;
        }
        file.close();
        if (!KLDBWriteProfile(path, db.params, 0, true, false, false, QStringLiteral("Bench"), QString())) {
            failure = QStringLiteral("cannot write the profile");
            return false;
        }
        KLCardreaderSetConfigDir(configDir.path());
        KLCardreaderSetIsServiceForTests(false);
        try {
            manager = std::make_unique<TKLCardreader>();
            manager->SetActive(true);
            // The profile leaves SQLite at its normal sync; the booking is measured at full sync.
            if (db.params.contains(QStringLiteral("DriverID=SQLite")))
                manager->Connection()->ExecDirect(QStringLiteral("PRAGMA synchronous = FULL"));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            return false;
        }
        // Terminals that do not answer: they accept the connection and stay silent.
        for (int t = 0; t < silent; ++t)
            sim.setSilent(t, true);
        return manager->Active();
    }

    ~Station()
    {
        if (manager) {
            manager->SetActive(false);
            manager.reset();
        }
        KLCardreaderSetIsServiceForTests(std::nullopt);
        KLCardreaderSetConfigDir(QString());
    }

    int pending() const
    {
        int n = 0;
        for (int t = 0; t < sim.terminalCount(); ++t)
            n += int(sim.pendingRecords(t).size());
        return n;
    }
};

void injectDay(TTerminalSimulator &sim, TDateTime day)
{
    for (int k = 0; k < kStampsPerEmployee; ++k)
        for (int e = 1; e <= kEmployees; ++e) {
            TSimRecord r;
            r.fields[QStringLiteral("user_nr")] = BenchUserKey(e);
            r.fields[QStringLiteral("username")] = QStringLiteral("Nachname %1").arg(e);
            r.fields[QStringLiteral("cardnumber")] = QString::number(100000 + e);
            r.fields[QStringLiteral("stamptime")] =
                BenchStampTime(day, e, k).toQDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            r.fields[QStringLiteral("stamptype")] = QString::number(k % 2);
            sim.injectRecord(0, r);
        }
}

// The stamp of a floor: one row inserted (`n` numbers the day's rows).
bool insertFloorStamp(TKLADConnection *adc, TDateTime day, int e, TDateTime when, int type, int n)
{
    const QString none = QString::fromUtf16(kWTEmptyKey);
    const QString key = QStringLiteral("{9B000000-%1-4000-8000-%2}")
                            .arg(int(day.days()) % 10000, 4, 10, QLatin1Char('0'))
                            .arg(n, 12, 10, QLatin1Char('0'));
    return KLDBExecSQLValues(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, "
                                            "worktimestamp_pair_nr, stamptime, stamptype, stampmode, "
                                            "stampdevice, workplace_nr) values (?, ?, ?, ?, ?, 0, 2, ?)"),
                             {key, BenchUserKey(e), type == wtstIn ? key : none, when.toQDateTime(), type, none},
                             false, nullptr, adc);
}

// Floor B: per record one transaction (on SQLite with the write lock at its
// begin), the employee's row read with a lock where the server has one, the
// stamp inserted, committed. The stamp's type alternates as the records do.
bool floorBDay(TKLADConnection *adc, TDateTime day)
{
    const QString where = QStringLiteral("user_nr = :ukey");
    QString sql = KLDBSqlDialect(adc->GetDatabasetype()).lockingSelect(QStringLiteral("active"),
                                                                         QStringLiteral("users"), where);
    if (sql.isEmpty())
        sql = QStringLiteral("select active from users where ") + where;
    int n = 0;
    for (int k = 0; k < kStampsPerEmployee; ++k)
        for (int e = 1; e <= kEmployees; ++e) {
            TKLTransaction txn(*adc, TKLTransactionBegin::Write);
            const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("ukey"), BenchUserKey(e)}}, false, adc);
            q->First();
            if (q->Eof() || !insertFloorStamp(adc, day, e, BenchStampTime(day, e, k), k % 2 == 0 ? wtstIn : wtstOut,
                                              ++n))
                return false;
            txn.commit();
        }
    return true;
}

// The floor: the newest stamp of the employee's day, then one row inserted.
bool floorDay(TKLADConnection *adc, TDateTime day)
{
    int n = 0;
    for (int k = 0; k < kStampsPerEmployee; ++k)
        for (int e = 1; e <= kEmployees; ++e) {
            const TDateTime when = BenchStampTime(day, e, k);
            const auto q = KLDBOpenSQLParams(
                QStringLiteral("select worktimestamp_nr, stamptype from worktimestamps where user_nr = :ukey and "
                               "storniert is null and stamptime >= :span_a and stamptime <= :span_b "
                               "order by stamptime desc, stamptype asc"),
                {{QStringLiteral("ukey"), BenchUserKey(e)},
                 {QStringLiteral("span_a"), DateOf(when).toQDateTime()},
                 {QStringLiteral("span_b"), when.toQDateTime()}},
                true, adc);
            q->First();
            const int type =
                q->Eof() || q->FieldByName(QStringLiteral("stamptype")).AsInteger() == wtstOut ? wtstIn : wtstOut;
            if (!insertFloorStamp(adc, day, e, when, type, ++n))
                return false;
        }
    return true;
}

// Each iteration: 1,000 records of a new day injected (untimed), polled until
// all are acknowledged (timed), then the floor and floor B for the same
// records on the next days (untimed, measured apart).
void pollBooking(benchmark::State &state, PollDb &db, bool sqlite)
{
    prepare(db, sqlite);
    if (!db.ready) {
        state.SkipWithError(db.failure.toStdString().c_str());
        return;
    }
    Station station;
    if (!station.start(db, 1, 0, 3000)) {
        state.SkipWithError(station.failure.toStdString().c_str());
        return;
    }
    double bookingMs = 0;
    double floorMs = 0;
    double floorBMs = 0;
    quint64 statements = 0;
    TKLADConnection *connection = station.manager->Connection();
    for (auto _ : state) {
        state.PauseTiming();
        injectDay(station.sim, BenchTakeDay(db));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const quint64 sentBefore = connection->StatementCounts().sent;
        for (int polls = 0; station.pending() > 0 && polls < 50; ++polls)
            station.manager->CheckReader();
        bookingMs += bench::BenchElapsedMs(start);
        statements += connection->StatementCounts().sent - sentBefore;
        state.PauseTiming();
        if (station.pending() > 0) {
            state.SkipWithError("records left on the terminal");
            break;
        }
        const auto floorStart = std::chrono::steady_clock::now();
        bool ok = floorDay(connection, BenchTakeDay(db));
        floorMs += bench::BenchElapsedMs(floorStart);
        if (ok) {
            const auto floorBStart = std::chrono::steady_clock::now();
            ok = floorBDay(connection, BenchTakeDay(db));
            floorBMs += bench::BenchElapsedMs(floorBStart);
        }
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("floor insert failed");
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && floorMs > 0) {
        state.counters["records_per_s"] = kRecordsPerRun * runs / (bookingMs / 1000.0);
        state.counters["booking_ms"] = bookingMs / runs;
        state.counters["floor_ms"] = floorMs / runs;
        state.counters["ratio"] = bookingMs / floorMs;
        state.counters["floor_b_ms"] = floorBMs / runs;
        state.counters["ratio_floor_b"] = floorBMs > 0 ? bookingMs / floorBMs : 0.0;
        state.counters["statements_per_stamp"] = double(statements) / (runs * kRecordsPerRun);
    }
    state.SetItemsProcessed(state.iterations() * kRecordsPerRun);
}

void BM_PollBooking_SQLite(benchmark::State &state)
{
    pollBooking(state, g_sqlite, true);
}
BENCHMARK(BM_PollBooking_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PollBooking_PostgreSQL(benchmark::State &state)
{
    pollBooking(state, g_pg, false);
}
BENCHMARK(BM_PollBooking_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One poll over 20 terminals without records, `state.range(0)` of them silent
// (each would cost a time-out of kPollTimeoutMs if opened one after the other).
void BM_PollCycle_Unreachable(benchmark::State &state)
{
    prepare(g_sqlite, true);
    if (!g_sqlite.ready) {
        state.SkipWithError(g_sqlite.failure.toStdString().c_str());
        return;
    }
    Station station;
    if (!station.start(g_sqlite, kPollTerminals, int(state.range(0)), kPollTimeoutMs)) {
        state.SkipWithError(station.failure.toStdString().c_str());
        return;
    }
    station.manager->CheckReader();   // the first poll finds the silent ones out
    for (auto _ : state)
        station.manager->CheckReader();
    state.counters["timeout_ms"] = kPollTimeoutMs;
}
BENCHMARK(BM_PollCycle_Unreachable)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace cardreaderpoll_bench
