// The view "users" of kl-viewhost.
#include "viewhost_users.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "usertreeext.h"

namespace kl::viewhost {

TViewhostView CreateUsersView(const TViewhostContext &context)
{
    // as after a log-in with the project-time module: the rights of the list count
    KLSetProjecttimeAvailable(true);
    auto list = std::make_unique<TqvKLTreeUsersExt>();
    list->SetOptionExt(kloeuShowAdminMenu, true);
    list->SetOptionExt(kloeuShowAdminHints, true);
    list->SetFilterState(klfsuAll);
    TqvKLTreeUsersExt *tree = list.get();
    // grouped by workgroup whatever the user's stored grouping, every group open
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree,
                     [tree] { tree->SetGroupBy(klgbuWorkgroup); });
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    TViewhostView view = TreeView(std::move(list), context);
    // --print-pdf: the printed employee list, grouped by workgroup
    view.printPdf = ListPrintPdf(QPointer<TqvKLTreeUsersExt>(tree));
    return view;
}

} // namespace kl::viewhost
