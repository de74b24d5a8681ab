#pragma once
// Numbered settings slots that carry a name (saved tree views, saved export
// configurations): the free-slot mark and the choice of a slot for a name.

#include <QString>
#include <QStringList>

namespace kl {

// The name that marks a free slot (a slot without a stored name counts as free too).
inline constexpr char16_t KLFreeSlotName[] = u"-";

// The slot for saving under `name`, given the names of slots 1, 2, ...: the
// slot already holding the name (case ignored), else the first free one, else
// -1 (every slot holds another name).
int KLFindNamedSlot(const QStringList &slotNames, const QString &name);

} // namespace kl
