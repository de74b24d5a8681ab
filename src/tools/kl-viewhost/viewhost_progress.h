#pragma once
// The progress window as kl-viewhost shows it: a sample batch that counts
// through forty projects until it is done or cancelled.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenProgressWindow(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
