#pragma once
// The time-entry list in kl-viewhost: the tree with its toolbars, footer and
// pie (view times), and the list window of an invoice, project or client
// (view times-list, --key the invoice, project or client); the after-the-fact
// entry (dialog time-add) and the split of an entry (dialog time-split, --key
// the entry, else the newest one).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateTimesView(const TViewhostContext &context);
TViewhostView CreateTimesListView(const TViewhostContext &context);
QWidget *OpenTimeAddDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTimeSplitDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTimeEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
