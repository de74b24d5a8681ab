// The team absence plan: the year view of 2024 for 200 employees with 25
// absence days each (vacation, half-day vacation and illness in turn), every
// day record with the employee's calendar and working days; one iteration is
// one read, then one toggle of a day with its totals. Measured against a bare
// QSqlQuery loop over the same SELECT of the same SQLite file in the same run
// ("x_bare": the plan's time per iteration as a multiple of the bare loop's,
// which runs before each iteration of the plan as well, so that both meet the
// same load of the machine; the goal is at most 3).
#include "wtabsenceplan.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kl_benchworktime.h"

#include "klcurrentuser.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace absenceplan_bench {

using namespace kl;

constexpr int kEmployees = 200;
constexpr int kDaysPerEmployee = 25;
constexpr int kDays = kEmployees * kDaysPerEmployee;

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_db;

// 25 weekdays of 2024 per employee, each employee from another week on.
bool fillAbsences(const QString &file, QString &failure)
{
    return bench::BenchFillSqlite(file, QStringLiteral("absencePlanFill"), failure, [&](QSqlQuery &q) {
        return bench::BenchFillAbsenceDays(q, kEmployees, kDaysPerEmployee, u'9',
                                           [](int e) { return QDate(2024, 1, 8).addDays(7 * (e % 40)); });
    });
}

void setUp()
{
    // the clock in 2025: vacation of 2024 is taken without a balance check
    bench::BenchSetUpSqliteDb(g_db, g_dir, QStringLiteral("absenceplan.sqlite"), QStringLiteral("adcAbsencePlanBench"),
                              kEmployees, QDateTime(QDate(2025, 1, 2), QTime(8, 0)),
                              [](const QString &file, TKLADConnection *, QString &failure) {
                                  return fillAbsences(file, failure);
                              });
}


// The plan as the benchmark reads it: the 200 employees, the year 2024.
void shape(TqvWTTreeAbsencesTeam &plan)
{
    QStringList users;
    for (int e = 1; e <= kEmployees; ++e)
        users << bench::BenchUserKey(e);
    plan.SetMasterUser_Nr(users.join(u';'));
    plan.SetViewMode(wtabtvmYear);
    plan.Initialize(0);
    plan.SetFilterYear(2024);
}

int placedDays(const TqvWTTreeAbsencesTeam &plan)
{
    int n = 0;
    for (PVirtualNode node = plan.GetFirst(); node; node = plan.GetNextSibling(node))
        if (const PAbsenceTeamRec row = TqvWTTreeAbsencesTeam::Rec(node))
            for (int d = 1; d <= kWTAbsencePlanYearDays; ++d)
                n += row->Absences[d].absenceday_nr.isEmpty() ? 0 : 1;
    return n;
}

// The plan's SELECT, every column read.
void BM_Baseline_AbsencePlanSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcAbsencePlanBench"));
    bench::BenchSignedIn signedin({.ruleLists = true});
    TqvWTTreeAbsencesTeam plan;
    shape(plan);
    const QString sql = plan.BuildSQL();
    bench::BenchBareDb bare(QStringLiteral("absencePlanBare"), g_dir->filePath(QStringLiteral("absenceplan.sqlite")));
    bench::BenchTimeBareSelect(state, bare.db, sql, plan.SQL_params, kDays);
}
BENCHMARK(BM_Baseline_AbsencePlanSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AbsencePlanYearReadAndToggle(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcAbsencePlanBench"));
    bench::BenchSignedIn signedin({.ruleLists = true});
    {
        TqvWTTreeAbsencesTeam plan;
        shape(plan);
        plan.SetEditMode(wtemOn);
        // Friday 5 January 2024 of the first employee, a working day without absence
        const int column = kWTAbsencePlanFirstDayColumn + 4;
        const auto toggle = [&plan, column] {
            return plan.ToggleDay(plan.FindRowNode(bench::BenchUserKey(1)), column);
        };
        // once set and removed untimed: the holidays of the following year are made then
        plan.Read();
        toggle();
        toggle();
        const QString sql = plan.BuildSQL();
        const auto params = plan.SQL_params;
        bench::BenchBareDb bare(QStringLiteral("absencePlanBareAlongside"),
                                g_dir->filePath(QStringLiteral("absenceplan.sqlite")));
        double seconds = 0, readSeconds = 0, bareSeconds = 0;
        int toggled = 0;
        for (auto _ : state) {
            state.PauseTiming();
            QString error;
            const auto bareStart = std::chrono::steady_clock::now();
            // the toggled day is there after every other iteration
            const int rows = bench::BenchBareSelect(bare.db, sql, params, error);
            if (rows != kDays && rows != kDays + 1) {
                state.SkipWithError("the bare loop read other rows");
                break;
            }
            bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            plan.Read();
            const auto read = std::chrono::steady_clock::now();
            toggled += toggle() ? 1 : 0;
            const auto end = std::chrono::steady_clock::now();
            readSeconds += std::chrono::duration<double>(read - start).count();
            seconds += std::chrono::duration<double>(end - start).count();
        }
        if (toggled != state.iterations())
            state.SkipWithError("a toggle changed nothing");
        if (plan.EmployeeRowCount() != kEmployees)
            state.SkipWithError("not one row per employee");
        // the last toggle set the day (odd count) or removed it
        const int expected = kDays + (state.iterations() % 2 == 1 ? 1 : 0);
        if (placedDays(plan) != expected)
            state.SkipWithError("the day records do not hold every absence");
        if (state.iterations() > 0) {
            // the read and the toggle apart, in milliseconds per iteration
            state.counters["read_ms"] = readSeconds * 1000 / double(state.iterations());
            state.counters["toggle_ms"] = (seconds - readSeconds) * 1000 / double(state.iterations());
            if (bareSeconds > 0)
                state.counters["x_bare"] = seconds / bareSeconds;
            state.counters["bare_ms"] = bareSeconds * 1000 / double(state.iterations());
        }
    }
    state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_AbsencePlanYearReadAndToggle)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace absenceplan_bench
