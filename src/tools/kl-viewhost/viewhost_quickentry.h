#pragma once
// The quick-entry fields as kl-viewhost shows them: the five kinds on one
// small form, set to the project of --key (else the first live project), the
// project-item field holding a sample line with the preview it gives.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenQuickEntryForm(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
