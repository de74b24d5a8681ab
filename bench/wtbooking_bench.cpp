// The stamping road: 1,000 terminal stamps for 200 employees booked the way
// the card-reader service books them (attendance state, duplicate check,
// CreateWorktimestamp with its employment check, pairing and day-total
// recalculation), against the least any booking costs (the employee's newest
// stamp read, one row inserted) on the same main connection in the same run;
// on SQLite (WAL journal, synchronous FULL) and, when the test servers'
// environment names it, PostgreSQL. Each twice: every record on its own
// (autocommit), and every record inside one transaction of its own as the
// card-reader service books it (stamp, automatic go, pairing, recalculation,
// log), the floor then likewise. Then the reload of 1,000 employments that
// refer to the 22 regional calendars with ten years of holidays.
#include "dbexec.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "patchdriver.h"
#include "sysconfiguration.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtrulelists.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

using namespace kl;

constexpr int kEmployees = 200;
constexpr int kStampsPerEmployee = 5; // one working day: come, go, come, go, come
constexpr int kStampsPerRun = kEmployees * kStampsPerEmployee;
constexpr int kReloadEmployments = 1000;
constexpr int kFirstHolidayYear = 2015;
constexpr int kLastHolidayYear = 2024;

// The default week model "40 Stunden".
const QString k40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");

QString numberedKey(char16_t prefix, int n)
{
    return QStringLiteral("{%1A000000-0000-4000-8000-%2}").arg(QChar(prefix)).arg(n, 12, 10, QLatin1Char('0'));
}

QString userKey(int n) { return numberedKey(u'7', n); }
QString employmentKey(int n) { return numberedKey(u'8', n); }

std::shared_ptr<FixedClock> g_clock;

void setClock(TDateTime moment)
{
    g_clock->set(moment.toQDateTime());
}

void initializeProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    KLFuncsInitialize();
    KLConfigInitialize();
    KLFuncsDBCoreInitialize();
    g_clock = std::make_shared<FixedClock>(EncodeDateTime(2024, 1, 2, 7, 0, 0).toQDateTime());
    SetClock(g_clock);
    WTInstallRecalculationHooks();
}

// One benchmark database: the connection text of the main connection and
// the next working day that has no stamps yet.
struct BookingDb {
    QString params;
    bool ready = false;
    QString failure;
    TDateTime nextDay = EncodeDate(2024, 1, 2);
};

std::unique_ptr<QTemporaryDir> g_dir;
BookingDb g_sqlite;
BookingDb g_pg;
QString g_pgDatabase;
QString g_pgAdmin;

// Points the main connection at the database and starts the work-time lists
// afresh (they hold rows of the previous database).
TKLADConnection *openMain(const QString &params)
{
    TKLADConnection *main = KLDBMainConnection();
    main->Close();
    WTEmploymentCachesFree();
    WTRuleListsFree();
    main->SetParams(params);
    main->SetCheckCreateRightsAfterConnect(false);
    main->Open();
    WTRuleListsCreate();
    WTEmploymentCachesCreate();
    return main;
}

// The schema and the default data through the patch levels, the holidays of
// every year in the range, and the employees with an employment under the
// first regional calendar and the default week model from 1 January 2024
// (every `noCalendarEvery`-th one, if set, without a calendar).
bool buildDatabase(TKLADConnection *main, int employees, int noCalendarEvery, QString &failure)
{
    TKLRecordingPatchProgress quiet;
    TKLScopedPatchProgressSink sink(&quiet);
    setClock(EncodeDateTime(kLastHolidayYear, 1, 2, 7, 0, 0));
    if (!KLDBApplyPatchLevels(main, nullptr, false, nullptr, true, false)) {
        failure = QStringLiteral("creating the schema failed");
        return false;
    }
    for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year)
        CreateDefaultHolidayCalendars(main, year);
    const QList<TWTDefaultHolidayCalendar> &calendars = WTDefaultHolidayCalendars();
    const QString none = QString::fromUtf16(kWTEmptyKey);
    main->StartTransaction();
    try {
        for (int i = 1; i <= employees; ++i) {
            KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"),
                              {userKey(i), QStringLiteral("Vorname %1").arg(i), QStringLiteral("Nachname %1").arg(i)},
                              main);
            const QString calendar = noCalendarEvery > 0 && i % noCalendarEvery == 0
                                         ? none
                                         : calendars.at((i - 1) % calendars.size()).key;
            KLDBExecSQLParams(
                QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                               "workmodelweek_nr, shortworkmodelweek_nr, employmenttype) values (?, ?, ?, ?, ?, ?, 0)"),
                {employmentKey(i), userKey(i), EncodeDate(2024, 1, 1).toQDateTime(), calendar, k40Hours, none}, main);
        }
        main->Commit();
    } catch (const std::exception &e) {
        main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (g_sqlite.ready || !g_sqlite.failure.isEmpty())
        return;
    initializeProcess();
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    QString file = g_dir->filePath(QStringLiteral("booking.sqlite"));
    g_sqlite.params = KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("bench"), QString(), true);
    g_sqlite.params.replace(QStringLiteral("Synchronous=Normal"), QStringLiteral("Synchronous=Full"));
    try {
        TKLADConnection *main = openMain(g_sqlite.params);
        // The journal mode stays with the file; synchronous comes with every open.
        main->ExecDirect(QStringLiteral("PRAGMA journal_mode = WAL"));
        const QString mode = KLDBOpenSQLValueAdc(main, QStringLiteral("PRAGMA journal_mode"), TVariant(QString()))
                                 .toString();
        if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
            g_sqlite.failure = QStringLiteral("journal mode is %1, not WAL").arg(mode);
            return;
        }
        g_sqlite.ready = buildDatabase(main, kEmployees, 0, g_sqlite.failure);
    } catch (const std::exception &e) {
        g_sqlite.failure = QString::fromUtf8(e.what());
    }
}

// Drops the benchmark's PostgreSQL database when the program ends.
void dropPgDatabase()
{
    KLDBMainConnection()->Close();
    QSqlDatabase admin = QSqlDatabase::database(g_pgAdmin, false);
    if (admin.isOpen())
        QSqlQuery(admin).exec(QStringLiteral("drop database if exists ") + g_pgDatabase);
}

void setUpPg()
{
    if (g_pg.ready || !g_pg.failure.isEmpty())
        return;
    if (qEnvironmentVariableIsEmpty("KL_TEST_PG_HOST")) {
        g_pg.failure = QStringLiteral("PostgreSQL not available (KL_TEST_PG_HOST unset)");
        return;
    }
    initializeProcess();
    const QString host = qEnvironmentVariable("KL_TEST_PG_HOST");
    const int port = qEnvironmentVariableIntValue("KL_TEST_PG_PORT");
    const QString user = qEnvironmentVariable("KL_TEST_PG_USER");
    const QString password = qEnvironmentVariable("KL_TEST_PG_PASSWORD");
    g_pgDatabase = QStringLiteral("kl_wtbench_%1").arg(getpid());
    g_pgAdmin = QStringLiteral("wtbench_pg_admin");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), g_pgAdmin);
        admin.setHostName(host);
        admin.setPort(port);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(user);
        admin.setPassword(password);
        if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("create database ") + g_pgDatabase)) {
            g_pg.failure = QStringLiteral("creating the PostgreSQL database failed");
            return;
        }
        std::atexit(dropPgDatabase);
    }
    g_pg.params = QStringLiteral("DriverID=PG\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser_Name=%4\r\nPassword=%5\r\n")
                      .arg(host)
                      .arg(port)
                      .arg(g_pgDatabase, user, password);
    try {
        g_pg.ready = buildDatabase(openMain(g_pg.params), kEmployees, 0, g_pg.failure);
    } catch (const std::exception &e) {
        g_pg.failure = QString::fromUtf8(e.what());
    }
}

// The next Monday-to-Friday day from `day` on.
TDateTime workingDayFrom(TDateTime day)
{
    while (WTIsoDayOfWeek(day) > 5)
        day = TDateTime(day.days() + 1);
    return day;
}

// Takes the next working day of the database for one run of stamps.
TDateTime takeDay(BookingDb &db)
{
    const TDateTime day = workingDayFrom(db.nextDay);
    db.nextDay = TDateTime(day.days() + 1);
    return day;
}

// The k-th stamp of an employee's day: 08:00, 12:00, 12:30, 16:30, 17:00,
// shifted by the employee so that the terminal's records spread over the morning.
TDateTime stampTime(TDateTime day, int employee, int k)
{
    static const int minutes[kStampsPerEmployee] = {8 * 60, 12 * 60, 12 * 60 + 30, 16 * 60 + 30, 17 * 60};
    const int minute = minutes[k] + employee % 20;
    return CombineDateTime(day, EncodeTime(minute / 60, minute % 60, 0));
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

// One run through the service's road: the attendance state picks come or go,
// a duplicate of the same minute is dropped, the rest is booked and its day
// recalculated. Records arrive round-robin, as from a shared terminal.
// False when a stamp was not booked as a new come or go.
bool bookRun(TDateTime day, bool perRecordTransaction, QString &failure)
{
    setClock(CombineDateTime(day, EncodeTime(18, 0, 0)));
    for (int k = 0; k < kStampsPerEmployee; ++k) {
        for (int e = 1; e <= kEmployees; ++e) {
            const QString user = userKey(e);
            const TDateTime when = stampTime(day, e, k);
            const bool booked = record(perRecordTransaction, [&] {
                const quint8 state = GetLastTimestampState(user, when);
                const TWTStampType type = state == wtpsPresent ? wtstOut : wtstIn;
                if (type != (k % 2 == 0 ? wtstIn : wtstOut)) {
                    failure = QStringLiteral("state %1 before stamp %2 of %3").arg(state).arg(k).arg(user);
                    return false;
                }
                if (FindDuplicateTimestamp(user, type, when)) {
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
            const QString user = userKey(e);
            const TDateTime when = stampTime(day, e, k);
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

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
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
    double bookingMs = 0;
    double floorMs = 0;
    QString failure;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!bookRun(takeDay(db), perRecordTransaction, failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        bookingMs += elapsedMs(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        const bool floorOk = floorRun(takeDay(db), perRecordTransaction, failure);
        floorMs += elapsedMs(start);
        state.ResumeTiming();
        if (!floorOk) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && floorMs > 0) {
        state.counters["booking_ms"] = bookingMs / runs;
        state.counters["floor_ms"] = floorMs / runs;
        state.counters["ratio"] = bookingMs / floorMs;
    }
    state.SetItemsProcessed(state.iterations() * kStampsPerRun);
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

} // namespace
