#pragma once
// The printed invoice list ("Rechnungen") on the report engine: the column
// header, a group header per group of the list's grouping, one row per
// invoice with its comment below when it has one, the group sums ("Summe:")
// and the report's sums ("Gesamt:") of the net, VAT and gross columns the
// list shows, each only over rows of one currency. The texts come from the
// print model of invoicelistexport.h; the report evaluates none of it.

#include "invoicelistexport.h"
#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

namespace report {
class TKLReportEngine;
}

struct TKLInvoiceReportInput {
    std::shared_ptr<const TKLInvoicePrintModel> model;
    TKLReportOptions options;        // as the options dialog left them
    TKLInvoicePrintHeader header;
    QString statusText;              // the status filter's line
    QString dateText;                // the date range's line
};

// Builds the report into the engine's report and registers its handlers;
// false with *error (no rows, a template that does not load).
bool KLBuildInvoiceListReport(report::TKLReportEngine &engine, const TKLInvoiceReportInput &input,
                              QString *error = nullptr);

} // namespace kl
