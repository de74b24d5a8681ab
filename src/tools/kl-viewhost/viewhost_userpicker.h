#pragma once
// The employee picker and the network user selection in kl-viewhost.

#include "viewhost_registry.h"

namespace kl::viewhost {

// "user-picker": the employee picker with several employees to choose,
// preselecting --key.
QWidget *OpenUserPickerDialog(const TViewhostContext &context, QWidget *owner);

// "network-users": the network user selection with check boxes over a demo
// directory (domain "VANTREL"), so that the picture does not depend on the
// accounts of the machine it runs on.
QWidget *OpenNetworkUsersDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
