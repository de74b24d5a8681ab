// The view "project-items" of kl-viewhost.
#include "viewhost_projectitems.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "chartcontrols.h"
#include "kl_notifier.h"
#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "printoptions.h"
#include "projectitemstree.h"
#include "reportoptions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QTextStream>

namespace kl::viewhost {

TViewhostView CreateProjectItemsView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(window.get());
    layout->addWidget(split);
    auto *chart = new TqvKLChart3D(split);

    auto tree = std::make_unique<TqvKLTreeProjectItems>();
    // the pane is the tree's before it initialises: the chart button depends on it
    tree->SetChart(chart);
    // the key decides whose items: a project's (with its sub-projects) or a client's
    const QString key = context.key;
    if (KeyInTable("projects", "project_nr", key))
        tree->View.MasterProject_Nr = key;
    else if (KeyInTable("clients", "client_nr", key))
        tree->View.MasterClient_Nr = key;
    else
        tree->SetDisplayDataWithoutMaster(true);
    QPointer<TqvKLTreeProjectItems> shown(tree.get());
    TViewhostView inner = TreeView(std::move(tree), TViewhostContext{});
    split->insertWidget(0, inner.window.release());
    window->resize(context.size.isValid() ? context.size : QSize(1200, 700));
    // room for the pie with its labels whole beside it
    split->setSizes({840, 360});

    TViewhostView view;
    view.window = std::move(window);
    // the context menu over the first item, which it works on
    view.openMenu = [shown]() -> QWidget * {
        return PopupTreeMenuAt(shown, shown ? shown->FindByNodeType(ntpiProjectItem) : nullptr, vtcpiProjectItemname);
    };
    // grouped by project and category, with the open times, everything expanded for the picture
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        shown->Initialize(0);
        shown->SetGroupBy(klgbpiProject);
        shown->SetGroupByCategory(true);
        shown->SetOptionsExt(shown->OptionsExt() + TqvKLTreeProjectItemsOptionsExt{kloepiShowTimestamps});
        if (!shown->Read(QString()))
            return fail(QStringLiteral("the list read nothing"));
        shown->FullExpand();
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
