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

enum class TKLProjectItemsMenuItemKind : quint8 {
    Item,      // runs its command with its data
    Separator,
    Submenu,   // a header of the children; no command
    Title      // a disabled bold caption on top of a drop-down menu
};

// What fills a sub-menu that is not built from data: the tree base's visibility menu.
enum class TKLProjectItemsMenuFiller : quint8 { None, Visibility };

struct TKLProjectItemsMenuItem {
    TKLProjectItemsMenuItemKind kind = TKLProjectItemsMenuItemKind::Item;
    QString caption;
    int command = -1;             // TqvKLTreeProjectItemsPopupmenuCommand; -1 none
    QString data;                 // String1: the command's data
    bool checked = false;
    bool checkable = false;       // a check entry (no radio group)
    bool enabled = true;
    bool visible = true;
    int radioGroup = 0;           // above 0: a radio item of that group
    bool bold = false;
    int image = -1;               // picture of the item's list; -1 none
    TKLProjectItemsMenuFiller filler = TKLProjectItemsMenuFiller::None;
    // the picture list of the children (a sub-menu)
    TKLProjectItemsMenuImages childImages = TKLProjectItemsMenuImages::Common;
    std::vector<TKLProjectItemsMenuItem> children;

    bool isSeparator() const { return kind == TKLProjectItemsMenuItemKind::Separator; }
};
using TKLProjectItemsMenu = std::vector<TKLProjectItemsMenuItem>;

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
TKLProjectItemsMenu KLProjectItemsPopupMenu(const TKLProjectItemsMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLProjectItemsMenu KLProjectItemsDropdownMenu(int tag, const TKLProjectItemsMenuContext &context);
// The picture list of a toolbar button's drop-down menu.
TKLProjectItemsMenuImages KLProjectItemsDropdownImages(int tag);

// ---- the fillers
TKLProjectItemsMenu KLProjectItemsNewMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsStatusMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsOptionsMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsChartMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsDateMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsGroupByMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsBookingArchiveMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsCurrencyMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsCategoryMenu(const TKLProjectItemsMenuContext &context);
TKLProjectItemsMenu KLProjectItemsSumUpMenu(const TKLProjectItemsMenuContext &context);

// Removes hidden items and doubled, leading or trailing separators (in sub-menus too).
void KLProjectItemsTidyMenu(TKLProjectItemsMenu &menu);

// ---- the rows the menus list, read from the main connection (a failed read gives none)
// The currencies of live items.
std::vector<int> KLReadProjectItemsMenuCurrencies();
// The live item categories by name.
std::vector<TKLProjectItemsMenuCategory> KLReadProjectItemsMenuCategories();

// ---- reading a menu
// The first item with the caption, searched depth first; nullptr when none.
const TKLProjectItemsMenuItem *KLFindProjectItemsMenuItem(const TKLProjectItemsMenu &menu, const QString &caption);

} // namespace kl
