// The day-totals list's "Monat neu berechnen" for one employee: the 31 day
// totals of March 2024 (stamps on every work day) recalculated as the command
// does it, once statement by statement and once inside one surrounding
// transaction on the main connection ("x_plain": the transaction run's time
// as a multiple of the plain run's).
#include "wttotalscommands.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "kladconnection.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "sqlmacros.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wttotals_commands_bench {

using namespace kl;

constexpr int kDays = 31;

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_db;
double g_plainSeconds = 0;

// The run's database as the main connection.
struct MainOverride : bench::BenchMainOverride {
    explicit MainOverride(const QString &params) : BenchMainOverride(params, QStringLiteral("adcTotalsBench")) {}
};

// Come 08:00, go 12:00, come 12:30, go 16:30 on every work day of March 2024.
bool fillStamps(TKLADConnection *adc, QString &failure)
{
    try {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        const QString user = bench::BenchUserKey(1);
        adc->StartTransaction();
        int n = 0;
        for (int d = 1; d <= kDays; ++d) {
            const TDateTime day = EncodeDate(2024, 3, d);
            if (DayOfWeek(day) == 1 || DayOfWeek(day) == 7)
                continue;
            const int minutes[] = {8 * 60, 12 * 60, 12 * 60 + 30, 16 * 60 + 30};
            for (int k = 0; k < 4; ++k) {
                const TDateTime when = CombineDateTime(day, EncodeTime(minutes[k] / 60, minutes[k] % 60, 0));
                KLDBExecSQLParams(
                    QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, "
                                   "stamptime, stamptype, stampmode, stampdevice, workplace_nr, ismanualentry) "
                                   "values (?, ?, ?, ?, ?, 0, 0, ?, 0)"),
                    {bench::BenchNumberedKey(u'5', ++n), user, bench::BenchNumberedKey(u'6', d * 10 + k / 2),
                     when.toQDateTime(), k % 2, none},
                    adc);
            }
        }
        adc->Commit();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUp()
{
    bench::BenchSetUpSqliteDb(g_db, g_dir, QStringLiteral("totals.sqlite"), QStringLiteral("adcTotalsBench"), 1,
                              QDateTime(QDate(2024, 4, 2), QTime(8, 0)),
                              [](const QString &, TKLADConnection *adc, QString &failure) {
                                  return fillStamps(adc, failure);
                              });
}

// One recalculation of the month per iteration; `surround` wraps it in one transaction.
void recalcMonth(benchmark::State &state, bool surround)
{
    setUp();
    if (!g_db.ready) {
        state.SkipWithError(g_db.failure.toStdString().c_str());
        return;
    }
    MainOverride main(g_db.params);
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    user.isAdmin = true;
    KLSetCurrentUser(user);
    WTRuleListsCreate();
    ReloadWTRuleCaches(true, true);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TWTRecalcResult r;
        if (surround) {
            TKLTransaction txn(*main.connection());
            r = WTTotalsRecalculate(nullptr, pmcwttRecalcMonth, user.userNr, EncodeDate(2024, 3, 15), user.userNr,
                                    true, EncodeDate(2024, 4, 2));
            txn.commit();
        } else {
            r = WTTotalsRecalculate(nullptr, pmcwttRecalcMonth, user.userNr, EncodeDate(2024, 3, 15), user.userNr,
                                    true, EncodeDate(2024, 4, 2));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (r.days != kDays)
            state.SkipWithError("wrong number of days recalculated");
    }
    const double perRun = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    if (!surround)
        g_plainSeconds = perRun;
    else if (g_plainSeconds > 0)
        state.counters["x_plain"] = perRun / g_plainSeconds;
    WTRuleListsFree();
    KLClearCurrentUser();
    state.SetItemsProcessed(state.iterations() * kDays);
}

void BM_WTTotalsRecalcMonth(benchmark::State &state) { recalcMonth(state, false); }
BENCHMARK(BM_WTTotalsRecalcMonth)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WTTotalsRecalcMonthOneTransaction(benchmark::State &state) { recalcMonth(state, true); }
BENCHMARK(BM_WTTotalsRecalcMonthOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace wttotals_commands_bench
