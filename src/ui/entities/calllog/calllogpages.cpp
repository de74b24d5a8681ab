// The call log as hosts place it: one pane with the toolbars, the tree and
// the pie beside it, its binding to a client or project, and its
// registration on the "Telefonie" area of the project dialog.
#include "calllogtree.h"

#include "chartcontrols.h"
#include "kl_clientpagetrees.h"
#include "projecteditpages.h"

#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

QWidget *KLCreateCallLogPane(QWidget *parent)
{
    const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("CallLogPane"));
    QWidget *pane = frame.pane;
    QVBoxLayout *layout = frame.layout;
    QToolBar *main = frame.main;
    QToolBar *filter = frame.filter;
    auto *split = new QSplitter(pane);
    auto *tree = new TqvKLTreeCTILog(split);
    auto *chart = new TqvKLChart3D(split);
    split->addWidget(tree);
    split->addWidget(chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // room for the pie with its legend beside the list (a pane under 400 pixels shows none)
    split->setSizes({720, 480});
    layout->addWidget(split, 1);
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    tree->SetChart(chart);
    return pane;
}

TqvKLTreeCTILog *KLCallLogTreeOf(QWidget *pane)
{
    return pane ? pane->findChild<TqvKLTreeCTILog *>() : nullptr;
}

void KLBindCallLogPane(QWidget *pane, const QString &client_nr, const QString &parentProject_nr)
{
    if (TqvKLTreeCTILog *tree = KLCallLogTreeOf(pane)) {
        tree->SetMasterClient_Nr(client_nr);
        tree->SetMasterParentProject_Nr(parentProject_nr);
        tree->SetDisplayDataWithoutMaster(false);
    }
}

void KLRegisterCallLogPages()
{
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) { return KLCreateCallLogPane(parent); };
    list.Bind = [](QWidget *pane, const TKLProjectEditPageBinding &binding) {
        KLBindCallLogPane(pane, QString(), binding.MasterParentProject_Nr);
    };
    list.Read = [](QWidget *pane) {
        if (TqvKLTreeCTILog *tree = KLCallLogTreeOf(pane))
            tree->Read();
    };
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeCTILog *tree = KLCallLogTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Weiteres, std::move(list));
}

void KLInstallClientPageCallLog()
{
    KLClientPageTrees().Register(
        klcpCTI, {[](QWidget *parent) { return KLCreateCallLogPane(parent); },
                  [](QWidget *pane, const TKLClientPageBinding &binding) {
                      KLBindCallLogPane(pane, binding.MasterClient_Nr, QString());
                  },
                  [](QWidget *pane) {
                      if (TqvKLTreeCTILog *tree = KLCallLogTreeOf(pane))
                          tree->Read();
                  },
                  {}});
}

} // namespace kl
