#pragma once
// The project tree in kl-viewhost (view projects): the tree with actions,
// its header and toolbars; its rows come once a reader is installed.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context);

// The dialogs the project tree with actions opens: the project, client,
// employee, project item, note, task, time entry, invoice and quote dialogs
// and the employee picker (each slot left as it is when set).
void InstallViewhostProjectTreeExtDialogs();

} // namespace kl::viewhost
