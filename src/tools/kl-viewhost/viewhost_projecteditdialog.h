#pragma once
// The dialog "project-edit" of kl-viewhost: the project dialog of the project
// --key, or a new project without --key (a client --key presets the client of
// the new project); --page N opens page N (0 "Allgemein" .. 15 "Übersicht").

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenProjectEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
