#pragma once
// The dialogs "clients-import-csv" and "clients-import-contacts" of
// kl-viewhost. The text-file import reads the file --file with the first
// columns mapped to "Kundenname", "Ort" and "Telefon" (its mapping is kept in
// a store of the run's own, as every setting of the host). The contact import reads the vCard
// folder or file --file from a copy in a folder of its own (so the customer
// numbers written back never reach the given files); without --file the
// configured source, and without one the message why it cannot be reached.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenClientImportCsvDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenClientImportContactsDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
