#pragma once
// The stamp entry dialogs of kl-viewhost: the pair edit dialog and the
// whole-day entry.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The work-time lists and caches the work-time views read (rule lists,
// absence types, workplaces), for an installation with both modules.
void LoadWorktimeLists();

QWidget *OpenWorktimestampEditPair(const TViewhostContext &context, QWidget *owner);
QWidget *OpenWorktimestampAddFull(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
