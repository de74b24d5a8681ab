#pragma once
// The report of the printed time-entry list "Erfasste Zeiten": the layout of
// a print model (timestampslistprint.h) on the list-report toolkit, with the
// user and master group headers, the columns, the sum lines of both groups
// and of the whole list, and the handlers that give them their texts. Every
// text from the data reaches the report as a text variable.

#include "timestampslistprint.h"

#include "kl_reportengine.h"
#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

// The header texts (each left empty when the options dialog switched its line off).
struct TKLTimestampsPrintHeader {
    QString client, project, user, workgroup, period, filter, projectNumber, task, description;
};

// Builds the report into the engine's report; false with *error when the
// model has no rows or the template does not load.
bool KLBuildTimestampsListReport(report::TKLReportEngine &engine,
                                 const std::shared_ptr<const TKLTimestampsPrintModel> &model,
                                 const TKLReportOptions &options, const TKLTimestampsPrintHeader &header,
                                 QString *error = nullptr);

} // namespace kl
