// Copying and moving the selected tasks of the task tree, by command or by
// drag and drop between task trees: the walks of taskcopymove.h run with the
// tree's events off and its painting suspended, then the tree reads again as
// a whole or task by task and selects the last changed task.

#include "tasktree.h"

#include "kl_progresswindowadapter.h"
#include "rights.h"
#include "timestampsbulktree.h"
#include "timestampsdragdrop.h"
#include "timestampstree.h"
#include "waitcursorscope.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopedValueRollback>

#include <any>

namespace kl {

std::vector<const TTodoRec *> TqvKLTreeTodo::SelectedTodoRecs() const
{
    std::vector<const TTodoRec *> out;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (Selected(n))
            if (const TTodoRec *rec = Rec(n); rec && rec->Nodetype == nttdTodo)
                out.push_back(rec);
    return out;
}

TKLTodoCopyMoveResult
TqvKLTreeTodo::RunCopyMove(const std::function<TKLTodoCopyMoveResult(TKLTodoCopyMove &)> &operation)
{
    TKLTodoCopyMoveResult result;
    {
        WaitCursorScope wait;
        QScopedValueRollback<bool> quiet(NoEvents, true);
        BeginUpdate();
        struct TEndUpdate {
            TqvKLTreeTodo *tree;
            ~TEndUpdate() { tree->EndUpdate(); }
        } endUpdate{this};
        TKLTodoCopyMove copyMove(SelectedTodoRecs(), CopyMoveRights ? CopyMoveRights() : KLCurrentTodoCopyMoveRights());
        copyMove.Owner = window();
        copyMove.ProgressFactory = CopyMoveProgressFactory
                                       ? CopyMoveProgressFactory
                                       : [this]() -> std::unique_ptr<TKLProgressWindow> {
            return KLCreateProgressWindow(QStringLiteral("Fortschritt"), window());
        };
        result = operation(copyMove);
    }
    ApplyCopyMoveResult(result);
    return result;
}

void TqvKLTreeTodo::ApplyCopyMoveResult(const TKLTodoCopyMoveResult &result)
{
    if (result.fullReread) {
        Read(result.select_nr);
    } else if (!result.rereads.isEmpty()) {
        for (const QString &todo_nr : result.rereads)
            AddTodoEntry(todo_nr, true, false, true);
        RecalcGroupSum();
    } else {
        return;   // a copy, or nothing changed
    }
    if (!result.select_nr.isEmpty()) {
        ClearSelection();
        SetSelectedTodo_Nr(result.select_nr);
    }
    viewport()->update();
}

bool TqvKLTreeTodo::CopySelectedTemplateNodesToProject(const QString &project_nr, const QString &user_nr)
{
    // A package focused: its visible tasks, after the question.
    PVirtualNode first = nullptr;
    for (PVirtualNode n = GetFirst(); n && !first; n = GetNext(n))
        if (Selected(n))
            first = n;
    const TTodoRec *firstRec = Rec(first);
    if (!firstRec || firstRec->Nodetype != nttdTodogroup)
        return RunCopyMove([&](TKLTodoCopyMove &c) {
                   return c.CopySelectedTemplateNodesToProject(project_nr, user_nr, false);
               }).result;
    std::vector<const TTodoRec *> children;
    for (PVirtualNode n = GetFirstChild(first); n; n = GetNextSibling(n))
        if (const TTodoRec *rec = Rec(n); rec && rec->Nodetype == nttdTodo && !isRowHidden(IndexOfNode(n).row(), IndexOfNode(NodeParent(n))))
            children.push_back(rec);
    WaitCursorScope wait;
    QScopedValueRollback<bool> quiet(NoEvents, true);
    TKLTodoCopyMove copyMove(children, CopyMoveRights ? CopyMoveRights() : KLCurrentTodoCopyMoveRights());
    copyMove.Owner = window();
    return copyMove.CopySelectedTemplateNodesToProject(project_nr, user_nr, true).result;
}

bool TqvKLTreeTodo::CopySelectedNodesToTemplates(const QString &todogroup_nr)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.CopySelectedNodesToTemplates(todogroup_nr); }).result;
}

bool TqvKLTreeTodo::CopySelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.CopySelectedNodesToAnotherProject(project_nr, user_nr); })
        .result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherProject(project_nr, user_nr); })
        .result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherUser(const QString &user_nr)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherUser(user_nr); }).result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherPriority(TKLPriority priority)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherPriority(priority); }).result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherTaskstate(int taskstate)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherTaskstate(taskstate); }).result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherTaskstateComment(const QString &taskstatecomment)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) {
               return c.MoveSelectedNodesToAnotherTaskstateComment(taskstatecomment);
           })
        .result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherTodogroup(const QString &todogroup_nr)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherTodogroup(todogroup_nr); })
        .result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherCategory(const QString &todocategory_nr,
                                                       const TTodoRec *parentnodedata)
{
    // the parent's record is read before the walk: a re-read frees nodes
    const std::optional<TTodoRec> parent = parentnodedata ? std::optional<TTodoRec>(*parentnodedata) : std::nullopt;
    return RunCopyMove([&](TKLTodoCopyMove &c) {
               return c.MoveSelectedNodesToAnotherCategory(todocategory_nr, parent ? &*parent : nullptr);
           })
        .result;
}

bool TqvKLTreeTodo::MoveSelectedNodesToAnotherDate(TDateTime datum, const QString &feld)
{
    return RunCopyMove([&](TKLTodoCopyMove &c) { return c.MoveSelectedNodesToAnotherDate(datum, feld); }).result;
}

// ---- drag and drop

void TqvKLTreeTodo::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    TKLTodoDragData drag;
    drag.templates = View.has(kloeShowTemplatesOnly);
    for (const TTodoRec *rec : SelectedTodoRecs())
        if (KLTodoDragAllowed(rec))
            drag.todo_nrs << rec->todo_nr;
    if (drag.todo_nrs.isEmpty())
        return;
    auto *qdrag = new QDrag(this);
    qdrag->setMimeData(KLTodosMimeData(drag).release());
    qdrag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

TKLTodoDropSource TqvKLTreeTodo::DropSourceOf(const QMimeData *data) const
{
    if (data && data->hasFormat(QString::fromLatin1(KLTodosMimeType)))
        return TKLTodoDropSource::TaskList;
    if (data && data->hasFormat(QString::fromLatin1(KLTimestampsMimeType)))
        return TKLTodoDropSource::TimeEntryList;
    return TKLTodoDropSource::None;
}

namespace {

TKLTodoDropFacts todoDropFactsOf(const TKLTodoFilter &view)
{
    TKLTodoDropFacts facts;
    facts.groupBy = view.GroupBy;
    facts.templatesOnly = view.has(kloeShowTemplatesOnly);
    facts.rightTemplateCreate = KLHasRight(QString::fromUtf16(KLRightTodoTemplateCreate));
    facts.rightTemplateEdit = KLHasRight(QString::fromUtf16(KLRightTodoTemplateEdit));
    return facts;
}

} // namespace

void TqvKLTreeTodo::dragEnterEvent(QDragEnterEvent *event)
{
    if (DropSourceOf(event->mimeData()) != TKLTodoDropSource::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeTodo::dragMoveEvent(QDragMoveEvent *event)
{
    const TTodoRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    if (!GetReadOnly() && KLTodoDropAccepted(DropSourceOf(event->mimeData()), target, todoDropFactsOf(View)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeTodo::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()) {
        event->ignore();
        return;
    }
    PVirtualNode target = NodeOfIndex(indexAt(event->position().toPoint()));
    if (DropTodos(event->source(), *event->mimeData(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool TqvKLTreeTodo::DropTodos(QObject *source, const QMimeData &data, PVirtualNode targetNode)
{
    const TKLTodoDropSource kind = DropSourceOf(&data);
    const TTodoRec *target = Rec(targetNode);
    if (GetReadOnly() || !KLTodoDropAccepted(kind, target, todoDropFactsOf(View)))
        return false;
    if (kind == TKLTodoDropSource::TimeEntryList) {
        if (!target || !IsGUIDSet(target->project_nr))
            return false;
        if (TimestampsDropHandler)
            return TimestampsDropHandler(source, data, *target);
        auto *times = qobject_cast<TqvKLTreeTimestamps *>(source);
        if (!times || KLTimestampsFromMimeData(&data).isEmpty())
            return false;
        // the keys as they are now: the moves' broadcasts may read this list again
        const QString project_nr = target->project_nr;
        const QString todo_nr = target->todo_nr;
        // the entries that move are the source list's selection, as in its own drops
        return KLTimestampsMoveSelectedToProject(*times, project_nr, todo_nr, prmNone);
    }
    auto *sourceTree = qobject_cast<TqvKLTreeTodo *>(source);
    const QString keep = GetSelectedTodo_Nr();
    if (sourceTree && sourceTree != this && View.has(kloeShowTemplatesOnly)) {
        // into the templates: the other list copies its selected tasks
        if (!KLHasRight(QString::fromUtf16(KLRightTodoTemplateCreate)))
            return false;
        const bool done = sourceTree->CopySelectedNodesToTemplates(KLTodoTemplateDropTodogroup(target));
        Read(keep);
        return done;
    }
    if (!target || (sourceTree && sourceTree != this))
        return false;
    const TKLTodoDropAction action = KLTodoDropActionFor(*target, View.GroupBy);
    const PVirtualNode parentNode = NodeParent(targetNode);
    const std::optional<TTodoRec> parent =
        parentNode && Rec(parentNode) ? std::optional<TTodoRec>(*Rec(parentNode)) : std::nullopt;
    const TKLTodoCopyMoveResult result = RunCopyMove([&](TKLTodoCopyMove &c) {
        return KLTodoRunDropAction(c, action, parent ? &*parent : nullptr);
    });
    if (!result.started && !keep.isEmpty())
        SetSelectedTodo_Nr(keep);
    return result.started;
}

} // namespace kl
