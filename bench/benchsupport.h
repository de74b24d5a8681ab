#pragma once
// What the benchmarks of the stamping road share: the process set-up, the
// two databases (an SQLite file in WAL mode with full sync, and, when the test
// servers' environment names it, a PostgreSQL database of this run that is
// dropped at exit), and a database at the newest level with its default data,
// holidays and employees who may stamp.
#include "dbexec.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtrulelists.h"
#include "wtworkmodels.h"

#include <benchmark/benchmark.h>

#include <functional>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QHash>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

#if KL_BENCH_TEST_SERVERS
#include "kl_testdbparams.h"
#endif

namespace kl::bench {

// The default week model "40 Stunden".
inline const QString kBench40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");

inline QString BenchNumberedKey(char16_t prefix, int n)
{
    return QStringLiteral("{%1A000000-0000-4000-8000-%2}").arg(QChar(prefix)).arg(n, 12, 10, QLatin1Char('0'));
}
inline QString BenchUserKey(int n) { return BenchNumberedKey(u'7', n); }

// The user BenchUserKey(1) and two billed main projects of the keys
// BenchNumberedKey(prefix, 1) and (prefix, 2), inside the caller's transaction.
inline void BenchAddUserAndTwoProjects(TKLADConnection *main, char16_t projectPrefix)
{
    KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, 'Vorname', "
                                     "'Nachname')"),
                      {BenchUserKey(1)}, main);
    for (int p = 1; p <= 2; ++p)
        KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                         "accountmode, state, minutesneeded, lastchange) values (?, ?, ?, 2, 0, "
                                         "100000, :utcnow)"),
                          {BenchNumberedKey(projectPrefix, p), BenchNumberedKey(projectPrefix, p),
                           QStringLiteral("Projekt %1").arg(p)},
                          main);
}
inline QString BenchEmploymentKey(int n) { return BenchNumberedKey(u'8', n); }

// One benchmark database: its connection text, whether it was made (else
// why not), and the next working day that has no stamps yet.
struct BenchDb {
    QString params;
    bool ready = false;
    QString failure;
    TDateTime nextDay = EncodeDate(2024, 1, 2);
};

// Takes the database's next Monday-to-Friday day for one run of stamps.
inline TDateTime BenchTakeDay(BenchDb &db)
{
    TDateTime day = db.nextDay;
    while (WTIsoDayOfWeek(day) > 5)
        day = TDateTime(day.days() + 1);
    db.nextDay = TDateTime(day.days() + 1);
    return day;
}

// The stamps of an employee's working day: come, go, come, go, come.
inline constexpr int kBenchStampsPerEmployee = 5;

// The k-th stamp of an employee's day: 08:00, 12:00, 12:30, 16:30, 17:00,
// shifted by the employee so that the terminal's records spread over the morning.
inline TDateTime BenchStampTime(TDateTime day, int employee, int k)
{
    static const int minutes[kBenchStampsPerEmployee] = {8 * 60, 12 * 60, 12 * 60 + 30, 16 * 60 + 30, 17 * 60};
    const int minute = minutes[k] + employee % 20;
    return CombineDateTime(day, EncodeTime(minute / 60, minute % 60, 0));
}

// The program start the benchmarks need (once per process).
inline void BenchInitializeProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    KLFuncsInitialize();
    KLConfigInitialize();
    KLFuncsDBCoreInitialize();
}

// The main connection opened afresh on the connection text (no create-rights test).
inline TKLADConnection *BenchOpenMain(const QString &params)
{
    TKLADConnection *main = KLDBMainConnection();
    main->Close();
    main->SetParams(params);
    main->SetCheckCreateRightsAfterConnect(false);
    main->Open();
    return main;
}

// The fixed clock the work-time benchmarks set for each booking, installed
// as the process's clock by BenchInitializeWorktimeProcess.
inline std::shared_ptr<FixedClock> &BenchClock()
{
    static std::shared_ptr<FixedClock> clock;
    return clock;
}
inline void BenchSetClock(TDateTime moment)
{
    BenchClock()->set(moment.toQDateTime());
}

// The program start of the work-time benchmarks (once per process): the
// fixed clock, at 2 January 2024 07:00 until set, and the day totals'
// recalculation after each stamp.
inline void BenchInitializeWorktimeProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BenchInitializeProcess();
    BenchClock() = std::make_shared<FixedClock>(EncodeDateTime(2024, 1, 2, 7, 0, 0).toQDateTime());
    SetClock(BenchClock());
    WTInstallRecalculationHooks();
}

// Points the main connection at the database and starts the work-time lists
// afresh (they hold rows of the previous database).
inline TKLADConnection *BenchOpenWorktimeMain(const QString &params)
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

// Closes the main connection; registered with atexit, it lets go of the run's
// PostgreSQL database before that is dropped at exit.
inline void BenchCloseMain()
{
    KLDBMainConnection()->Close();
}

// The milliseconds passed since the moment.
inline double BenchElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The main connection opened on the database made for the benchmark; false,
// with the benchmark skipped for the reason, when it was not made or does not open.
inline bool BenchOpenReady(benchmark::State &state, const BenchDb &db)
{
    if (!db.ready) {
        state.SkipWithError(db.failure.toStdString().c_str());
        return false;
    }
    try {
        BenchOpenMain(db.params);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

// Connection text of an SQLite file with full sync; WAL is switched on by BenchUseWal.
inline QString BenchSqliteParams(QString file)
{
    QString params = KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("bench"), QString(), true);
    params.replace(QStringLiteral("Synchronous=Normal"), QStringLiteral("Synchronous=Full"));
    return params;
}

// WAL stays with the file once set; false (with the reason) when the file is not in WAL mode afterwards.
inline bool BenchUseWal(TKLADConnection *adc, QString &failure)
{
    adc->ExecDirect(QStringLiteral("PRAGMA journal_mode = WAL"));
    const QString mode =
        KLDBOpenSQLValueAdc(adc, QStringLiteral("PRAGMA journal_mode"), TVariant(QString())).toString();
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
        return true;
    failure = QStringLiteral("journal mode is %1, not WAL").arg(mode);
    return false;
}

namespace detail {
inline QStringList &pgDatabasesToDrop()
{
    static QStringList names;
    return names;
}
inline const QString kPgAdmin = QStringLiteral("bench_pg_admin");
inline void dropPgDatabases()
{
    QSqlDatabase admin = QSqlDatabase::database(kPgAdmin, false);
    if (!admin.isOpen())
        return;
    for (const QString &name : pgDatabasesToDrop())
        QSqlQuery(admin).exec(QStringLiteral("drop database if exists ") + name);
}
} // namespace detail

// A new PostgreSQL database of this run (dropped at exit; close every
// connection to it before the program ends) and its connection text; false
// with the reason when the servers' environment names no PostgreSQL or the
// database cannot be made.
inline bool BenchCreatePgDatabase(const QString &stem, QString &params, QString &failure)
{
    if (qEnvironmentVariableIsEmpty("KL_TEST_PG_HOST")) {
        failure = QStringLiteral("PostgreSQL not available (KL_TEST_PG_HOST unset)");
        return false;
    }
    const QString host = qEnvironmentVariable("KL_TEST_PG_HOST");
    const int port = qEnvironmentVariableIntValue("KL_TEST_PG_PORT");
    const QString user = qEnvironmentVariable("KL_TEST_PG_USER");
    const QString password = qEnvironmentVariable("KL_TEST_PG_PASSWORD");
    const QString name = QStringLiteral("kl_%1_%2").arg(stem).arg(getpid());
    // The list outlives the drop at exit only when it is made before the drop is registered.
    QStringList &toDrop = detail::pgDatabasesToDrop();
    if (!QSqlDatabase::contains(detail::kPgAdmin)) {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), detail::kPgAdmin);
        admin.setHostName(host);
        admin.setPort(port);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(user);
        admin.setPassword(password);
        if (!admin.open()) {
            failure = QStringLiteral("connecting to PostgreSQL failed");
            return false;
        }
    }
    if (!QSqlQuery(QSqlDatabase::database(detail::kPgAdmin)).exec(QStringLiteral("create database ") + name)) {
        failure = QStringLiteral("creating the PostgreSQL database failed");
        return false;
    }
    // Registered once a query has run: what Qt's SQL module makes for the first
    // query must still be there when the drop runs at exit.
    static const bool dropAtExit = std::atexit(detail::dropPgDatabases) == 0;
    (void)dropAtExit;
    toDrop << name;
    params = QStringLiteral("DriverID=PG\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser_Name=%4\r\nPassword=%5\r\n")
                 .arg(host)
                 .arg(port)
                 .arg(name, user, password);
    return true;
}

// Makes the benchmark's PostgreSQL database once: created, the main
// connection to it closed at exit before the drop, and filled by `build`;
// later calls, and calls after a failure, do nothing.
inline void BenchSetUpPgOnce(BenchDb &db, const QString &stem, bool (*build)(TKLADConnection *, QString &))
{
    if (db.ready || !db.failure.isEmpty())
        return;
    BenchInitializeProcess();
    if (!BenchCreatePgDatabase(stem, db.params, db.failure))
        return;
    // Registered after the drop, so it runs before it.
    static const bool closeAtExit = std::atexit([] { KLDBMainConnection()->Close(); }) == 0;
    (void)closeAtExit;
    try {
        db.ready = build(BenchOpenMain(db.params), db.failure);
    } catch (const std::exception &e) {
        db.failure = QString::fromUtf8(e.what());
    }
}

// Makes the benchmark's SQLite file (WAL journal) once in the folder: the main
// connection opened on it and filled by `build`; later calls, and calls after
// a failure, do nothing.
inline void BenchSetUpSqliteOnce(BenchDb &db, const QString &file, bool (*build)(TKLADConnection *, QString &))
{
    if (db.ready || !db.failure.isEmpty())
        return;
    BenchInitializeProcess();
    db.params = BenchSqliteParams(file);
    try {
        TKLADConnection *main = BenchOpenMain(db.params);
        if (!BenchUseWal(main, db.failure))
            return;
        db.ready = build(main, db.failure);
    } catch (const std::exception &e) {
        db.failure = QString::fromUtf8(e.what());
    }
}

#if KL_BENCH_TEST_SERVERS
namespace detail {
// The databases made on the test servers, dropped at exit. Made before any
// of them, so that the list outlives the exit handlers below.
inline std::vector<std::unique_ptr<test::TestDatabase>> &serverDatabases()
{
    static std::vector<std::unique_ptr<test::TestDatabase>> databases;
    return databases;
}
// The main connection let go of the databases, then each dropped; a second
// call finds nothing left to do.
inline void dropServerDatabases()
{
    KLDBMainConnection()->Close();
    serverDatabases().clear();
}
} // namespace detail

// Makes the benchmark's database on a test server once, the way the tests
// make theirs (on the servers scripts/db-servers.sh started; the servers'
// environment or this tree's servers.env names them): created, filled by
// `build`, and at exit the main connection to it closed and the database
// dropped; later calls, and calls after a failure, do nothing.
inline void BenchSetUpServerOnce(BenchDb &db, test::TestServer server, bool (*build)(TKLADConnection *, QString &))
{
    if (db.ready || !db.failure.isEmpty())
        return;
    BenchInitializeProcess();
    auto &databases = detail::serverDatabases();
    auto database = std::make_unique<test::TestDatabase>(server);
    if (!database->isValid()) {
        db.failure = database->error();
        return;
    }
    db.params = test::suiteConnectionParams(database->params());
    databases.push_back(std::move(database));
    try {
        db.ready = build(BenchOpenMain(db.params), db.failure);
    } catch (const std::exception &e) {
        db.failure = QString::fromUtf8(e.what());
    }
    // Registered anew after each server's client library has connected: the
    // exit handlers a client library registers on its first connection (the
    // Firebird client's shutdown) run before the ones registered earlier, and
    // a connection closed after them crashes.
    std::atexit(detail::dropServerDatabases);
}
#endif

// The statistics a database in use has on the table, so that the planner
// takes the indexes.
inline void BenchAnalyze(TKLADConnection *adc, const QString &table)
{
    switch (adc->GetDatabasetype()) {
    case kldbtMySQL:
        adc->ExecDirect(QStringLiteral("analyze table ") + table);
        break;
    case kldbtFirebird: {
        QStringList indexes;
        {
            auto q = KLDBOpenSQLParams(QStringLiteral("select trim(rdb$index_name) from rdb$indices where "
                                                      "rdb$relation_name = :tname"),
                                       {{QStringLiteral("tname"), table.toUpper()}}, false, adc);
            for (q->First(); !q->Eof(); q->Next())
                indexes << q->Fields(0).AsString();
        }
        for (const QString &index : indexes)
            adc->ExecDirect(QStringLiteral("set statistics index ") + index);
        break;
    }
    default:
        adc->ExecDirect(QStringLiteral("analyze ") + table);
        break;
    }
}

// The schema and the default data through the patch levels, quietly; false
// with the reason when they fail.
inline bool BenchApplySchema(TKLADConnection *main, QString &failure)
{
    TKLRecordingPatchProgress quiet;
    TKLScopedPatchProgressSink sink(&quiet);
    KLInstallModelPatchHooks();
    if (KLDBApplyPatchLevels(main, KLPatchUnattended))
        return true;
    failure = QStringLiteral("creating the schema failed");
    return false;
}

// The schema and the default data through the patch levels, the holidays of
// every year in the range, and `employees` employees with an employment under
// the regional calendars in turn and the default week model from 1 January of
// `employedFrom` (every `noCalendarEvery`-th one, if set, without a calendar).
inline bool BenchBuildDatabase(TKLADConnection *main, int employees, int noCalendarEvery, int firstHolidayYear,
                               int lastHolidayYear, int employedFrom, QString &failure)
{
    try {
        if (!BenchApplySchema(main, failure))
            return false;
        for (int year = firstHolidayYear; year <= lastHolidayYear; ++year)
            CreateDefaultHolidayCalendars(main, year);
        const QList<TWTDefaultHolidayCalendar> &calendars = WTDefaultHolidayCalendars();
        const QString none = QString::fromUtf16(kWTEmptyKey);
        main->StartTransaction();
        try {
            for (int i = 1; i <= employees; ++i) {
                KLDBExecSQLParams(
                    QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"),
                    {BenchUserKey(i), QStringLiteral("Vorname %1").arg(i), QStringLiteral("Nachname %1").arg(i)},
                    main);
                const QString calendar = noCalendarEvery > 0 && i % noCalendarEvery == 0
                                             ? none
                                             : calendars.at((i - 1) % calendars.size()).key;
                KLDBExecSQLParams(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, "
                                                 "holidaycalendar_nr, workmodelweek_nr, shortworkmodelweek_nr, "
                                                 "employmenttype) values (?, ?, ?, ?, ?, ?, 0)"),
                                  {BenchEmploymentKey(i), BenchUserKey(i),
                                   EncodeDate(employedFrom, 1, 1).toQDateTime(), calendar, kBench40Hours, none},
                                  main);
            }
            main->Commit();
        } catch (...) {
            main->Rollback();
            throw;
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Each iteration runs `prepare` (untimed), `work` (timed), `prepare` again and,
// untimed, `floor`; all take the failure text and say whether they succeeded.
// `prepare` gives both the same start (an emptied table, a fresh copy of a
// file). The counters give the time of each per run as "<workName>_ms" and
// "floor_ms", their ratio, and the statements `work` sent on the main
// connection per item as "statements_per_<itemName>".
template <typename Prepare, typename Work, typename Floor>
void BenchPreparedAgainstFloor(benchmark::State &state, const std::string &workName, const std::string &itemName,
                               int itemsPerRun, Prepare &&prepare, Work &&work, Floor &&floor)
{
    double workMs = 0;
    double floorMs = 0;
    quint64 statements = 0;
    QString failure;
    for (auto _ : state) {
        state.PauseTiming();
        if (!prepare(failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        const quint64 sentBefore = KLDBMainConnection()->StatementCounts().sent;
        const bool ok = work(failure);
        workMs += BenchElapsedMs(start);
        statements += KLDBMainConnection()->StatementCounts().sent - sentBefore;
        state.PauseTiming();
        if (!ok || !prepare(failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        start = std::chrono::steady_clock::now();
        const bool floorOk = floor(failure);
        floorMs += BenchElapsedMs(start);
        state.ResumeTiming();
        if (!floorOk) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && floorMs > 0) {
        state.counters[workName + "_ms"] = workMs / runs;
        state.counters["floor_ms"] = floorMs / runs;
        state.counters["ratio"] = workMs / floorMs;
        state.counters["statements_per_" + itemName] = double(statements) / (runs * itemsPerRun);
    }
    state.SetItemsProcessed(state.iterations() * itemsPerRun);
}

// BenchPreparedAgainstFloor without a preparation.
template <typename Work, typename Floor>
void BenchAgainstFloor(benchmark::State &state, const std::string &workName, const std::string &itemName,
                       int itemsPerRun, Work &&work, Floor &&floor)
{
    BenchPreparedAgainstFloor(
        state, workName, itemName, itemsPerRun, [](QString &) { return true; }, std::forward<Work>(work),
        std::forward<Floor>(floor));
}

// A bare Qt connection of its own to an SQLite file, for the loops a list's
// read is measured against; removed again at the end of the scope.
struct BenchBareDb {
    BenchBareDb(const QString &name, const QString &file) : m_name(name)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
    }
    ~BenchBareDb()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    BenchBareDb(const BenchBareDb &) = delete;
    BenchBareDb &operator=(const BenchBareDb &) = delete;
    QSqlDatabase db;

private:
    QString m_name;
};

// The SELECT (macros expanded for the main connection, the values bound)
// through a bare QSqlQuery on the database, every row's values kept in a
// vector, as a reader that builds its nodes after the read keeps its rows;
// the number of rows (the error text into `error`).
[[gnu::noinline]] inline int BenchBareSelectIntoRows(const QSqlDatabase &db, const QString &sql,
                                                     const QList<QPair<QString, QVariant>> &params, QString &error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : params)
        q.bindValue(u':' + p.first, p.second);
    q.exec();
    std::vector<QList<QVariant>> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows.push_back(std::move(row));
    }
    error = q.lastError().text();
    return int(rows.size());
}

// Rows of one insert, `perStatement` rows to a statement: `head` ends in
// "values ", `row` gives row n's bracketed values.
inline void BenchInsertRows(TKLADConnection *main, const QString &head, int count,
                            const std::function<QString(int)> &row, int perStatement = 500)
{
    for (int first = 0; first < count; first += perStatement) {
        QStringList rows;
        for (int n = first; n < first + perStatement && n < count; ++n)
            rows << row(n);
        KLDBExecSQLDirect(head + rows.join(u','), main);
    }
}

// Runs `fill` in one transaction of the connection: committed when it
// returns, rolled back when it raises (the cause in `failure`, false).
inline bool BenchFillInTransaction(TKLADConnection *main, QString &failure, const std::function<void()> &fill)
{
    main->StartTransaction();
    try {
        fill();
        main->Commit();
        return true;
    } catch (const std::exception &e) {
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
}

// A file of the name in a temporary folder of the run (made on first use).
inline QString BenchTemporaryFile(std::unique_ptr<QTemporaryDir> &dir, const char *name)
{
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    return dir->filePath(QString::fromLatin1(name));
}

// The user signed in as an administrator of level 5 with exactly the rights given.
inline void BenchSignInAdministrator(const QString &userNr, const QHash<QString, int> &rights)
{
    TKLCurrentUser user;
    user.userNr = userNr;
    user.isAdmin = true;
    user.securityLevel = 5;
    KLSetCurrentUser(user);
    KLSetProjecttimeAvailable(true);
    KLLoadUserRights(rights);
}

} // namespace kl::bench

