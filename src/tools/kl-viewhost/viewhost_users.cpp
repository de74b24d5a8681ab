// The view "users" of kl-viewhost.
#include "viewhost_users.h"

#include "viewhost_treeform.h"

#include "usertreeext.h"

namespace kl::viewhost {

TViewhostView CreateUsersView(const TViewhostContext &context)
{
    auto list = std::make_unique<TqvKLTreeUsersExt>();
    list->SetOptionExt(kloeuShowAdminMenu, true);
    list->SetOptionExt(kloeuShowAdminHints, true);
    list->SetFilterState(klfsuAll);
    TqvKLTreeUsersExt *tree = list.get();
    // grouped by workgroup whatever the user's stored grouping, every group open
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree,
                     [tree] { tree->SetGroupBy(klgbuWorkgroup); });
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    return TreeView(std::move(list), context);
}

} // namespace kl::viewhost
