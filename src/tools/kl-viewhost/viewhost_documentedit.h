#pragma once
// The dialog "document-edit" of kl-viewhost: the document dialog of the
// document --key, or a new document of the client, project or task --key
// (none: without owner) for the file or folder --file.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenDocumentEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
