// The document list as hosts place it: one pane with the toolbars, the tree
// and, when asked, the file preview beside it, and its registration on the
// client dialog's page "Dokumente", on the project dialog's page
// "Dokumente" and on the task dialog's page "Anhänge" (on these two with the
// file preview beside the list); the invoice dialog's page "Anhänge" places
// the list itself and ties its own preview to it the same way.
#include "documentlisttree.h"

#include "documentpreview.h"

#include "kl_clientpagetrees.h"
#include "projecteditpages.h"
#include "taskeditdialog.h"

#include <QEvent>
#include <QPointer>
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

// The list with the file preview beside it, the preview named as the host's
// layout names its preview panel.
QWidget *paneWithPreview(QWidget *parent, const char *previewName)
{
    QWidget *pane = KLCreateDocumentListPane(parent, true);
    if (auto *preview = pane->findChild<TqvKLFilePreview *>())
        preview->setObjectName(QLatin1String(previewName));
    return pane;
}

// A preview switched on gets its share of the splitter again: a panel that
// was hidden when the splitter was laid out would come back zero wide.
class TPreviewShare : public QObject {
public:
    TPreviewShare(QSplitter *split, QWidget *preview) : QObject(preview), m_split(split), m_preview(preview)
    {
        preview->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_preview && event->type() == QEvent::Show && m_split) {
            const int at = m_split->indexOf(m_preview);
            QList<int> sizes = m_split->sizes();
            if (at > 0 && at < sizes.size() && sizes[at] <= 0) {
                const int total = std::max(m_split->width(), 5);
                sizes[at] = total * 2 / 5;
                sizes[0] = total - sizes[at];
                m_split->setSizes(sizes);
            }
        }
        return false;
    }

private:
    QPointer<QSplitter> m_split;
    QWidget *m_preview;
};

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
        KLAttachDocumentPreview(tree, split, preview);
    }
    return pane;
}

void KLAttachDocumentPreview(TqvKLTreeDocuments *tree, QSplitter *split, QWidget *preview)
{
    if (!tree || !split || !preview)
        return;
    if (split->indexOf(preview) < 0)
        split->addWidget(preview);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(split->indexOf(preview), 2);
    split->setSizes({600, 400});
    new TPreviewShare(split, preview);
    tree->SetPreviewControl(preview);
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
    list.Create = [](QWidget *parent) { return paneWithPreview(parent, "paPreview"); };
    list.Bind = bindDocumentList;
    list.Read = readDocumentList;
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeDocuments *tree = KLDocumentListTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Dokumente, std::move(list));
    // the task's documents; the reader gives their number for the page's caption
    KLTodoEditDocumentsListHook().set([](QWidget *parent) -> std::function<int(const TKLTodoListBinding &)> {
        QWidget *pane = paneWithPreview(parent, "paPreviewAttachments");
        pane->setObjectName(QStringLiteral("vtvDocuments"));
        return KLTodoEditListReader(KLDocumentListTreeOf(pane));
    });
}

} // namespace kl
