#pragma once
// The contact details of one client in kl-viewhost (view contact-details,
// --key the client) with its toolbar; --print-pdf writes its printed list.
// The client picker dialog (dialog pickerdialog-client, --key preselects).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateContactDetailsView(const TViewhostContext &context);
QWidget *OpenClientPickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
