#pragma once
// The view "demo-users-report" of kl-viewhost: the active users printed as a
// list report grouped by the first letter of the last name, in the order of
// the lists (KLListCollator), shown in the report preview.

#include "kl_reportengine.h"
#include "viewhost_registry.h"

namespace kl::viewhost {

// Builds the list report of the live, active users into the engine (read on the main
// connection); false with *error.
bool BuildDemoUsersListReport(report::TKLReportEngine &engine, QString *error);

TViewhostView CreateDemoUsersReportView(const TViewhostContext &context);

} // namespace kl::viewhost
