// The view "project-assign" of kl-viewhost.
#include "viewhost_projectassign.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "projectsassigntree.h"

namespace kl::viewhost {

TViewhostView CreateProjectAssignView(const TViewhostContext &context)
{
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeProjectsAssign>();
    tree->AssignMode = klamUser;
    // the employee whose projects are ticked; the read selects no project
    tree->FilterUser_Nr = context.key;
    // opened, so that the projects' marks show at once
    TqvKLTreeProjectsAssign *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] { list->FullExpand(nullptr); });
    TViewhostContext listContext = context;
    listContext.key.clear();
    return TreeView(std::move(tree), listContext);
}

} // namespace kl::viewhost
