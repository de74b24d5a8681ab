#pragma once
// The project picker dialog as kl-viewhost opens it: through the opener of the
// picker registry, over the database's projects. --key presets the project.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The picker to choose a project, with the client filter.
QWidget *OpenProjectPickerDialog(const TViewhostContext &context, QWidget *owner);
// The picker to restore a deleted project.
QWidget *OpenProjectRestorePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
