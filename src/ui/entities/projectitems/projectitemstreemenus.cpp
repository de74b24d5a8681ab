// The context menu and the toolbar drop-down menus of the project items
// tree: the facts of the moment go into the menu data, the items become menu
// items whose clicks go to the dispatcher.
#include "projectitemstree.h"

#include "currencies.h"
#include "kl_iconlists.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treemenus.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "sysconfiguration.h"
#include "timestampsmenureader.h"

#include <QMenu>

namespace kl {

// Collects the tree's present state in a menu context, has the headless functions turn it into
// menu data and adds that to a QMenu. Both the context menu and the toolbar drop-downs build a new
// context each time, so no menu works from an older state. In both, the base class handles the
// menu first.
TKLProjectItemsMenuContext TqvKLTreeProjectItems::MenuContext() const
{
    TKLProjectItemsMenuContext c;
    c.look = CommandContext();
    c.currencyImage = KLGetCurrencyImageIndex(false);
    // The lists are handed over as callables, so their reading waits until the menu data asks for
    // them. Only single workgroup mode passes on the user's main workgroup key.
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

void TqvKLTreeProjectItems::AddMenuItems(QMenu *menu, const TKLTreeMenu &items)
{
    KLAddTreeMenuItems(*this, menu, nullptr, items);
}

void TqvKLTreeProjectItems::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    AddMenuItems(menu, KLProjectItemsPopupMenu(MenuContext()));
    // Comes last, because separators can only meet once the entries have been added.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeProjectItems::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    // Only this menu type carries the Tag that chooses the entries; other menus stay as the base
    // class left them.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // the tree's own entries go, others stay
    for (QAction *action : menu->actions())
        if (dynamic_cast<TMenuItemExtended *>(action)) {
            // actions() returned its own list, so removing here does not disturb the loop.
            // deleteLater keeps the action alive until control is back in the event loop, in case
            // its signal is still being delivered.
            menu->removeAction(action);
            action->deleteLater();
        }
    const int tag = dropdown->Tag;
    KLAddTreeMenuItems(*this, menu, nullptr, KLProjectItemsDropdownMenu(tag, MenuContext()), KLProjectItemsDropdownImages(tag));
}

} // namespace kl
