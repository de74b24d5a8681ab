// The view "user-projects" of kl-viewhost.
#include "viewhost_userprojects.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "userprojectstree.h"

namespace kl::viewhost {

TViewhostView CreateUserProjectsView(const TViewhostContext &context)
{
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeUserProjects>();
    tree->FilterProject_Nr = context.key;
    TViewhostContext listContext = context;
    listContext.key.clear();
    return TreeView(std::move(tree), listContext);
}

} // namespace kl::viewhost
