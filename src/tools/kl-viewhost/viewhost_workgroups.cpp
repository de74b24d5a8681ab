// The view "workgroups" of kl-viewhost.
#include "viewhost_workgroups.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "workgrouptree.h"

namespace kl::viewhost {

namespace {

// Every workgroup with the child rows of the option, all open.
TViewhostView workgroupsWithChildren(const TViewhostContext &context, TqvKLTreeWorkgroupsOptionExt children)
{
    // a signed-in desktop session offers project times (the rights of the list ask for it)
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeWorkgroups>();
    tree->OptionsExt = {children};
    TqvKLTreeWorkgroups *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] { list->FullExpand(); });
    return TreeView(std::move(tree), context);
}

} // namespace

TViewhostView CreateWorkgroupsView(const TViewhostContext &context)
{
    // as the workgroup window shows them: every workgroup with its members
    return workgroupsWithChildren(context, kloewgShowUsers);
}

TViewhostView CreateWorkgroupProjectsView(const TViewhostContext &context)
{
    return workgroupsWithChildren(context, kloewgShowProjects);
}

TViewhostView CreateWorkgroupProjecttypesView(const TViewhostContext &context)
{
    return workgroupsWithChildren(context, kloewgShowProjecttypes);
}

namespace {

// The workgroups with a box each for the links of the project `project_nr`.
TqvKLTreeWorkgroups *projectWorkgroupsTree(QWidget *parent, const QString &project_nr)
{
    auto *tree = new TqvKLTreeWorkgroups(parent);
    tree->MasterProject_Nr = project_nr;
    tree->SetOption(klopCheckboxSupport, true);
    tree->SetTreeGUID(QStringLiteral("{C523735E-EC54-4CD3-918E-1F6342E29341}"));
    return tree;
}

} // namespace

TViewhostView CreateProjectWorkgroupsView(const TViewhostContext &context)
{
    // as the project dialog hosts it: a box per workgroup for the project's links
    KLSetProjecttimeAvailable(true);
    return TreeView(std::unique_ptr<TqvKLTreeWorkgroups>(projectWorkgroupsTree(nullptr, context.key)), context);
}

} // namespace kl::viewhost
