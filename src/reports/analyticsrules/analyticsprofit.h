#pragma once
// The figures of the project analysis: what one row adds to its report item
// (time, estimates, flat rates, time at external rates, cost at internal
// rates, estimate at external rates, project-item margins), and the sums of
// the groups and the footer with every item's profit, profit percentage and
// progress.
//
// Each project's flat rate and estimate, and each task's estimate, count
// once per item, however the rows of both statements arrive. The estimate is
// valued as billable time ("to account") at the item's last rates and, for
// price-list projects, at the price group "Standard".

#include "analyticstree.h"

#include <QSet>

namespace kl {

// The projects and tasks an item has counted already.
struct TKLAnalyticsCounted {
    QSet<QString> flatrates;
    QSet<QString> estimates;
    QSet<QString> tasks;
};

// What a price-list row needs beside the row: the price table of the row's
// project hierarchy (empty: the row is priced by project, main project or
// user).
struct TKLAnalyticsRowPricing {
    QString pricetable;
    bool fromPricetable = false;
};

// Adds the row's figures to its item. useTasks: the task-estimate option.
void KLAnalyticsAddRow(TReportItemAnalyticsRec &item, TKLAnalyticsCounted &counted, const TKLAnalyticsRow &row,
                       const TKLAnalyticsRowPricing &pricing, const TKLAnalyticsEnv &env, bool useTasks);

// The revenue base of an item: its flat rate when positive, else its time at
// external rates; of a group the sum of its items' (children and
// grandchildren); 0 for the footer.
Currency KLAnalyticsRevenueBase(const TReportItemAnalyticsRec &rec);
// Minutes needed in percent of the estimate, truncated; 0 without an estimate.
int KLAnalyticsProgressOf(int minutesNeeded, int minutesEstimated);

// Recomputes every item's profit, percentage and progress and every group's
// and the footer's sums; a mixed-currency item marks its parent, grandparent
// and the footer. The totals of the footer (external: 0 and the footer's own
// -1 when its currencies differ); without a footer hasFooter is false.
TKLAnalyticsTotals KLAnalyticsRecalcGroupSum(TKLAnalyticsNodes &nodes, int defaultCurrency);

// The mixed-currency mark of the footer's external total (-1.00).
inline constexpr Currency KLAnalyticsMixedCurrencyTotal = -10000;

} // namespace kl
