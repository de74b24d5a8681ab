// The task dialog's list pages: notes with the quick note entry, attachments
// with the preview pane, the task's time entries (read only) and the e-mail
// preview. The notes and documents lists come from their slots; while a slot
// is empty its page shows an empty list.

#include "taskeditdialog.h"
#include "timestampstreeext.h"

#include "klnotes.h"
#include "kl_notifier.h"
#include "taskcommands.h"
#include "timeentrywidgets.h"
#include "timestampstree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kl {

namespace todoeditpages {

constexpr char16_t kTodoTimesTreeGuid[] = u"{2270DAEE-30FF-438F-85B5-9A409A65FA33}";

// The empty list a page shows until its list's issue fills the slot.
QWidget *todoEmptyList(QWidget *parent, const char *name, const QStringList &columns)
{
    auto *tree = timeentrywidgets::addNamed(new QTreeWidget(parent), name);
    tree->setHeaderLabels(columns);
    tree->setRootIsDecorated(false);
    tree->header()->setStretchLastSection(true);
    return tree;
}

} // namespace todoeditpages

using namespace todoeditpages;

// Builds the tool bar row first and the list below it. The stretch of 1 gives the list all the
// spare height. Without an installed factory m_readNotes stays empty, which readList and
// readListsAtDisplay test before they call it.
void TFrmTodoEdit::buildNotesPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QWidget(page);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    tbNotes = timeentrywidgets::addNamed(new QToolBar(bar), "tbNotes");
    QAction *newNote = tbNotes->addAction(QStringLiteral("Neue Notiz"));
    newNote->setObjectName(QStringLiteral("actNewNote"));
    connect(newNote, &QAction::triggered, this, [this] { NewNoteClick(); });
    bl->addWidget(tbNotes);
    bl->addWidget(new QLabel(QStringLiteral("Schnellerfassung"), bar));
    edQuickNoteEntry = timeentrywidgets::addNamed(new QLineEdit(bar), "edQuickNoteEntry");
    edQuickNoteEntry->setPlaceholderText(QStringLiteral("Betreff der neuen Notiz, Eingabetaste legt sie an"));
    connect(edQuickNoteEntry, &QLineEdit::returnPressed, this, [this] { edQuickNoteEntryAdd(); });
    bl->addWidget(edQuickNoteEntry, 1);
    l->addWidget(bar);
    // The factory creates its list somewhere below the page and returns the reader that readList
    // later calls with a binding to get the row count. The widget itself is not returned, so it
    // has to be found by the name "vtvNotes".
    if (const TKLTodoEditPageListFactory factory = KLTodoEditNotesListHook().get()) {
        m_readNotes = factory(page);
        vtvNotes = page->findChild<QWidget *>(QStringLiteral("vtvNotes"));
        if (vtvNotes)
            l->addWidget(vtvNotes, 1);
    }
    // This also covers a factory that made no widget of that name. The page then shows the empty
    // list, while the reader stays in use for the caption.
    if (!vtvNotes) {
        vtvNotes = todoEmptyList(page, "vtvNotes", {QStringLiteral("Datum"), QStringLiteral("Betreff"),
                                                    QStringLiteral("Mitarbeiter")});
        l->addWidget(vtvNotes, 1);
    }
}

// Three cases end in the same members: a list with its own splitter and preview, a list without
// them, and no list at all. Each later block fills in just what the earlier ones left null, so the
// order of the blocks must stay.
void TFrmTodoEdit::buildDocumentsPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    tbDocuments = timeentrywidgets::addNamed(new QToolBar(page), "tbDocuments");
    l->addWidget(tbDocuments);
    if (const TKLTodoEditPageListFactory factory = KLTodoEditDocumentsListHook().get()) {
        m_readDocuments = factory(page);
        vtvDocuments = page->findChild<QWidget *>(QStringLiteral("vtvDocuments"));
    }
    if (vtvDocuments) {
        // the list brings its toolbars and the file preview beside it
        tbDocuments->hide();
        paPreviewAttachments = vtvDocuments->findChild<QWidget *>(QStringLiteral("paPreviewAttachments"));
        // The splitter is taken over if it is the direct parent of the preview. With another
        // parent the cast gives null, and the next block builds a splitter of its own.
        if (paPreviewAttachments)
            splitterAttachments = qobject_cast<QSplitter *>(paPreviewAttachments->parentWidget());
        l->addWidget(vtvDocuments, 1);
    }
    if (!splitterAttachments) {
        splitterAttachments = timeentrywidgets::addNamed(new QSplitter(Qt::Horizontal, page), "splitterAttachments");
        if (!vtvDocuments)
            vtvDocuments = todoEmptyList(splitterAttachments, "vtvDocuments",
                                         {QStringLiteral("Dokument"), QStringLiteral("Datum"), QStringLiteral("Größe")});
        // A list from the factory is already in the page's layout at this point. Adding it to the
        // splitter gives it a new parent, which takes it out of that layout, so it is not laid out
        // twice.
        splitterAttachments->addWidget(vtvDocuments);
        l->addWidget(splitterAttachments, 1);
    }
    // Reached with a splitter made just above, since a splitter taken from the list implies that
    // its preview was found. The pane starts hidden and leaves the whole width to the list.
    if (!paPreviewAttachments) {
        paPreviewAttachments = timeentrywidgets::addNamed(new QWidget(splitterAttachments), "paPreviewAttachments");
        paPreviewAttachments->setLayout(new QVBoxLayout);
        paPreviewAttachments->hide();
        splitterAttachments->addWidget(paPreviewAttachments);
    }
    // the list takes what the window grows by; the preview keeps its width
    splitterAttachments->setStretchFactor(0, 1);
    // The preview's index is looked up, as a splitter that came with the list may hold it at a
    // position other than 1.
    splitterAttachments->setStretchFactor(splitterAttachments->indexOf(paPreviewAttachments), 0);
}

void TFrmTodoEdit::buildTimesPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    vtvTimes = new TqvKLTreeTimestampsExt(page);
    vtvTimes->setObjectName(QStringLiteral("vtvTimes"));
    vtvTimes->SetTreeGUID(QString::fromUtf16(kTodoTimesTreeGuid));
    vtvTimes->SetObjectname(QStringLiteral("Zeitstempel"));
    vtvTimes->SetDisplayDataWithoutMaster(false);
    // the task's entries are shown here, edited in their own list
    vtvTimes->SetReadOnly(true);
    // The key is fetched from the session at each read, not once when the page is built, because
    // the dialog can go on to another task while it stays open, for instance after saving and
    // starting a new one.
    connect(vtvTimes, &TqvKLCustomTree::OnBeforeRead, this, [this] {
        const TKLTodoListBinding binding = KLTodoListBinding(TKLTodoPageList::Times, m_session->key(), QString());
        vtvTimes->Filter().MasterTodo_Nr = binding.MasterTodo_Nr;
        vtvTimes->SetVisibilitymode(klvmAll);
    });
    connect(vtvTimes, &TqvKLCustomTree::OnAfterRead, this, [this] {
        // A totals footer is counted in TotalCount but is no time entry. With 8 rows including the
        // footer the caption gets 7; the lower bound of 0 covers a count of 0 while the footer
        // flag is set.
        const int rows = std::max(0, vtvTimes->TotalCount() - (vtvTimes->List().totals.hasFooter ? 1 : 0));
        setListCaption(TKLTodoPageList::Times, rows);
    });
    l->addWidget(vtvTimes, 1);
}

void TFrmTodoEdit::buildEmailPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    paPreviewEmail = timeentrywidgets::addNamed(new QWidget(page), "paPreviewEmail");
    paPreviewEmail->setLayout(new QVBoxLayout);
    l->addWidget(paPreviewEmail, 1);
}

// Keeps the remembered row count and the tab text in step. The conditional expression on the left
// of the assignment picks the member to write, which works because its operands are lvalues of the
// same type.
void TFrmTodoEdit::setListCaption(TKLTodoPageList list, int rows)
{
    const TKLTodoEditPage page = list == TKLTodoPageList::Notes       ? TKLTodoEditPage::Notizen
                                 : list == TKLTodoPageList::Documents ? TKLTodoEditPage::Anhaenge
                                                                      : TKLTodoEditPage::Zeiten;
    (list == TKLTodoPageList::Notes ? m_notesRows : list == TKLTodoPageList::Documents ? m_documentsRows : m_timesRows) = rows;
    // The page's enum value is used directly as the tab index, as it is in pcActiveChange and
    // btnTimestampsViewClick. The tabs must therefore stand in the order of the enum.
    pc->setTabText(int(page), KLTodoEditListPageCaption(page, rows));
}

// Reads one list for the task now in the session and updates its caption. Notes and documents
// report their row count as the reader's return value; the times tree reports through OnAfterRead,
// so no caption is set in its case here.
void TFrmTodoEdit::readList(TKLTodoPageList list)
{
    const TKLTaskData &f = m_session->fields();
    const TKLTodoListBinding binding = KLTodoListBinding(list, f.todo_nr, f.project_nr);
    switch (list) {
    case TKLTodoPageList::Notes:
        // until the notes list reads, the caption counts the task's notes
        setListCaption(list, m_readNotes ? m_readNotes(binding) : f.notecount);
        break;
    case TKLTodoPageList::Documents:
        setListCaption(list, m_readDocuments ? m_readDocuments(binding) : f.attachmentcount);
        break;
    case TKLTodoPageList::Times:
        // An unsaved task is not read, and m_timesRead stays false, so opening the page after a
        // save still reads the entries.
        if (!m_session->IsUnsaved()) {
            m_timesRead = true;
            vtvTimes->Read();
        }
        break;
    }
}

void TFrmTodoEdit::readListsAtDisplay()
{
    const TKLTaskData &f = m_session->fields();
    const TKLTodoListsAtDisplay lists = KLTodoListsReadAtDisplay(m_pageStates, f.notecount, f.attachmentcount,
                                                                 f.MinutesNeeded);
    // the counts show at once; the lists themselves read when their page opens
    setListCaption(TKLTodoPageList::Notes, lists.notes ? f.notecount : 0);
    setListCaption(TKLTodoPageList::Documents, lists.documents ? f.attachmentcount : 0);
    // The entries in the tree may belong to the task displayed before. Clearing the flag makes the
    // next opening of the times page read again.
    m_timesRead = false;
    // The captions above are already set when the reading is put off, so the tabs show their
    // counts either way.
    if (m_listsWaitForShow)
        return;
    // Without a reader the call would just set the same caption a second time, so it is left out.
    if (lists.notes && m_readNotes)
        readList(TKLTodoPageList::Notes);
    if (lists.documents && m_readDocuments)
        readList(TKLTodoPageList::Documents);
}

// Changes of page made while a task is being displayed, or with events switched off, load nothing.
// Notes and documents are read again at each opening of their page, the times once per displayed
// task.
void TFrmTodoEdit::pcActiveChange(int index)
{
    if (m_noEvents || m_isDisplayingData)
        return;
    switch (TKLTodoEditPage(index)) {
    case TKLTodoEditPage::Text:
        edRichViewText->setFocus();
        break;
    case TKLTodoEditPage::Notizen:
        readList(TKLTodoPageList::Notes);
        break;
    case TKLTodoEditPage::Anhaenge:
        readList(TKLTodoPageList::Documents);
        break;
    case TKLTodoEditPage::Zeiten:
        if (!m_timesRead)
            readList(TKLTodoPageList::Times);
        break;
    case TKLTodoEditPage::EMail:
        // The pane's layout is itself a child object, so one child means that no preview has been
        // put in yet. A second visit finds more children and keeps the preview that is there.
        if (!m_emailDocument_nr.isEmpty() && paPreviewEmail->children().size() <= 1)
            if (const TKLTodoEditEmailPreview preview = KLTodoEditEmailPreviewHook().get())
                preview(paPreviewEmail, m_emailDocument_nr);
        break;
    default:
        break;
    }
}

// Returns true if the command may run now. For a command that needs a saved task it offers to save
// and returns false whatever the answer, even when the save succeeds.
bool TFrmTodoEdit::ListCommandAllowed(TKLTodoPageList list, int command)
{
    if (!KLTodoCommandCancelledUnsaved(list, command, !m_session->IsUnsaved()))
        return true;
    const TKLTodoQuestion q = KLTodoNeedsSavedQuestion(list);
    if (AskYesNo(this, q.text, q.caption, q.dontAskKey)) {
        // the command itself is not repeated: the user starts it again on the saved task
        if (!btnOkClick(btnSave) && LastClick.save.failure == TKLTodoEditSaveFailure::WriteFailed)
            ShowErrorBox(QStringLiteral("Die Aufgabe konnte nicht gespeichert werden."), q.caption);
    }
    return false;
}

void TFrmTodoEdit::NewNoteClick()
{
    if (!ListCommandAllowed(TKLTodoPageList::Notes, 0))
        return;
    const TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    // The empty key asks for a new note, tied to the task by the session's key. If the editor
    // reports false, neither the count nor the list is touched.
    if (services.NoteEdit && services.NoteEdit(this, QString(), m_session->key())) {
        if (services.UpdateNoteCount)
            m_session->task().fields.notecount = services.UpdateNoteCount(m_session->key());
        readList(TKLTodoPageList::Notes);
        UpdateControls();
    }
}

// Asks by property name, so the dialog needs no knowledge of the list's class. The list is tried
// first and then the objects below it; the first that has the property wins, even with an empty
// value. The empty list has no such property and yields an empty string.
QString TFrmTodoEdit::selectedNoteCategory() const
{
    if (!vtvNotes)
        return QString();
    QList<QObject *> candidates{vtvNotes};
    candidates += vtvNotes->findChildren<QObject *>();
    for (const QObject *o : candidates)
        if (const QVariant category = o->property("SelectedNoteCategory_Nr"); category.isValid())
            return category.toString();
    return QString();
}

void TFrmTodoEdit::edQuickNoteEntryAdd()
{
    const QString subject = edQuickNoteEntry->text().trimmed();
    // These cases end without a message and leave the typed subject in the field, as does a note
    // that could not be created below.
    if (subject.isEmpty() || m_session->IsUnsaved() || m_readOnly || !KLCurrentTodoEditRights().noteCreate)
        return;
    const TKLTaskData &f = m_session->fields();
    // edQuickNoteEntryBeforeAdd: the task's note in the category of the note selected in the list
    if (NewNote(QString(), f.project_nr, f.todo_nr, subject, QString(), true, selectedNoteCategory()).isEmpty())
        return;
    edQuickNoteEntry->clear();
    // the note recounted the task's notes; an unchanged task stays unchanged
    const bool wasChanged = m_session->HasChanged();
    m_session->task().fields.notecount += 1;
    if (!wasChanged)
        m_session->TakeSnapshot();
    readList(TKLTodoPageList::Notes);
}

} // namespace kl
