// The shared rules of the lists' data menus.

#include "kltreemenuitems.h"


namespace kl {

TKLTreeMenuItem KLTreeMenuEntry(const QString &caption, int command, int image, const QString &data, bool enabled)
{
    TKLTreeMenuItem i;
    i.caption = caption;
    i.command = command;
    i.image = image;
    i.data = data;
    i.enabled = enabled;
    return i;
}

// Takes the item by value, so the caller's own item keeps its state and the calls can be nested
// around KLTreeMenuEntry.
TKLTreeMenuItem KLTreeMenuShown(TKLTreeMenuItem item, bool visible)
{
    item.visible = visible;
    return item;
}

TKLTreeMenuItem KLTreeMenuBold(TKLTreeMenuItem item)
{
    item.bold = true;
    return item;
}

TKLTreeMenuItem KLTreeMenuSeparator()
{
    TKLTreeMenuItem i;
    i.kind = TKLTreeMenuItemKind::Separator;
    i.caption = QStringLiteral("-");
    return i;
}

TKLTreeMenuItem KLTreeMenuSubmenu(const QString &caption, int image, TKLTreeMenu children)
{
    TKLTreeMenuItem i;
    i.kind = TKLTreeMenuItemKind::Submenu;
    i.caption = caption;
    i.image = image;
    i.children = std::move(children);
    return i;
}

TKLTreeMenuItem KLTreeMenuTitle(const QString &caption)
{
    TKLTreeMenuItem i;
    i.kind = TKLTreeMenuItemKind::Title;
    i.caption = caption;
    i.enabled = false;
    i.bold = true;
    return i;
}

// Moves the kept items into a new list, in order, and then replaces the menu with it. Pointers
// that KLFindMenuItem gave into the old menu no longer hold afterwards.
void KLTidyTreeMenu(TKLTreeMenu &m)
{
    TKLTreeMenu out;
    QStringList captions;
    for (TKLTreeMenuItem &i : m) {
        if (!i.visible)
            continue;
        if (i.isSeparator()) {
            // Looks at the last kept item, not the last one read, so two separators around a
            // hidden entry become one.
            if (out.empty() || out.back().isSeparator())
                continue;
        } else {
            // The first item with a caption wins. Each level starts its own list, so a sub-menu
            // may repeat a caption of its parent level.
            if (captions.contains(i.caption))
                continue;
            captions << i.caption;
        }
        // The children are tidied first, because a sub-menu with nothing but hidden entries turns
        // out empty only then.
        KLTidyTreeMenu(i.children);
        if (i.kind == TKLTreeMenuItemKind::Submenu && i.children.empty() && i.filler == TKLTreeMenuFiller::None)
            continue;
        out.push_back(std::move(i));
    }
    while (!out.empty() && out.back().isSeparator())
        out.pop_back();
    m = std::move(out);
}

TKLTreeMenu KLTreeMenuWithHeader(bool toolbarShowsCaptions, const QString &header, TKLTreeMenu items)
{
    if (toolbarShowsCaptions)
        return items;
    TKLTreeMenu m;
    m.push_back(KLTreeMenuTitle(header));
    m.push_back(KLTreeMenuSeparator());
    m.insert(m.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return m;
}

const TKLTreeMenuItem *KLFindMenuItem(const TKLTreeMenu &menu, const QString &caption)
{
    for (const TKLTreeMenuItem &i : menu) {
        if (i.caption == caption)
            return &i;
        // The children are searched before the next sibling. Hidden items are found too, unlike in
        // KLMenuOffers.
        if (const TKLTreeMenuItem *found = KLFindMenuItem(i.children, caption))
            return found;
    }
    return nullptr;
}

bool KLMenuOffers(const TKLTreeMenu &menu, const QString &caption)
{
    for (const TKLTreeMenuItem &i : menu) {
        // Skips the children as well: a visible entry in a hidden sub-menu is not offered.
        if (!i.visible)
            continue;
        if (i.caption == caption || KLMenuOffers(i.children, caption))
            return true;
    }
    return false;
}

QStringList KLTreeMenuShownCaptions(const TKLTreeMenu &menu)
{
    QStringList captions;
    // Separators count as visible items, so their "-" appears in the result.
    for (const TKLTreeMenuItem &i : menu)
        if (i.visible)
            captions << i.caption;
    return captions;
}

} // namespace kl
