#pragma once
// Turns a list's menu held as data (treemenuitems.h) into the items of a
// QMenu: each item a TMenuItemExtended with the command as its tag and the
// data as String1, whose click goes to the tree's PopupmenuClick; sub-menus
// filled from their children (the visibility sub-menu by the tree base).

#include "treemenuitems.h"

class QAction;
class QMenu;

namespace kl {

class TqvKLCustomTree;

// Adds the items under the parent item (nullptr: the top level of the menu);
// the images index the picture list given.
void KLAddTreeMenuItems(TqvKLCustomTree &tree, QMenu *menu, QAction *parent, const TKLTreeMenu &items,
                        TKLTreeMenuImages images = TKLTreeMenuImages::Common);

} // namespace kl
