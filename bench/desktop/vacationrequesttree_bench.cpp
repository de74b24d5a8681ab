// The vacation-request list: reading 20,000 requests of 400 employees (50
// each in 2024, every state in turn, the employee's neighbour as supervisor
// and substitute), everyone's, by name, against a bare QSqlQuery loop over
// the same SELECT of the same SQLite file in the same run ("x_bare": the
// list's time per read as a multiple of the bare loop's; the goal is at most 2).
#include "wtvacationrequestlist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "sqlmacros.h"
#include "wtabsences.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace vacationrequesttree_bench {

using namespace kl;

constexpr int kEmployees = 400;
constexpr int kRequestsPerEmployee = 50;
constexpr int kRequests = kEmployees * kRequestsPerEmployee;

double g_bareSeconds = 0;

struct RequestDb : bench::BenchDb {
    QString file;
};

std::unique_ptr<QTemporaryDir> g_dir;
RequestDb g_db;

QString requestKey(int n) { return bench::BenchNumberedKey(u'8', n); }

// Requests of one to five days a week apart through 2024 for every employee.
bool fillRequests(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("requestFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("update users set active = 1"));
        ok = ok && q.prepare(QStringLiteral(
                       "insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, "
                       "halfday_begin, absencetype_nr, approvementstate, supervisor_nr, supervisor2_nr, "
                       "substitute_nr, department_nr, daysneeded, daystotal, comment, approvedby_nr, date_approved, "
                       "date_created, creator_nr, lastchange) "
                       "values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString none = QString::fromUtf16(kWTEmptyKey);
        const QString vacation = kWTAbsencetypeVacation.toString();
        int n = 0;
        for (int e = 1; ok && e <= kEmployees; ++e) {
            const QString user = bench::BenchUserKey(e);
            const QString neighbour = bench::BenchUserKey(e % kEmployees + 1);
            for (int r = 0; ok && r < kRequestsPerEmployee; ++r) {
                const int state = r % 6;
                const int days = r % 5 + 1;
                const QDate begin = QDate(2024, 1, 1).addDays(7 * r);
                const QDateTime from(begin, QTime(0, 0)), till(begin.addDays(days - 1), QTime(0, 0));
                const QDateTime created(begin.addDays(-30), QTime(9, 15));
                q.addBindValue(requestKey(++n));
                q.addBindValue(user);
                q.addBindValue(from);
                q.addBindValue(till);
                q.addBindValue(vacation);
                q.addBindValue(state);
                q.addBindValue(neighbour);
                q.addBindValue(none);
                q.addBindValue(neighbour);
                q.addBindValue(none);
                q.addBindValue(double(days));
                q.addBindValue(double(days));
                q.addBindValue(r % 3 == 0 ? QStringLiteral("Urlaub %1").arg(r) : QString());
                q.addBindValue(state == 1 ? neighbour : none);
                q.addBindValue(state == 1 ? QVariant(created.addDays(2)) : QVariant());
                q.addBindValue(created);
                q.addBindValue(user);
                q.addBindValue(created);
                ok = q.exec();
            }
        }
        return ok;
    });
}

class MainOverride : public bench::BenchMainOverride {
public:
    explicit MainOverride(const QString &params) : BenchMainOverride(params, QStringLiteral("adcRequestBench")) {}
};

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteDb(g_db, g_dir, QStringLiteral("requests.sqlite"), QStringLiteral("adcRequestBench"),
                              kEmployees, QDateTime(QDate(2025, 1, 2), QTime(8, 0)),
                              [](const QString &file, TKLADConnection *, QString &failure) {
                                  g_db.file = file;
                                  return fillRequests(failure);
                              });
}

// The list as the benchmark reads it: everyone's, ungrouped, by name.
void shape(TqvWTTreeVacationRequests &list)
{
    list.SetDisplayDataWithoutMaster(true);
    list.Initialize(0);
    list.SetGroupBy(wtgbvrNone);
    list.SetFilterDate(klfdDateAll);
}

void skipOnCount(benchmark::State &state, int n, const QString &detail)
{
    if (n == kRequests)
        return;
    static std::string why;
    why = QStringLiteral("wrong request count %1 of %2: %3").arg(n).arg(kRequests).arg(detail).toStdString();
    state.SkipWithError(why.c_str());
}

// The list's SELECT, every column read.
void BM_Baseline_VacationRequestSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    bench::BenchSignedIn signedin({.ruleLists = true});
    TqvWTTreeVacationRequests list;
    shape(list);
    const TWTVacationRequestListSQL sql = list.BuildListSQL();
    bench::BenchBareDb bare(QStringLiteral("requestBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeBareSelect(state, bare.db, sql.sql, sql.params, kRequests);
}
BENCHMARK(BM_Baseline_VacationRequestSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_VacationRequestTreeRead(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    MainOverride main(g_db.params);
    bench::BenchSignedIn signedin({.ruleLists = true});
    {
        TqvWTTreeVacationRequests list;
        shape(list);
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            list.Read();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            skipOnCount(state, list.Count(), QStringLiteral("list"));
        }
        if (g_bareSeconds > 0 && state.iterations() > 0)
            state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds;
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_VacationRequestTreeRead)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace vacationrequesttree_bench
