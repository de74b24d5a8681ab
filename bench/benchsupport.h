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
#include "klfuncs_startup.h"
#include "patchdriver.h"
#include "sysconfiguration.h"
#include "wtdefaultdata.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace kl::bench {

// The default week model "40 Stunden".
inline const QString kBench40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");

inline QString BenchNumberedKey(char16_t prefix, int n)
{
    return QStringLiteral("{%1A000000-0000-4000-8000-%2}").arg(QChar(prefix)).arg(n, 12, 10, QLatin1Char('0'));
}
inline QString BenchUserKey(int n) { return BenchNumberedKey(u'7', n); }
inline QString BenchEmploymentKey(int n) { return BenchNumberedKey(u'8', n); }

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
        std::atexit(detail::dropPgDatabases);
    }
    if (!QSqlQuery(QSqlDatabase::database(detail::kPgAdmin)).exec(QStringLiteral("create database ") + name)) {
        failure = QStringLiteral("creating the PostgreSQL database failed");
        return false;
    }
    detail::pgDatabasesToDrop() << name;
    params = QStringLiteral("DriverID=PG\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser_Name=%4\r\nPassword=%5\r\n")
                 .arg(host)
                 .arg(port)
                 .arg(name, user, password);
    return true;
}

// The schema and the default data through the patch levels, the holidays of
// every year in the range, and `employees` employees with an employment under
// the regional calendars in turn and the default week model from 1 January of
// `employedFrom` (every `noCalendarEvery`-th one, if set, without a calendar).
inline bool BenchBuildDatabase(TKLADConnection *main, int employees, int noCalendarEvery, int firstHolidayYear,
                               int lastHolidayYear, int employedFrom, QString &failure)
{
    try {
        TKLRecordingPatchProgress quiet;
        TKLScopedPatchProgressSink sink(&quiet);
        if (!KLDBApplyPatchLevels(main, nullptr, false, nullptr, true, false)) {
            failure = QStringLiteral("creating the schema failed");
            return false;
        }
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

} // namespace kl::bench
