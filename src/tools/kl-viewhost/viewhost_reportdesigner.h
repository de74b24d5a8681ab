#pragma once
// The report template designer as kl-viewhost opens it.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The designer on "KLBASE.klr" of the report folder (or the program's copy);
// where this build ships none, on the sample list saved under that name in
// the temporary folder.
QWidget *OpenReportDesigner(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
