#include "kl_hook.h"

#include <algorithm>

namespace kl {

namespace {

// The list lives in a function so that it exists before the first slot made
// by any static object, whatever the order of their initialisation.
struct TSlotList {
    std::mutex mutex;
    std::vector<const TKLNamedSlot *> entries;
};

TSlotList &slotList()
{
    static TSlotList list;
    return list;
}

} // namespace

TKLNamedSlot::TKLNamedSlot(const char *name, TKLSlotUse use) : m_name(name), m_use(use)
{
    TSlotList &list = slotList();
    std::lock_guard lock(list.mutex);
    list.entries.push_back(this);
}

TKLNamedSlot::~TKLNamedSlot()
{
    TSlotList &list = slotList();
    std::lock_guard lock(list.mutex);
    list.entries.erase(std::remove(list.entries.begin(), list.entries.end(), this), list.entries.end());
}

std::vector<const TKLNamedSlot *> KLNamedSlots()
{
    TSlotList &list = slotList();
    std::lock_guard lock(list.mutex);
    return list.entries;
}

const TKLNamedSlot *KLFindNamedSlot(const QString &name)
{
    TSlotList &list = slotList();
    std::lock_guard lock(list.mutex);
    for (const TKLNamedSlot *slot : list.entries)
        if (slot->SlotName() == name)
            return slot;
    return nullptr;
}

} // namespace kl
