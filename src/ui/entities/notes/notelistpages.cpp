// The notes list as hosts place it: one pane with the toolbars and the tree,
// and its registration on the client dialog's pages "Notizen" and
// "Kontingente", on the project dialog's page "Notizen" and on the task
// dialog's page "Notizen".
#include "notelisttree.h"

#include "dateranges.h"
#include "kl_clientpagetrees.h"
#include "kl_quickentry.h"
#include "projecteditpages.h"
#include "taskeditdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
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

// A note typed into the page's quick entry is the client's: it takes the
// list's client, and the list reads again with the new note selected.
void addClientQuickNote(TqvKLTreeNotes *tree)
{
    QToolBar *main = tree->Toolbar();
    auto *row = main && main->parentWidget() ? qobject_cast<QHBoxLayout *>(main->parentWidget()->layout()) : nullptr;
    if (!row)
        return;
    auto *entry = new TKLQuickNoteEntry(main->parentWidget());
    entry->setObjectName(QStringLiteral("edQuickNoteEntry"));
    entry->setMinimumWidth(180);
    row->addWidget(new QLabel(QStringLiteral("Schnellerfassung"), main->parentWidget()));
    row->addWidget(entry, 1);
    tree->SetToolbarQuickEntry(entry);
    entry->OnBeforeAdd = [tree, entry](QObject *) { entry->Client_Nr = tree->MasterClient_Nr(); };
    entry->OnAfterAdd = [tree](QObject *, const QString &note_nr) {
        tree->Read(note_nr);
        tree->SetSelectedNote_Nr(note_nr);
    };
}

QWidget *createFor(QWidget *parent, TqvKLTreeNotesObject object)
{
    QWidget *pane = KLCreateNoteListPane(parent);
    if (TqvKLTreeNotes *tree = KLNoteListTreeOf(pane)) {
        tree->AddForObject = object;
        tree->CreateHeader();
        if (object == klobjClient)
            addClientQuickNote(tree);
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
    // the task's notes; the reader gives their number for the page's caption
    KLTodoEditNotesListHook().set([](QWidget *parent) -> std::function<int(const TKLTodoListBinding &)> {
        QWidget *pane = createFor(parent, klobjTodo);
        pane->setObjectName(QStringLiteral("vtvNotes"));
        return KLTodoEditListReader(KLNoteListTreeOf(pane));
    });
}

} // namespace kl
