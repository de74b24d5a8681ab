#pragma once
// The SQL console as kl-viewhost shows it.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The console, writable as far as the signed-in user's rights allow, with the
// users table queried at once.
QWidget *OpenSQLConsole(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
