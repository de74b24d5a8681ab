#pragma once
// Turns a list's menu held as data (kltreemenuitems.h) into the items of a
// QMenu: each item a TMenuItemExtended with the command as its tag and the
// data in String1 (String2, String3 and Guid_Nr for the values a handler
// reads), whose click goes to the handler given; sub-menus filled from their
// children, the ones the data leaves to the list by its filler.

#include "kltreemenuitems.h"

#include "kl_toolbuttons.h"

#include <functional>

class QAction;
class QObject;
class QMenu;

namespace kl {

class TqvKLCustomTree;

struct TKLTreeMenuHandlers {
    TKLNotifyEvent onClick;      // the items of a command
    TKLNotifyEvent onOtherClick; // the items marked for the second handler
    // Fills a sub-menu the data leaves to the list (the visibility menu).
    std::function<void(TKLTreeMenuFiller filler, QMenu *menu, QAction *parent)> fill;
};
// The handlers of a tree: a click goes to its PopupmenuClick, the
// visibility sub-menu is filled by the tree base.
TKLTreeMenuHandlers KLTreeMenuHandlers(TqvKLCustomTree &tree);

// Adds the items under the parent item (nullptr: the top level of the menu);
// the images index the picture list given; a separator before an item only
// while the item is visible. Sub-menus are tidied of hidden items and doubled
// or leading separators.
void KLAddTreeMenuItems(QMenu *menu, QAction *parent, const TKLTreeMenu &items, const TKLTreeMenuHandlers &handlers,
                        TKLTreeMenuImages images = TKLTreeMenuImages::Common);
// The same with the tree's handlers.
void KLAddTreeMenuItems(TqvKLCustomTree &tree, QMenu *menu, QAction *parent, const TKLTreeMenu &items,
                        TKLTreeMenuImages images = TKLTreeMenuImages::Common);

// The tag and data (String1) of the clicked menu entry or tool button when
// the tag is one of a list's commands (0 to commandCount - 1); false otherwise.
bool KLTreeCommandOf(QObject *sender, int commandCount, int &command, QString &data);

} // namespace kl
