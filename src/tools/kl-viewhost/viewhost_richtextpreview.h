#pragma once
// The rich-text field's print preview and picture crop dialog as kl-viewhost
// shows them, each on sample content.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The print preview of a sample note of three pages (headings, bold and
// italic text, a list, a table and a picture).
QWidget *OpenRichTextPrintPreview(const TViewhostContext &context, QWidget *owner);
// The crop dialog on a sample picture of 640 x 400 pixels.
QWidget *OpenPictureCrop(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
