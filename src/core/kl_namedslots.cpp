/*
 * One pass serves both searches: a match returns its 1-based slot at once, while the first free
 * slot is only remembered until the end.
 */
#include "kl_namedslots.h"

namespace kl {

int KLFindNamedSlot(const QStringList &slotNames, const QString &name)
{
    const QString freeName = QString::fromUtf16(KLFreeSlotName);
    int freeSlot = -1;
    for (int i = 0; i < slotNames.size(); ++i) {
        if (slotNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
        if (freeSlot < 0 && slotNames[i] == freeName)
            freeSlot = i + 1;
    }
    return freeSlot;
}

} // namespace kl
