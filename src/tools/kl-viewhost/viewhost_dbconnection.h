#pragma once
// The connection dialog as kl-viewhost shows it: two sample profiles in an INI
// file of its own (the program INI stays untouched), the PostgreSQL one shown.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenDBConnectionDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
