#pragma once
// The contact list in kl-viewhost (view contacts): the list of every client's
// contacts grouped by client, with its main and filter toolbars; --key
// selects a contact, --print-pdf writes its printed list.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateContactsView(const TViewhostContext &context);

} // namespace kl::viewhost
