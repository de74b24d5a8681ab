// The history list as hosts place it: one pane with the toolbars and the
// tree, and its registration on the "Historie" pages of the client and the
// project dialog.
#include "historylisttree.h"

#include "dateranges.h"
#include "kl_clientpagetrees.h"
#include "projecteditpages.h"

#include <QVBoxLayout>

namespace kl {

namespace {

// The page's masters and filters on the list: the page names the user (or
// none for all users it may see), the search looks in the entry text.
void bindHistoryList(QWidget *pane, const TKLHostedListBinding &b)
{
    TqvKLTreeHistoryExt *tree = KLHistoryListTreeOf(pane);
    if (!tree)
        return;
    TKLHistoryListFilter &f = tree->View;
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterProject_Nr = b.MasterProject_Nr.isEmpty() ? b.MasterParentProject_Nr : b.MasterProject_Nr;
    f.FilterUser_Nr = b.FilterUser_Nr;
    f.FilterState = klfshAll;
    f.FilterText = b.SearchText;
    f.FilterDateFrom = b.DateFrom;
    f.FilterDateTill = b.DateTill;
    f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
}

void readHistoryList(QWidget *pane)
{
    if (TqvKLTreeHistoryExt *tree = KLHistoryListTreeOf(pane))
        tree->Read();
}

} // namespace

QWidget *KLCreateHistoryListPane(QWidget *parent)
{
    const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("HistoryListPane"));
    auto *tree = new TqvKLTreeHistoryExt(frame.pane);
    frame.layout->addWidget(tree, 1);
    tree->SetToolbar(frame.main);
    tree->SetToolbarFilter(frame.filter);
    return frame.pane;
}

TqvKLTreeHistoryExt *KLHistoryListTreeOf(QWidget *pane)
{
    if (!pane)
        return nullptr;
    if (auto *tree = qobject_cast<TqvKLTreeHistoryExt *>(pane))
        return tree;
    return pane->findChild<TqvKLTreeHistoryExt *>();
}

void KLInstallHistoryListPages()
{
    KLClientPageTrees().Register(klcpHistory, {KLCreateHistoryListPane, bindHistoryList, readHistoryList, {}});
    TKLProjectEditPageList list;
    list.Create = KLCreateHistoryListPane;
    list.Bind = bindHistoryList;
    list.Read = readHistoryList;
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeHistoryExt *tree = KLHistoryListTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Historie, std::move(list));
}

} // namespace kl
