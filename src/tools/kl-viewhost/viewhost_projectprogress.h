#pragma once
// The project progress question as kl-viewhost shows it.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The progress question of the project of --key, else of the first live project,
// else of a sample project that is rolled back afterwards.
QWidget *OpenProjectProgressDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
