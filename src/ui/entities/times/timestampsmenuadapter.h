#pragma once
// The menus of the time-entry list as Qt menus: the items of the menu data
// (timestampsmenus.h) become TMenuItemExtended items of a QMenu, with their
// command as Tag and their values in String1, String2, String3 and Guid_Nr.

#include "timestampsmenus.h"

#include "kl_toolbuttons.h"

#include <functional>

class QAction;
class QMenu;

namespace kl {

struct TKLTimestampsMenuHandlers {
    TKLNotifyEvent onClick;        // the items of a command
    TKLNotifyEvent onCommentClick; // the items of the comment menu
    // Fills a sub-menu the data leaves to the framework (the visibility filter).
    std::function<void(TKLTimestampsMenuFiller filler, QMenu *menu, QAction *parent)> fill;
};

// Adds the items under the parent item (nullptr: the top level of the menu);
// a separator before an item only when the item is visible. Sub-menus are
// tidied of hidden items and doubled or leading separators.
void KLAddTimestampsMenuItems(QMenu *menu, QAction *parent, const TKLTimestampsMenu &items,
                              const TKLTimestampsMenuHandlers &handlers);

} // namespace kl
