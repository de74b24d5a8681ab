// The view "user-projects" of kl-viewhost and the project dialog's employee page.
#include "viewhost_userprojects.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "projecteditpages.h"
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

void InstallUserProjectsPage()
{
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) -> QWidget * { return new TqvKLTreeUserProjects(parent); };
    list.Bind = [](QWidget *widget, const TKLProjectEditPageBinding &binding) {
        if (auto *tree = qobject_cast<TqvKLTreeUserProjects *>(widget))
            tree->FilterProject_Nr = binding.MasterProject_Nr;
    };
    list.Read = [](QWidget *widget) {
        if (auto *tree = qobject_cast<TqvKLTreeUserProjects *>(widget))
            tree->Read();
    };
    list.SetReadOnly = [](QWidget *widget, bool readonly) {
        if (auto *tree = qobject_cast<TqvKLTreeUserProjects *>(widget))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Mitarbeiter, list);
}

} // namespace kl::viewhost
