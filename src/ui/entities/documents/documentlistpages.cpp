// The document list as hosts place it: one pane with the toolbars, the tree
// and, when asked, the file preview beside it, and its registration on the
// client dialog's page "Dokumente" and on the project dialog's page
// "Dokumente".
#include "documentlisttree.h"

#include "documentpreview.h"

#include "kl_clientpagetrees.h"
#include "projecteditpages.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

// The page's masters and search on the list: a main project brings its
// subprojects.
void bindDocumentList(QWidget *pane, const TKLHostedListBinding &b)
{
    TqvKLTreeDocuments *tree = KLDocumentListTreeOf(pane);
    if (!tree)
        return;
    TKLDocumentListFilter &f = tree->View;
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterProject_Nr = b.MasterParentProject_Nr.isEmpty() ? b.MasterProject_Nr : b.MasterParentProject_Nr;
    f.FilterText = b.SearchText;
    if (b.DateFrom > 0 || b.DateTill > 0) {
        f.FilterDate = klfdDateUserdefined;
        f.FilterDateFrom = b.DateFrom;
        f.FilterDateTill = b.DateTill;
    }
}

void readDocumentList(QWidget *pane)
{
    if (TqvKLTreeDocuments *tree = KLDocumentListTreeOf(pane))
        tree->Read();
}

} // namespace

QWidget *KLCreateDocumentListPane(QWidget *parent, bool withPreview)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(QStringLiteral("DocumentListPane"));
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bars = new QWidget(pane);
    auto *barsLayout = new QHBoxLayout(bars);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    auto *main = new QToolBar(bars);
    auto *filter = new QToolBar(bars);
    barsLayout->addWidget(filter);
    barsLayout->addWidget(main, 1);
    layout->addWidget(bars);
    auto *split = new QSplitter(Qt::Horizontal, pane);
    auto *tree = new TqvKLTreeDocuments(split);
    split->addWidget(tree);
    layout->addWidget(split, 1);
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    if (withPreview) {
        auto *preview = new TqvKLFilePreview(split);
        preview->setObjectName(QStringLiteral("DocumentPreview"));
        split->addWidget(preview);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
        split->setSizes({600, 400});
        tree->SetPreviewControl(preview);
    }
    return pane;
}

TqvKLTreeDocuments *KLDocumentListTreeOf(QWidget *pane)
{
    if (!pane)
        return nullptr;
    if (auto *tree = qobject_cast<TqvKLTreeDocuments *>(pane))
        return tree;
    return pane->findChild<TqvKLTreeDocuments *>();
}

void KLInstallDocumentListPages()
{
    const TKLClientPageTree page{[](QWidget *parent) { return KLCreateDocumentListPane(parent); }, bindDocumentList,
                                 readDocumentList, {}};
    KLClientPageTrees().Register(klcpDocuments, page);
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) { return KLCreateDocumentListPane(parent); };
    list.Bind = bindDocumentList;
    list.Read = readDocumentList;
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeDocuments *tree = KLDocumentListTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Dokumente, std::move(list));
}

} // namespace kl
