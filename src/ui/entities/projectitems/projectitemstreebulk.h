#pragma once
// The bulk changes of the project items tree behind the slots the list
// leaves open: items dropped on an employee, project or category row move
// there, and the commands' merge and export run on the tree of the host.

namespace kl {

// Fills the drop, merge and export slots that are still unset (a test or a
// program may have set its own), so that every project items tree moves,
// merges and exports its selected items.
void KLInstallProjectItemsBulkChanges();

} // namespace kl
