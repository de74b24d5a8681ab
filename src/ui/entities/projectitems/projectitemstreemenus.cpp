// The context menu and the toolbar drop-down menus of the project items
// tree: the facts of the moment go into the menu data, the items become menu
// items whose clicks go to the dispatcher.
#include "projectitemstree.h"

#include "currencies.h"
#include "kl_iconlists.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "sysconfiguration.h"
#include "timestampsmenureader.h"

#include <QMenu>

namespace kl {

namespace {

// The picture of the entry in the list of its menu.
QIcon categoryIcon(int image)
{
    TKLImageList *images = GetItemCategoryIconList();
    return images && image >= 0 ? images->icon(image) : QIcon();
}

// Adds the items under the parent item (nullptr: the top level of the menu).
void addItems(TqvKLTreeProjectItems &tree, QMenu *menu, QAction *parent, const TKLProjectItemsMenu &items,
              TKLProjectItemsMenuImages images)
{
    const bool categories = images == TKLProjectItemsMenuImages::ItemCategories;
    for (const TKLProjectItemsMenuItem &i : items) {
        if (i.isSeparator()) {
            if (TMenuItemExtended *separator = AddMenuSeparator(menu, parent))
                separator->setVisible(i.visible);
            continue;
        }
        TKLNotifyEvent click;
        if (i.kind == TKLProjectItemsMenuItemKind::Item)
            click = [&tree](QObject *sender) { tree.PopupmenuClick(sender); };
        const bool enabled = i.enabled && i.kind != TKLProjectItemsMenuItemKind::Title;
        TMenuItemExtended *item =
            AddPopupMenuItem(menu, parent, KLMenuShownCaption(i.caption), click, i.command, categories ? -1 : i.image,
                             enabled, i.visible, i.bold, i.radioGroup, i.checked, i.data);
        if (!item)
            continue;
        if (categories && i.kind == TKLProjectItemsMenuItemKind::Item)
            item->setIcon(categoryIcon(i.image));
        if (i.checkable) {
            item->setCheckable(true);
            item->setChecked(i.checked);
        }
        if (i.kind == TKLProjectItemsMenuItemKind::Submenu) {
            if (i.filler == TKLProjectItemsMenuFiller::Visibility)
                tree.FillVisibilityMenu(menu, item);
            addItems(tree, menu, item, i.children, i.childImages);
            // a sub-menu with nothing to offer still opens, empty
            if (!item->menu())
                item->setMenu(new QMenu(menu));
            KLStripDuplicateSeparators(item->menu());
        }
    }
}

} // namespace

TKLProjectItemsMenuContext TqvKLTreeProjectItems::MenuContext() const
{
    TKLProjectItemsMenuContext c;
    c.look = CommandContext();
    c.currencyImage = KLGetCurrencyImageIndex(false);
    c.bookingArchives = [] {
        const TSysConfiguration *sys = KLSysConfiguration();
        const bool single = sys && sys->WorkgroupMode == klwmSingleworkgroup;
        return KLReadMenuBookingArchives(single ? KLCurrentUser().mainWorkgroupNr : QString(),
                                         TKLMenuBookingArchiveContent::ProjectItems);
    };
    c.currencies = [] { return KLReadProjectItemsMenuCurrencies(); };
    c.currencySymbol = [](int lcid) { return GetCurrencySymbol(lcid); };
    c.categories = [] {
        if (TKLImageList *images = GetItemCategoryIconList())
            KLFillItemCategoryImages(*images);
        return KLReadProjectItemsMenuCategories();
    };
    return c;
}

void TqvKLTreeProjectItems::AddMenuItems(QMenu *menu, const TKLProjectItemsMenu &items)
{
    addItems(*this, menu, nullptr, items, TKLProjectItemsMenuImages::Common);
}

void TqvKLTreeProjectItems::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    AddMenuItems(menu, KLProjectItemsPopupMenu(MenuContext()));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeProjectItems::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // the tree's own entries go, others stay
    for (QAction *action : menu->actions())
        if (dynamic_cast<TMenuItemExtended *>(action)) {
            menu->removeAction(action);
            action->deleteLater();
        }
    const int tag = dropdown->Tag;
    addItems(*this, menu, nullptr, KLProjectItemsDropdownMenu(tag, MenuContext()), KLProjectItemsDropdownImages(tag));
}

} // namespace kl
