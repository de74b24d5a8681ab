#pragma once
// The view "vacation-requests" and the dialog "vacationrequest-edit" of
// kl-viewhost: the vacation-request list of everyone and the request dialog.

#include "viewhost_registry.h"

namespace kl::viewhost {

// --key: the list shows that employee's requests only.
TViewhostView CreateVacationRequestsView(const TViewhostContext &context);
// --key: the request to open; else the first request by its begin; else a
// new request of the signed-in user.
QWidget *OpenVacationRequestEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
