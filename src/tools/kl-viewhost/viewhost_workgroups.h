#pragma once
// The views "workgroups" (the workgroups with their members),
// "workgroups-projects" (with their projects), "workgroups-projecttypes"
// (with their project types) and "project-workgroups" (a check box per
// workgroup for the links of the project --key) of kl-viewhost.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateWorkgroupsView(const TViewhostContext &context);
TViewhostView CreateWorkgroupProjectsView(const TViewhostContext &context);
TViewhostView CreateWorkgroupProjecttypesView(const TViewhostContext &context);
TViewhostView CreateProjectWorkgroupsView(const TViewhostContext &context);

} // namespace kl::viewhost
