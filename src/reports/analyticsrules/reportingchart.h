#pragma once
// The pie beside the reporting trees, decided without the chart: which nodes
// it shows (the groups when grouped, else the report rows, or the project
// types of an ungrouped tree grouped by project type), hours or money, and
// the values folded into "Weitere", sorted and coloured as the pane shows
// them. The tree feeds the values into its pane.

#include "chartrules.h"
#include "klincludes.h"

#include <QString>

namespace kl {

struct TVirtualNode;

// What the chart reads of the tree.
struct TKLReportingChartInput {
    const TVirtualNode *root = nullptr;  // the nodes carry TReportItemRec or TReportItemAnalyticsRec
    bool grouped = false;                // group-by not none
    bool groupByProjecttype = false;     // time-entry tree only
    TKLChartMode chartMode = klcmShowTimes;
    bool pricesVisible = false;          // "Preise sichtbar"
};

// The series of the chart.
struct TKLReportingChart {
    QString caption;                     // "Zeit benötigt" or "Preis"; empty without values
    QString valueFormat;                 // "%0.2fh" or "%0.2m"
    TKLChartValues values;               // walk order, above 0 only
};

// The values of the chart in tree order (collapsed nodes too), before folding.
TKLReportingChart KLReportingChartValues(const TKLReportingChartInput &input);
TKLReportingChart KLReportingAnalyticsChartValues(const TKLReportingChartInput &input);

// The values as the pane shows them: at most 10 with a share of 2 % and
// more, the rest in "Weitere", largest first with the largest pulled out,
// coloured from the palette; no caption when nothing is left.
void KLReportingFoldChart(TKLReportingChart &chart);

} // namespace kl
