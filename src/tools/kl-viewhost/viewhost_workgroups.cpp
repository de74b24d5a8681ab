// The view "workgroups" of kl-viewhost.
#include "viewhost_workgroups.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "workgrouptree.h"

namespace kl::viewhost {

TViewhostView CreateWorkgroupsView(const TViewhostContext &context)
{
    // a signed-in desktop session offers project times (the rights of the list ask for it)
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeWorkgroups>();
    // as the workgroup window shows them: every workgroup with its members, all open
    tree->OptionsExt = {kloewgShowUsers};
    TqvKLTreeWorkgroups *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] { list->FullExpand(); });
    return TreeView(std::move(tree), context);
}

} // namespace kl::viewhost
