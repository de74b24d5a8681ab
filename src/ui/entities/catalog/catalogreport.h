#pragma once
// The printed catalog list ("Leistungsvorlagen") on the report engine: the
// column header, a group header per currency when the list groups by it, a
// category band with the category's colour square when it groups by
// category, one row per item with its comment below when there is one. The
// texts come from the print model of catalogprint.h as text variables that
// the handlers set for each group and row; the report evaluates none of it.

#include "catalogprint.h"
#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

namespace report {
class TKLReportEngine;
}

struct TKLCatalogReportInput {
    std::shared_ptr<const TKLCatalogPrintModel> model;
    TKLReportOptions options;        // as the options dialog left them
    TKLCatalogPrintHeader header;
};

// Builds the report into the engine's report and registers its handlers;
// false with *error (no rows, a template that does not load).
bool KLBuildCatalogReport(report::TKLReportEngine &engine, const TKLCatalogReportInput &input,
                          QString *error = nullptr);

} // namespace kl
