#pragma once
// The run's database as the main connection of a desktop benchmark, on a
// connection of its own that is closed again at the end of the scope (the
// process's main connection stays unused, so nothing of it is left for the
// application's exit).
#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace kl::bench {

class BenchMainOverride {
public:
    BenchMainOverride(const QString &params, const QString &name)
    {
        m_conn.SetName(name);
        m_conn.SetParams(params);
        m_conn.SetCheckCreateRightsAfterConnect(false);
        m_conn.Open();
        m_previous = KLDBSetMainConnectionOverride(&m_conn);
    }
    ~BenchMainOverride()
    {
        m_conn.Close();
        KLDBSetMainConnectionOverride(m_previous);
    }
    BenchMainOverride(const BenchMainOverride &) = delete;
    BenchMainOverride &operator=(const BenchMainOverride &) = delete;
    TKLADConnection *connection() { return &m_conn; }

private:
    TKLADConnection m_conn;
    TKLADConnection *m_previous = nullptr;
};

// Fills a benchmark's SQLite file on a connection of its own: `rows` runs
// inside one transaction (false stops it); false with the database's
// message in `failure`. The connection is gone afterwards.
inline bool BenchFillSqlite(const QString &file, const QString &connection, QString &failure,
                            const std::function<bool(QSqlQuery &q)> &rows)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ok = db.open();
        {
            QSqlQuery q(db);
            ok = ok && db.transaction() && rows(q);
            if (!ok)
                failure = q.lastError().text() + db.lastError().text();
            ok = ok && db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Runs the prepared statement `count` times, `bind` adding the values of row
// n; false at the first failure.
inline bool BenchInsertEach(QSqlQuery &q, const QString &sql, int count, const std::function<void(QSqlQuery &q, int n)> &bind)
{
    bool ok = q.prepare(sql);
    for (int n = 0; ok && n < count; ++n) {
        bind(q, n);
        ok = q.exec();
    }
    return ok;
}

// The users "U0" .. and the clients "Kunde 0" .. (number n + 1) each with
// its one main project "Projekt n" of a list benchmark, keys from the given
// functions; false at the first failure.
inline bool BenchInsertUsersAndClientProjects(QSqlQuery &q, int users, int clients,
                                              const std::function<QString(int)> &userKey,
                                              const std::function<QString(int)> &clientKey,
                                              const std::function<QString(int)> &projectKey)
{
    return BenchInsertEach(q,
                           QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                          "loginmode, accessmode, securitylevel) values (?, ?, 'Vorname', ?, 1, 0, "
                                          "0, 0)"),
                           users,
                           [&](QSqlQuery &q, int u) {
                               q.addBindValue(userKey(u));
                               q.addBindValue(QStringLiteral("U%1").arg(u));
                               q.addBindValue(QStringLiteral("Name %1").arg(u));
                           })
           && BenchInsertEach(q,
                              QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                             "currency_lcid, securitylevel, color) values (?, ?, ?, 1, 1031, 0, 0)"),
                              clients,
                              [&](QSqlQuery &q, int c) {
                                  q.addBindValue(clientKey(c));
                                  q.addBindValue(QStringLiteral("Kunde %1").arg(c));
                                  q.addBindValue(c + 1);
                              })
           && BenchInsertEach(q,
                              QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                             "projectname, securitylevel, state, projecttype_nr) values (?, ?, ?, ?, "
                                             "0, 0, '{11111111-1111-1111-1111-111111111111}')"),
                              clients, [&](QSqlQuery &q, int c) {
                                  q.addBindValue(projectKey(c));
                                  q.addBindValue(projectKey(c));
                                  q.addBindValue(clientKey(c));
                                  q.addBindValue(QStringLiteral("Projekt %1").arg(c));
                              });
}

// The client and its main projects (key, name) of a benchmark's time entries:
// billed (account mode 2), 15-minute units at 25, security level 0.
inline bool BenchInsertClientAndProjects(QSqlQuery &q, const QString &client,
                                         const std::vector<std::pair<QString, QString>> &projects)
{
    bool ok = q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                       "securitylevel) values (?, 'Kunde', 1, 1, 1031, 0)"));
    q.addBindValue(client);
    ok = ok && q.exec();
    ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                        "projectname, state, accountmode, billingunit, priceperbillingunit, "
                                        "getpricefrom, securitylevel) values (?, ?, ?, ?, 0, 2, 15, 25, 0, 0)"));
    for (const auto &[key, name] : projects) {
        q.addBindValue(key);
        q.addBindValue(key);
        q.addBindValue(client);
        q.addBindValue(name);
        ok = ok && q.exec();
    }
    return ok;
}

// `count` time entries of `minutes` each: entry n of the key, user, project
// and start `entry` gives (the day and end follow from the start).
struct TBenchTimeEntry {
    QString times_nr, user_nr, project_nr;
    QDateTime from;
};
inline bool BenchInsertTimeEntries(QSqlQuery &q, int count, int minutes,
                                   const std::function<TBenchTimeEntry(int n)> &entry)
{
    bool ok = q.prepare(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                       "tilltime, minutesneeded, minutespause, state, manualentry) "
                                       "values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (int n = 0; ok && n < count; ++n) {
        const TBenchTimeEntry e = entry(n);
        q.addBindValue(e.times_nr);
        q.addBindValue(e.user_nr);
        q.addBindValue(e.project_nr);
        q.addBindValue(QDateTime(e.from.date(), QTime(0, 0)).toString(format));
        q.addBindValue(e.from.toString(format));
        q.addBindValue(e.from.addSecs(minutes * 60).toString(format));
        q.addBindValue(minutes);
        ok = q.exec();
    }
    return ok;
}

// The bare loop a list's read is measured against: the list's statement
// prepared for the main connection's server on `db`, its values bound, every
// column of every row read as it comes; the number of rows (the server's
// message in `error`).
// (Kept out of line, so that an instruction count can name it.)
[[gnu::noinline]] inline int BenchBareSelect(const QSqlDatabase &db, const QString &sql,
                                             const QList<QPair<QString, QVariant>> &params, QString &error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : params)
        q.bindValue(u':' + p.first, p.second);
    q.exec();
    int n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        ++n;
    }
    error = q.lastError().text();
    return n;
}

// Skips the benchmark when a run read `n` rows instead of `expected` (`noun`
// names them in the reason, `detail` says what read them or why it failed).
inline void BenchSkipOnCount(benchmark::State &state, int n, int expected, const QString &detail,
                             const char *noun = "row")
{
    if (n == expected)
        return;
    static std::string why;
    why = QStringLiteral("wrong %1 count %2 of %3: %4")
              .arg(QLatin1String(noun))
              .arg(n)
              .arg(expected)
              .arg(detail)
              .toStdString();
    state.SkipWithError(why.c_str());
}

// Times `run` once per iteration; it returns the rows it read (its failure
// into its argument), and a run that reads other than `rows` skips the
// benchmark. The seconds of one run.
inline double BenchTimeRuns(benchmark::State &state, int rows, const std::function<int(QString &detail)> &run,
                            const char *noun = "row")
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QString detail;
        const int n = run(detail);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        BenchSkipOnCount(state, n, rows, detail, noun);
    }
    return state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
}

// BenchBareSelect timed once per iteration, the benchmark skipped when a run
// reads other than `rows` rows; the seconds of one run, and the rows as the
// items processed.
inline double BenchTimeBareSelect(benchmark::State &state, const QSqlDatabase &db, const QString &sql,
                                  const QList<QPair<QString, QVariant>> &params, int rows)
{
    const double seconds =
        BenchTimeRuns(state, rows, [&](QString &error) { return BenchBareSelect(db, sql, params, error); });
    state.SetItemsProcessed(state.iterations() * rows);
    return seconds;
}

// The database made, else the benchmark skipped for the reason.
inline bool BenchDbReady(benchmark::State &state, const BenchDb &db)
{
    if (!db.ready)
        state.SkipWithError(db.failure.toStdString().c_str());
    return db.ready;
}

// Makes a benchmark program's SQLite database once (later calls return at
// once): the offscreen application, the process, the clock at `now`, the
// schema with `employees` employees over 2024, then the program's own rows
// (`fill`, with the file and the run's main connection). The file lies in
// `dir`; a failure stays in db.failure and skips the benchmarks.
inline void BenchSetUpSqliteDb(BenchDb &db, std::unique_ptr<QTemporaryDir> &dir, const QString &filename,
                               const QString &connection, int employees, const QDateTime &now,
                               const std::function<bool(const QString &file, TKLADConnection *adc,
                                                        QString &failure)> &fill)
{
    if (db.ready || !db.failure.isEmpty())
        return;
    BenchApplication();
    BenchInitializeProcess();
    SetClock(std::make_shared<FixedClock>(now));
    dir = std::make_unique<QTemporaryDir>();
    const QString file = dir->filePath(filename);
    db.params = BenchSqliteParams(file);
    try {
        BenchMainOverride main(db.params, connection);
        db.ready = BenchBuildDatabase(main.connection(), employees, 0, 2024, 2024, 2024, db.failure);
        db.ready = db.ready && fill(file, main.connection(), db.failure);
    } catch (const std::exception &e) {
        db.failure = QString::fromUtf8(e.what());
    }
}

// A benchmark database whose own rows lie in an SQLite file the bare loops open.
struct BenchFileDb : BenchDb {
    QString file;
};

// BenchSetUpSqliteDb with the file kept in db.file before `fill` writes the
// program's own rows (the failure into its argument).
inline void BenchSetUpSqliteFileDb(BenchFileDb &db, std::unique_ptr<QTemporaryDir> &dir, const QString &filename,
                                   const QString &connection, int employees, const QDateTime &now,
                                   const std::function<bool(QString &failure)> &fill)
{
    BenchSetUpSqliteDb(db, dir, filename, connection, employees, now,
                       [&db, &fill](const QString &file, TKLADConnection *, QString &failure) {
                           db.file = file;
                           return fill(failure);
                       });
}

// Who a benchmark reads as, and what is switched on for the read.
struct BenchSignIn {
    QString user_nr = QString::fromUtf16(KLAdminUserNr);   // an administrator
    bool projecttime = true;
    bool worktime = true;
    // the rights loaded for the user (none: those of the administrator)
    QHash<QString, int> rights = {};
    // the work-time rule lists made and their caches and the absence types
    // read (the lists are freed again at the end)
    bool ruleLists = false;
};

// The functions initialized and the user signed in for the scope of a
// benchmark; signed out and finalized again at its end.
class BenchSignedIn {
public:
    explicit BenchSignedIn(const BenchSignIn &how = {}) : m_ruleLists(how.ruleLists)
    {
        KLFuncsInitialize();
        TKLCurrentUser user;
        user.userNr = how.user_nr;
        user.isAdmin = true;
        KLSetCurrentUser(user);
        if (how.projecttime)
            KLSetProjecttimeAvailable(true);
        if (how.worktime)
            KLSetWorktimeAvailableFlag(true);
        if (!how.rights.isEmpty())
            KLLoadUserRights(how.rights);
        if (m_ruleLists) {
            WTRuleListsCreate();
            ReloadWTRuleCaches(true, true);
            ReloadAbsencetypeCache();
        }
    }
    ~BenchSignedIn()
    {
        if (m_ruleLists)
            WTRuleListsFree();
        KLClearCurrentUser();
        KLFuncsFinalize();
    }
    BenchSignedIn(const BenchSignedIn &) = delete;
    BenchSignedIn &operator=(const BenchSignedIn &) = delete;

private:
    bool m_ruleLists;
};

// A list's read timed once per iteration: `read` timed, then, untimed,
// `count` the rows it lists (other than `rows` skip the benchmark). The
// seconds of one read.
inline double BenchTimeListReads(benchmark::State &state, int rows, const std::function<void()> &read,
                                 const std::function<int()> &count, const char *noun = "row")
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        read();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        BenchSkipOnCount(state, count(), rows, QStringLiteral("list"), noun);
    }
    return state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
}

// The counter "x_bare": the seconds of one run as a multiple of the bare
// loop's (none while the bare loop has not run).
inline void BenchSetXBare(benchmark::State &state, double seconds, double bareSeconds)
{
    if (bareSeconds > 0 && state.iterations() > 0)
        state.counters["x_bare"] = seconds / bareSeconds;
}

} // namespace kl::bench
