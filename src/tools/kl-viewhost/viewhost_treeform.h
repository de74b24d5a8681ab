#pragma once
// The window of a tree view in kl-viewhost: the main, filter and views
// toolbars above the tree, as an entity form places them. Entity views build
// their tree and hand it to TreeView.

#include "viewhost_registry.h"

#include "klcustomtree.h"
#include "projecteditpages.h"

#include <functional>
#include <memory>

class QToolBar;
class QVBoxLayout;
class QWidget;

namespace kl {
class TqvKLCustomTree;
}

namespace kl::viewhost {

// The window with the three toolbars and the tree (which the window takes
// over). The tree gets its toolbars, then Loaded; `start` reads it with the
// context's key (selected after the read) and is ready after the read.
// A toolbar of a tree window (text beside the icons), added to the layout.
QToolBar *TreeWindowToolbar(QVBoxLayout *layout, QWidget *window, const char *name);

TViewhostView TreeView(std::unique_ptr<TqvKLCustomTree> tree, const TViewhostContext &context);


// The tree's popup menu over the node (focused and selected first), at the
// middle of the node's cell in the column; nullptr without a menu or node.
QWidget *PopupTreeMenuAt(TqvKLCustomTree *tree, PVirtualNode node, int column);

// Whether the key names a row of the table (a view's --key may name one of several kinds).
bool KeyInTable(const char *table, const char *column, const QString &key);

} // namespace kl::viewhost
