// Booking prices from project, main project and user rates, and the rate
// selection, by tables of cases; no database.
#include "bookingprice.h"

#include "klincludes.h"
#include "pricetables_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Currency counts ten-thousandths, so 20_eur is 200'000. Amounts with a fraction are written raw
// in the tables: 950'000 is 95.00 and 1'266'667 is 126.6667.
constexpr Currency operator""_eur(unsigned long long amount)
{
    return Currency(amount) * 10'000;
}

// The minutes appear twice because the calculation takes them by reference and may round them;
// minutesAfter is what the caller is left with.
struct PriceCase {
    const char *what;
    TKLTimestampRates rates;
    int minutes;
    Currency extern_, intern, flat;
    int minutesAfter;
};

// The entry: 50 minutes, user unit 60, internal 60.00, AccountMode 2,
// gpmProject, unit 15, price 20.00.
TKLTimestampRates projectRates()
{
    // 20.00 per 15 minutes makes 80.00 an hour outside against 60.00 inside. RoundMode is left at
    // its default, which rounds nothing.
    TKLTimestampRates r;
    r.AccountMode = klamInternalAndExternal;
    r.GetPriceFromP = gpmProject;
    r.BillingUnitP = 15;
    r.PricePerBillingUnitP = 20_eur;
    r.BillingUnitUser = 60;
    r.PricePerBillingUnitInternalUser = 60_eur;
    return r;
}

// Starts from a fresh copy for each case, so changes never carry over. The callback must take its
// argument by reference, or its change would be lost.
template <typename Change>
TKLTimestampRates with(Change change)
{
    TKLTimestampRates r = projectRates();
    change(r);
    return r;
}

TEST(BookingPrice, CalcTimestampPricesByModesAndSources)
{
    // First row: 50 minutes are rounded up to four units of 15, giving 60 minutes and 4 x 20.00 =
    // 80.00, while the internal price still uses the 50 minutes booked. rtsmPriceExtern charges
    // the same 80.00 but leaves the minutes alone. Sources without a rate of their own here, such
    // as the booking archive, round by the hour: 95 becomes 120, not the 105 that units of 15
    // would give.
    const PriceCase cases[] = {
        {"rtsmTimestamp", with([](auto &r) { r.RoundMode = rtsmTimestamp; }), 50, 80_eur, 50_eur, 0, 60},
        {"rtsmPriceExtern", with([](auto &r) { r.RoundMode = rtsmPriceExtern; }), 50, 80_eur, 50_eur, 0, 50},
        {"internal only", with([](auto &r) { r.AccountMode = klamInternalOnly; r.RoundMode = rtsmTimestamp; }), 50,
         0, 50_eur, 0, 50},
        {"flat rate", with([](auto &r) { r.FlatratePriceP = 500_eur; r.RoundMode = rtsmTimestamp; }), 50, 0, 50_eur,
         500_eur, 50},
        {"not to be billed", with([](auto &r) { r.TimestampState = kltssDontAccount; r.RoundMode = rtsmTimestamp; }),
         50, 0, 50_eur, 0, 60},
        {"not billable", with([](auto &r) { r.AccountMode = klamNone; r.RoundMode = rtsmTimestamp; }), 50, 0, 0, 0,
         50},
        {"95 min, hour units, rounded minutes",
         with([](auto &r) { r.BillingUnitP = 60; r.PricePerBillingUnitP = 80_eur; r.RoundMode = rtsmTimestamp; }), 95,
         160_eur, 950'000, 0, 120},
        {"95 min, hour units, rounded price",
         with([](auto &r) { r.BillingUnitP = 60; r.PricePerBillingUnitP = 80_eur; r.RoundMode = rtsmPriceExtern; }),
         95, 160_eur, 950'000, 0, 95},
        {"95 min, no rounding", with([](auto &r) { r.BillingUnitP = 60; r.PricePerBillingUnitP = 80_eur; }), 95,
         1'266'667, 950'000, 0, 95},
        {"booking archive source", with([](auto &r) { r.GetPriceFromP = gpmBookingArchive; r.RoundMode = rtsmTimestamp; }),
         95, 0, 950'000, 0, 120},
        {"price table source", with([](auto &r) { r.GetPriceFromP = gpmPricetable; r.RoundMode = rtsmTimestamp; }),
         95, 0, 950'000, 0, 120},
        {"price per day source",
         with([](auto &r) { r.GetPriceFromP = gpmPricetablePricePerDay; r.RoundMode = rtsmTimestamp; }), 95, 0,
         950'000, 0, 120},
        {"project unit 0", with([](auto &r) { r.BillingUnitP = 0; r.RoundMode = rtsmTimestamp; }), 50, 0, 50_eur, 0,
         50},
        {"user source, user unit 0 = 60",
         with([](auto &r) {
             // A user unit of 0 counts as 60, so 50 minutes fill one unit and cost the full 90.00.
             r.GetPriceFromP = gpmUser;
             r.BillingUnitUser = 0;
             r.PricePerBillingUnitUser = 90_eur;
             r.RoundMode = rtsmTimestamp;
         }),
         50, 90_eur, 50_eur, 0, 60},
        {"main project's rate",
         with([](auto &r) {
             // Without rounding, part units count: 45 / 30 x 40.00 = 60.00.
             r.GetPriceFromP = gpmMainProject;
             r.BillingUnitMP = 30;
             r.PricePerBillingUnitMP = 40_eur;
         }),
         45, 60_eur, 45_eur, 0, 45},
        {"main project takes the user's rate",
         with([](auto &r) {
             // The source is followed twice, from the project to the main project to the user: 30
             // / 60 x 100.00 = 50.00. The project's own rate would give 40.00.
             r.GetPriceFromP = gpmMainProject;
             r.GetPriceFromMP = gpmUser;
             r.PricePerBillingUnitUser = 100_eur;
         }),
         30, 50_eur, 30_eur, 0, 30},
        {"main project's flat rate",
         with([](auto &r) {
             // A flat rate replaces the external price, which becomes 0; the internal price is
             // still worked out from the minutes.
             r.GetPriceFromP = gpmMainProject;
             r.BillingUnitMP = 30;
             r.FlatratePriceMP = 700_eur;
         }),
         45, 0, 45_eur, 700_eur, 45},
        {"unknown source", with([](auto &r) { r.GetPriceFromP = 17; }), 50, 0, 50_eur, 0, 50},
        {"negative minutes are never rounded", with([](auto &r) { r.RoundMode = rtsmTimestamp; }), -10, -133'333,
         -100'000, 0, -10},
    };
    for (const PriceCase &c : cases) {
        // Filled with 1, 2, 3 so that an expected 0 proves the field was written and not just left
        // alone.
        TKLTimestampPrices prices{1, 2, 3};
        int minutes = c.minutes;
        // In the negative row -10 minutes give -10 / 15 x 20.00 = -13.3333 outside and -10.00
        // inside, with the minutes unchanged despite rtsmTimestamp.
        CalcTimestampPrices(prices, minutes, c.rates);
        EXPECT_EQ(prices.PriceExtern, c.extern_) << c.what;
        EXPECT_EQ(prices.PriceIntern, c.intern) << c.what;
        EXPECT_EQ(prices.FlatratePrice, c.flat) << c.what;
        EXPECT_EQ(minutes, c.minutesAfter) << c.what;
    }
}

TEST(BookingPrice, ArchiveAndFlatRatesOfTheSharedFunction)
{
    // A booking archive: the stored prices, minutes and flat rate untouched.
    TKLTimestampPrices prices{1, 2, 3};
    int minutes = 95;
    // The archive key makes the two stored prices pass straight through. The rates handed in would
    // give 126.6667 for 95 minutes, so 123.4567 shows they were not used.
    GetTimestampPrices(prices, minutes, QString(), QString(), 0, projectRates(),
                       QStringLiteral("{00000001-0000-4000-8000-000000000000}"), 123'4567, 765'4321);
    EXPECT_EQ(prices.PriceExtern, 123'4567);
    EXPECT_EQ(prices.PriceIntern, 765'4321);
    EXPECT_EQ(prices.FlatratePrice, 3);
    EXPECT_EQ(minutes, 95);
    // Without it the flat rates handed in take no part.
    TKLTimestampRates flat = projectRates();
    // The same flat rate in CalcTimestampPrices gives an external price of 0 and a flat rate of
    // 500.00; here the price by minutes is expected instead.
    flat.FlatratePriceP = 500_eur;
    GetTimestampPrices(prices, minutes, QString(), QString(), 0, flat);
    EXPECT_EQ(prices.PriceExtern, 1'266'667);   // 95 / 15 x 20.00
    EXPECT_EQ(prices.FlatratePrice, 0);
}

TEST(BookingPrice, PricePerBillingUnitSelection)
{
    TKLBillingUnitPrice price;
    GetPricePerBillingUnit(price, projectRates());
    EXPECT_EQ(price.BillingUnit, 15);
    EXPECT_EQ(price.PricePerBillingUnit, 20_eur);
    EXPECT_EQ(price.BillingUnitUser, 60);
    EXPECT_EQ(price.PricePerBillingUnitInternal, 60_eur);
    // The result object is used again, so the 15 and 20.00 of the first call must be overwritten:
    // without external billing the unit falls back to 60 and the price to 0.
    GetPricePerBillingUnit(price, with([](auto &r) { r.AccountMode = klamInternalOnly; r.BillingUnitUser = 0; }));
    EXPECT_EQ(price.BillingUnit, 60);
    EXPECT_EQ(price.PricePerBillingUnit, 0);
    EXPECT_EQ(price.BillingUnitUser, 60);
}

TEST(BookingPrice, PricetablePathUsesTheTableRateAtTheStart)
{
    ScopedProcessPricetables process;
    const QString id = QStringLiteral("{0000000A-0000-4000-8000-000000000000}");
    // The table has to be complete before it is moved into the process-wide list below; after the
    // move t may no longer be used.
    auto t = version(id, id, 0, 0, true, true, 10);
    addT1Rules(*t);
    addRate(*t, QString::fromUtf16(u"{09A384F6-B273-4D18-A575-C65984B09EB3}"), 70_eur, 60);
    process.tables().Pricetables.push_back(std::move(t));
    TKLTimestampRates r = projectRates();
    r.RoundMode = rtsmTimestamp;
    TKLTimestampPrices prices;
    int minutes = 45;
    // AccountMode 2, hour units: 70.00 x 1.5 less 10 % per hour, the minutes rounded to the hour.
    CalcTimestampPricesFromPricetable(id, QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}"), prices, minutes,
                                      EncodeDateTime(2025, 6, 30, 20, 0, 0), r);
    // 70.00 x 1.5 = 105.00, less 10 % = 94.50 for the one hour charged. The project's own 20.00
    // per 15 minutes plays no part, and the internal price stays at the 45 minutes booked.
    EXPECT_EQ(prices.PriceExtern, 94'5000);
    EXPECT_EQ(prices.PriceIntern, 45_eur);
    EXPECT_EQ(minutes, 60);
    // AccountMode 1: no table rate, internal price only.
    minutes = 45;
    // The first call left 60 in minutes, hence the new start value. RoundMode is still set, yet
    // without external billing the 45 minutes are not rounded.
    r.AccountMode = klamInternalOnly;
    CalcTimestampPricesFromPricetable(id, QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}"), prices, minutes,
                                      EncodeDateTime(2025, 6, 30, 20, 0, 0), r);
    EXPECT_EQ(prices.PriceExtern, 0);
    EXPECT_EQ(prices.PriceIntern, 45_eur);
    EXPECT_EQ(minutes, 45);
}

} // namespace
