#pragma once
// The printed evaluation of both reporting trees on the report engine: one
// line per report row in the order of the tree, one group level by the tree's
// grouping with its subtotals, the grand totals and the header naming client,
// project, employee and period. The report's procedures are program handlers
// ("GroupHeaderOnBeforePrint", "MasterDataOnBeforePrint",
// "memItemnameBeforePrint" and those of the column alignment); a template
// procedure of the same name takes a handler's place. Its script variables
// "IsSameCurrencyGroup" and "IsSameCurrencySummary" (the times' currency)
// and "IsSameItemsCurrencyGroup" and "IsSameItemsCurrencySummary" (the
// project items') turn false at a row whose currency differs from the one
// before, and at a row of mixed currencies; the sums in that currency then
// read "Untersch.Währungen", while the others are still summed.

#include "reportingprintrules.h"

#include "kl_exportdataset.h"
#include "kl_reportengine.h"

#include <memory>

namespace kl {

// How rows and groups are coloured when colours are printed: none, by the
// client's colour or by the project's.
enum class TKLReportingPrintColor { None, Client, Project };

struct TKLReportingPrintInput {
    bool analytics = false;
    TKLReportOptions options;              // as the options dialog left them
    TKLReportingPrintHeader header;        // before the header choices
    std::shared_ptr<const TKLExportRows> rows;
    QList<TKLReportingPrintColumn> columns;
    TKLReportingPrintGroup group;
    TKLReportingPrintColor groupColor = TKLReportingPrintColor::None;   // with the group-by colour option
    TKLReportingPrintColor rowColor = TKLReportingPrintColor::None;     // with the sum-up colour option
    // The time-entry tree: the municipal cost centre in the group caption.
    bool costCentres = false;
    // The project tree: its footer row exists (the summary shows only then).
    bool footerRow = true;
};

// Builds the report into the engine's report and registers its handlers;
// false with *error when there are no rows or the template does not load.
bool KLBuildReportingReport(report::TKLReportEngine &engine, const TKLReportingPrintInput &input,
                            QString *error = nullptr);

} // namespace kl
