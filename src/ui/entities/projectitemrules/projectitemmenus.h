#pragma once
// The menus of the project items list as data: the context menu, built anew
// each time it opens, and the drop-down menus of the toolbar buttons. Each
// item carries its caption, command, data, check mark, radio group, bold,
// image, enabled and visible state; the widgets only turn the list into a
// QMenu. An item is enabled as the command's rule says, the same rule the
// toolbar, the keys and the dispatcher ask.

#include "projectitemcommands.h"
#include "projectitemstoolbar.h"
#include "timestampsmenus.h"

#include <QString>

#include <functional>
#include <vector>

namespace kl {

// The items are those every list's menus share (kltreemenuitems.h).

// An item category the category menu lists.
struct TKLProjectItemsMenuCategory {
    QString key, name;
};

// Everything the menus are built from, taken when the menu opens. The rows
// are read only when a menu lists them.
struct TKLProjectItemsMenuContext {
    TKLProjectItemsCommandContext look;   // the same look the command rules take
    int currencyImage = -1;               // KLGetCurrencyImageIndex(0)
    std::function<std::vector<TKLMenuBookingArchive>()> bookingArchives;
    std::function<std::vector<int>()> currencies;            // locale ids of live items
    std::function<QString(int lcid)> currencySymbol;
    std::function<std::vector<TKLProjectItemsMenuCategory>()> categories;

    bool enabled(TqvKLTreeProjectItemsPopupmenuCommand command) const;
    bool visible(TqvKLTreeProjectItemsPopupmenuCommand command) const;
};

// The context menu of the focused node, tidied.
TKLTreeMenu KLProjectItemsPopupMenu(const TKLProjectItemsMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLTreeMenu KLProjectItemsDropdownMenu(int tag, const TKLProjectItemsMenuContext &context);
// The picture list of a toolbar button's drop-down menu.
TKLTreeMenuImages KLProjectItemsDropdownImages(int tag);

// ---- the fillers
TKLTreeMenu KLProjectItemsNewMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsStatusMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsOptionsMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsChartMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsDateMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsGroupByMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsBookingArchiveMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsCurrencyMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsCategoryMenu(const TKLProjectItemsMenuContext &context);
TKLTreeMenu KLProjectItemsSumUpMenu(const TKLProjectItemsMenuContext &context);

// Removes hidden items and doubled, leading or trailing separators (in sub-menus too).
void KLProjectItemsTidyMenu(TKLTreeMenu &menu);

// ---- the rows the menus list, read from the main connection (a failed read gives none)
// The currencies of live items.
std::vector<int> KLReadProjectItemsMenuCurrencies();
// The live item categories by name.
std::vector<TKLProjectItemsMenuCategory> KLReadProjectItemsMenuCategories();

// ---- reading a menu
// The first item with the caption, searched depth first; nullptr when none.
const TKLTreeMenuItem *KLFindProjectItemsMenuItem(const TKLTreeMenu &menu, const QString &caption);

} // namespace kl
