// The one builder of the lists' data menus.
#include "kl_treemenubuilder.h"

#include "kl_iconlists.h"
#include "kl_popupmenu.h"
#include "kl_treemenus.h"
#include "klcustomtree.h"

#include <QMenu>

namespace kl {

namespace {

// The picture of an entry in a list other than the common icons; none for the common list.
QIcon treeMenuListIcon(TKLTreeMenuImages images, int image)
{
    // Stays null for the common list, which gives an empty icon, as does a negative index.
    TKLImageList *list = nullptr;
    if (images == TKLTreeMenuImages::TodoCategories)
        list = GetTodoCategoryIconList();
    else if (images == TKLTreeMenuImages::ItemCategories)
        list = GetItemCategoryIconList();
    else if (images == TKLTreeMenuImages::NoteCategories)
        list = GetNoteCategoryIconList();
    return list && image >= 0 ? list->icon(image) : QIcon();
}

} // namespace

// The handlers keep a reference to the tree and must not run after it is gone. onOtherClick stays
// empty here, so items marked for the second handler get no click connection.
TKLTreeMenuHandlers KLTreeMenuHandlers(TqvKLCustomTree &tree)
{
    TKLTreeMenuHandlers h;
    h.onClick = [&tree](QObject *sender) { tree.PopupmenuClick(sender); };
    h.fill = [&tree](TKLTreeMenuFiller filler, QMenu *menu, QAction *parent) {
        if (filler == TKLTreeMenuFiller::Visibility)
            tree.FillVisibilityMenu(menu, parent);
    };
    return h;
}

// Walks the data in order and calls itself for sub-menus. The root menu is passed down at each
// level, so it owns the items of the sub-menus too, while the parent item decides where they
// appear.
void KLAddTreeMenuItems(QMenu *menu, QAction *parent, const TKLTreeMenu &items, const TKLTreeMenuHandlers &handlers,
                        TKLTreeMenuImages images)
{
    if (!menu)
        return;
    const bool otherList = images != TKLTreeMenuImages::Common;
    for (const TKLTreeMenuItem &i : items) {
        if (i.isSeparator()) {
            if (TMenuItemExtended *separator = AddMenuSeparator(menu, parent))
                separator->setVisible(i.visible);
            continue;
        }
        TKLNotifyEvent click;
        // Titles and sub-menu items keep an empty handler, so clicking them runs no command.
        if (i.kind == TKLTreeMenuItemKind::Item)
            click = i.otherHandler ? handlers.onOtherClick : handlers.onClick;
        const bool enabled = i.enabled && i.kind != TKLTreeMenuItemKind::Title;
        // An index from another picture list would fetch the wrong picture from the GUI list, so
        // -1 is passed and the icon is set afterwards.
        TMenuItemExtended *item =
            AddPopupMenuItem(menu, parent, KLMenuShownCaption(i.caption), click, i.command, otherList ? -1 : i.image,
                             enabled, i.visible, i.bold, i.radioGroup, i.checked, i.data);
        if (!item)
            continue;
        item->String2 = i.data2;
        item->String3 = i.data3;
        item->Guid_Nr = i.guid;
        if (otherList && i.image >= 0)
            item->setIcon(treeMenuListIcon(images, i.image));
        if (i.autoCheck)
            item->setCheckable(true);
        // Works only now that the item is in a menu, since the separator is placed by looking up
        // that menu. A hidden item gets none.
        if (i.separatorBefore)
            InsertSeparatorBefore(item);
        if (i.kind == TKLTreeMenuItemKind::Submenu) {
            // The filler's entries come first, then the children from the data. Tidying has to
            // wait for both, as it looks at the finished order and visibility, and it covers one
            // level only; deeper levels are tidied in their own recursive call.
            if (i.filler != TKLTreeMenuFiller::None && handlers.fill)
                handlers.fill(i.filler, menu, item);
            KLAddTreeMenuItems(menu, item, i.children, handlers, i.childImages);
            // a sub-menu with nothing to offer still opens, empty
            if (!item->menu())
                item->setMenu(new QMenu(menu));
            KLStripDuplicateSeparators(item->menu());
        }
    }
}

void KLAddTreeMenuItems(TqvKLCustomTree &tree, QMenu *menu, QAction *parent, const TKLTreeMenu &items,
                        TKLTreeMenuImages images)
{
    KLAddTreeMenuItems(menu, parent, items, KLTreeMenuHandlers(tree), images);
}

// With commandCount 5, tag 4 is accepted and tag 5 is not. command and data are already
// overwritten when the range test fails but stay untouched for another kind of sender, null
// included, so callers should read them only after true.
bool KLTreeCommandOf(QObject *sender, int commandCount, int &command, QString &data)
{
    if (auto *item = dynamic_cast<TMenuItemExtended *>(sender)) {
        command = item->Tag;
        data = item->String1;
    } else if (auto *button = dynamic_cast<TToolbuttonExtended *>(sender)) {
        command = button->Tag;
        data = button->String1;
    } else {
        return false;
    }
    return command >= 0 && command < commandCount;
}

} // namespace kl
