// The status read of the time panel: ReadActiveUserStatus with all sums (day,
// project day, task, project, main project, week, month) for 10 users of 50
// with 100,000 entries on PostgreSQL, against the least the same sums cost:
// the bare SUM statements over the entries of each user, in the same run on
// the same main connection. The counters give both per run and their ratio.
#include "benchsupport.h"

#include "kl_clock.h"
#include "klcurrentuser.h"
#include "userstatus.h"

#include <benchmark/benchmark.h>

#include <QTimeZone>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace userstatus_bench {

using namespace kl;

constexpr int kUsers = 50;
constexpr int kProjects = 20;
// The entries are dealt out by remainder, 2,000 to each of the 50 users.
constexpr int kEntries = 100000;
constexpr int kRowsPerInsert = 500;
// Must not exceed kUsers or kProjects: read user n also runs an entry on project n and task n,
// which have to exist.
constexpr int kReadUsers = 10;

QString projectKey(int n) { return bench::BenchNumberedKey(u'5', n); }
// Finished entries take the numbers 1 to kEntries, the running ones those from kEntries + 1, so
// the two groups never share a key.
QString entryKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString taskKey(int n) { return bench::BenchNumberedKey(u'4', n); }
const QString kType = QStringLiteral("{33333333-0000-4000-8000-000000000001}");

bench::BenchDb g_pg;
std::shared_ptr<FixedClock> g_clock;

// Entries on the projects of the new database's empty client, from January to mid-March 2026; each read user runs one entry since 07:30.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    // The schema comes before the transaction starts, so this early return has nothing to roll
    // back.
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        KLDBExecSQLParams(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, "
                                         "'Typ', 12)"),
                          {kType}, main);
        for (int u = 1; u <= kUsers; ++u)
            KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"),
                              {bench::BenchUserKey(u), QStringLiteral("Vorname %1").arg(u),
                               QStringLiteral("Nachname %1").arg(u)},
                              main);
        for (int p = 1; p <= kProjects; ++p) {
            // Each project is its own parent. The main project's sum therefore covers the same
            // entries as the project's sum, and floorRun relies on this.
            KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                             "projecttype_nr, projectname, accountmode, state, minutesneeded, "
                                             "minutesestimated, lastchange) values (?, ?, ?, ?, ?, 1, 0, 0, 6000, "
                                             ":utcnow)"),
                              {projectKey(p), projectKey(p), QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                               kType, QStringLiteral("Projekt %1").arg(p)},
                              main);
            // One task per project under the same number, so taskKey(n) always belongs to
            // projectKey(n).
            KLDBExecSQLParams(QStringLiteral("insert into todo (todo_nr, project_nr, todonumber, text, "
                                             "minutesneeded, lastchange) values (?, ?, ?, 'Aufgabe', 0, :utcnow)"),
                              {taskKey(p), projectKey(p), p}, main);
        }
        // 200 statements of 500 rows each instead of 100,000 single inserts. The second bound in
        // the inner loop keeps the last batch within kEntries if the batch size does not divide it
        // evenly.
        for (int first = 0; first < kEntries; first += kRowsPerInsert) {
            QStringList rows;
            for (int e = first; e < first + kRowsPerInsert && e < kEntries; ++e) {
                const int day = e % 73;   // 01.01. to 14.03.2026
                const QDate date = QDate(2026, 1, 1).addDays(day);
                // Together with the user's remainder this gives each user two projects. User 3
                // gets e = 2, 52, 102 and so on, hence projects 3 and 13. Read user n thus has
                // about 1,000 finished entries on project n, the one the running entry is on, and
                // the project and task sums have real rows to add up.
                const int project = e % kProjects + 1;
                // The four keys go in with one call, then the minutes (15 to 74) fill %5, and the
                // date fills all three places of %6. The order of the calls matters, since each
                // single arg() replaces the lowest number still left.
                rows << QStringLiteral("('%1', '%2', '%3', '%4', %5, {dt %6}, {dt %6 08:00:00}, {dt %6 09:00:00})")
                            .arg(entryKey(e + 1), projectKey(project), bench::BenchUserKey(e % kUsers + 1),
                                 taskKey(project))
                            .arg(15 + e % 60)
                            .arg(date.toString(QStringLiteral("yyyy-MM-dd")));
            }
            KLDBExecSQLDirect(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, "
                                             "minutesneeded, itemdate, fromtime, tilltime) values ") +
                                  rows.join(u','),
                              main);
        }
        // No tilltime is set, which leaves these entries running. They are the only ones on 15
        // March, as the finished entries end on the 14th.
        for (int u = 1; u <= kReadUsers; ++u)
            KLDBExecSQLDirect(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, "
                                             "minutespause, itemdate, fromtime) values ('%1', '%2', '%3', '%4', 0, "
                                             "{dt 2026-03-15}, {dt 2026-03-15 07:30:00})")
                                  .arg(entryKey(kEntries + u), projectKey(u), bench::BenchUserKey(u), taskKey(u)),
                              main);
        main->Commit();
        // Statistics are gathered right after the bulk load, so that the planner knows the filled
        // tables in both the status read and the floor.
        main->ExecDirect(QStringLiteral("analyze times"));
        main->ExecDirect(QStringLiteral("analyze projects"));
    } catch (const std::exception &e) {
        // An exception from the analyze statements arrives after the commit, when no transaction
        // is open any more. Only an error during the inserts leaves one to roll back.
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpPg()
{
    // The clock is set once per process, to 10:00 on the day of the running entries, which are
    // then two and a half hours old. This day, the inserted dates and the bounds in floorRun
    // belong together; a change to one needs the others changed too.
    if (!g_clock) {
        g_clock = std::make_shared<FixedClock>(
            QDateTime(QDate(2026, 3, 15), QTime(10, 0), QTimeZone::systemTimeZone()));
        SetClock(g_clock);
    }
    bench::BenchSetUpPgOnce(g_pg, QStringLiteral("statusbench"), buildDatabase);
}

bool statusRun(QString &failure)
{
    for (int u = 1; u <= kReadUsers; ++u) {
        TKLUserStatusData status;
        // Each read user has finished entries on the days from 1 to 14 March, so a month sum of
        // zero means that the sums were not read, even if the call reports success.
        if (!ReadActiveUserStatus(status, bench::BenchUserKey(u), true, true) || status.UserMinutesNeededMonth <= 0) {
            failure = QStringLiteral("the status of user %1 was not read").arg(u);
            return false;
        }
    }
    return true;
}

// The floor: the same seven sums as bare statements over the user's entries.
bool floorRun(QString &failure)
{
    // The periods include their start and exclude their end. 15 March 2026 is a Sunday, so its
    // week began on Monday the 9th and ends with tomorrow's bound, which the week's sum shares
    // with the day's.
    const QVariant today = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    const QVariant tomorrow = QDateTime(QDate(2026, 3, 16), QTime(0, 0));
    const QVariant monday = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
    const QVariant month = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    const QVariant nextMonth = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    try {
        for (int u = 1; u <= kReadUsers; ++u) {
            const QString user = bench::BenchUserKey(u);
            const QString base = QStringLiteral("select sum(minutesneeded) from times where user_nr = :usr ");
            // In order: day, project day, task, project, main project, week, month. The fourth and
            // fifth are the same on purpose, one statement for each sum of the status.
            const TKLBoundValues sums[] = {
                {{"usr", user}, {"f", today}, {"t", tomorrow}},
                {{"usr", user}, {"f", today}, {"t", tomorrow}, {"p", projectKey(u)}},
                {{"usr", user}, {"p", projectKey(u)}, {"k", taskKey(u)}},
                {{"usr", user}, {"p", projectKey(u)}},
                {{"usr", user}, {"p", projectKey(u)}},
                {{"usr", user}, {"f", monday}, {"t", tomorrow}},
                {{"usr", user}, {"f", month}, {"t", nextMonth}},
            };
            for (const TKLBoundValues &values : sums) {
                QString sql = base;
                // The names of the bound values choose the conditions, so text and values cannot
                // drift apart. "usr" is already in the base and adds nothing; usr, f, t and p give
                // the user's entries of the period on one project.
                for (const auto &v : values) {
                    if (v.first == QLatin1String("f"))
                        sql += QStringLiteral(" and fromtime >= :f");
                    else if (v.first == QLatin1String("t"))
                        sql += QStringLiteral(" and fromtime < :t");
                    else if (v.first == QLatin1String("p"))
                        sql += QStringLiteral(" and project_nr = :p");
                    else if (v.first == QLatin1String("k"))
                        sql += QStringLiteral(" and todo_nr = :k");
                }
                auto q = KLDBOpenSQLParams(sql, values, false, KLDBMainConnection());
                // A sum without "group by" returns one row even if no entry matches, so an empty
                // result here is an error and not a user without entries.
                if (!q || q->IsEmpty()) {
                    failure = QStringLiteral("a sum gave no row");
                    return false;
                }
            }
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void BM_ReadActiveUserStatus_PostgreSQL(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg))
        return;
    // kReadUsers is the number of users that both runs loop over, so the figures per user hold for
    // the read and for the floor.
    bench::BenchAgainstFloor(state, "status", "user", kReadUsers, statusRun, floorRun);
}
// Real time is used because much of the work happens in the server, whose CPU time does not count
// towards this process.
BENCHMARK(BM_ReadActiveUserStatus_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace userstatus_bench
