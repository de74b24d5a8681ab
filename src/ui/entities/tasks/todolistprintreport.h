#pragma once
// The report of the printed task list "Aufgaben": the layout of a print
// model (todolistprint.h) on the list-report toolkit, with the check box
// column, the main group header, the minute sums of each group and of the
// list, and the handlers that give them their texts and marks. Every text
// from the data reaches the report as a text variable.

#include "todolistprint.h"

#include "kl_reportengine.h"
#include "reportoptions.h"

#include <QString>

#include <memory>

namespace kl {

struct TKLTodoListPrintHeader {
    QString client, project, user, period, filter, projectNumber;
};

// Builds the report into the engine's report; false with *error when the
// model has no rows or the template does not load.
bool KLBuildTodoListReport(report::TKLReportEngine &engine, const std::shared_ptr<const TKLTodoPrintModel> &model,
                           const TKLReportOptions &options, const TKLTodoListPrintHeader &header,
                           QString *error = nullptr);

} // namespace kl
