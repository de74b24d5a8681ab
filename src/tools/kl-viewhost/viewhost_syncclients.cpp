// The view "sync-clients" of kl-viewhost.
#include "viewhost_syncclients.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "syncclienttree.h"

namespace kl::viewhost {

TViewhostView CreateSyncClientsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeSyncClients>();
    // as the employee dialog's page shows it: the runs below each client
    tree->OptionsExt = {kloescShowSyncRuns};
    tree->MasterUser_Nr = context.key;
    TqvKLTreeSyncClients *list = tree.get();
    QObject::connect(list, &TqvKLCustomTree::OnAfterRead, list, [list] { list->FullExpand(); });
    TViewhostView view = TreeView(std::move(tree), context);
    // --print-pdf: the printed clients with their runs
    view.printPdf = ListPrintPdf(QPointer<TqvKLTreeSyncClients>(list));
    return view;
}

} // namespace kl::viewhost
