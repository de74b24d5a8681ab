// The project list with the dialogs of other parts and its drop target for files.
#include "projectstreeext.h"

#include "documentdrop.h"
#include "documenteditrules.h"
#include "documentstore.h"
#include "guidkeys.h"
#include "historyentrydialog.h"
#include "kl_clock.h"
#include "kl_pickerregistry.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "projectops.h"
#include "timeadddialog.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLoggingCategory>
#include <QMimeData>

namespace kl {

// Runs the project list's actions and commands by opening the dialogs for projects, clients,
// employees, notes, tasks, invoices and more, and turns files dropped on a row into documents. An
// action takes a snapshot of the tree with Facts(), lets KLProjectTreeExtAllowed judge it, settles
// which keys to use and then calls a dialog function from the hook or from another module. A
// missing or cancelled dialog gives false. After success, some actions announce the project
// through KLItemChanged and others re-read the list, while notes, tasks, documents and history
// entries do neither here. A drop is copied first and handled later by DropFiles, once the event
// has returned.
Q_LOGGING_CATEGORY(klProjectsExtLog, "kl.projects.ext")

using A = TKLProjectTreeExtAction;

KL_DEFINE_SLOT(KLProjectTreeExtDialogsHook)

namespace {

// Returns the dialog set by value and is asked anew by each action, so functions put into the slot
// after this tree was built are still found. Callers copy the one function they need out of the
// temporary before testing and calling it.
TKLProjectTreeExtDialogs dialogs()
{
    return KLProjectTreeExtDialogsHook().get();
}

// Whether the dialog is there; logs the action left undone when not.
template <typename F>
bool present(const F &dialog, const char *what)
{
    if (!dialog)
        qCInfo(klProjectsExtLog) << what << "not opened: no dialog";
    // The conversion has to be written out, because the bool operator of std::function is explicit
    // and does not apply in a plain return.
    return bool(dialog);
}

// What the document dialog opens with from this list: a link that may be
// changed to another type, file links allowed, no category or title.
QVariantList documentPresets(const QString &parameter)
{
    // The preset list is shared by the New document action, which passes an empty parameter, and
    // by file drops, which pass the parameter decoded with the file.
    TKLDocumentEditPresets presets;
    presets.type = dtLink;
    presets.fixedType = false;
    presets.allowFileLink = true;
    presets.parameter = parameter;
    return KLDocumentEditPresetList(presets);
}

} // namespace

TqvKLTreeProjectsExt::TqvKLTreeProjectsExt(QWidget *parent) : TqvKLTreeProjects(parent) {}

TqvKLCustomTree *TqvKLTreeProjectsExt::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeProjectsExt(parentcontrol);
}

// Collects everything the rules need in one value. The selected record is copied rather than
// pointed to, so the facts stay usable while a dialog runs or the list is read again. With no
// selected row, selectedData keeps its default.
TKLProjectTreeExtFacts TqvKLTreeProjectsExt::Facts() const
{
    // The look is computed once and used for both the rights and the client check below, so the
    // two cannot disagree.
    const TKLProjectTreeLook look = Look();
    TKLProjectTreeExtFacts f;
    f.rights = look.rights;
    f.readOnly = ReadOnly();
    f.disabledNew = HasOption(klopActionDisabledNew);
    f.disabledEdit = HasOption(klopActionDisabledEdit);
    f.editClientEnabled = KLProjectTreeCheckEnabled(pmcprEditClient, QString(), look);
    f.masterClient_nr = View.MasterClient_Nr;
    f.masterParentProject_nr = View.MasterParentProject_Nr;
    f.selectedProject_nr = SelectedProject_Nr();
    f.selectedClient_nr = SelectedClient_Nr();
    f.selectedUser_nr = SelectedUser_Nr();
    if (const TProjectRec *data = SelectedData())
        f.selectedData = *data;
    return f;
}

// ---- new and edit

bool TqvKLTreeProjectsExt::ExecuteActionNew(QString &guid_nr)
{
    // The facts date from before any dialog: the rule and the presets see the selection as it was
    // when the action began.
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::New, facts, guid_nr))
        return false;
    bool saved = false;
    // saved starts as false, so a handler that leaves it alone counts as not saved and nothing is
    // announced.
    if (OnActionNewClicked) {
        guid_nr.clear();
        OnActionNewClicked(this, guid_nr, saved);
    } else {
        // The presets must be worked out before the key is cleared, since the incoming guid_nr is
        // one of their inputs. The dialog then starts with an empty key and hands the new one back
        // through the same variable, which the announcement below uses to select the project.
        const TKLProjectTreeNewProject presets = KLProjectTreeExtNewProject(facts, guid_nr);
        guid_nr.clear();
        const auto open = dialogs().ShowProjectEdit;
        saved = present(open, "new project") && open(window(), guid_nr, presets);
    }
    if (saved)
        KLItemChanged(klitProject, klicsUpdateAndSelect, guid_nr);
    return saved;
}

bool TqvKLTreeProjectsExt::ExecuteActionEdit(const QString &guid_nr)
{
    // An empty guid_nr stands for the selected project. The rule gets the key as passed in, before
    // that replacement.
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::Edit, facts, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? facts.selectedProject_nr : guid_nr;
    // An assigned handler replaces the dialog entirely and is called before the key is checked, so
    // it can receive an empty key when no project is selected.
    if (OnActionEditClicked) {
        bool saved = false;
        OnActionEditClicked(this, key, saved);
        if (saved)
            KLItemChanged(klitProject, klicsUpdateAndKeepSelection, key);
        return saved;
    }
    if (!IsGUIDSet(key))
        return false;
    // The dialog's result is passed on as it is. Unlike the handler's branch, this one announces
    // no change itself.
    const auto open = dialogs().OpenProjectEdit;
    return present(open, "project") && open(window(), key);
}

// ---- clients and users

bool TqvKLTreeProjectsExt::ExecuteActionEditClient(const QString &client_nr)
{
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::EditClient, facts, client_nr))
        return false;
    // The key given by the caller wins over the selected client. If neither is set, the action
    // ends before the dialog is looked up.
    QString key = client_nr.isEmpty() ? facts.selectedClient_nr : client_nr;
    if (!IsGUIDSet(key))
        return false;
    const auto open = dialogs().ShowClientEdit;
    if (!present(open, "client") || !open(window(), key))
        return false;
    Read();
    return true;
}

bool TqvKLTreeProjectsExt::ExecuteActionEditUser(const QString &user_nr)
{
    // Same course as for the client: rule, fallback to the selected user, key check, dialog, and a
    // re-read after a confirmed edit.
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::EditUser, facts, user_nr))
        return false;
    const QString key = user_nr.isEmpty() ? facts.selectedUser_nr : user_nr;
    if (!IsGUIDSet(key))
        return false;
    const auto open = dialogs().ShowUserEdit;
    if (!present(open, "employee") || !open(window(), key))
        return false;
    Read(key);
    return true;
}

bool TqvKLTreeProjectsExt::ExecuteActionNewClient(QString &client_nr)
{
    if (!KLProjectTreeExtAllowed(A::NewClient, Facts(), client_nr))
        return false;
    // An empty key makes the shared client dialog create a client instead of editing one, so
    // whatever the caller passed in has to go first.
    client_nr.clear();
    const auto open = dialogs().ShowClientEdit;
    if (!present(open, "new client") || !open(window(), client_nr))
        return false;
    // The list is read again before the new client is selected. A cancelled dialog reaches neither
    // step and leaves list and selection alone.
    Read(client_nr);
    SetSelectedClient_Nr(client_nr);
    return true;
}

// ---- assignments

bool TqvKLTreeProjectsExt::ExecuteActionAssignUser(const QString &project_nr)
{
    // Assignments do not fall back to the selected project: the caller has to name it with a
    // well-formed key, or nothing opens.
    if (!KLProjectTreeExtAllowed(A::AssignUser, Facts(), project_nr) || !KLIsGuidKeyText(project_nr))
        return false;
    const auto pick = dialogs().ShowUserPickerEx;
    if (!present(pick, "employee picker"))
        return false;
    QString users;
    // The project key travels with the title and text so that the picker can leave out users who
    // are already assigned.
    const TKLProjectTreeUserPick what{KLProjectTreeAssignUserTitle(), KLProjectTreeAssignUserText(), project_nr};
    if (!pick(window(), users, what))
        return false;
    // The picked keys arrive as one string joined by ";", so two users come as "key1;key2". The
    // assignments are made before the announcement, so that whoever reacts to it finds them in
    // place. True means that the picker was confirmed.
    KLProjectTreeExtAssignUsers(window(), project_nr, users);
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project_nr);
    return true;
}

bool TqvKLTreeProjectsExt::ExecuteActionAssignClient(const QString &project_nr)
{
    if (!KLProjectTreeExtAllowed(A::AssignClient, Facts(), project_nr) || !KLIsGuidKeyText(project_nr))
        return false;
    TKLClientPickerArgs args;
    args.owner = window();
    args.title = KLProjectTreeAssignClientTitle();
    args.text = KLProjectTreeAssignClientText();
    if (!ShowClientPicker(args))
        return false;
    // The client changes by moving the project with an empty parent key and the picked client. The
    // change is announced whatever the move answers, while the caller gets the move's own result.
    const bool moved = MoveProjectToParent(window(), project_nr, QString(), args.client_nr);
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project_nr);
    return moved;
}

// ---- new objects of the selected project

bool TqvKLTreeProjectsExt::ExecuteActionNewProjectitem(QString &projectitem_nr)
{
    // The keys for the dialog and for the re-read come from this one snapshot, so the list returns
    // to the project the item was opened for, even if the selection changed meanwhile.
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::NewProjectitem, facts, projectitem_nr))
        return false;
    projectitem_nr.clear();
    const auto open = dialogs().ShowProjectItemEdit;
    if (!present(open, "new project item")
        || !open(window(), projectitem_nr, facts.selectedProject_nr, facts.selectedClient_nr, facts.selectedUser_nr))
        return false;
    Read(facts.selectedProject_nr);
    return true;
}

bool TqvKLTreeProjectsExt::ExecuteActionNewNote(QString &note_nr)
{
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::NewNote, facts, note_nr))
        return false;
    note_nr.clear();
    const auto open = dialogs().ShowNoteEdit;
    // The kind of note is derived from the facts, while the project and client are passed along as
    // selected.
    return present(open, "new note")
           && open(window(), KLProjectTreeExtNoteKind(facts), note_nr, facts.selectedProject_nr,
                   facts.selectedClient_nr);
}

bool TqvKLTreeProjectsExt::ExecuteActionNewDocument(QString &document_nr)
{
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::NewDocument, facts, document_nr))
        return false;
    document_nr.clear();
    // The facts are const, so the dialog gets local copies that it may write to. What it leaves in
    // them is dropped; the document key alone goes back to the caller.
    QString client = facts.selectedClient_nr, project = facts.selectedProject_nr, todo;
    // Any result other than mrCancel counts as success.
    return ShowDocumentEdit(window(), QString(), document_nr, client, project, todo, documentPresets(QString()), false,
                            QString(), QString())
           != mrCancel;
}

bool TqvKLTreeProjectsExt::ExecuteActionNewTodo(QString &todo_nr)
{
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::NewTodo, facts, todo_nr))
        return false;
    todo_nr.clear();
    const auto open = dialogs().ShowTodoEdit;
    return present(open, "new task")
           && open(window(), todo_nr, facts.selectedProject_nr, facts.selectedClient_nr, facts.selectedUser_nr,
                   kProjectTreeNewTodoPriority);
}

bool TqvKLTreeProjectsExt::ExecuteActionNewHistory(QString &history_nr)
{
    const TKLProjectTreeExtFacts facts = Facts();
    if (!KLProjectTreeExtAllowed(A::NewHistory, facts, history_nr))
        return false;
    history_nr.clear();
    QString text;
    // The entry starts at the current time with an empty text. The text variable is local, so an
    // edited text does not come back to the caller from here.
    return ShowHistoryEdit(window(), history_nr, facts.selectedProject_nr, facts.selectedUser_nr, Now(), text,
                           QString(), true, acpNone, QString());
}

// ---- the commands that open the dialogs of time entries, invoices and quotes

bool TqvKLTreeProjectsExt::ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr,
                                                   const QString &data)
{
    // the list's own handling first: its rule, its events, and the actions above
    if (!TqvKLTreeProjects::ExecutePopupmenuCommand(command, guid_nr, data))
        return false;
    // This key serves the time entry. The invoice and quote commands go by the focused row
    // instead, whatever key was passed.
    const QString key = guid_nr.isEmpty() ? SelectedProject_Nr() : guid_nr;
    switch (command) {
    case pmcprManualEntry: {
        TKLTimeAddPreset preset;
        // The client comes from the view's master filter and not from the selected row, so it is
        // empty in a list that is not limited to one client.
        preset.client_nr = View.MasterClient_Nr;
        preset.project_nr = key;
        preset.user_nr = SelectedUser_Nr();
        preset.itemDate = Today();
        const auto open = dialogs().ShowTimeAdd;
        QStringList written;
        // The two dialogs report success differently. The hooked one returns it; the fallback
        // fills written, and the comma expression then tests that list, so one recorded entry
        // gives true and a cancelled dialog, with nothing recorded, gives false.
        const bool saved = open ? open(window(), preset) : (ShowTimeAdd(window(), preset, &written), !written.isEmpty());
        if (saved)
            AddProjectEntry(key, true, true, false);
        return saved;
    }
    // Without a focused row the project is empty here, and newInvoice then stops at its own check
    // of the row.
    case pmcprInvoiceProject: return newInvoice(Rec(FocusedNode()) ? Rec(FocusedNode())->project_nr : QString());
    case pmcprClientWriteInvoice: return newInvoice(QString());
    case pmcprQuoteProject: return newQuote();
    // Other commands were already carried out by the base class, so its success is all there is to
    // report.
    default: return true;
    }
}

// The client is always that of the focused row; the parameter decides whether the invoice also
// names a project. An empty project_nr gives an invoice for the client alone. A row without a
// client key opens nothing.
bool TqvKLTreeProjectsExt::newInvoice(const QString &project_nr)
{
    const TProjectRec *rec = Rec(FocusedNode());
    if (!rec || !IsGUIDSet(rec->client_nr))
        return false;
    const auto open = dialogs().ShowInvoiceEdit;
    QString invoice;
    return present(open, "new invoice") && open(window(), invoice, rec->client_nr, project_nr);
}

// A quote needs a focused row with a client, and takes both client and project from that row.
bool TqvKLTreeProjectsExt::newQuote()
{
    const TProjectRec *rec = Rec(FocusedNode());
    if (!rec || !IsGUIDSet(rec->client_nr))
        return false;
    const auto open = dialogs().ShowQuoteEdit;
    QString quote;
    return present(open, "new quote") && open(window(), quote, rec->client_nr, rec->project_nr);
}

// ---- files dropped from elsewhere

bool TqvKLTreeProjectsExt::filesDrop(const QDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    return data && !qobject_cast<TqvKLCustomTree *>(event->source())
           && !data->hasFormat(QString::fromLatin1(KLProjectsMimeType)) && KLDocumentDropOffered(data);
}

void TqvKLTreeProjectsExt::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is accepted even over a read-only list, because Qt sends no move events after a
    // refused enter. The move handler decides whether a drop is possible.
    if (filesDrop(event)) {
        // the file manager's move is a copy here: the file stays where it is
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    TqvKLTreeProjects::dragEnterEvent(event);
}

void TqvKLTreeProjectsExt::dragMoveEvent(QDragMoveEvent *event)
{
    if (filesDrop(event)) {
        if (ReadOnly() || !DropAllowedExternal) {
            event->ignore();
            return;
        }
        // The action is set before a plain accept(). acceptProposedAction() would bring back the
        // proposed action, which may be a move.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    TqvKLTreeProjects::dragMoveEvent(event);
}

void TqvKLTreeProjectsExt::dropEvent(QDropEvent *event)
{
    if (!filesDrop(event)) {
        TqvKLTreeProjects::dropEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // the dialogs are modal: they open once the drag source has let go
    const QMimeData *source = event->mimeData();
    // The event's data belongs to the drag and may be gone when the queued call runs, so each
    // format is copied into an object that the lambda keeps alive.
    auto copy = std::make_shared<QMimeData>();
    for (const QString &format : source->formats())
        copy->setData(format, source->data(format));
    // A persistent index follows its row if the model changes before the queued call. If the row
    // is removed, it turns invalid and the files count as dropped on empty space.
    const QPersistentModelIndex at(indexAt(event->position().toPoint()));
    // With this as the context object, Qt discards the queued call if the list is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        this, [this, copy, at] { DropFiles(*copy, at.isValid() ? NodeOfIndex(at) : nullptr); }, Qt::QueuedConnection);
}

int TqvKLTreeProjectsExt::DropFiles(const QMimeData &data, PVirtualNode target)
{
    // The check is repeated here because the call may be queued or come directly, without any drag
    // events before it.
    if (ReadOnly())
        return 0;
    if (QWidget *form = window()) {
        form->raise();
        form->activateWindow();
    }
    // the row under the drop is the focused one; empty space takes the focus away
    ClearSelection();
    // The order matters: the old selection is cleared first, then focus and selection go to the
    // row, since the drop target below is read from the selection.
    SetFocusedNode(target);
    if (target)
        SetSelected(target, true);
    const TKLDocumentDrop drop = KLDecodeDocumentDrop(data);
    std::vector<TKLProjectTreeDroppedFile> files;
    // Folders are logged and skipped. For example, two files, one folder and one mail file that is
    // not temporary give three entries for the dialogs.
    for (const TKLDroppedFile &file : drop.files) {
        if (file.isFolder)
            qCInfo(klProjectsExtLog) << "dropped folder left out:" << file.path;
        else
            files.push_back({file.path, file.parameter});
    }
    // mail files from the file manager are files here
    for (const TKLDroppedMail &mail : drop.mails)
        if (!mail.temporary)
            files.push_back({mail.file, QString()});
    for (const QString &reason : drop.refused)
        qCInfo(klProjectsExtLog) << "dropped path left out:" << reason;
    int saved = 0;
    {
        const KLModelWaitCursor wait;
        // The target is a function rather than a fixed pair of keys, so it reads the selection at
        // the moment it is called.
        saved = KLProjectTreeExtDropFiles(
            window(), files,
            [this] { return TKLProjectTreeDropTarget{SelectedProject_Nr(), SelectedClient_Nr()}; },
            [this](const TKLProjectTreeDroppedFile &file, const TKLProjectTreeDropTarget &to) {
                // Fresh copies for each file: a client or project changed in one dialog does not
                // carry over to the next, and the empty document key asks for a new document.
                QString document_nr, client = to.client_nr, project = to.project_nr, todo;
                return NewDocumentFromFileDialog(file.path, document_nr, client, project, todo,
                                                 documentPresets(file.parameter), window(), false, QString(),
                                                 QString());
            });
    }
    // Temporary files of the drop are removed after the last dialog, because the dialogs read from
    // the dropped paths.
    KLRemoveDropTemporaries(drop);
    return saved;
}

} // namespace kl
