// The hours-per-month chart of a client whose 20 projects hold 100,000 time
// entries of two users over the twelve months of 2025 (SQLite):
// CalcChartHoursByMonth (statement built, escapes expanded, run, twelve bars
// shown) against a bare QSqlQuery loop over a hand-written grouped SELECT of
// the same sums in the same run ("x_bare": the chart's time as a multiple of
// the bare loop's; the goal is at most 2).
#include "chartfillers.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kl_clock.h"
#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own (the unity build compiles the benchmarks in batches).
namespace chartfillers_bench {

using namespace kl;

constexpr int kEntries = 100000;
constexpr int kProjects = 20;
const QDateTime kNow(QDate(2026, 1, 15), QTime(18, 0));
const QString kClient = QStringLiteral("{5D000000-0000-4000-8000-000000000001}");

QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }

bench::BenchFileDb g_db;
std::unique_ptr<QTemporaryDir> g_dir;
double g_bareSeconds = 0;

// 45 minutes each, every user, project and month in turn.
bool fillChartTimes(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("chartFill"), failure, [](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                           "active, loginmode, accessmode, securitylevel) "
                                           "values (?, ?, ?, ?, ?, 1, 0, 0, 0)"));
        for (int u = 0; ok && u < 2; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
        std::vector<std::pair<QString, QString>> projects;
        for (int p = 0; p < kProjects; ++p)
            projects.emplace_back(projectKey(p), QStringLiteral("Projekt %1").arg(p, 2, 10, QChar(u'0')));
        ok = ok && bench::BenchInsertClientAndProjects(q, kClient, projects);
        return ok && bench::BenchInsertTimeEntries(q, kEntries, 45, [](int n) {
            return bench::TBenchTimeEntry{entryKey(n), userKey(n % 2), projectKey(n % kProjects),
                                          QDateTime(QDate(2025, 1 + n % 12, 1 + (n / 12) % 28),
                                                    QTime(6, 0).addSecs((n / 336) % 600 * 60))};
        });
    });
}

void setUpChartDb()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("charttimes.sqlite"), QStringLiteral("adcChartBench"), 1,
                                  kNow, [](QString &failure) { return fillChartTimes(failure); });
}

void BM_Baseline_HoursByMonthGroupedSelect(benchmark::State &state)
{
    setUpChartDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcChartBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("chartBare"), g_db.file);
    // the same sums and labels written for SQLite by hand, with the same joins
    const QString sql = QStringLiteral(
        "select round(sum(t.minutesneeded) / 60.0, 2) as hours, "
        "cast(strftime('%m', t.itemdate) as integer) || '/' || strftime('%Y', t.itemdate) as monthname "
        "from times t, projects p, projects pp, users u "
        "where p.client_nr = :client and p.accountmode > 0 and t.storniert is null and p.storniert is null "
        "and pp.storniert is null and t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr "
        "and t.user_nr = u.user_nr "
        "group by strftime('%Y', t.itemdate), strftime('%m', t.itemdate) "
        "order by strftime('%Y', t.itemdate), strftime('%m', t.itemdate)");
    g_bareSeconds = bench::BenchTimeRuns(state, 12, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, sql, {{QStringLiteral("client"), kClient}}, error);
    }, "month");
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_Baseline_HoursByMonthGroupedSelect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CalcChartHoursByMonthOfAClient(benchmark::State &state)
{
    setUpChartDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcChartBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLDBChart chart;
    chart.resize(800, 400);
    const double seconds = bench::BenchTimeListReads(
        state, 12,
        [&] { CalcChartHoursByMonth(&chart, kClient, QString(), QString(), 0, 0, klvmAll); },
        [&] { return chart.Active() ? int(chart.Points().size()) : -1; }, "month");
    if (!chart.Points().empty() && qAbs(chart.Points().front().value - 8334 * 45 / 60.0) > 0.01)
        state.SkipWithError("wrong hours in January");
    bench::BenchSetXBare(state, seconds, g_bareSeconds);
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_CalcChartHoursByMonthOfAClient)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace chartfillers_bench
