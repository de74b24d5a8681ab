// The view "projects" of kl-viewhost.
#include "viewhost_projects.h"

#include "viewhost_treeform.h"

#include "projectstree.h"

#include <QMenu>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeProjects>();
    QPointer<TqvKLTreeProjects> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    // the context menu over the first column, as a right click there opens it
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuColumn = vtcProjectname;
        shown->PopupmenuPopup(menu);
        menu->popup(shown->viewport()->mapToGlobal(QPoint(40, 20)));
        return menu;
    };
    return view;
}

} // namespace kl::viewhost
