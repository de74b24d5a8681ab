#pragma once
// The view "companysites" and the dialogs "companysite" and "department" of
// kl-viewhost: the live company sites, a site's dialog with its departments
// and a department's dialog with its members (--key: the site or department,
// else the first by name, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateCompanysitesView(const TViewhostContext &context);
QWidget *OpenCompanysiteDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenDepartmentDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
