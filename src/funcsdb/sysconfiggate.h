#pragma once
// Connects the write gate of the system settings to the rights check: the
// settings library sits below the rights module, so start-up installs the gate.

namespace kl {

// Installs the rights gate of TSysConfiguration::WriteConfig: section "Config"
// opens with KLHasRight of KLRightEditSysConfiguration, section "ConfigWT" with
// KLHasAnyRight of KLRightEditWorktimeSysConfiguration. Returns nothing; a
// second call replaces the first installation with the same gate.
void KLInstallSysConfigRightsGate();
// Removes the gate again (only forced writes and administrators may write).
void KLRemoveSysConfigRightsGate();

} // namespace kl
