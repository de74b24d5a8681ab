// The selection of the task list as the other parts and the host read it:
// the focused record, task and package, the keys of all selected tasks, the
// caption of the focused node, the finders, and the defaults a new task
// takes from the list.

#include "tasktree.h"

#include "configuration.h"
#include "guidkeys.h"
#include "states.h"

namespace kl {

TTodoRec *TqvKLTreeTodo::SelectedData() const
{
    return KLTodoRec(FocusedNode());
}

// The key is trimmed before the search from the model's root, so " 12 " finds the same task as
// "12".
PVirtualNode TqvKLTreeTodo::FindTodoNode(const QString &todo_nr) const
{
    return KLTodoFindByNr(Model()->root(), todo_nr.trimmed());
}

PVirtualNode TqvKLTreeTodo::FindTodoNodeByType(TKLTodoNodeType type) const
{
    return KLTodoFindByNodeType(Model()->root(), type);
}

// An unknown key leaves focus and selection as they were, but the signal, the status and a preview
// refresh still follow. Callers can therefore pass any key without testing it first.
void TqvKLTreeTodo::SetSelectedTodo_Nr(const QString &todo_nr)
{
    PVirtualNode node = FindTodoNode(todo_nr);
    // The old focus is kept to tell afterwards whether it moved. If the task was not found or
    // already had the focus, no currentChanged comes, so the preview has to be refreshed by hand
    // below.
    const PVirtualNode before = FocusedNode();
    if (node && node != FocusedNode()) {
        // The old selection goes first, so that the focused task ends up as the only selected one.
        ClearSelection();
        ExpandParents(node);
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    // a focus that moved has refreshed the preview already (currentChanged)
    if (FocusedNode() == before || NoEvents || IsReading)
        UpdatePreview(GetSelectedTodo_Nr());
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeTodo::SelectedTodogroup_Nr() const
{
    const TTodoRec *rec = SelectedData();
    return rec && rec->Nodetype == nttdTodogroup ? rec->todogroup_nr : QString();
}

void TqvKLTreeTodo::SetSelectedTodogroup_Nr(const QString &todogroup_nr)
{
    // The first group with this key, in tree order, wins and ends the walk. Unlike
    // SetSelectedTodo_Nr, this neither expands parents nor refreshes the preview itself.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TTodoRec *rec = Rec(n);
            rec && rec->Nodetype == nttdTodogroup && KLSameKey(rec->todogroup_nr, todogroup_nr.trimmed())) {
            ClearSelection();
            SetFocusedNode(n);
            SetSelected(n, true);
            break;
        }
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

QString TqvKLTreeTodo::SelectedListTodo_Nr() const
{
    // Group nodes and tasks without a key are left out: a group and the tasks "A" and "B" selected
    // together give "A;B". No selected task gives an empty string.
    QStringList keys;
    for (PVirtualNode n : SelectedNodes())
        if (const TTodoRec *rec = Rec(n); rec && rec->Nodetype == nttdTodo && !rec->todo_nr.isEmpty())
            keys << rec->todo_nr;
    return keys.join(u';');
}

QString TqvKLTreeTodo::SelectedObjecttext() const
{
    const TTodoRec *rec = SelectedData();
    return rec ? KLTodoObjecttext(*rec) : QString();
}

QString TqvKLTreeTodo::SelectedProject_Nr() const
{
    const TTodoRec *rec = SelectedData();
    return rec ? rec->project_nr : QString();
}

QString TqvKLTreeTodo::SelectedClient_Nr() const
{
    const TTodoRec *rec = SelectedData();
    return rec ? rec->client_nr : QString();
}

QString TqvKLTreeTodo::SelectedUser_Nr() const
{
    const TTodoRec *rec = SelectedData();
    return rec ? rec->user_nr : QString();
}

void TqvKLTreeTodo::GetFilterBeforeAdd(QString &client_nr, QString &project_nr, QString &user_nr,
                                       QString &todocategory_nr, TKLPriority &priority, QString &todogroup_nr)
{
    // The handler runs before anything is read, so changes it makes to the view or the focus
    // already count in the defaults below.
    if (OnBeforeAdd)
        OnBeforeAdd(this);
    TKLTodoAddEnv env;
    // A provider replaces the configuration entirely: its default category is used even when it is
    // empty.
    if (AddEnvProvider) {
        env = AddEnvProvider();
    } else if (const TConfiguration *config = KLConfiguration()) {
        env.defaultCategory_nr = config->TodoDefaultCategory_Nr;
    }
    // Both sides must agree; the tree's own switch can turn the selected project off but never on.
    env.useSelectedProject = env.useSelectedProject && UseSelectedProjectFromProjectManager;
    PVirtualNode focused = FocusedNode();
    const TTodoRec *rec = Rec(focused);
    // Without a focused node both records are null, and the defaults come from the view and env
    // alone.
    const TTodoRec *parent = focused ? Rec(KLTodoNodeParent(Model()->root(), focused)) : nullptr;
    const TKLTodoNewTask t = KLTodoDefaultsBeforeAdd(View, rec, parent, env);
    client_nr = t.client_nr;
    project_nr = t.project_nr;
    user_nr = t.user_nr;
    todocategory_nr = t.todocategory_nr;
    priority = t.priority;
    todogroup_nr = t.todogroup_nr;
}

TKLTodoFilterTexts TqvKLTreeTodo::FilterTexts() const
{
    // The names are read only when a category filter is set, which spares the other cases a
    // database call. After a failed read the map stays empty and each lookup gives an empty text.
    QHash<QString, QString> names;
    if (!View.FilterCategory_Nr.isEmpty()) {
        try {
            names = KLReadTodoCategoryNames();
        } catch (const std::exception &) {
            // the database layer has shown its box; the names stay out
        }
    }
    return KLTodoFilterTextsOf(
        View, [](int state) { return KLTaskstateIsActive(state); },
        [&names](const QString &key) { return names.value(key.toUpper()); });
}

bool TqvKLTreeTodo::HasFilter()
{
    return KLTodoHasFilter(View);
}

QString TqvKLTreeTodo::GetFilterTextSimple()
{
    return KLTodoFilterTextSimple(View, FilterTexts());
}

QString TqvKLTreeTodo::FilterTextHtml() const
{
    return KLTodoFilterTextHtml(View, FilterTexts());
}

} // namespace kl
