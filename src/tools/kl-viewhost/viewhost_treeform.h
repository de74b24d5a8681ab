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

// Registers a tree of type Tree as the list of a page of the project dialog:
// `make` builds it into the parent, `bind` sets the project's masters on it
// before every read.
template <typename Tree>
void RegisterProjectEditTreePage(TKLProjectEditPage page, std::function<Tree *(QWidget *parent)> make,
                                 std::function<void(Tree &, const TKLProjectEditPageBinding &)> bind)
{
    TKLProjectEditPageList list;
    list.Create = [make](QWidget *parent) -> QWidget * { return make(parent); };
    list.Bind = [bind](QWidget *widget, const TKLProjectEditPageBinding &binding) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            bind(*tree, binding);
    };
    list.Read = [](QWidget *widget) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            tree->Read();
    };
    list.SetReadOnly = [](QWidget *widget, bool readonly) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(page, std::move(list));
}

// The tree's popup menu over the node (focused and selected first), at the
// middle of the node's cell in the column; nullptr without a menu or node.
QWidget *PopupTreeMenuAt(TqvKLCustomTree *tree, PVirtualNode node, int column);

// Whether the key names a row of the table (a view's --key may name one of several kinds).
bool KeyInTable(const char *table, const char *column, const QString &key);

} // namespace kl::viewhost
