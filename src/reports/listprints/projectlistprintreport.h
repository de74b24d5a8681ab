#pragma once
// The printed project list ("Projektliste") on the report engine: the frame
// of the list-report toolkit with the header texts, the outer group (the
// tree's grouping, else the clients) with its sums, one line per project in
// the band "ghProject" with a column per printed tree column, the line of
// each assigned user in "MasterData", the report variables, and the handlers
// "ghMasterOnBeforePrint", "ghClientOnBeforePrint",
// "GroupHeaderOnBeforePrint", "MasterDataOnBeforePrint" and
// "MyMemoOnBeforePrint" that give the lines their texts, looks and
// visibility. The rows carry their totals already; the report only shows them.

#include "kl_reportengine.h"
#include "projectlistprint.h"
#include "projectlistprintcells.h"
#include "reportoptions.h"

#include <QList>
#include <QString>

#include <memory>

namespace kl {

struct TKLProjectListReportInput {
    TKLReportOptions options;
    TKLProjectPrintSwitches switches;
    TKLProjectPrintHeader header;
    TKLProjectPrintMasters masters;
    TKLProjectPrintCellContext cells;
    bool listShowsUsers = false;     // the tree shows its users (one row per project and user)
    QString currentUser_nr;
    QList<TKLProjectPrintColumn> columns;
    std::shared_ptr<TKLExportRows> rows;   // the print data set with its totals
};

// Builds the report into the engine's report and registers its handlers;
// false with *error when there are no rows or the template does not load.
bool KLBuildProjectListReport(report::TKLReportEngine &engine, const TKLProjectListReportInput &input,
                              QString *error = nullptr);

} // namespace kl
