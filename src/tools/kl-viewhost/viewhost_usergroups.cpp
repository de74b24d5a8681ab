// The view "usergroups" of kl-viewhost.
#include "viewhost_usergroups.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "usergrouptree.h"

namespace kl::viewhost {

TViewhostView CreateUsergroupsView(const TViewhostContext &context)
{
    // a signed-in desktop session offers project times (the rights of the list ask for it)
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeUsergroups>();
    // as the rights-group window shows it: rights by category, switched with check boxes
    tree->OptionsExt = {kloeugShowRights};
    tree->GroupBy = klgbugRightsgroup;
    tree->SetOption(klopCheckboxSupport, true);
    // the focused group opens with its categories, so that its rights show at once
    TqvKLTreeUsergroups *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] {
        if (PVirtualNode focused = list->FocusedNode())
            list->FullExpand(focused);
    });
    return TreeView(std::move(tree), context);
}

} // namespace kl::viewhost
