// The project tree's actions, deletion, export and nodes for the commands of the selection.

#include "projectstreeactions.h"

#include "projectstree.h"
#include "projectlistprinttree.h"
#include "projecttreedrops.h"
#include "projecttreeexport.h"

#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_formexportoptions.h"
#include "kl_pickerregistry.h"
#include "kl_notifier.h"
#include "klitemchanged.h"
#include "projectops.h"

#include <QColorDialog>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QLoggingCategory>

#include <optional>

namespace kl {

Q_LOGGING_CATEGORY(klProjectsActionsLog, "kl.projects.actions")

namespace r = projecttreerights;

// An empty slot is a normal state for these hooks, because they are looked up at the moment of
// use. Without the dialog hook, new and edit log a line and return false; without the print hook,
// Print goes to KLPrintProjectList; without the drop hook, DropAccepted refuses what other lists
// drag.
KL_DEFINE_SLOT(KLProjectsDialogHook)

KL_DEFINE_SLOT(KLProjectsPrintHook)

KL_DEFINE_SLOT(KLProjectsForeignDropHook)

void KLInstallProjectsTreeDialogs()
{
    // Works on a local copy and sets it back at the end, filling just the entries that are still
    // empty. A picker installed earlier therefore stays, and a second call changes nothing.
    TKLProjectTreeSelectionDialogs dialogs = KLProjectTreeSelectionDialogsHook().get();
    if (!dialogs.PickClient)
        dialogs.PickClient = [](void *owner, QString &client_nr) {
            // The picker gets its own arguments, so client_nr is written after a confirmed choice
            // and keeps its old key when the user cancels.
            TKLClientPickerArgs args;
            args.owner = static_cast<QWidget *>(owner);
            args.client_nr = client_nr;
            args.title = QStringLiteral("Einem Kunden zuordnen");
            if (!ShowClientPicker(args))
                return false;
            client_nr = args.client_nr;
            return true;
        };
    if (!dialogs.PickColor)
        dialogs.PickColor = [](void *owner, TKLNodeColor &color) {
            // A cancelled QColorDialog returns an invalid colour. That has to be tested before
            // converting back, otherwise the cancel would be stored as a colour.
            const QColor chosen = QColorDialog::getColor(KLColorFromStored(quint32(color)), static_cast<QWidget *>(owner));
            if (!chosen.isValid())
                return false;
            color = TKLNodeColor(KLColorToStored(chosen));
            return true;
        };
    KLProjectTreeSelectionDialogsHook().set(dialogs);
}

namespace {

// Every node of the tree in tree order whose record passes the test.
std::vector<PVirtualNode> nodesWhere(const TqvKLTreeProjects &tree, const std::function<bool(const TProjectRec &)> &test)
{
    // The matches are collected before the caller touches any of them, so the walk does not depend
    // on what is then done with the records. Nodes without a TProjectRec are skipped.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectRec *rec = tree.Rec(node); rec && test(*rec))
            nodes.push_back(node);
    return nodes;
}

// Stops at the first match in tree order and gives null without one. Where a project has several
// nodes, the topmost wins.
PVirtualNode firstWhere(const TqvKLTreeProjects &tree, const std::function<bool(const TProjectRec &)> &test)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectRec *rec = tree.Rec(node); rec && test(*rec))
            return node;
    return nullptr;
}

// Compares addresses only and does not look into the wanted node, so it may be asked about a node
// that has been deleted in the meantime. The price is a walk through the whole tree.
bool stillInTree(const TqvKLTreeProjects &tree, const TVirtualNode *wanted)
{
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node == wanted)
            return true;
    return false;
}

// Without a handler the result is false, as if the handler had declined. The key goes in by
// reference: a handler may replace it, and new and edit then read the list with the replaced key.
bool fireAction(TqvKLTreeProjects &tree, const TKLTreeNotifyEvent &event, QString &guid_nr)
{
    bool handled = false;
    if (event)
        event(&tree, guid_nr, handled);
    return handled;
}

} // namespace

// ---- the nodes for the commands of the selection

std::vector<TProjectRec *> TKLProjectsTreeNodes::SelectedRecs()
{
    // The pointers lead into the data of the nodes themselves. They end with their node, so they
    // must not be used after RemoveProjectNodes or a new read of the list.
    std::vector<TProjectRec *> recs;
    // in tree order, whatever order they were selected in; the focused node counts as selected
    const PVirtualNode focused = m_nodesTree.FocusedNode();
    for (PVirtualNode node = m_nodesTree.GetFirst(); node; node = m_nodesTree.GetNext(node))
        if (m_nodesTree.Selected(node) || node == focused)
            if (TProjectRec *rec = m_nodesTree.MutableRec(node))
                recs.push_back(rec);
    return recs;
}

std::vector<TProjectRec *> TKLProjectsTreeNodes::ProjectRecs(const QString &project_nr)
{
    // The same project can stand at more than one node, so a list is returned and a change has to
    // reach each entry. An unset key ends with an empty list before any record is compared.
    std::vector<TProjectRec *> recs;
    if (!IsGUIDSet(project_nr))
        return recs;
    for (PVirtualNode node : nodesWhere(m_nodesTree, [&](const TProjectRec &rec) {
             return KLIsProjectLevel(rec.Nodetype) && KLSameKey(rec.project_nr, project_nr);
         }))
        recs.push_back(m_nodesTree.MutableRec(node));
    return recs;
}

std::vector<TProjectRec *> TKLProjectsTreeNodes::ProjectChildRecs(const QString &project_nr)
{
    std::vector<TProjectRec *> recs;
    for (PVirtualNode node : nodesWhere(m_nodesTree, [&](const TProjectRec &rec) {
             return KLIsProjectLevel(rec.Nodetype) && KLSameKey(rec.project_nr, project_nr);
         })) {
        // the descendants of the node in tree order, up to its next sibling
        const int level = m_nodesTree.NodeLevel(node);
        // GetNext walks depth first, so the subtree ends at the first node that is not deeper than
        // the start. With a start at level 1 and the levels 2, 3, 2, 1 after it, the first three
        // are visited and the last 1 stops the loop.
        for (PVirtualNode below = m_nodesTree.GetNext(node); below && m_nodesTree.NodeLevel(below) > level;
             below = m_nodesTree.GetNext(below))
            if (TProjectRec *rec = m_nodesTree.MutableRec(below); rec && KLIsProjectLevel(rec->Nodetype))
                recs.push_back(rec);
    }
    return recs;
}

TProjectRec *TKLProjectsTreeNodes::FocusedRec()
{
    // Without a focused node this is null, because MutableRec passes a null node through. Callers
    // have to test the result.
    return m_nodesTree.MutableRec(m_nodesTree.FocusedNode());
}

bool TKLProjectsTreeNodes::DeleteProjectInDB(const QString &project_nr)
{
    return m_nodesTree.DeleteByNrInDB(project_nr);
}

bool TKLProjectsTreeNodes::RemoveProjectNodes(const QString &project_nr)
{
    // The search starts again from the top after each removal, since the removed node and its
    // children can no longer serve as a position. An unset key finds nothing and removes nothing.
    bool removed = false;
    // one node at a time: a node removed takes its children along
    while (PVirtualNode node = m_nodesTree.FindByNr(project_nr)) {
        // Forgets the kept node when it is removed itself. If it goes as a child of the removed
        // node it is not noticed here; the search in FocusKept covers that case.
        if (node == m_kept)
            m_kept = nullptr;
        m_nodesTree.DeleteNode(node);
        removed = true;
    }
    return removed;
}

void TKLProjectsTreeNodes::KeepNextSibling(const TProjectRec &rec)
{
    // The record is recognised by its address, not by its key, because several nodes may carry the
    // same project. The caller has to pass a record of this tree, as from SelectedRecs; a copy
    // matches no node and leaves nothing kept. Call this before the node is removed, while its
    // sibling can still be found.
    m_kept = nullptr;
    for (PVirtualNode node = m_nodesTree.GetFirst(); node; node = m_nodesTree.GetNext(node))
        if (m_nodesTree.Rec(node) == &rec) {
            m_kept = m_nodesTree.GetNextSibling(node);
            return;
        }
}

void TKLProjectsTreeNodes::FocusKept()
{
    // Nothing kept, for example after deleting the last sibling, leaves focus and selection as
    // they are. The tree is searched first because the kept pointer may outlive its node.
    if (!m_kept || !stillInTree(m_nodesTree, m_kept))
        return;
    // Clearing comes first, so that the kept node ends up as the one selected row and the next
    // command does not run on leftovers of the old selection.
    m_nodesTree.ClearSelection();
    m_nodesTree.SetFocusedNode(m_kept);
    m_nodesTree.SetSelected(m_kept, true);
}

void TKLProjectsTreeNodes::CountDeleted(TProjectNodeType type)
{
    // A sub-project lowers its own counter alone; every other type lowers two. With 10 projects, 4
    // of them parents, and 7 sub-projects, deleting a main project gives 9, 3 and 7, deleting a
    // sub-project 10, 4 and 6.
    if (type == ntSubProject) {
        --m_nodesTree.TotalSubProjectCount;
    } else {
        --m_nodesTree.TotalProjectCount;
        --m_nodesTree.TotalParentProjectCount;
    }
}

void TKLProjectsTreeNodes::Progress(TqvKLReadProgress state, int position, int count)
{
    if (!m_nodesTree.OnProgress)
        return;
    bool abort = false;
    m_nodesTree.OnProgress(&m_nodesTree, klptDelete, position, count, abort, state);
}

void TKLProjectsTreeNodes::AfterDelete()
{
    m_nodesTree.DoAfterRead();
}

void TKLProjectsTreeNodes::Broadcast(const QString &project_nr)
{
    // this tree updated its records already
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project_nr, QString(), &m_nodesTree);
}

bool TKLProjectsTreeNodes::ExportList(TKLExportmode mode, QString &fileName)
{
    // The false is exportKeys. The file name goes through by reference, so a name set during the
    // export reaches the caller.
    return m_nodesTree.ExportToFile(mode, fileName, false);
}

bool TKLProjectsTreeNodes::SendEmailReport(const QString &guid_nr)
{
    return m_nodesTree.SendEmailReport(guid_nr);
}

int TKLProjectsTreeNodes::MainProjectChildCount() const
{
    const PVirtualNode focused = m_nodesTree.FocusedNode();
    // The count is the same from the main project or from one of its sub-projects: with three
    // children, focus on the main node counts its own children, focus on a child goes up to the
    // parent first, and both give 3. A node without a parent gives 0.
    const TProjectRec *rec = m_nodesTree.Rec(focused);
    if (!rec)
        return 0;
    // the main project's node is the focused one or its parent
    const PVirtualNode main = rec->Nodetype == ntMainProject ? focused : m_nodesTree.NodeParent(focused);
    return main ? m_nodesTree.ChildCount(main) : 0;
}

QString TKLProjectsTreeNodes::MainProjectName() const
{
    const PVirtualNode focused = m_nodesTree.FocusedNode();
    const TProjectRec *rec = m_nodesTree.Rec(focused);
    if (!rec)
        return QString();
    if (rec->Nodetype == ntMainProject)
        return rec->projectname;
    // A sub-project can be listed without its main project above it. The name then comes from the
    // field in its own record.
    const TProjectRec *parent = m_nodesTree.Rec(m_nodesTree.NodeParent(focused));
    return parent ? parent->projectname : rec->parentprojectname;
}

void TKLProjectsTreeNodes::SwapWithNeighbour(bool withPrevious, int newOrder, int oldOrder)
{
    const PVirtualNode focused = m_nodesTree.FocusedNode();
    TProjectRec *rec = m_nodesTree.MutableRec(focused);
    if (!rec)
        return;
    // Changes the records in memory only. If the focused project has order 3 and the one before it
    // 2, the call with true, 2, 3 leaves the focused one with 2 and the neighbour with 3. Without
    // a neighbour on that side, just the focused record changes.
    rec->subprojectorder = newOrder;
    const PVirtualNode other =
        withPrevious ? m_nodesTree.GetPreviousSibling(focused) : m_nodesTree.GetNextSibling(focused);
    if (TProjectRec *neighbour = m_nodesTree.MutableRec(other))
        neighbour->subprojectorder = oldOrder;
    // the sort that follows puts both nodes in their new places
}

void TKLProjectsTreeNodes::Sort()
{
    m_nodesTree.Sort();
}

void TKLProjectsTreeNodes::ExpandParentsOfFocused()
{
    if (PVirtualNode focused = m_nodesTree.FocusedNode())
        m_nodesTree.ExpandParents(focused);
}

void TKLProjectsTreeNodes::RecalcFooter()
{
    m_nodesTree.RecalcFooterTotal(true);
}

void TKLProjectsTreeNodes::RemoveFocusedNode()
{
    // The footer is recalculated after the removal, so its totals no longer include the row.
    // Without a focused node both steps are skipped.
    if (PVirtualNode focused = m_nodesTree.FocusedNode()) {
        m_nodesTree.DeleteNodeFocusSibling(focused);
        RecalcFooter();
    }
}

void TKLProjectsTreeNodes::AssignmentRestored()
{
    if (TProjectRec *rec = FocusedRec())
        rec->storniertuser = TDateTime(0.0);
    // Writing into the record sends no signal to the view, so the repaint has to be requested.
    // update() only schedules it, and the row is drawn from the changed record afterwards.
    m_nodesTree.viewport()->update();
}

void TKLProjectsTreeNodes::QuickAccessChanged(int number)
{
    if (TProjectRec *rec = FocusedRec())
        rec->quickaccessshortcut = number;
    m_nodesTree.viewport()->update();
}

QString TKLProjectsTreeNodes::FocusedUserfield(int field) const
{
    const TProjectRec *rec = m_nodesTree.Rec(m_nodesTree.FocusedNode());
    return rec ? KLProjectTreeUserfieldText(*rec, field) : QString();
}

// ---- finding and removing nodes

TProjectRec *TqvKLTreeProjects::MutableRec(TVirtualNode *node)
{
    // The pointer form of any_cast gives null for a node holding another type instead of throwing.
    // The result points into the node and must not be kept beyond it.
    return node ? std::any_cast<TProjectRec>(&node->data) : nullptr;
}

PVirtualNode TqvKLTreeProjects::FindByNr(const QString &project_nr) const
{
    if (!IsGUIDSet(project_nr))
        return nullptr;
    // Every kind of row uses the same record type, so a matching key alone is not enough. The test
    // of Nodetype here and in the two searches below keeps, for instance, a project of a client
    // from being found as the client's own row.
    return firstWhere(*this, [&](const TProjectRec &rec) {
        return KLIsProjectLevel(rec.Nodetype) && KLSameKey(rec.project_nr, project_nr);
    });
}

PVirtualNode TqvKLTreeProjects::FindByClientNr(const QString &client_nr) const
{
    if (!IsGUIDSet(client_nr))
        return nullptr;
    return firstWhere(*this, [&](const TProjectRec &rec) {
        return rec.Nodetype == ntClient && KLSameKey(rec.client_nr, client_nr);
    });
}

PVirtualNode TqvKLTreeProjects::FindByUserProjectNr(const QString &userproject_nr) const
{
    if (!IsGUIDSet(userproject_nr))
        return nullptr;
    return firstWhere(*this, [&](const TProjectRec &rec) {
        return rec.Nodetype == ntUser && KLSameKey(rec.userproject_nr, userproject_nr);
    });
}

bool TqvKLTreeProjects::DeleteNodeByNr(const QString &project_nr)
{
    // Removes the first matching node only, where RemoveProjectNodes removes all of them. The
    // database is not touched.
    PVirtualNode node = FindByNr(project_nr);
    if (!node)
        return false;
    DeleteNode(node);
    RecalcFooterTotal(true);
    return true;
}

// ---- deleting

bool TqvKLTreeProjects::DeleteByNrInDB(const QString &guid_nr)
{
    // The key is checked before DeleteProject is reached, so a refused key causes no database
    // access. The nodes stay in the tree; removing them is up to the caller.
    return KLKeyUsable(guid_nr, u"Projekt löschen", TKLKeyUse::MustBeSet) && DeleteProject(guid_nr, true);
}

bool TqvKLTreeProjects::DeleteClientByNrInDB(const QString &client_nr)
{
    return KLProjectTreeDeleteClientByNrInDB(client_nr);
}

bool TqvKLTreeProjects::DeleteUserProjectByNrInDB(const QString &userproject_nr)
{
    return KLProjectTreeDeleteUserProjectByNrInDB(userproject_nr);
}

bool TqvKLTreeProjects::DeleteByNr(const QString &project_nr, bool ask)
{
    // A project without a row in this tree is not deleted, not even in the database. The record
    // also supplies the name for the question.
    const TProjectRec *rec = Rec(FindByNr(project_nr));
    if (!rec)
        return false;
    if (ask && !AskYesNoQuestion(window(), KLProjectTreeDeleteQuestion(1, rec->projectname),
                                 QStringLiteral("Projekt löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrNo))
        return false;
    // The database comes first: if it refuses, the row stays and the tree still shows what is
    // stored. The record belongs to the row, so it must not be used after the removal below.
    if (!DeleteByNrInDB(project_nr))
        return false;
    DeleteNodeByNr(project_nr);
    return true;
}

bool TqvKLTreeProjects::DeleteSelected(bool ask)
{
    return RunOnNodes([ask](TKLProjectTreeNodeHost &host) {
        return KLProjectTreeDeleteSelected(host, host.Look(), ask);
    });
}

bool TqvKLTreeProjects::DeleteSelectedUsers(bool ask)
{
    return RunOnNodes([ask](TKLProjectTreeNodeHost &host) {
        return KLProjectTreeDeleteSelectedUsers(host, host.Look(), ask);
    });
}

// ---- the actions

bool TqvKLTreeProjects::ExecuteActionNew(QString &guid_nr)
{
    const TKLProjectTreeLook look = Look();
    if (!look.rights.has(r::ProjectNew) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // a new sub-project comes with the key of its main project
    const QString parent = guid_nr;
    // The parameter works both ways: it brings the main project's key and takes back the key of
    // the new project. The parent is saved before the clearing, otherwise the dialog would lose
    // it.
    guid_nr.clear();
    bool handled = false;
    if (OnActionNewClicked) {
        handled = fireAction(*this, OnActionNewClicked, guid_nr);
    } else if (const TKLProjectsDialogHook dialog = KLProjectsDialogHook().get()) {
        handled = dialog(window(), guid_nr, parent);
    } else {
        qCInfo(klProjectsActionsLog) << "new project not made: no project dialog";
    }
    // Reading happens only after a reported success, with the key set by the handler or dialog, so
    // that the list is loaded for the new project.
    if (handled)
        Read(guid_nr);
    return handled;
}

bool TqvKLTreeProjects::ExecuteActionEdit(const QString &guid_nr)
{
    const TKLProjectTreeLook look = Look();
    if (!look.rights.has(r::ProjectView) || HasOption(klopActionDisabledEdit))
        return false;
    // Works on a copy of the key, taken from the selection if the caller gave none. A handler or
    // dialog may change the copy, and the read below follows it.
    QString key = guid_nr.isEmpty() ? look.selectedProject_nr() : guid_nr;
    if (!KLKeyUsable(key, u"Projekt bearbeiten", TKLKeyUse::MustBeSet))
        return false;
    bool handled = false;
    // A handler set on the tree takes precedence over the dialog hook, even if it then reports the
    // action as not handled.
    if (OnActionEditClicked) {
        handled = fireAction(*this, OnActionEditClicked, key);
    } else if (const TKLProjectsDialogHook dialog = KLProjectsDialogHook().get()) {
        handled = dialog(window(), key, QString());
    } else {
        qCInfo(klProjectsActionsLog) << "project" << key << "not opened: no project dialog";
    }
    if (handled)
        Read(key);
    return handled;
}

bool TqvKLTreeProjects::ExecuteActionEditClient(const QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionEditUser(const QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionAssignUser(const QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionAssignClient(const QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewClient(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewProjectitem(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewDocument(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewNote(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewTodo(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionNewHistory(QString &)
{
    return false;
}

bool TqvKLTreeProjects::ExecuteActionDelete(const QString &guid_nr)
{
    const TKLProjectTreeLook look = Look();
    if (!look.rights.has(r::ProjectDelete) || HasOption(klopActionDisabledDelete))
        return false;
    QString key = guid_nr.isEmpty() ? look.selectedProject_nr() : guid_nr;
    if (OnActionDeleteClicked) {
        const bool handled = fireAction(*this, OnActionDeleteClicked, key);
        // Read goes without a key here, unlike after new and edit, since the project just deleted
        // cannot be looked up again.
        if (handled)
            Read();
        return handled;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeProjects::ExecuteActionPrint(const QString &guid_nr, const QString &data)
{
    if (!CheckEnabled(pmcprPrint))
        return false;
    const TKLProjectTreeLook look = Look();
    QString key = guid_nr;
    // The selection steps in only if both data and key are empty, the project before the client.
    // With data given, an empty key is passed on as it is.
    if (data.isEmpty() && key.isEmpty())
        key = IsGUIDSet(look.selectedProject_nr()) ? look.selectedProject_nr() : look.selectedClient_nr();
    return PrintThroughHost(key);
}

bool TqvKLTreeProjects::Print(const QString &guid_nr, bool Preview)
{
    // The hook replaces the built-in printing completely, and its result is final: false does not
    // lead to a second attempt below.
    if (const TKLProjectsPrintHook print = KLProjectsPrintHook().get())
        return print(*this, guid_nr, Preview);
    return KLPrintProjectList(*this, guid_nr, Preview, {ReportOptionsOpener, PrintDialogOpener, EmailReportOpener});
}

// ---- drag and drop

namespace {

// The projects of a drag from a project tree: the source's selected project-level records.
std::vector<TProjectRec> draggedProjects(QObject *source, const QMimeData &data)
{
    std::vector<TProjectRec> projects;
    // The records come from the source tree, not from the keys in the mime data. A drag from
    // another application has no source object and gives an empty list. Copies are returned, so
    // they survive a new read of the source tree.
    auto *tree = qobject_cast<TqvKLTreeProjects *>(source);
    if (!tree || !data.hasFormat(QString::fromLatin1(KLProjectsMimeType)))
        return projects;
    for (const TVirtualNode *node : tree->SelectedNodes())
        if (const TProjectRec *rec = tree->Rec(node); rec && KLIsProjectLevel(rec->Nodetype))
            projects.push_back(*rec);
    return projects;
}

// The users of a drag from a user list: the selected user rows of the source tree.
QStringList draggedUsers(QObject *source)
{
    QStringList users;
    auto *tree = qobject_cast<TqvKLCustomTree *>(source);
    // Project trees are excluded although they share the base class; their drags have to reach the
    // project branch of Drop. Other lists are told apart by the record type in their nodes, so a
    // list without TUserRec gives no users.
    if (!tree || qobject_cast<TqvKLTreeProjects *>(source))
        return users;
    for (const TVirtualNode *node : tree->SelectedNodes())
        if (const TUserRec *user = std::any_cast<TUserRec>(&node->data);
            user && user->nodetype == ntuUser && IsGUIDSet(user->user_nr))
            users << user->user_nr;
    return users;
}

} // namespace

void TqvKLTreeProjects::startDrag(Qt::DropActions)
{
    // The focused row decides whether dragging is allowed, the selection decides what is dragged.
    // A selection without project-level rows starts no drag.
    const TProjectRec *focused = Rec(FocusedNode());
    if (!focused || !KLProjectTreeDragAllowed(*focused, Look(), DropAllowedExternal))
        return;
    QStringList keys;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TProjectRec *rec = Rec(node); rec && KLIsProjectLevel(rec->Nodetype))
            keys << rec->project_nr;
    if (keys.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(KLProjectsMimeType), keys.join(u'\n').toUtf8());
    // The drag takes over the mime data and Qt deletes the drag object itself, so neither is
    // deleted here. exec returns once the drag has ended; its result is not needed, because the
    // receiving tree does the writing and reading.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

bool TqvKLTreeProjects::DropAccepted(QObject *source, const QMimeData &data, const TProjectRec *target) const
{
    if (ReadOnly() || !DropAllowedInternal)
        return false;
    if (data.hasFormat(QString::fromLatin1(KLProjectsMimeType))) {
        auto *tree = qobject_cast<TqvKLTreeProjects *>(source);
        // Judges the focused project of the source tree. The target may be null here, for a drop
        // beside the rows, and KLProjectTreeProjectDropAllowed decides about that too.
        const TProjectRec *dragged = tree ? tree->Rec(tree->FocusedNode()) : nullptr;
        return dragged && KLProjectTreeProjectDropAllowed(*dragged, target, Look());
    }
    // Users need a project-level row under the mouse; a client row, a user row or empty space is
    // refused.
    if (!draggedUsers(source).isEmpty())
        return target && KLIsProjectLevel(target->Nodetype);
    // what other lists drop lands on a row; their part decides
    return target && KLProjectsForeignDropHook().get()
           && (KLIsProjectLevel(target->Nodetype) || target->Nodetype == ntUser || target->Nodetype == ntClient);
}

bool TqvKLTreeProjects::Drop(QObject *source, const QMimeData &data, const TProjectRec *target,
                             Qt::KeyboardModifiers keys)
{
    // The check is repeated because the move events may have judged another row. It also
    // guarantees a target for the users and foreign branches, which dereference it; in the project
    // branch it may still be null, hence the optional there.
    if (!DropAccepted(source, data, target))
        return false;
    if (const QStringList users = draggedUsers(source); !users.isEmpty()) {
        // Copied because the target pointer leads into a node, and the key is needed for the read
        // after the users have been written.
        const TProjectRec row = *target;
        if (!KLProjectTreeDropUsers(window(), row, users, Look()))
            return false;
        Read(row.project_nr);
        return true;
    }
    if (!data.hasFormat(QString::fromLatin1(KLProjectsMimeType))) {
        const TKLProjectsForeignDropHook drop = KLProjectsForeignDropHook().get();
        return drop && drop(*this, source, data, *target, keys.testFlag(Qt::ControlModifier));
    }
    // Shift is tested first, so Shift and Ctrl together mean Move. Without either key the mode is
    // Ask.
    const TKLProjectDropMode mode = keys.testFlag(Qt::ShiftModifier)     ? TKLProjectDropMode::Move
                                    : keys.testFlag(Qt::ControlModifier) ? TKLProjectDropMode::Copy
                                                                         : TKLProjectDropMode::Ask;
    // the row as it is now: the broadcasts of the writes may read the list again
    const std::optional<TProjectRec> row = target ? std::optional<TProjectRec>(*target) : std::nullopt;
    const TKLProjectDropResult result =
        KLProjectTreeDropProjects(window(), draggedProjects(source, data), row ? &*row : nullptr, mode, Look());
    if (!result.done)
        return false;
    // a project moved out of another list leaves it
    if (auto *tree = qobject_cast<TqvKLTreeProjects *>(source); tree && tree != this)
        tree->Read();
    Read(result.select_nr);
    return true;
}

void TqvKLTreeProjects::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts without looking at a row, because Qt sends move events only after an accepted enter.
    // Whether the row under the mouse fits is decided in dragMoveEvent.
    if (event->mimeData() && !ReadOnly() && DropAllowedInternal)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeProjects::dragMoveEvent(QDragMoveEvent *event)
{
    const TProjectRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (event->mimeData() && DropAccepted(event->source(), *event->mimeData(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeProjects::dropEvent(QDropEvent *event)
{
    const TProjectRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (event->mimeData() && Drop(event->source(), *event->mimeData(), target, event->modifiers()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- the status report

bool TqvKLTreeProjects::SendEmailReport(const QString &guid_nr)
{
    const TKLProjectTreeLook look = Look();
    QString key = guid_nr;
    if (key.isEmpty())
        key = IsGUIDSet(look.selectedProject_nr()) ? look.selectedProject_nr() : look.selectedClient_nr();
    if (!IsGUIDSet(key))
        return false;
    // the printing tree sends what it prints in this mode
    printmode = klpmEmailReport;
    const bool sent = Print(key, true);
    printmode = klpmStandard;
    return sent;
}

// ---- the export

bool TqvKLTreeProjects::ExportToFile(TKLExportmode mode, QString &fileName, bool exportKeys)
{
    // The export works from the last statement, not from the nodes. As long as there is none,
    // there is nothing to export.
    if (m_lastStatement.sql.isEmpty())
        return false;
    // The column count is tested first, so ColumnVisible is not asked for a column this tree does
    // not have.
    const bool contactShown = vtcContactname < ColumnCount() && ColumnVisible(vtcContactname);
    QWidget *owner = window();
    // Both branches are wrapped in the same type because the conditional operator cannot otherwise
    // combine the tree's opener with a lambda. The lambda takes the window by value and opens the
    // standard options dialog.
    const TKLProjectsExportOptionsOpener opener =
        ExportOptionsOpener ? TKLProjectsExportOptionsOpener(ExportOptionsOpener)
                            : TKLProjectsExportOptionsOpener([owner](TKLExportOptions &options) {
                                  return ShowExportOptions(owner, options, options.SettingsGUID);
                              });
    return KLProjectsExportToFile(owner, mode, m_lastStatement, fileName, exportKeys, TreeGUID(),
                                  KLCurrentProjectsExportEnv(contactShown), opener);
}

} // namespace kl
