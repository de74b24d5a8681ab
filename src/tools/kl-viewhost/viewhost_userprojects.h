#pragma once
// The view "user-projects" of kl-viewhost: the employees of the project of
// --key with their estimates and progress; and the same list as the
// "Mitarbeiter" page of the project dialog.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateUserProjectsView(const TViewhostContext &context);

// Registers the list for the project dialog's page "Mitarbeiter".
void InstallUserProjectsPage();

} // namespace kl::viewhost
