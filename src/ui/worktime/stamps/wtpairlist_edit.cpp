// PLACEHOLDER (skeleton): replaced by the list's in-place correction.
#include "wtpairlist.h"

namespace kl {

bool TqvWTTreeWorktimestampPairs::CanEditCell(const TVirtualNode *, int) const { return false; }
void TqvWTTreeWorktimestampPairs::NewCellText(PVirtualNode, int, const QString &) {}
void TqvWTTreeWorktimestampPairs::SetupCellEditing() {}

} // namespace kl
