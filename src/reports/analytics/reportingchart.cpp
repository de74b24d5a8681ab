// The reporting trees' pie: the chart rules choose and fold the values, the
// shared chart pane shows them inside one update bracket.
#include "reportingtree.h"

#include "chartcontrols.h"
#include "reportingchart.h"

#include "kl_formstyle.h"

#include <QPieSeries>

namespace kl {

namespace {

TKLReportingChart chartOf(const TqvKLReportingTree<TKLReportingTreeTraits> &t, const TKLReportingChartInput &in)
{
    TKLReportingChartInput input = in;
    input.groupByProjecttype = t.View.GroupByProjecttype;
    return KLReportingChartValues(input);
}
TKLReportingChart chartOf(const TqvKLReportingTree<TKLReportingAnalyticsTreeTraits> &,
                          const TKLReportingChartInput &in)
{
    return KLReportingAnalyticsChartValues(in);
}

// Closes the brackets on every path.
struct UpdateBracket {
    TqvKLChart3D *chart;
    explicit UpdateBracket(TqvKLChart3D *c) : chart(c)
    {
        ChartBeginUpdate(chart->window());
        chart->BeginUpdate();
    }
    ~UpdateBracket()
    {
        chart->EndUpdate();
        ChartEndUpdate(chart->window());
    }
};

} // namespace

template <typename T>
void TqvKLReportingTree<T>::CalcChart()
{
    TqvKLChart3D *chart = Chart();
    if (!chart || chart->isHidden())
        return;
    TKLReportingChartInput input;
    input.root = Model()->root();
    input.grouped = int(View.GroupBy) != 0;
    input.chartMode = View.ChartMode;
    input.pricesVisible = Look().holds(reportingrights::PricesVisible);
    TKLReportingChart values = chartOf(*this, input);
    KLReportingFoldChart(values);
    {
        UpdateBracket bracket(chart);
        chart->SetTitle(QString());
        chart->ClearSeries();
        chart->SetSeriesCaption(values.caption);
        chart->SetValueFormat(values.valueFormat);
        // already folded, in one currency and in order: the pane pulls its largest slice out
        chart->SetChartValues(values.values);
        chart->SortChartValues(20);
        chart->SetStyle(View.ChartOptions);
        chart->SetColors();
        if (chart->Values().Items().empty()) {
            chart->SetLegendWanted(false);
        } else {
            chart->SetLegendWanted(View.ChartOptions.contains(klctShowLegend));
        }
    }
    chart->Displaystatus();
}

template void TqvKLReportingTree<TKLReportingTreeTraits>::CalcChart();
template void TqvKLReportingTree<TKLReportingAnalyticsTreeTraits>::CalcChart();

} // namespace kl
