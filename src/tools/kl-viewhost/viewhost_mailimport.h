#pragma once
// The dialogs "mail-folder-picker" and "mail-import" of kl-viewhost: the mail
// sources of the signed-in user's settings, and with --file a Maildir folder
// as one more source "Maildir" (for this run only, nothing stored).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenMailFolderPickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
