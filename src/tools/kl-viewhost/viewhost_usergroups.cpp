// The view "usergroups" of kl-viewhost.
#include "viewhost_usergroups.h"

#include "viewhost_treeform.h"

#include "usergrouptree.h"

namespace kl::viewhost {

TViewhostView CreateUsergroupsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeUsergroups>();
    // as the rights-group window shows it: rights by category, switched with check boxes
    tree->OptionsExt = {kloeugShowRights};
    tree->GroupBy = klgbugRightsgroup;
    tree->SetOption(klopCheckboxSupport, true);
    return TreeView(std::move(tree), context);
}

} // namespace kl::viewhost
