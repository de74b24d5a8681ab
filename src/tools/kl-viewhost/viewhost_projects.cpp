// The view "projects" of kl-viewhost.
#include "viewhost_projects.h"

#include "viewhost_treeform.h"

#include "projectstree.h"

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context)
{
    return TreeView(std::make_unique<TqvKLTreeProjects>(), context);
}

} // namespace kl::viewhost
