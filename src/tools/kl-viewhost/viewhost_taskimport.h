#pragma once
// The dialog "task-import" of kl-viewhost: the task import with the calendar
// file --file (the dialog works on a copy of it in a folder of its own, so
// the file itself gets no keys written into it; without --file the dialog
// opens without a file); a project --key is preset as the target project.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenTaskImportDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
