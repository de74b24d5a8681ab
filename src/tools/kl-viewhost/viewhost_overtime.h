#pragma once
// The overtime views of kl-viewhost: the view "overtime-accounts" (every live
// account, grouped by employee), the view "overtimes" (the bookings of the
// account of --key, else every booking, grouped by year with their sums) and
// the dialogs "overtimeaccount-edit" and "overtime-edit" (--key: the account
// or booking, else the first one).

#include "viewhost_registry.h"

class QWidget;

namespace kl::viewhost {

TViewhostView CreateOvertimeAccountsView(const TViewhostContext &context);
TViewhostView CreateOvertimesView(const TViewhostContext &context);
QWidget *OpenOvertimeaccountEdit(const TViewhostContext &context, QWidget *owner);
QWidget *OpenOvertimeEdit(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
