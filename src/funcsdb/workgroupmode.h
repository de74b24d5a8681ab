#pragma once
// Whether workgroups restrict what users see.

namespace kl {

// True when the system settings exist, the workgroups module is on, the
// workgroup mode is not off and the installation is not single-user.
bool IsWorkgroupModeActive();

} // namespace kl
