// The view "user-projects" of kl-viewhost.
#include "viewhost_userprojects.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "userprojectstree.h"

namespace kl::viewhost {

TViewhostView CreateUserProjectsView(const TViewhostContext &context)
{
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeUserProjects>();
    tree->FilterProject_Nr = context.key;
    // the list's context menus, so the focused row shows the price group's arrow
    tree->SetOption(klopCreatePopupmenu, true);
    QPointer<TqvKLTreeUserProjects> shown(tree.get());
    TViewhostContext listContext = context;
    listContext.key.clear();
    TViewhostView view = TreeView(std::move(tree), listContext);
    // --print-pdf: the printed employees of the project
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
