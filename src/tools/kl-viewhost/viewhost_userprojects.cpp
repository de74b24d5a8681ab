// The view "user-projects" of kl-viewhost and the project dialog's employee page.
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

void InstallUserProjectsPage()
{
    RegisterProjectEditTreePage<TqvKLTreeUserProjects>(
        TKLProjectEditPage::Mitarbeiter, [](QWidget *parent) { return new TqvKLTreeUserProjects(parent); },
        [](TqvKLTreeUserProjects &tree, const TKLProjectEditPageBinding &binding) {
            tree.FilterProject_Nr = binding.MasterProject_Nr;
        });
}

} // namespace kl::viewhost
