#pragma once
// The list report of the stamp pairs, without the window: the visible
// columns in header order over the print data set, groups by the list's
// grouping, the pause-free duration summed per group ("Summe:") and in
// total ("Gesamt:"), pause rows in italics with "Pause" in the mode column.

#include "wtlistreport.h"
#include "wtpairrecords.h"

#include <QList>
#include <QString>

#include <memory>

namespace kl {

class TKLExportRows;

// A visible column of the tree, with its caption.
struct TWTPairReportColumn {
    TqvWTTreeWorktimestampPairsColumn column = wtwtspDate;
    QString caption;
};

// What the report follows of the list.
struct TWTPairReportParams {
    TqvWTTreeWorktimestampPairsGroupBy groupby = wtgbwtspNone;
    QList<TWTPairReportColumn> columns;   // the visible tree columns in header order
    bool masterUsers = false;             // the list shows its master employees only
    bool anonymize = false;               // employees are anonymised
};

// The group condition and caption of a grouping; both empty when ungrouped.
// Grouping by workplace has no group expression: one group for all rows.
TWTReportGroup WTPairsReportGroup(TqvWTTreeWorktimestampPairsGroupBy groupby, bool anonymize);

// The list report of the pairs on the work-time base (WTListReportBase).
TKLTreeListReport WTPairsListReport(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows,
                                    const TWTPairReportParams &params);
// "memStampModeOnBeforePrint" and "MyMemoOnBeforePrint" on the engine
// (pause rows italic, "Pause" the only mode text, then the row shading in
// the alternate colour of the built report).
void WTPairsRegisterReportHandlers(report::TKLReportEngine &engine);
// Builds the report into the engine with its procedures; false with *error.
bool WTPairsBuildReport(report::TKLReportEngine &engine, const TWTListPrintChoice &choice,
                        std::shared_ptr<const TKLExportRows> rows, const TWTPairReportParams &params,
                        QString *error = nullptr);

} // namespace kl
