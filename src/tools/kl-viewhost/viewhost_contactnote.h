#pragma once
// The dialogs "contact" and "note" of kl-viewhost: the contact dialog of the
// contact --key (a client key: a new contact of it; none: a new client and
// contact), and the note dialog of the note --key (a client key: a new note
// of it; none: a new note without owner).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenContactDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenNoteDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
