#pragma once
// The printed document lists ("Rechnungen", "Angebote") on the report
// engine: the column header, a group header per group of the list's
// grouping, one row per document with its comment below when it has one,
// the group sums ("Summe:") and the report's sums ("Gesamt:") of the net,
// VAT and gross columns the list shows, each only over rows of one currency.
// The texts come from the print model of documentlistexport.h; the report
// evaluates none of it.

#include "documentlistexport.h"
#include "reportoptions.h"

#include "kl_datetime.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kl {

namespace report {
class TKLReportEngine;
}
struct TKLPrintOptions;

struct TKLDocumentReportInput {
    std::shared_ptr<const TKLDocumentPrintModel> model;
    TKLReportOptions options;        // as the options dialog left them
    TKLDocumentPrintHeader header;
    QString statusText;              // the status filter's line
    QString dateText;                // the date range's line
};

// Builds the report into the engine's report and registers its handlers;
// false with *error (no rows, a template that does not load).
bool KLBuildDocumentListReport(report::TKLReportEngine &engine, const TKLDocumentReportInput &input,
                               QString *error = nullptr);

// One print of a list: the options dialog for the report name must be
// confirmed; then, under the wait cursor, the header (the master client or
// project, the date range when the date filter is on), the model and the
// report; the print and output dialog gets the report with the file name
// proposed, the project and the client, and its result is the result.
// Empty openers: the program's dialogs.
struct TKLDocumentListPrint {
    QString reportName;                       // "Invoices", "Quotes"
    TKLReportOptions options;                 // before the options dialog
    QString masterClient_Nr;
    QString masterProject_Nr;
    QString masterParentProject_Nr;
    bool dateFiltered = false;
    TDateTime dateFrom = 0;
    TDateTime dateTill = 0;
    QString statusText;
    std::function<std::shared_ptr<const TKLDocumentPrintModel>()> model;
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> optionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        printDialog;
};
bool KLPrintDocumentList(QWidget *owner, const TKLDocumentListPrint &run);

} // namespace kl
