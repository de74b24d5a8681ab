// PLACEHOLDER (skeleton): replaced by the list's header and display.
#include "wtpairlist.h"

namespace kl {

void TqvWTTreeWorktimestampPairs::CreateHeader() { TqvKLCustomTree::CreateHeader(); }
void TqvWTTreeWorktimestampPairs::DisplayStatus() { TqvKLCustomTree::DisplayStatus(); }
void TqvWTTreeWorktimestampPairs::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
}

} // namespace kl
