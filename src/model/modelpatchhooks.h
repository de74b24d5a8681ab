#pragma once
// The business-data work of the patch levels, installed into the schema
// library (see patchhooks.h).

namespace kl {

// Installs the project assignment, the project totals and the contacts'
// dialling numbers as the patch levels' data hooks. Every program that creates
// or upgrades a database calls this once before; calling it again is harmless.
void KLInstallModelPatchHooks();

} // namespace kl
