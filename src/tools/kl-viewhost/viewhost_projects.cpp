// The view "projects" of kl-viewhost.
#include "viewhost_projects.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "projectstreeext.h"


#include <QMenu>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeProjectsExt>();
    // the list of all projects, as the main window shows it
    tree->SetDisplayDataWithoutMaster(true);
    QPointer<TqvKLTreeProjects> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    // with the assigned employees, everything expanded for the picture
    view.start = [start = view.start, shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (shown)
            shown->SetOptionsExt(shown->OptionsExt() + TqvKLTreeProjectsOptionsExt{klpoShowUsers, klpoShowFooter});
        start(
            [shown, ready] {
                if (shown)
                    shown->FullExpand();
                ready();
            },
            fail);
    };
    // --print-pdf: the printed project list of the shown tree (users shown, every project)
    view.printPdf = ListPrintPdf(shown);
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
