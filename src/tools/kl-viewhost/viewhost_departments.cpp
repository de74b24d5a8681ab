// The view "departments" of kl-viewhost.
#include "viewhost_departments.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtdepartmentlist.h"

namespace kl::viewhost {

TViewhostView CreateDepartmentsView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the caches, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeDepartments>();
    // as the configuration window shows it: all departments, by site, with members
    list->SetDisplayDataWithoutMaster(true);
    list->OptionsExt = wtoedpShowGroupBy | wtoedpShowUsers;
    list->SetOption(klopShowButtonRefresh, true);
    // open every site and department, so that the members show at once
    TqvWTTreeDepartments *tree = list.get();
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, tree, [tree] { tree->FullExpand(); });
    return WorktimeListView(std::move(list), context);
}

} // namespace kl::viewhost
