#pragma once
// The report preview as kl-viewhost shows it, on reports built through the
// model and prepared by the engine: a list of 50 rows over three pages, and a
// page with rich text, a QR code and a picture.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The preview of the 50-row list, on page 1.
TViewhostView CreateReportPreviewView(const TViewhostContext &context);
// The preview of the page with rich text and the QR code.
TViewhostView CreateReportPreviewRichTextView(const TViewhostContext &context);

} // namespace kl::viewhost
