/*
 * Turns the nodes of a reporting tree into captioned pie values and then folds them for display.
 * Both KLReporting...ChartValues functions run the same template walk, differing only in record
 * type and project-type level. KLReportingFoldChart changes that result in place, so it comes
 * after one of them.
 */
#include "reportingchart.h"

#include "treerecords_projects.h"
#include "virtualnode.h"

#include <algorithm>

namespace kl {

namespace {

template <typename Rec>
QString rowCaption(const Rec &rec)
{
    return rec.reportitemname_additional.isEmpty() ? rec.reportitemname
                                                   : rec.reportitemname + u' ' + rec.reportitemname_additional;
}

// Walks the nodes once; `projecttypeKind` is the kind of the project-type
// level (-1: the tree has none).
template <typename Rec>
TKLReportingChart chartValues(const TKLReportingChartInput &in, int projecttypeKind)
{
    TKLReportingChart chart;
    // Asking for money is not enough: without visible prices the chart falls back to hours.
    const bool money = in.chartMode == klcmShowMoney && in.pricesVisible;
    chart.caption = money ? QStringLiteral("Preis") : QStringLiteral("Zeit benötigt");
    chart.valueFormat = money ? QStringLiteral("%0.2m") : QStringLiteral("%0.2fh");
    // Grouping wins over the project types.
    const bool byProjecttype = !in.grouped && in.groupByProjecttype && projecttypeKind >= 0;
    for (const TVirtualNode *n = in.root ? KLNextVirtualNode(in.root, in.root) : nullptr; n;
         n = KLNextVirtualNode(in.root, n)) {
        // The pointer form of any_cast gives null for another type instead of throwing.
        const Rec *rec = std::any_cast<Rec>(&n->data);
        if (!rec)
            continue;
        const int kind = int(rec->Nodetype);
        QString caption;
        if (in.grouped) {
            // Rows of kind 0 stay out here, as their group already holds their sum.
            if (kind < 2)
                continue;
            caption = rec->groupbytext;
        } else if (byProjecttype) {
            if (kind != projecttypeKind)
                continue;
            caption = rec->groupbytext;
        } else {
            if (kind != 0)
                continue;
            caption = rowCaption(*rec);
        }
        // Minutes become decimal hours: 90 gives 1.5.
        const double value = money ? CurrencyToDouble(rec->TotalPriceExtern.value) : rec->TotalMinutesNeeded / 60.0;
        // an amount in its own currency, a sum over several in none
        const int currency = !money                 ? KLChartNoCurrency
                             : !rec->issamecurrency ? KLChartMixedCurrencies
                                                    : std::max(0, int(rec->currency_lcid));
        // A pie has no slice for zero or a negative amount.
        if (value > 0)
            chart.values.AddChartValue(value, caption, 0, currency);
    }
    return chart;
}

} // namespace

TKLReportingChart KLReportingChartValues(const TKLReportingChartInput &input)
{
    return chartValues<TReportItemRec>(input, int(ntrpProjecttype));
}

TKLReportingChart KLReportingAnalyticsChartValues(const TKLReportingChartInput &input)
{
    return chartValues<TReportItemAnalyticsRec>(input, -1);
}

void KLReportingFoldChart(TKLReportingChart &chart)
{
    // Folding precedes sorting and colouring, so the collected rest is placed and coloured too.
    chart.values.StripChartValues(2, 10);
    chart.values.SortChartValues(20);
    chart.values.SetColors();
    if (chart.values.Items().empty())
        chart.caption.clear();
}

} // namespace kl
