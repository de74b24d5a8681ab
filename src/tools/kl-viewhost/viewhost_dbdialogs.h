#pragma once
// The desktop's database dialogs as kl-viewhost shows them: the patch
// progress window at the end of a new database's run, the database login for
// the host's connection and the reconnect dialog for it.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenPatchProgressWindow(const TViewhostContext &context, QWidget *owner);
QWidget *OpenDBLoginDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenDBReconnectDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
