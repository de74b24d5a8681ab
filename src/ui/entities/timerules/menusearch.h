#pragma once
// Reading a menu held as data (the lists' menus): any item type with a
// caption, a visible flag and its children.

#include <QString>

#include <vector>

namespace kl {

// The first item with the caption, searched depth first; nullptr when none.
template <typename Item>
const Item *KLFindMenuItem(const std::vector<Item> &menu, const QString &caption)
{
    for (const Item &i : menu) {
        if (i.caption == caption)
            return &i;
        if (const Item *found = KLFindMenuItem(i.children, caption))
            return found;
    }
    return nullptr;
}

// The item is there and visible, and so are the sub-menus it sits in.
template <typename Item>
bool KLMenuOffers(const std::vector<Item> &menu, const QString &caption)
{
    for (const Item &i : menu) {
        if (!i.visible)
            continue;
        if (i.caption == caption || KLMenuOffers(i.children, caption))
            return true;
    }
    return false;
}

} // namespace kl
