/*
 * Adds single result rows to the figures of a report item and later rolls the items up into groups
 * and footer. KLAnalyticsAddRow is called for each row and sends it down the time path or the
 * project-item path; the TKLAnalyticsCounted sets passed with the item keep repeated rows from
 * counting a flat rate or an estimate twice. Once all rows are in, KLAnalyticsRecalcGroupSum
 * derives profit, percentage and progress of each item and adds the items to their parents.
 * Currency values are integers in ten-thousandths, so 10000 is 1.00.
 */
#include "analyticsprofit.h"

#include "reportingrows.h"

#include "currencies.h"
#include "guidkeys.h"
#include "pricedefaults.h"
#include "pricetables.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// The rate of a time row (for the rate fields).
struct TKLAnalyticsRate {
    int unit = 60;
    Currency price = 0;
    int currency = 0;
    TKLGetPriceFromMode source = gpmProject;
};

// Picks the rate from the first source that applies: the booking archive, then the price table,
// then the row's own rates. The order matters, because an archived row keeps the prices stored
// with it even when it would also qualify for a price table.
TKLAnalyticsRate anRateOf(const TKLAnalyticsRow &row, const TKLAnalyticsRowPricing &pricing, const TKLAnalyticsEnv &env)
{
    TKLAnalyticsRate rate;
    rate.currency = row.currency_lcid;
    if (IsGUIDSet(row.bookingarchive_nr)) {
        rate.unit = row.ba_billingunit_extern;
        rate.price = row.ba_priceperunit_extern;
        rate.currency = row.ba_currency_lcid_extern;
        rate.source = gpmBookingArchive;
        return rate;
    }
    if (pricing.fromPricetable) {
        rate.source = gpmPricetable;
        GetPricetableRate(pricing.pricetable, row.pricegroup_nr, row.rates.AccountMode, row.fromtime, rate.currency,
                          rate.price, rate.unit);
        return rate;
    }
    const TKLReportingRate own = KLReportingRateOf(row.rates, env.singleUser);
    rate.unit = own.unit;
    rate.price = own.price;
    rate.source = own.source;
    return rate;
}

// The external price of an estimate: billable time at the row's rates, the
// price group "Standard" of the item's price table, no rounding.
Currency anEstimatePrice(int minutes, const TReportItemAnalyticsRec &item, const TKLAnalyticsRow &row)
{
    // Works on a copy of the rates. State, flat rates and rounding are overwritten there, so a row
    // in another state or with a flat rate still yields the plain value of the estimated time.
    TKLTimestampRates rates = row.rates;
    rates.TimestampState = kltssAccountNormal;
    rates.FlatratePriceP = 0;
    rates.FlatratePriceMP = 0;
    rates.RoundMode = 0;
    TKLTimestampPrices prices;
    GetTimestampPrices(prices, minutes, item.Pricetable_id_nr, QString::fromUtf16(KLDefaultPricegroupNr),
                       row.fromtime, rates);
    return prices.PriceExtern;
}

void anTimeRow(TReportItemAnalyticsRec &i, TKLAnalyticsCounted &counted, const TKLAnalyticsRow &row,
             const TKLAnalyticsRowPricing &pricing, const TKLAnalyticsEnv &env, bool useTasks)
{
    // 1..5 minutes, each project's estimate and flat rate once, each task's estimate once
    i.TotalMinutesNeeded += row.minutes;
    // The project's estimate is repeated on each of its rows. Three rows of one project with an
    // estimate of 600 minutes add 600 here, not 1800.
    if (!counted.estimates.contains(row.project_nr)) {
        counted.estimates.insert(row.project_nr);
        i.TotalMinutesEstimated += row.minutesEstimated;
    }
    if (!counted.flatrates.contains(row.project_nr)) {
        counted.flatrates.insert(row.project_nr);
        i.FlatratePrice.value += row.rates.FlatratePriceP;
    }
    i.project_nr = row.project_nr;
    // The column must be present as well as the option set; without it the task total stays 0 and
    // no task price is worked out at the end.
    if (useTasks && row.hasTask) {
        if (!counted.tasks.contains(row.todo_nr)) {
            counted.tasks.insert(row.todo_nr);
            i.TotalMinutesEstimatedTask += row.minutesEstimatedTask;
        }
        i.todo_nr = row.todo_nr;
    }
    // 6 colours and user fields
    i.client_color = row.client_color;
    i.project_color = row.project_color;
    i.userdefined = row.userdefined;
    // 8 without the price right no money
    if (!env.priceRight)
        return;
    // 9 the rate
    const TKLAnalyticsRate rate = anRateOf(row, pricing, env);
    const bool archived = IsGUIDSet(row.bookingarchive_nr);
    if (archived) {
        i.bookingarchive_nr = row.bookingarchive_nr;
        i.ba_totalprice_extern.value = row.ba_totalprice_extern;
        i.ba_totalprice_intern.value = row.ba_totalprice_intern;
        i.ba_priceperunit_intern.value = row.ba_priceperunit_intern;
        i.ba_priceperunit_extern.value = row.ba_priceperunit_extern;
        i.ba_billingunit_extern = row.ba_billingunit_extern;
        i.ba_billingunit_intern = row.ba_billingunit_intern;
        i.ba_currency_lcid_extern = row.ba_currency_lcid_extern;
    } else if (pricing.fromPricetable) {
        i.Pricetable_id_nr = pricing.pricetable;
        i.Pricegroup_nr = row.pricegroup_nr;
    }
    // 0 means no row has set a currency yet. Once two rows disagree the item is marked mixed with
    // -1, and no later row sets issamecurrency back to true.
    if (i.currency_lcid == 0) {
        i.currency_lcid = rate.currency;
    } else if (i.currency_lcid != rate.currency && !IsSameCurrency(i.currency_lcid, rate.currency)) {
        i.issamecurrency = false;
        i.currency_lcid = -1;
    }
    // 0 stands for not set yet, so the first unit is taken as it is. Units 60 and then 15 give a
    // minimum of 15 and a maximum of 60.
    i.BillingUnitMin = i.BillingUnitMin == 0 ? rate.unit : std::min(i.BillingUnitMin, rate.unit);
    i.BillingUnitMax = std::max(i.BillingUnitMax, rate.unit);
    i.PricePerBillingUnitMin.value =
        i.PricePerBillingUnitMin.value == 0 ? rate.price : std::min(i.PricePerBillingUnitMin.value, rate.price);
    i.PricePerBillingUnitMax.value = std::max(i.PricePerBillingUnitMax.value, rate.price);
    // These three are overwritten by each row, so they show the last rate read, while the minimum
    // and maximum above cover the rows so far.
    i.GetPriceFrom = rate.source;
    i.BillingUnit = rate.unit;
    i.PricePerBillingUnit.value = rate.price;
    // 10 the money of the row, unrounded minutes; the time is valued also
    // where a flat rate replaces it (the cells show it in grey)
    TKLTimestampRates rates = row.rates;
    // Changed in a copy only; the row keeps its flat rate, which was added to the item further up.
    rates.RoundMode = 0;
    rates.FlatratePriceP = 0;
    rates.FlatratePriceMP = 0;
    int minutes = row.minutes;
    TKLTimestampPrices prices;
    // An archived row brings finished totals, so nothing is calculated for it and later changes of
    // the rates do not reach it.
    if (archived) {
        prices.PriceExtern = row.ba_totalprice_extern;
        prices.PriceIntern = row.ba_totalprice_intern;
    } else if (pricing.fromPricetable) {
        CalcTimestampPricesFromPricetable(pricing.pricetable, row.pricegroup_nr, prices, minutes, row.fromtime, rates);
    } else {
        CalcTimestampPrices(prices, minutes, rates);
    }
    i.TotalPriceExtern.value += prices.PriceExtern;
    i.TotalPriceIntern.value += prices.PriceIntern;
    // 11 the estimates at the item's last rates
    i.TotalPriceEstimated.value = anEstimatePrice(i.TotalMinutesEstimated, i, row);
    i.TotalPriceEstimatedTask.value =
        useTasks && i.TotalMinutesEstimatedTask > 0 ? anEstimatePrice(i.TotalMinutesEstimatedTask, i, row) : 0;
}

// Adds a project-item row. It shares the flatrates set with the time rows, so a project found by
// both statements brings its flat rate once.
void anProjectItemRow(TReportItemAnalyticsRec &i, TKLAnalyticsCounted &counted, const TKLAnalyticsRow &row)
{
    if (!counted.flatrates.contains(row.project_nr)) {
        counted.flatrates.insert(row.project_nr);
        i.FlatratePrice.value += row.rates.FlatratePriceP;
    }
    i.project_nr = row.project_nr;
    // A row that is not accountable still counts its project's flat rate above, but adds no margin
    // and cannot make the currencies mixed.
    if (!row.accountable)
        return;
    if (i.currency_lcid_projectitems == 0) {
        i.currency_lcid_projectitems = row.currency_lcid;
    } else if (i.currency_lcid_projectitems != row.currency_lcid &&
               !IsSameCurrency(i.currency_lcid_projectitems, row.currency_lcid)) {
        i.issamecurrency_projectitems = false;
        i.currency_lcid_projectitems = -1;
    }
    if (i.issamecurrency_projectitems) {
        // Accountable 12.50 and payable 10.00 are 125000 and 100000; the difference of 25000 times
        // a quantity of 2.5 gives 62500, a margin of 6.25. The product is rounded once, after the
        // multiplication.
        const Currency margin = Currency(std::llrint((long double)(row.priceAccountable - row.pricePayable) * row.quantity));
        i.TotalPriceProjectItems.value += margin;
        i.TotalPriceProfit.value += margin;
    } else {
        // Margins in different currencies cannot be added, so the sum collected so far is dropped
        // too. It stays 0, since the flag is not set back here.
        i.TotalPriceProjectItems = {};
        i.TotalPriceProfit = {};
    }
}

const TReportItemAnalyticsRec *anRecOf(const TVirtualNode *node)
{
    return TKLAnalyticsNodes::RecOf(node);
}

Currency anItemBase(const TReportItemAnalyticsRec &r)
{
    return r.FlatratePrice.value > 0 ? r.FlatratePrice.value : r.TotalPriceExtern.value;
}

} // namespace

void KLAnalyticsAddRow(TReportItemAnalyticsRec &item, TKLAnalyticsCounted &counted, const TKLAnalyticsRow &row,
                       const TKLAnalyticsRowPricing &pricing, const TKLAnalyticsEnv &env, bool useTasks)
{
    if (row.isTime)
        anTimeRow(item, counted, row, pricing, env, useTasks);
    else
        anProjectItemRow(item, counted, row);
}

Currency KLAnalyticsRevenueBase(const TReportItemAnalyticsRec &rec)
{
    if (rec.Nodetype == ntrpaReportItem)
        return anItemBase(rec);
    // A group is summed through its node's children, so a record whose node pointer was never set
    // gives 0.
    if (rec.Nodetype == ntrpaFooter || !rec.node)
        return 0;
    Currency sum = 0;
    for (const auto &child : rec.node->children) {
        const TReportItemAnalyticsRec *c = anRecOf(child.get());
        if (!c)
            continue;
        if (c->Nodetype == ntrpaReportItem) {
            sum += anItemBase(*c);
            continue;
        }
        // Goes one level deeper for items in a group below this group, such as a sub-project under
        // its main project. Deeper levels are not visited.
        for (const auto &grandchild : child->children)
            if (const TReportItemAnalyticsRec *g = anRecOf(grandchild.get()); g && g->Nodetype == ntrpaReportItem)
                sum += anItemBase(*g);
    }
    return sum;
}

int KLAnalyticsProgressOf(int minutesNeeded, int minutesEstimated)
{
    if (minutesEstimated <= 0)
        return 0;
    // Widened before the multiplication, which would overflow an int from about 21.5 million
    // minutes. 50 of 120 minutes gives 41, and 90 of 60 gives 150, so the result is not capped at
    // 100.
    return int(qint64(minutesNeeded) * 100 / minutesEstimated);
}

TKLAnalyticsTotals KLAnalyticsRecalcGroupSum(TKLAnalyticsNodes &nodes, int defaultCurrency)
{
    // Clears the sums of a group or the footer so that a repeated run does not add to old figures.
    // FlatratePriceMPOnlyForDisplay is left alone, as it is no sum and could not be rebuilt here.
    const auto reset = [](TReportItemAnalyticsRec &r) {
        r.TotalPriceIntern = {};
        r.TotalPriceExtern = {};
        r.TotalMinutesNeeded = 0;
        r.TotalMinutesEstimated = 0;
        r.TotalMinutesEstimatedTask = 0;
        r.FlatratePrice = {};
        r.TotalPriceProfit = {};
        r.TotalPriceProjectItems = {};
        r.TotalPriceEstimated = {};
        r.TotalPriceEstimatedTask = {};
        r.issamecurrency = true;
        r.issamecurrency_projectitems = true;
        r.currency_lcid = -1;
        r.currency_lcid_projectitems = -1;
    };
    TReportItemAnalyticsRec *footer = nullptr;
    // The footer is found and cleared before the main pass, because items add to it throughout
    // that pass. Clearing it on the way would lose what earlier items had added.
    for (TVirtualNode *n = nodes.First(); n; n = nodes.Next(n))
        if (TReportItemAnalyticsRec *r = TKLAnalyticsNodes::RecOf(n); r && r->Nodetype == ntrpaFooter) {
            footer = r;
            reset(*footer);
            break;
        }
    // Groups are cleared when the walk reaches them, so Next must deliver a group before the items
    // below it.
    for (TVirtualNode *n = nodes.First(); n; n = nodes.Next(n)) {
        TReportItemAnalyticsRec *r = TKLAnalyticsNodes::RecOf(n);
        if (!r || r == footer || r->Nodetype == ntrpaFooter)
            continue;
        if (r->Nodetype != ntrpaReportItem) {
            reset(*r);
            r->totalcount = 0;
            continue;
        }
        const Currency base = anItemBase(*r);
        // With a flat rate of 1000, external time of 800, internal cost of 600 and item margins of
        // 50, the base is 1000 and the profit 1000 - 600 + 50 = 450, which is 45 percent. This
        // replaces the profit gathered row by row.
        r->TotalPriceProfit.value = base - r->TotalPriceIntern.value +
                                    (r->issamecurrency_projectitems ? r->TotalPriceProjectItems.value : 0);
        r->Progress = KLAnalyticsProgressOf(r->TotalMinutesNeeded, r->TotalMinutesEstimated);
        if (base != 0 && r->issamecurrency_projectitems && IsSameCurrency(r->currency_lcid, defaultCurrency))
            r->TotalPriceProfitPercentage =
                int(std::trunc((long double)r->TotalPriceProfit.value * 100 / (long double)base));
        TReportItemAnalyticsRec *parent = TKLAnalyticsNodes::RecOf(n->parent);
        TReportItemAnalyticsRec *grandparent = parent ? TKLAnalyticsNodes::RecOf(n->parent->parent) : nullptr;
        // An item adds to up to two levels of groups and to the footer. Missing ones are null and
        // skipped, so an item without a group reaches the footer alone.
        for (TReportItemAnalyticsRec *sum : {parent, grandparent, footer}) {
            if (!sum)
                continue;
            CheckSameCurrency(r->currency_lcid, sum->currency_lcid, sum->issamecurrency);
            if (!r->issamecurrency)
                sum->issamecurrency = false;
            sum->issamecurrency_projectitems = sum->issamecurrency_projectitems && r->issamecurrency_projectitems;
            // The external sum takes accountable items only; internal cost and minutes are added
            // for the others as well.
            if (r->accountable)
                sum->TotalPriceExtern.value += r->TotalPriceExtern.value;
            sum->TotalPriceIntern.value += r->TotalPriceIntern.value;
            sum->TotalMinutesNeeded += r->TotalMinutesNeeded;
            sum->TotalMinutesEstimated += r->TotalMinutesEstimated;
            sum->TotalMinutesEstimatedTask += r->TotalMinutesEstimatedTask;
            sum->FlatratePrice.value += r->FlatratePrice.value;
            sum->TotalPriceProfit.value += r->TotalPriceProfit.value;
            sum->TotalPriceEstimated.value += r->TotalPriceEstimated.value;
            sum->TotalPriceEstimatedTask.value += r->TotalPriceEstimatedTask.value;
            // One item with mixed project-item currencies sets the sum to 0, and the flag combined
            // above keeps it there for the items that follow.
            if (sum->issamecurrency_projectitems && r->issamecurrency_projectitems)
                sum->TotalPriceProjectItems.value += r->TotalPriceProjectItems.value;
            else
                sum->TotalPriceProjectItems = {};
            if (sum != footer)
                ++sum->totalcount;
        }
    }
    TKLAnalyticsTotals totals;
    if (!footer)
        return totals;
    totals.hasFooter = true;
    totals.TotalMinutesNeeded = footer->TotalMinutesNeeded;
    totals.TotalPriceIntern = footer->TotalPriceIntern.value;
    if (footer->issamecurrency) {
        totals.TotalPriceExtern = footer->TotalPriceExtern.value;
    } else {
        // The caller gets 0, while the footer record carries the mark the display can tell from a
        // real total.
        totals.TotalPriceExtern = 0;
        footer->TotalPriceExtern.value = KLAnalyticsMixedCurrencyTotal;
    }
    totals.TotalPriceProjectItems = footer->TotalPriceProjectItems.value;
    return totals;
}

} // namespace kl
