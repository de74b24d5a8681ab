// The time-entry list without widgets over 100,000 rows of 20 users on 200
// projects (main projects with sub-projects) of 40 clients, grouped by user
// and project with the footer: building the nodes from the rows read
// (grouping, captions, prices), and RecalcGroupSum over the nodes built; and
// the reread of one entry of a list of 50,000 rows, found through the index by
// its key (no walk over the nodes), alone and with the sums made anew as the
// tree does after it. The counter "per_row_ns" is the time of one row.
#include "guidtext.h"
#include "kl_datetime.h"
#include "timestampsreader.h"

#include <benchmark/benchmark.h>

#include <vector>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace timerules_bench {

using namespace kl;

constexpr int kRows = 100000;
constexpr int kUsers = 20;
constexpr int kProjects = 200;

QString benchKey(int kind, int n) { return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0')); }

// The rows in the order of the statement: by user, client, main project, project, start.
std::vector<TKLTimestampRow> makeBenchRows(int count)
{
        std::vector<TKLTimestampRow> out;
        out.reserve(size_t(count));
        const int perUser = count / kUsers;
        const int perProject = perUser / kProjects;
        for (int u = 0; u < kUsers; ++u)
            for (int p = 0; p < kProjects; ++p)
                for (int i = 0; i < perProject; ++i) {
                    TKLTimestampRow r;
                    const int n = int(out.size());
                    r.times_nr = benchKey(1, n);
                    r.user_nr = benchKey(2, u);
                    r.firstname = QStringLiteral("Vorname");
                    r.lastname = QStringLiteral("Nachname %1").arg(u);
                    r.project_nr = benchKey(3, p);
                    r.parent_project_nr = benchKey(3, p - p % 5);   // every fifth project is a main project
                    r.projectname = QStringLiteral("Projekt %1").arg(p);
                    r.mainprojectname = QStringLiteral("Projekt %1").arg(p - p % 5);
                    r.client_nr = benchKey(4, p / 5);
                    r.clientname = QStringLiteral("Kunde %1").arg(p / 5);
                    r.todo_nr = IdToGuidString(1);
                    r.FromTime = EncodeDateTime(2024, 3, 1 + i % 28, 8, 0, 0);
                    r.TillTime = EncodeDateTime(2024, 3, 1 + i % 28, 9, 7, 0);
                    r.MinutesNeeded = 67;
                    r.accountmode = 2;
                    r.BillingUnit = 15;
                    r.PricePerBillingUnit = 250000;
                    r.BillingUnitUser = 60;
                    r.PricePerBillingUnitInternalUser = 400000;
                    r.currency_lcid = 1031;
                    r.comment = QStringLiteral("Arbeit am Projekt");
                    r.icon = 42;
                    out.push_back(std::move(r));
                }
        return out;
}

const std::vector<TKLTimestampRow> &benchRows()
{
    static const std::vector<TKLTimestampRow> rows = makeBenchRows(kRows);
    return rows;
}

TKLTimestampsFilter benchFilter()
{
    TKLTimestampsFilter f;
    f.GroupBy = klgbtsProject;
    f.GroupByUser = true;
    return f;
}

void BM_TimestampNodesFromRows(benchmark::State &state)
{
    const std::vector<TKLTimestampRow> &rows = benchRows();
    const TKLTimestampsFilter filter = benchFilter();
    TKLTimestampsSession session;
    for (auto _ : state) {
        TKLTimestampsList list;
        KLFillTimestampList(list, rows, filter, session);
        benchmark::DoNotOptimize(list.totals.TotalPriceExtern);
    }
    state.counters["per_row_ns"] =
        benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimestampNodesFromRows)->Unit(benchmark::kMillisecond);

void BM_TimestampRecalcGroupSum(benchmark::State &state)
{
    TKLTimestampsList list;
    KLFillTimestampList(list, benchRows(), benchFilter(), TKLTimestampsSession());
    for (auto _ : state) {
        const TKLTimestampTotals totals = KLRecalcGroupSum(list.nodes);
        benchmark::DoNotOptimize(totals.TotalPriceExtern);
    }
    state.counters["per_row_ns"] =
        benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimestampRecalcGroupSum)->Unit(benchmark::kMillisecond);

constexpr int kRereadRows = 50000;

// One entry of the list read again (its comment changed): its node found by
// key and updated in its group. With sums, the group sums and the footer are
// made anew afterwards, as the tree's reread of one entry does.
void rereadOneEntry(benchmark::State &state, bool withSums)
{
    static const std::vector<TKLTimestampRow> rows = makeBenchRows(kRereadRows);
    const TKLTimestampsFilter filter = benchFilter();
    const TKLTimestampsSession session;
    TKLTimestampsList list;
    KLFillTimestampList(list, rows, filter, session);
    TKLTimestampNodeBuilder builder(list.nodes, filter, session);
    int n = 0;
    for (auto _ : state) {
        TKLTimestampRow row = rows[size_t((n * 7919) % kRereadRows)];
        row.comment = QStringLiteral("Geändert %1").arg(n++);
        benchmark::DoNotOptimize(builder.AddItemSingle(row));
        if (withSums)
            benchmark::DoNotOptimize(KLRecalcGroupSum(list.nodes).TotalPriceExtern);
    }
}

void BM_TimestampSingleEntryReread(benchmark::State &state) { rereadOneEntry(state, false); }
BENCHMARK(BM_TimestampSingleEntryReread)->Unit(benchmark::kMicrosecond);

void BM_TimestampSingleEntryRereadWithSums(benchmark::State &state) { rereadOneEntry(state, true); }
BENCHMARK(BM_TimestampSingleEntryRereadWithSums)->Unit(benchmark::kMicrosecond);

} // namespace timerules_bench
