#pragma once
// The picker combo boxes and the price-group input dialog as kl-viewhost shows
// them against the database.

#include "viewhost_registry.h"

namespace kl::viewhost {

// A form with the seven combos: the contacts of the client of --key (else of
// the first client with a live contact), the workgroups, price groups and
// price tables the signed-in user may see, the activities, work areas and
// work processes; each holds its first row's key.
TViewhostView CreatePickerCombosView(const TViewhostContext &context);

// The price-group question of the desktop notifier, with --key preselected
// (else the first price group).
QWidget *OpenInputPricegroup(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
