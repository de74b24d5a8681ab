// The one builder of the lists' data menus.
#include "treemenubuilder.h"

#include "kl_iconlists.h"
#include "kl_popupmenu.h"
#include "kl_treemenus.h"
#include "klcustomtree.h"

#include <QMenu>

namespace kl {

namespace {

// A missing list or a negative index gives an empty icon.
QIcon treeMenuCategoryIcon(int image)
{
    TKLImageList *list = GetTodoCategoryIconList();
    return list && image >= 0 ? list->icon(image) : QIcon();
}

} // namespace

// Calls itself for sub-menus, with their item as the new parent. The click handlers hold the tree
// by reference, so it must outlive the menu's items.
void KLAddTreeMenuItems(TqvKLCustomTree &tree, QMenu *menu, QAction *parent, const TKLTreeMenu &items,
                        TKLTreeMenuImages images)
{
    const bool categories = images == TKLTreeMenuImages::TodoCategories;
    for (const TKLTreeMenuItem &i : items) {
        if (i.isSeparator()) {
            if (TMenuItemExtended *separator = AddMenuSeparator(menu, parent))
                separator->setVisible(i.visible);
            continue;
        }
        // Stays empty for titles and sub-menus, so only plain items reach PopupmenuClick.
        TKLNotifyEvent click;
        if (i.kind == TKLTreeMenuItemKind::Item)
            click = [&tree](QObject *sender) { tree.PopupmenuClick(sender); };
        const bool enabled = i.enabled && i.kind != TKLTreeMenuItemKind::Title;
        // With category pictures -1 is passed, so that the index is not taken for one of the
        // common list; the icon is set separately below.
        TMenuItemExtended *item =
            AddPopupMenuItem(menu, parent, KLMenuShownCaption(i.caption), click, i.command, categories ? -1 : i.image,
                             enabled, i.visible, i.bold, i.radioGroup, i.checked, i.data);
        if (!item)
            continue;
        if (categories && i.image >= 0)
            item->setIcon(treeMenuCategoryIcon(i.image));
        if (i.autoCheck)
            item->setCheckable(true);
        if (i.kind == TKLTreeMenuItemKind::Submenu) {
            if (i.filler == TKLTreeMenuFiller::Visibility)
                tree.FillVisibilityMenu(menu, item);
            // Children bring their own picture list, which may differ from the parent's.
            KLAddTreeMenuItems(tree, menu, item, i.children, i.childImages);
            // a sub-menu with nothing to offer still opens, empty
            if (!item->menu())
                item->setMenu(new QMenu(menu));
            // Runs last, when filler and children are both in and the menu surely exists.
            KLStripDuplicateSeparators(item->menu());
        }
    }
}

} // namespace kl
