#pragma once
// The list report of the day totals without any window: which tree columns
// print and how (width, alignment, expression, format, cell name, sums),
// the group band of each grouping, and the layout built on the report
// engine over the print data set. The list (wttotalslist_print.cpp) only
// gathers what it shows and runs the dialogs.

#include "wttotalsrecords.h"

#include "kl_listreport.h"
#include "wtlistreport.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kl {

class TKLExportRows;

namespace report {
class TKLReportEngine;
} // namespace report

// One visible column of the tree, in header order, with its caption.
struct TWTTotalsReportTreeColumn {
    TqvWTTreeWorktimeTotalsColumn column;
    QString caption;
};

// What the day-totals report is built from besides its rows.
struct TWTTotalsReportParams {
    TWTListPrintChoice choice;  // the chosen options, new page per group, header texts
    TqvWTTreeWorktimeTotalsGroupBy groupby = wtgbwttNone;   // the effective grouping
    QList<TWTTotalsReportTreeColumn> columns;               // visible tree columns, left to right
    bool decimal = false;             // hours in decimal, else hours:minutes
    bool anonymize = false;           // employees anonymised
    bool hasMasterUsers = false;      // the list is narrowed to master employees
    bool approvalWorkflow = false;    // the month workflow is in use
    QString sql;                      // the list's read SQL; kept with the report, never run
};

// The group band of a grouping (the grouping by workgroup: one group for all rows).
TWTReportGroup WTTotalsReportGroup(TqvWTTreeWorktimeTotalsGroupBy groupby, bool anonymize);

// The report column of a tree column; none for the columns that never
// print (weekday, work model) and for those the parameters leave out
// (employee when grouped by employee or narrowed to master employees, the
// three "by" columns without the month workflow).
std::optional<TKLTreeReportColumn> WTTotalsReportColumn(const TWTTotalsReportTreeColumn &column,
                                                        const TWTTotalsReportParams &params);
// All report columns in header order.
QList<TKLTreeReportColumn> WTTotalsReportColumns(const TWTTotalsReportParams &params);

// Builds the report into the engine's report over the print rows (bound as
// "sqlquery"); false with *error when there is nothing to print or the
// template does not load.
bool WTTotalsBuildReport(report::TKLReportEngine &engine, const std::shared_ptr<const TKLExportRows> &rows,
                         const TWTTotalsReportParams &params, QString *error = nullptr);

} // namespace kl
