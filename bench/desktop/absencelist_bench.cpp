// The absence list: reading 100,000 absence days of 400 employees (250 days
// each in 2024, vacation, half-day vacation and illness in turn), grouped by
// employee, against a bare QSqlQuery loop over the same SELECT of the same
// SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loop's; the goal is at most 2).
#include "wtabsencelist.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kl_benchworktime.h"

#include "sqlmacros.h"
#include "wtabsences.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace absencelist_bench {

using namespace kl;

constexpr int kEmployees = 400;
constexpr int kDaysPerEmployee = 250;
constexpr int kDays = kEmployees * kDaysPerEmployee;

double g_bareSeconds = 0;

const QString kConnection = QStringLiteral("adcAbsenceBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

// The first 250 weekdays of 2024 for every employee, as plain rows.
bool fillAbsences(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("absenceFill"), failure, [&](QSqlQuery &q) {
        return bench::BenchFillAbsenceDays(q, kEmployees, kDaysPerEmployee, u'9',
                                           [](int) { return QDate(2024, 1, 1); });
    });
}

bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("absences.sqlite"), kConnection, kEmployees,
                                  QDateTime(QDate(2025, 1, 2), QTime(8, 0)), fillAbsences);
}

// The list as the benchmark reads it: everyone, by employee.
void shape(TqvWTTreeAbsencesList &list)
{
    list.SetDisplayDataWithoutMaster(true);
    list.Initialize(0);
    list.SetGroupBy(klgbalUser);
    list.SetFilterDate(klfdDateAll);
}

// The list's SELECT, every column read.
void BM_Baseline_AbsenceSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin({.ruleLists = true});   // the administrator sees everyone
    TqvWTTreeAbsencesList list;
    shape(list);
    const TWTAbsenceListSQL sql = list.BuildListSQL();
    bench::BenchBareDb bare(QStringLiteral("absenceBare"), g_db.file);
    g_bareSeconds = bench::BenchTimeBareSelect(state, bare.db, sql.sql, sql.params, kDays);
}
BENCHMARK(BM_Baseline_AbsenceSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AbsenceListReadGroupedByEmployee(benchmark::State &state)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin({.ruleLists = true});   // the administrator sees everyone
    {
        TqvWTTreeAbsencesList list;
        shape(list);
        const double seconds = bench::BenchTimeListReads(
            state, kDays, [&] { list.Read(); }, [&] { return list.Count(); }, "day");
        if (list.RootNodeCount() != kEmployees)
            state.SkipWithError("not grouped by the 400 employees");
        bench::BenchSetXBare(state, seconds, g_bareSeconds);
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_AbsenceListReadGroupedByEmployee)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace absencelist_bench
