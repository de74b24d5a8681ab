#pragma once
// The reminder dialog and the reminder and security-level buttons as
// kl-viewhost shows them.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The reminder dialog for the reminder of --key, else a new reminder of the
// first live project (due tomorrow at 10:00).
QWidget *OpenReminderDialog(const TViewhostContext &context, QWidget *owner);
// A small form with the reminder button (on and off) and the security-level
// button at each level the signed-in user may set.
QWidget *OpenReminderButtonsForm(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
