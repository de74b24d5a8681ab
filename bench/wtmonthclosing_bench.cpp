// The day totals of a year and the month-end closing on PostgreSQL (when the
// test servers' environment names it), in one run on one database: 200
// employees under "40 Stunden" with the regional calendars in turn, a day
// total for every Monday to Friday of 2026 (some of them vacation or sick
// days) and four stamps on each.
//
// - Reading: the year's day totals of the 200 employees read with their month
//   requests (one key list), then CalculateYearTotal for each employee,
//   against a plain SELECT of the same rows read through; the goal is a ratio
//   of at most 3.
// - Closing: one month closed for each of the 200 employees as the closing
//   does it (month total, booking, request, state, the day and stamp links,
//   each employee in one transaction), against the same result written by a
//   handful of set-based statements in one transaction for another month.
//
// The counters give both times per run, their ratio and the statements sent
// per day total read or per employee closed.
#include "benchsupport.h"

#include "klcurrentuser.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"
#include "wtworktimetotals.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wtmonthclosing_bench {

using namespace kl;
using kl::bench::BenchUserKey;

constexpr int kEmployees = 200;
constexpr int kYear = 2026;

const QString kVacation = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
const QString kSick = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}");

std::shared_ptr<FixedClock> g_clock;
bench::BenchDb g_pg;
int g_dayTotals = 0;
QString g_employees;   // every employee's key, joined by ";"

void setClock(TDateTime moment)
{
    g_clock->set(moment.toQDateTime());
}

// The day totals and stamps of every working day of the year, made on the
// server in one statement each.
void fillYear(TKLADConnection *main)
{
    const QString none = QString::fromUtf16(kWTEmptyKey);
    const QString days = QStringLiteral(
        "from employments e cross join generate_series(timestamp '%1-01-01', timestamp '%1-12-31', interval '1 day') d "
        "where e.storniert is null and extract(isodow from d) < 6")
                             .arg(kYear);
    KLDBExecSQLParams(
        QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, targethours, "
                       "actualhours, overtimehours, breakhours, absencetype_nr, workmodelweek_nr, warningtags, "
                       "timestampcount, monthtotalrequest_nr) select chr(123) || upper(md5(e.user_nr || d::text)::uuid::text) "
                       "|| chr(125), e.user_nr, d + interval '8 hours', d + interval '16 hours 30 minutes', 8, 8.5, "
                       "0.5, 0.5, case when extract(doy from d)::int % 23 = 0 then ? when extract(doy from d)::int % "
                       "37 = 0 then ? else ? end, ?, '', 4, ? ")
            + days,
        {kVacation, kSick, none, bench::kBench40Hours, none}, main);
    // Two pairs a day: 08:00-12:00 and 12:30-16:30.
    KLDBExecSQLParams(
        QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                       "stampdevice, worktimestamp_pair_nr, workplace_nr, monthtotalrequest_nr) select chr(123) || "
                       "upper(md5(e.user_nr || d::text || s.n::text)::uuid::text) || chr(125), e.user_nr, d + "
                       "s.at, s.n % 2, 0, 2, chr(123) || upper(md5(e.user_nr || d::text || (s.n - s.n % 2)::text)::uuid::text) "
                       "|| chr(125), ?, ? ")
            + QString(days).replace(QStringLiteral("where"),
                                    QStringLiteral("cross join (values (0, interval '8 hours'), (1, interval '12 hours'), (2, "
                                          "interval '12 hours 30 minutes'), (3, interval '16 hours 30 minutes')) as "
                                          "s(n, at) where")),
        {none, none}, main);
    KLDBExecSQLDirect(QStringLiteral("analyze worktimetotals"), main);
    KLDBExecSQLDirect(QStringLiteral("analyze worktimestamps"), main);
    const auto q = KLDBOpenSQL(QStringLiteral("select count(*) from worktimetotals"), false, main);
    g_dayTotals = q->Fields(0).AsInteger();
}

void setUpPg()
{
    if (g_pg.ready || !g_pg.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    g_clock = std::make_shared<FixedClock>(EncodeDateTime(kYear, 1, 2, 7, 0, 0).toQDateTime());
    SetClock(g_clock);
    if (!bench::BenchCreatePgDatabase(QStringLiteral("wtmonth"), g_pg.params, g_pg.failure))
        return;
    std::atexit(bench::BenchCloseMain);
    try {
        TKLADConnection *main = bench::BenchOpenMain(g_pg.params);
        if (!bench::BenchBuildDatabase(main, kEmployees, 0, kYear, kYear, kYear, g_pg.failure))
            return;
        fillYear(main);
        QStringList keys;
        for (int e = 1; e <= kEmployees; ++e)
            keys << BenchUserKey(e);
        g_employees = keys.join(u';');
        g_pg.ready = true;
    } catch (const std::exception &e) {
        g_pg.failure = QString::fromUtf8(e.what());
    }
}

// The main connection on the database, the work-time lists read afresh, an
// administrator signed in and the clock early in the next year.
bool openDatabase(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg))
        return false;
    WTRuleListsFree();
    WTRuleListsCreate();
    ReloadWTRuleCaches(true, true);
    TKLCurrentUser admin;
    admin.userNr = QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}");
    admin.isAdmin = true;
    KLSetCurrentUser(admin);
    KLSetProjecttimeAvailable(true);
    KLSetWorktimeAvailableFlag(true);
    setClock(EncodeDateTime(kYear + 1, 1, 5, 9, 0, 0));
    return true;
}

// ---- reading

void BM_ReadYearTotals_PostgreSQL(benchmark::State &state)
{
    if (!openDatabase(state))
        return;
    const QStringList users = g_employees.split(u';');
    bench::BenchAgainstFloor(
        state, "read", "daytotal", g_dayTotals,
        [&](QString &failure) {
            TWTWorktimeTotals totals;
            if (!totals.ReadFromDatabase(g_employees, kYear) || int(totals.Worktimetotals.size()) != g_dayTotals) {
                failure = QStringLiteral("the year's day totals were not read");
                return false;
            }
            for (const QString &user : users)
                if (!totals.CalculateYearTotal(user, kYear) || totals.MonthTotals[1]->targethours <= 0) {
                    failure = QStringLiteral("no year total for %1").arg(user);
                    return false;
                }
            return true;
        },
        [&](QString &failure) {
            const auto q = KLDBOpenSQL(QStringLiteral("select * from worktimetotals where storniert is null and "
                                                      "fromtime >= {d %1-01-01} and fromtime < {d %2-01-01} order by "
                                                      "user_nr, fromtime")
                                           .arg(kYear)
                                           .arg(kYear + 1));
            int rows = 0;
            for (q->First(); !q->Eof(); q->Next()) {
                for (int c = 0; c < q->FieldCount(); ++c)
                    benchmark::DoNotOptimize(q->Fields(c).Value());
                ++rows;
            }
            if (rows != g_dayTotals)
                failure = QStringLiteral("the plain select read %1 rows").arg(rows);
            return rows == g_dayTotals;
        });
}
BENCHMARK(BM_ReadYearTotals_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- closing

// The closing of the month written set-based: the accounts that are
// missing, the requests with the sums of the days, the bookings, the
// balances, the requests' bookings and the day and stamp links.
bool closeSetBased(int month, QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    const QString from = QStringLiteral("{d %1-%2-01}").arg(kYear).arg(month, 2, 10, QLatin1Char('0'));
    const QString till = month == 12 ? QStringLiteral("{d %1-01-01}").arg(kYear + 1)
                                     : QStringLiteral("{d %1-%2-01}").arg(kYear).arg(month + 1, 2, 10, QLatin1Char('0'));
    const QString inMonth = QStringLiteral("fromtime >= %1 and fromtime < %2").arg(from, till);
    const QString request = QStringLiteral("(select mr.monthtotalrequest_nr from monthtotalrequests mr where "
                                           "mr.user_nr = %1.user_nr and mr.storniert is null and mr.{id year} = %2 "
                                           "and mr.{id month} = %3)");
    const QStringList statements = {
        QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours, "
                       "lastchange, date_created) select chr(123) || upper(md5(e.user_nr || 'account')::uuid::text) "
                       "|| chr(125), e.user_nr, 0, 0, :utcnow, :now from employments e where e.storniert is null and "
                       "not exists (select 1 from overtimeaccounts a where a.user_nr = e.user_nr and a.storniert is "
                       "null and a.accounttype = 0)"),
        QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, "
                       "date_begin, date_end, approvalstate, actualhours, targethours, overtimehours, breakhours, "
                       "accountedby_nr, date_accounted, lastchange, date_created) select chr(123) || "
                       "upper(md5(user_nr || 'request%1')::uuid::text) || chr(125), user_nr, %2, %1, %3, %4, 3, "
                       "sum(actualhours), sum(targethours), sum(overtimehours), sum(breakhours), :kluser_nr, :now, "
                       ":utcnow, :now from worktimetotals where storniert is null and %5 group by user_nr")
            .arg(month)
            .arg(kYear)
            .arg(from, till, inMonth),
        QStringLiteral("insert into overtimes (overtime_nr, overtimeaccount_nr, date_begin, date_end, totalhours, "
                       "lastchange, date_created, creator_nr) select chr(123) || upper(md5(mr.monthtotalrequest_nr || "
                       "'booking')::uuid::text) || chr(125), a.overtimeaccount_nr, mr.date_begin, mr.date_end, "
                       "mr.overtimehours, :utcnow, :now, :kluser_nr from monthtotalrequests mr inner join "
                       "overtimeaccounts a on a.user_nr = mr.user_nr and a.storniert is null and a.accounttype = 0 "
                       "where mr.storniert is null and mr.{id year} = %1 and mr.{id month} = %2")
            .arg(kYear)
            .arg(month),
        QStringLiteral("update monthtotalrequests set overtime_nr = chr(123) || upper(md5(monthtotalrequest_nr || "
                       "'booking')::uuid::text) || chr(125) where storniert is null and {id year} = %1 and {id month} "
                       "= %2")
            .arg(kYear)
            .arg(month),
        QStringLiteral("update overtimeaccounts set totalhours = (select coalesce(sum(o.totalhours), 0) from "
                       "overtimes o where o.overtimeaccount_nr = overtimeaccounts.overtimeaccount_nr and o.storniert "
                       "is null), date_lastbooked = :now, lastchange = :utcnow where storniert is null and "
                       "accounttype = 0"),
        QStringLiteral("update worktimetotals set monthtotalrequest_nr = %1, lastchange = :utcnow where "
                       "monthtotalrequest_nr = :emptyguid and storniert is null and %2")
            .arg(request.arg(QStringLiteral("worktimetotals")).arg(kYear).arg(month), inMonth),
        QStringLiteral("update worktimestamps set monthtotalrequest_nr = %1, lastchange = :utcnow where "
                       "monthtotalrequest_nr = :emptyguid and storniert is null and stamptime >= %2 and stamptime < %3")
            .arg(request.arg(QStringLiteral("worktimestamps")).arg(kYear).arg(month), from, till),
    };
    main->StartTransaction();
    for (const QString &sql : statements) {
        if (!KLDBExecSQL(sql, false)) {
            main->Rollback();
            failure = QStringLiteral("set-based closing failed: ") + sql;
            return false;
        }
    }
    main->Commit();
    return true;
}

void BM_CloseMonth_PostgreSQL(benchmark::State &state)
{
    if (!openDatabase(state))
        return;
    const QStringList users = g_employees.split(u';');
    int month = 0;
    bench::BenchAgainstFloor(
        state, "closing", "employee", kEmployees,
        [&](QString &failure) {
            ++month;
            for (const QString &user : users) {
                bool aborted = true;
                if (!gWorktimeTotals->MonthtotalRequestAccountTimes(nullptr, user, kYear, month, aborted, false)) {
                    failure = QStringLiteral("month %1 of %2 not closed").arg(month).arg(user);
                    return false;
                }
            }
            return true;
        },
        [&](QString &failure) { return closeSetBased(month + 6, failure); });
}
BENCHMARK(BM_CloseMonth_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace wtmonthclosing_bench
