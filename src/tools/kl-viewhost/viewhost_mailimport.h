#pragma once
// The dialogs "mail-folder-picker" and "mail-import" of kl-viewhost: the mail
// sources of the signed-in user's settings, and with --file a Maildir folder
// as one more source "Maildir" (for this run only, nothing stored).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenMailFolderPickerDialog(const TViewhostContext &context, QWidget *owner);
// "mail-import": the import as tasks (--page 1: as documents) for the project
// --key, read from the first source (the Maildir of --file when given).
QWidget *OpenMailImportDialog(const TViewhostContext &context, QWidget *owner);
// "mail-sources": the settings dialog of the mail sources (the user's).
QWidget *OpenMailSourcesDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
