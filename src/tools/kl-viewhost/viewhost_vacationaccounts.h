#pragma once
// The view "vacation-accounts" and the dialog "vacationaccount-edit" of
// kl-viewhost: every vacation account the user may see, grouped by employee,
// and the vacation-account dialog (--key: the account, else the newest one).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateVacationAccountsView(const TViewhostContext &context);
QWidget *OpenVacationAccountDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
