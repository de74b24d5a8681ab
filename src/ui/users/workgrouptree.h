#pragma once
// TqvKLTreeWorkgroups: the workgroups, optionally with their members, projects
// or project types as child rows, or with a check box per workgroup for the
// memberships of a master employee or the assignments of a master project.
// The writes are the services of workgrouprules.h; this class reads, draws
// and dispatches.

#include "kl_hook.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

// The workgroup dialog for the key (empty: a new workgroup, whose key is
// handed back); true when the dialog saved. Unset: the dialog cannot open and
// the command does nothing.
using TKLWorkgroupEditHook = std::function<bool(QWidget *owner, QString &workgroup_nr)>;
THookSlot<TKLWorkgroupEditHook> &KLWorkgroupEditHook();

} // namespace kl
