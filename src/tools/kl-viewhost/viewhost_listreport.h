#pragma once
// The view "demo-users-report" of kl-viewhost: the users of the demo-users
// view printed as a list report grouped by the first letter of the last name,
// shown in the report preview.

#include "kl_reportengine.h"
#include "viewhost_registry.h"

namespace kl::viewhost {

// Builds the list report of the live users into the engine (read on the main
// connection); false with *error.
bool BuildDemoUsersListReport(report::TKLReportEngine &engine, QString *error);

TViewhostView CreateDemoUsersReportView(const TViewhostContext &context);

} // namespace kl::viewhost
