// The task list's operations on nodes: finding and counting them, removing
// them from the view, deleting the selected tasks after a question, and one
// value given to every selected task. The runs themselves are the headless
// ones of taskbulk.h; the tree lends them its selection, nodes and re-read.

#include "tasktree.h"

#include "taskbulk.h"

#include "guidkeys.h"
#include "kl_formplacement.h"
#include "kl_mruinputdialogs.h"
#include "kl_notifier.h"
#include "smallservices.h"
#include "taskops.h"

namespace kl {

namespace {

// The tree as a bulk run sees it.
class TTodoTreeBulkHost : public TKLTaskBulkHost {
public:
    // The host keeps only a reference to the tree, so it must not outlive it; the callers below
    // build it on the stack for one run.
    explicit TTodoTreeBulkHost(TqvKLTreeTodo &tree) : m_tree(tree), m_form(tree.window()) {}

    // Every selected node counts here, group rows too, while SelectedTasks() gives tasks alone, so
    // the two numbers can differ.
    int SelectedNodeCount() const override { return m_tree.SelectedCount(); }
    std::vector<TKLTaskBulkTask> SelectedTasks() const override { return m_tree.SelectedBulkTasks(); }
    // A focused group or footer row counts as no task and gives nullopt, as does an empty focus.
    std::optional<TKLTaskBulkTask> FocusedTask() const override
    {
        const TTodoRec *rec = m_tree.Rec(m_tree.FocusedNode());
        if (!rec || rec->Nodetype != nttdTodo)
            return std::nullopt;
        return KLTaskBulkTaskOf(*rec);
    }
    // Brings one record in the view up to date without reading the list again. Only the three
    // dates and the state comment are copied; any other field returns before the node is reported
    // as changed. A task that is not in this list is passed over.
    void UpdateNode(const QString &todo_nr, TKLTaskBulkField field, const TKLTaskBulkValue &value) override
    {
        TTodoRec *rec = m_tree.FindByNr(todo_nr);
        if (!rec)
            return;
        switch (field) {
        case TKLTaskBulkField::DateDone: rec->donedate = value.date; break;
        case TKLTaskBulkField::DateDue: rec->duedate = value.date; break;
        case TKLTaskBulkField::DateStart: rec->startdate = value.date; break;
        case TKLTaskBulkField::TaskstateComment: rec->TaskStateComment = value.text; break;
        default: return;
        }
        // The record lives inside the node's data, so the model does not notice the assignment by
        // itself and has to be told.
        if (rec->node)
            m_tree.Model()->nodeChanged(rec->node);
    }
    void ReadAll() override { m_tree.Read(); }
    void RecalcGroupSums() override { m_tree.RecalcGroupSum(); }
    void Repaint() override { m_tree.viewport()->update(); }
    TKLForm *OwnerForm() const override { return &m_form; }
    // nullopt means that the question was cancelled, whereas an empty string is a comment that was
    // confirmed empty. The tree's StateCommentAsker, if set, takes the place of the dialog.
    std::optional<QString> AskStateComment(int state, const QString &proposed) override
    {
        if (m_tree.StateCommentAsker)
            return m_tree.StateCommentAsker(state, proposed);
        QString text = proposed;
        // The state is part of the key of the remembered entries, so each state has its own list:
        // state 3 uses MRUTaskStateComment_3.
        if (!desktop::InputMRUTextDialog(&m_tree, QStringLiteral("Kommentar eingeben"), QStringLiteral("Bemerkung:"),
                                         text, QStringLiteral("MRUTaskStateComment_") + QString::number(state)))
            return std::nullopt;
        return text;
    }
    void ShowNotice(const TNotification &notice) override
    {
        // The notice comes in const, so the owner window is set on a copy.
        TNotification n = notice;
        n.owner = m_tree.window();
        Notify(n);
    }

private:
    TqvKLTreeTodo &m_tree;
    // OwnerForm() is const but hands out a pointer through which the form can be changed, hence
    // mutable.
    mutable TKLWidgetForm m_form;
};

} // namespace

// ---- lookup

TTodoRec *TqvKLTreeTodo::FindByNr(const QString &todo_nr) const
{
    if (todo_nr.trimmed().isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TTodoRec *rec = KLTodoRec(n); rec && KLSameKey(rec->todo_nr, todo_nr.trimmed()))
            return rec;
    return nullptr;
}

TTodoRec *TqvKLTreeTodo::FindByTodogroupNr(const QString &todogroup_nr) const
{
    if (todogroup_nr.trimmed().isEmpty())
        return nullptr;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TTodoRec *rec = KLTodoRec(n);
            rec && rec->Nodetype == nttdTodogroup && KLSameKey(rec->todogroup_nr, todogroup_nr.trimmed()))
            return rec;
    return nullptr;
}

PVirtualNode TqvKLTreeTodo::FindByNodeType(TKLTodoNodeType type) const
{
    return FindTodoNodeByType(type);
}

int TqvKLTreeTodo::CountByNodeType(TKLTodoNodeType type) const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TTodoRec *rec = KLTodoRec(n); rec && rec->Nodetype == type)
            ++count;
    return count;
}

// A task counts as done by its done date, not by its TaskState.
int TqvKLTreeTodo::CountItemsDone() const
{
    int count = 0;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TTodoRec *rec = KLTodoRec(n); rec && rec->Nodetype == nttdTodo && rec->donedate != 0)
            ++count;
    return count;
}

int TqvKLTreeTodo::SelectedTodosCount() const
{
    int count = 0;
    for (PVirtualNode n : SelectedNodes())
        if (const TTodoRec *rec = KLTodoRec(n); rec && rec->Nodetype == nttdTodo)
            ++count;
    return count;
}

// The tasks come in the order of SelectedNodes(), group rows left out. DeleteByNr takes the last
// entry as the place from which it looks for the next focus.
std::vector<TKLTaskBulkTask> TqvKLTreeTodo::SelectedBulkTasks() const
{
    std::vector<TKLTaskBulkTask> tasks;
    for (PVirtualNode n : SelectedNodes())
        if (const TTodoRec *rec = KLTodoRec(n); rec && rec->Nodetype == nttdTodo)
            tasks.push_back(KLTaskBulkTaskOf(*rec));
    return tasks;
}

// ---- removing nodes from the view

bool TqvKLTreeTodo::DeleteNodeByNr(const QString &todo_nr)
{
    // Only the view changes here: the database is not touched, and the group sums are not
    // recalculated, unlike in DeleteNodeByProjectNr.
    const TTodoRec *rec = FindByNr(todo_nr);
    if (!rec || !rec->node)
        return false;
    DeleteNodeAndFocusNext(rec->node, true);
    return true;
}

// Walks from the last node to the first and starts again at the end after each removal. It still
// ends, since each restart has at least one node fewer. With A, B and C, where A and C belong to
// the project, C goes, B is passed, A goes, and the last walk passes B again.
bool TqvKLTreeTodo::DeleteNodeByProjectNr(const QString &project_nr)
{
    bool removed = false;
    for (PVirtualNode n = GetLast(); n;) {
        // The predecessor has to be fetched while n still exists.
        PVirtualNode previous = GetPrevious(n);
        if (const TTodoRec *rec = KLTodoRec(n);
            rec && rec->Nodetype == nttdTodo && KLSameKey(rec->project_nr, project_nr.trimmed())) {
            DeleteNodeAndFocusNext(n, true);
            removed = true;
            // the removal may have taken emptied parents along: walk on from the end
            previous = GetLast();
        }
        n = previous;
    }
    // The sums are recalculated once for all removals, and not at all if nothing was found.
    if (removed)
        RecalcGroupSum();
    return removed;
}

// ---- deleting tasks

bool TqvKLTreeTodo::DeleteByNrInDB(const QString &todo_nr)
{
    // This deletes the stored task but no node; DeleteByNr clears away the nodes that remain.
    return DeleteTask(window(), todo_nr, true, false);
}

bool TqvKLTreeTodo::DeleteByNr(const QString &todo_nr, bool ask)
{
    const TTodoRec *rec = FindByNr(todo_nr);
    if (!rec || rec->Nodetype != nttdTodo)
        return false;
    // the node to focus afterwards: the next sibling of the last selected task
    std::vector<TKLTaskBulkTask> selected = SelectedBulkTasks();
    if (selected.empty())
        selected.push_back(KLTaskBulkTaskOf(*rec));
    QString focusKey;
    if (const TTodoRec *last = FindByNr(selected.back().todo_nr); last && last->node)
        for (PVirtualNode next = GetNextSibling(last->node); next && focusKey.isEmpty(); next = GetNextSibling(next))
            if (const TTodoRec *r = KLTodoRec(next); r && !Selected(next))
                focusKey = r->todo_nr.isEmpty() ? QString() : r->todo_nr;
    const bool templateList = !View.nt;
    StartLoadingProgress();
    const TKLTaskDeleteRun run = KLTaskBulkDelete(
        window(), selected, ask, templateList, KLCurrentTaskBulkRights(),
        [this](const QString &key) { return DeleteByNrInDB(key); },
        [this](const TNotification &notice) {
            TNotification n = notice;
            n.owner = window();
            Notify(n);
        });
    StopLoadingProgress();
    // After a cancelled run the selection and focus stay as they are; only the sums and the
    // display are renewed.
    if (run.cancelled) {
        RecalcGroupSum();
        viewport()->update();
        return false;
    }
    // the broadcast has dropped the nodes of the deleted tasks (also here);
    // a node left over (a list that does not hear it) goes now
    for (const QString &key : run.keys)
        if (const TTodoRec *left = FindByNr(key); left && left->node)
            DeleteNode(left->node);
    PVirtualNode focus = nullptr;
    // An empty focusKey finds nothing in FindByNr, so the focus then falls to the last node; in an
    // empty list no node is focused.
    if (const TTodoRec *r = FindByNr(focusKey))
        focus = r->node;
    if (!focus)
        focus = GetLast();
    if (focus) {
        // The old selection goes first, so that the next command works on the newly focused row
        // alone.
        ClearSelection();
        SetFocusedNode(focus);
        SetSelected(focus, true);
    }
    RecalcGroupSum();
    viewport()->update();
    return run.result;
}

bool TqvKLTreeTodo::DeleteSelected(bool ask)
{
    const bool deleted = DeleteByNr(SelectedTodo_Nr(), ask);
    // The check for templates concerns only the template list, and only once something has been
    // deleted.
    if (!View.nt && deleted)
        CheckTemplatesExist();
    return deleted;
}

// ---- one value for every selected task

namespace {

// The common path of the setters below, except the one for the task state: a host for this one
// run, the field, the value and the current user's rights.
bool todoTreeSetField(TqvKLTreeTodo &tree, TKLTaskBulkField field, const TKLTaskBulkValue &value)
{
    TTodoTreeBulkHost host(tree);
    return KLTaskBulkSetField(host, field, value, KLCurrentTaskBulkRights());
}

// A bulk value has a member for each kind of value. This helper and the next two fill one of them
// and leave the others at their defaults, so the helper has to fit the field: UpdateNode, for
// example, reads date for the date fields and text for the comment.
TKLTaskBulkValue todoBulkNumber(int number)
{
    TKLTaskBulkValue v;
    v.number = number;
    return v;
}

TKLTaskBulkValue todoBulkDate(TDateTime date)
{
    TKLTaskBulkValue v;
    v.date = date;
    return v;
}

TKLTaskBulkValue todoBulkText(const QString &text)
{
    TKLTaskBulkValue v;
    v.text = text;
    return v;
}

} // namespace

bool TqvKLTreeTodo::SetTaskstateForSelectedItems(int state)
{
    TTodoTreeBulkHost host(*this);
    return KLTaskBulkSetTaskstate(host, state, KLCurrentTaskBulkRights());
}

bool TqvKLTreeTodo::SetPriorityForSelectedItems(int priority)
{
    return todoTreeSetField(*this, TKLTaskBulkField::Priority, todoBulkNumber(priority));
}

bool TqvKLTreeTodo::SetReadDateForSelectedItems(TDateTime date)
{
    return todoTreeSetField(*this, TKLTaskBulkField::ReadDate, todoBulkDate(date));
}

bool TqvKLTreeTodo::SetCategoryForSelectedItems(const QString &todocategory_nr)
{
    return todoTreeSetField(*this, TKLTaskBulkField::Category, todoBulkText(todocategory_nr));
}

bool TqvKLTreeTodo::SetTodoGroupForSelectedItems(const QString &todogroup_nr)
{
    return todoTreeSetField(*this, TKLTaskBulkField::TodoGroup, todoBulkText(todogroup_nr));
}

bool TqvKLTreeTodo::SetProgressForSelectedItems(int percent)
{
    return todoTreeSetField(*this, TKLTaskBulkField::Progress, todoBulkNumber(percent));
}

bool TqvKLTreeTodo::SetMinutesEstimatedForSelectedItems(int minutes)
{
    return todoTreeSetField(*this, TKLTaskBulkField::MinutesEstimated, todoBulkNumber(minutes));
}

bool TqvKLTreeTodo::SetUserForSelectedItems(const QString &user_nr)
{
    return todoTreeSetField(*this, TKLTaskBulkField::User, todoBulkText(user_nr));
}

bool TqvKLTreeTodo::SetInchargeForSelectedItems(const QString &user_nr)
{
    return todoTreeSetField(*this, TKLTaskBulkField::Incharge, todoBulkText(user_nr));
}

// CountItemsDone goes by this date: once a date of 0 is in the record, the task no longer counts
// as done.
bool TqvKLTreeTodo::SetDateDoneForSelectedItems(TDateTime date)
{
    return todoTreeSetField(*this, TKLTaskBulkField::DateDone, todoBulkDate(date));
}

bool TqvKLTreeTodo::SetDateDueForSelectedItems(TDateTime date)
{
    return todoTreeSetField(*this, TKLTaskBulkField::DateDue, todoBulkDate(date));
}

bool TqvKLTreeTodo::SetDateStartForSelectedItems(TDateTime date)
{
    return todoTreeSetField(*this, TKLTaskBulkField::DateStart, todoBulkDate(date));
}

bool TqvKLTreeTodo::SetTaskstateCommentForSelectedItems(const QString &comment)
{
    return todoTreeSetField(*this, TKLTaskBulkField::TaskstateComment, todoBulkText(comment));
}

} // namespace kl
