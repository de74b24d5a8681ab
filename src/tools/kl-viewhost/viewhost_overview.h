#pragma once
// The dialogs "client-overview" and "project-overview" of kl-viewhost: the
// overview page of the client --key, or of the project --key, alone in a
// window, every section chosen.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenClientOverviewDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenProjectOverviewDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
