// The booking price on the price-table path: GetTimestampPrices for 100,000
// bookings over 200 price tables of 3 versions with 6 day rules each (the
// version, rate and day rule looked up per booking), against the same
// arithmetic on a rate resolved beforehand (price, unit, factor and discount
// of each booking), in the same run. The counter "ratio" is the price-table
// path's time over the resolved one's.
#include "benchsupport.h"
#include "bookingprice.h"
#include "guidtext.h"
#include "klfuncs_startup.h"
#include "klincludes.h"
#include "pricedefaults.h"
#include "pricetables.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kl;

constexpr int kTables = 200;
constexpr int kVersions = 3;
constexpr int kBookings = 100000;

// Holds both inputs for one booking: the table key and start for the lookup path, and the rate
// values already found for the plain path. The values below keep their defaults, price 0 included,
// when no rate is found.
struct Booking {
    QString table;
    TDateTime start;
    int minutes;
    // The resolved rate of the booking.
    Currency price = 0;
    int unit = 60;
    float factor = 1.0f;
    float discount = 0;
};

// Builds GUID-shaped text from two zero-padded decimals, so key(1, 7) is
// {00000001-0000-4000-8000-000000000007}. The kind keeps table identities (1) and version numbers
// (2) apart even where n is equal.
QString key(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 10, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

void addRule(TKLPricetable &t, int from, int to, int fromHour, int tillHour, float factor)
{
    TKLPricetableDay d;
    d.weekday_start = from;
    d.weekday_end = to;
    d.date_fromtime = EncodeTime(fromHour, 0, 0);
    // A till hour of 0 means the end of the day, one whole day as a TDateTime, so 0 to 0 covers
    // all 24 hours instead of none. 22 to 6 is stored as it is, with the end before the start.
    d.date_tilltime = tillHour == 0 ? TDateTime(1.0) : EncodeTime(tillHour, 0, 0);
    d.factor = factor;
    d.active = true;
    t.Days.push_back(d);
}

// 200 identities, each in the versions of 2023, 2024 and 2025, with rates of
// the default group and six rules (one across midnight).
void fillTables(TKLPricetables &all)
{
    const QString group = QString::fromUtf16(KLDefaultPricegroupNr);
    for (int i = 0; i < kTables; ++i) {
        for (int v = 0; v < kVersions; ++v) {
            auto t = std::make_unique<TKLPricetable>();
            t->pricetable_id_nr = key(1, i);
            // Unique across all versions: table 5, version 2 gets 17, while its pricetable_id_nr
            // is shared by the three versions.
            t->pricetable_nr = key(2, i * kVersions + v);
            t->active = true;
            t->dayfactorsactive = true;
            t->discountpercentage = float(i % 4) * 5;
            // The validity years do not overlap, so a booking's start date decides which version
            // applies.
            t->date_valid_from = EncodeDate(2023 + v, 1, 1);
            t->date_valid_to = EncodeDate(2023 + v, 12, 31);
            addRule(*t, 1, 5, 6, 18, 1.0f);
            addRule(*t, 1, 5, 18, 22, 1.25f);
            addRule(*t, 1, 5, 22, 6, 1.5f);
            addRule(*t, 6, 6, 0, 0, 1.5f);
            addRule(*t, 7, 7, 0, 0, 2.0f);
            addRule(*t, 0, 0, 0, 0, 2.0f);
            auto rate = std::make_unique<TKLPricegroupRate>();
            // The back pointer stays good after t is moved into the list below, since only the
            // unique_ptr moves and not the table.
            rate->pricetable = t.get();
            rate->pricegroup_nr = group;
            // Differs by table and version (table 5, version 2: 600502), so a lookup that lands on
            // the wrong one can show in the sums.
            rate->priceperunit = Currency(600000 + 100 * i + v);
            rate->billingunit = (i % 2) ? 60 : 15;
            t->PricegroupRates.push_back(std::move(rate));
            all.Pricetables.push_back(std::move(t));
        }
    }
}

std::vector<Booking> makeBookings(const TKLPricetables &all)
{
    std::vector<Booking> bookings;
    bookings.reserve(kBookings);
    const QString group = QString::fromUtf16(KLDefaultPricegroupNr);
    for (int n = 0; n < kBookings; ++n) {
        Booking b;
        // 7919 shares no factor with 200, so each run of 200 bookings visits every table once in
        // scattered order: 0, 119, 38 and so on. The largest product, about 792 million, still
        // fits an int.
        b.table = key(1, (n * 7919) % kTables);
        // Days stop at 28 so that the date exists in every month. Booking 100 starts on 17 May
        // 2024 at 04:40.
        b.start = EncodeDateTime(2023 + n % 3, 1 + n % 12, 1 + n % 28, n % 24, (n * 13) % 60, 0);
        b.minutes = 5 + n % 240;
        const TKLPricetable *t = all.FindPricetableById(b.table, b.start);
        const TKLPricegroupRate *rate = t ? t->FindPricegroupRateByPricegroupNr(group) : nullptr;
        if (rate) {
            b.price = rate->priceperunit;
            b.unit = rate->billingunit;
            b.factor = t->FindDayFactor(b.start);
            b.discount = t->discountpercentage;
        }
        bookings.push_back(b);
    }
    return bookings;
}

void BM_GetTimestampPrices_Pricetable(benchmark::State &state)
{
    KLInstallPricetables();
    KLFuncsInitialize();
    KLConfigInitialize();
    KLSysConfiguration()->ModuleActivePricetables = true;
    TKLPricetables &all = *KLPricetables();
    fillTables(all);
    // Runs after the fill and before makeBookings, which does the first lookups.
    all.IndexPricetables();
    const std::vector<Booking> bookings = makeBookings(all);
    TKLTimestampRates rates;
    rates.AccountMode = klamInternalAndExternal;
    rates.GetPriceFromP = gpmPricetable;
    rates.RoundMode = rtsmTimestamp;
    rates.BillingUnitUser = 60;
    rates.PricePerBillingUnitInternalUser = 400000;

    double pathMs = 0;
    double resolvedMs = 0;
    Currency pathSum = 0;
    Currency resolvedSum = 0;
    for (auto _ : state) {
        pathSum = 0;
        auto start = std::chrono::steady_clock::now();
        for (const Booking &b : bookings) {
            TKLTimestampPrices prices;
            int minutes = b.minutes;
            GetTimestampPrices(prices, minutes, b.table, QString(), b.start, rates);
            pathSum += prices.PriceExtern + prices.PriceIntern;
        }
        pathMs += bench::BenchElapsedMs(start);
        // The resolved pass is kept out of the library's own time; the ratio comes from the two
        // clocks read here.
        state.PauseTiming();
        resolvedSum = 0;
        start = std::chrono::steady_clock::now();
        for (const Booking &b : bookings) {
            // This copy and the price arithmetic below are inside the timed loop, so they count
            // towards the resolved time.
            TKLTimestampRates resolved = rates;
            resolved.GetPriceFromP = gpmProject;
            resolved.BillingUnitP = b.unit;
            // Factor first, then discount: 600200 at factor 1.5 is 900300, less 10 percent 810270.
            resolved.PricePerBillingUnitP = KLCurrencyLessDiscount(KLCurrencyTimes(b.price, b.factor), b.discount);
            TKLTimestampPrices prices;
            int minutes = b.minutes;
            CalcTimestampPrices(prices, minutes, resolved);
            resolvedSum += prices.PriceExtern + prices.PriceIntern;
        }
        resolvedMs += bench::BenchElapsedMs(start);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pathSum);
        benchmark::DoNotOptimize(resolvedSum);
    }
    // Both sums restart in each iteration, so this compares the last pass of each way over the
    // same bookings.
    if (pathSum != resolvedSum)
        state.SkipWithError("the two ways priced the bookings differently");
    const double runs = double(state.iterations());
    if (runs > 0 && resolvedMs > 0) {
        state.counters["pricetable_ms"] = pathMs / runs;
        state.counters["resolved_ms"] = resolvedMs / runs;
        state.counters["ratio"] = pathMs / resolvedMs;
    }
    state.SetItemsProcessed(state.iterations() * kBookings);
    KLConfigFinalize();
    KLFuncsFinalize();
}
// The fixed count spares the library's trial runs, each of which would repeat the set-up and the
// fill.
BENCHMARK(BM_GetTimestampPrices_Pricetable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
