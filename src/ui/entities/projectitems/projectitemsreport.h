#pragma once
// The printed list of project items on the report engine: the bands of the
// report (column header, group header by the grouping, category band, the
// rows, a footer "Summe:" per category and group, the summary "Gesamt:")
// built in code over the print model of projectitemprint.h. Every text from
// data reaches the report as a text variable that the handlers set for each
// group, category and row; the report evaluates none of it.

#include "projectitemprint.h"

#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

class TKLExportRows;

namespace report {
class TKLReportEngine;
}

// What the report is built from.
struct TKLProjectItemsReportInput {
    std::shared_ptr<const TKLProjectItemsPrintModel> model;
    TKLReportOptions options;            // as the options dialog left them
    TKLProjectItemsPrintChoice choice;
    TKLProjectItemsReportHeader header;
    QString dateRangeText;               // the header's period (empty: none)
};

// The report's data set "sqlquery": the item data set's fields and, for the
// group bands, the running number of each row's group ("PRINT_GROUP") and
// category ("PRINT_CATEGORY").
std::shared_ptr<const TKLExportRows> KLProjectItemsReportRows(const TKLProjectItemsPrintModel &model);

// Builds the report into the engine's report and registers its handlers;
// false with *error (no rows, a template that does not load).
bool KLBuildProjectItemsReport(report::TKLReportEngine &engine, const TKLProjectItemsReportInput &input,
                               QString *error = nullptr);

} // namespace kl
