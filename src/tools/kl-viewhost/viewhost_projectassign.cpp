// The view "project-assign" of kl-viewhost.
#include "viewhost_projectassign.h"

#include "viewhost_treeform.h"

#include "klcurrentuser.h"
#include "projectassignfilter.h"
#include "projectsassigntree.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateProjectAssignView(const TViewhostContext &context)
{
    KLSetProjecttimeAvailable(true);
    auto tree = std::make_unique<TqvKLTreeProjectsAssign>();
    tree->AssignMode = klamUser;
    // the employee whose projects are ticked; the read selects no project
    tree->FilterUser_Nr = context.key;
    // opened, so that the projects' marks show at once
    TqvKLTreeProjectsAssign *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] { list->FullExpand(nullptr); });
    TViewhostContext listContext = context;
    listContext.key.clear();
    TViewhostView view = TreeView(std::move(tree), listContext);
    // the employee dialog's projects page: the filter panel above the list,
    // the count and the progress below it
    auto *layout = qobject_cast<QVBoxLayout *>(view.window->layout());
    auto *panel = new TKLProjectAssignFilterPanel(list, klpaphEmployee, view.window.get());
    panel->cbFilterDisplayMode->setCurrentIndex(0);
    const QString employee = context.key;
    panel->OnBeforeRead = [list, employee] { list->FilterUser_Nr = employee; };
    auto *count = new QLabel(view.window.get());
    count->setObjectName(QStringLiteral("lbProjectCount"));
    auto *progress = new QProgressBar(view.window.get());
    progress->hide();
    list->LabelProjectcount = count;
    list->Progressbar = progress;
    if (layout) {
        layout->insertWidget(0, panel);
        layout->addWidget(count);
        layout->addWidget(progress);
    }
    auto start = view.start;
    view.start = [panel, start](const TViewhostReady &ready, const TViewhostFail &fail) {
        panel->Open();
        panel->ApplyToList();
        start(ready, fail);
    };
    return view;
}

} // namespace kl::viewhost
