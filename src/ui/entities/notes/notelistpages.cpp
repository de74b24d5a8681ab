// The notes list as hosts place it: one pane with the toolbars and the tree,
// and its registration on the client dialog's pages "Notizen" and
// "Kontingente" and on the project dialog's page "Notizen".
#include "notelisttree.h"

#include "dateranges.h"
#include "kl_clientpagetrees.h"
#include "projecteditpages.h"

#include <QVBoxLayout>

namespace kl {

namespace {

// The page's masters and filters on the list: its search looks in the
// subject and in the text.
void bindNoteList(QWidget *pane, const TKLHostedListBinding &b)
{
    TqvKLTreeNotes *tree = KLNoteListTreeOf(pane);
    if (!tree)
        return;
    TKLNoteListFilter &f = tree->View;
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterProject_Nr = b.MasterProject_Nr;
    f.MasterParentProject_Nr = b.MasterParentProject_Nr;
    f.FilterUser_Nr = b.FilterUser_Nr;
    f.FilterSubject = b.SearchText;
    f.FilterText = b.SearchText;
    f.FilterDateFrom = b.DateFrom;
    f.FilterDateTill = b.DateTill;
    f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
}

void readNoteList(QWidget *pane)
{
    if (TqvKLTreeNotes *tree = KLNoteListTreeOf(pane))
        tree->Read();
}

QWidget *createFor(QWidget *parent, TqvKLTreeNotesObject object)
{
    QWidget *pane = KLCreateNoteListPane(parent);
    if (TqvKLTreeNotes *tree = KLNoteListTreeOf(pane)) {
        tree->AddForObject = object;
        tree->CreateHeader();
    }
    return pane;
}

} // namespace

QWidget *KLCreateNoteListPane(QWidget *parent)
{
    const TKLListPaneFrame frame = KLCreateListPaneFrame(parent, QStringLiteral("NoteListPane"));
    auto *tree = new TqvKLTreeNotes(frame.pane);
    frame.layout->addWidget(tree, 1);
    tree->SetToolbar(frame.main);
    tree->SetToolbarFilter(frame.filter);
    return frame.pane;
}

TqvKLTreeNotes *KLNoteListTreeOf(QWidget *pane)
{
    if (!pane)
        return nullptr;
    if (auto *tree = qobject_cast<TqvKLTreeNotes *>(pane))
        return tree;
    return pane->findChild<TqvKLTreeNotes *>();
}

void KLInstallNoteListPages()
{
    const TKLClientPageTree page{[](QWidget *parent) { return createFor(parent, klobjClient); }, bindNoteList,
                                 readNoteList, {}};
    KLClientPageTrees().Register(klcpNotes, page);
    KLClientPageTrees().Register(klcpContingents, page);
    TKLProjectEditPageList list;
    list.Create = [](QWidget *parent) { return createFor(parent, klobjProject); };
    list.Bind = bindNoteList;
    list.Read = readNoteList;
    list.SetReadOnly = [](QWidget *pane, bool readonly) {
        if (TqvKLTreeNotes *tree = KLNoteListTreeOf(pane))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Notizen, std::move(list));
}

} // namespace kl
