// The project tree's selection and master properties: what the focused and
// the selected nodes are, focusing a project, client or assignment by key,
// and the masters that read the list again.

#include "projectstree.h"

#include "guidkeys.h"
#include "objectnames.h"

namespace kl {

namespace {

// The key of no row, as the selection answers without focus.
const QString kSelectionNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");


} // namespace

// Null when nothing with a record is focused. The methods below that go through this one test for
// null before they read a field.
const TProjectRec *TqvKLTreeProjects::SelectedData() const
{
    return Rec(FocusedNode());
}

QString TqvKLTreeProjects::SelectedProject_Nr() const
{
    // The node itself is kept, not just its record, because the way to the parent row starts from
    // the node.
    const PVirtualNode focused = FocusedNode();
    const TProjectRec *rec = Rec(focused);
    if (!rec)
        return QString();
    // a user row without grouping and without a key of its own stands for its project
    if (rec->Nodetype == ntUser && View.GroupBy == klgbprNone && rec->project_nr.isEmpty())
        if (const TProjectRec *parent = Rec(NodeParent(focused)))
            return parent->project_nr;
    return rec->project_nr;
}

// Without a focused record the answer is the fixed none key, not an empty string as in
// SelectedProject_Nr, so isEmpty() does not tell a caller that the focus is missing.
QString TqvKLTreeProjects::SelectedClient_Nr() const
{
    const TProjectRec *rec = SelectedData();
    return rec ? rec->client_nr : kSelectionNoneKey;
}

// Tries the sources from near to far: the focused user row, then the group node above the focus,
// then the tree's master user. A missing record or an unset group key ends at the master.
QString TqvKLTreeProjects::SelectedUser_Nr() const
{
    const PVirtualNode focused = FocusedNode();
    const TProjectRec *rec = Rec(focused);
    if (!rec)
        return View.MasterUser_Nr;
    if (rec->Nodetype == ntUser)
        return rec->user_nr;
    // Only grouping by user or by user in charge gives a group node whose key names a user. Under
    // any other grouping the master is the answer at once.
    const bool byUser = View.GroupBy == klgbprUser;
    if (!byUser && View.GroupBy != klgbprUserInCharge)
        return View.MasterUser_Nr;
    // the group node: the focused one, or at most three levels above a project or client row
    const TProjectRec *group = rec->Nodetype == ntMasterGroup ? rec : nullptr;
    if (!group && (KLIsProjectLevel(rec->Nodetype) || rec->Nodetype == ntClient)) {
        PVirtualNode node = NodeParent(focused);
        // The climb starts at the parent and stops at the first group node. For a project below a
        // client below a group, level 0 tests the client and level 1 finds the group; a group four
        // levels up is not reached, and the master answers.
        for (int level = 0; node && level < 3 && !group; ++level, node = NodeParent(node))
            if (const TProjectRec *up = Rec(node); up && up->Nodetype == ntMasterGroup)
                group = up;
    }
    if (group) {
        // The same group record holds both keys, and the grouping decides which of them counts.
        const QString key = byUser ? group->user_nr : group->incharge_nr;
        if (IsGUIDSet(key))
            return key;
    }
    return View.MasterUser_Nr;
}

QString TqvKLTreeProjects::SelectedWorkgroup_Nr() const
{
    const TProjectRec *rec = SelectedData();
    return rec && rec->Nodetype == ntMasterGroup ? rec->created_workgroup_Nr : QString();
}

QString TqvKLTreeProjects::SelectedUserProject_Nr() const
{
    const TProjectRec *rec = SelectedData();
    return rec && rec->Nodetype == ntUser ? rec->userproject_nr : QString();
}

// Keys are joined in the order SelectedNodes gives them, such as "A;B" for two rows. Rows of kind
// ntMainProject are left out, and without a match the string is empty.
QString TqvKLTreeProjects::SelectedListProject_Nr() const
{
    QStringList keys;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TProjectRec *rec = Rec(node); rec && (rec->Nodetype == ntProject || rec->Nodetype == ntSubProject))
            keys << rec->project_nr;
    return keys.join(u';');
}

QString TqvKLTreeProjects::SelectedParentProject_Nr() const
{
    const TProjectRec *rec = SelectedData();
    return rec ? rec->parent_project_nr : QString();
}

QString TqvKLTreeProjects::SelectedProjectname() const
{
    const PVirtualNode focused = FocusedNode();
    // A missing record gives an empty caption just as a nameless one may, so both cases lead to
    // the parent row below.
    const auto caption = [](const TProjectRec *rec) {
        return rec ? KLBuildProjectname(rec->clientname, QString(), rec->projectname, rec->projectnumber, 0, QString())
                   : QString();
    };
    const QString own = caption(Rec(focused));
    return own.isEmpty() ? caption(Rec(NodeParent(focused))) : own;
}

// Which fields form the text depends on the kind of row; kinds not handled here, such as group
// nodes, give an empty string. Unlike SelectedProjectname it passes the client id on and does not
// fall back to the parent.
QString TqvKLTreeProjects::SelectedObjecttext() const
{
    const TProjectRec *rec = SelectedData();
    if (!rec)
        return QString();
    if (KLIsProjectLevel(rec->Nodetype))
        return KLBuildProjectname(rec->clientname, QString(), rec->projectname, rec->projectnumber, rec->clientid,
                                  QString());
    if (rec->Nodetype == ntUser)
        return rec->username;
    if (rec->Nodetype == ntClient)
        return KLBuildClientname(rec->clientname, rec->clientid);
    return QString();
}

// Finds the row by its key, so neither focus nor selection matters; an unknown key gives an empty
// string.
QString TqvKLTreeProjects::GetProjectUserdefValue(const QString &project_nr, int n) const
{
    const TProjectRec *rec = Rec(FindByNr(project_nr));
    return rec ? KLProjectTreeUserfieldText(*rec, n) : QString();
}

int TqvKLTreeProjects::CountNodesByKeyInTypes(const QString &key, const QSet<TProjectNodeType> &types) const
{
    int count = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TProjectRec *rec = Rec(node);
        if (!rec || !types.contains(rec->Nodetype))
            continue;
        // The key compared depends on the row's kind: every kind except client and user is
        // compared by project_nr, whatever the caller put into types.
        const QString &own = rec->Nodetype == ntClient ? rec->client_nr
                             : rec->Nodetype == ntUser ? rec->user_nr
                                                       : rec->project_nr;
        if (KLSameKey(own, key))
            ++count;
    }
    return count;
}

int TqvKLTreeProjects::CountNodesByKey(const QString &key, TProjectNodeType type) const
{
    return CountNodesByKeyInTypes(key, {type});
}

// ---- focusing by key

void TqvKLTreeProjects::FocusAndSelectOnly(PVirtualNode node)
{
    // The old value is put back at the end instead of false, so a caller that had already switched
    // events off keeps them off.
    const bool noEvents = NoEvents;
    NoEvents = true;
    // Clearing comes first so that exactly the given node is selected afterwards. A null node
    // leaves the tree without selection and focus.
    ClearSelection();
    SetFocusedNode(node);
    if (node) {
        SetSelected(node, true);
        ScrollFocusedNodeIntoView(false);
    }
    NoEvents = noEvents;
}

// FocusAndSelectOnly works with events off, so the setters call this once afterwards to refresh
// the status and, if wanted, tell the listeners.
void TqvKLTreeProjects::SelectionPropertyChanged(bool signal)
{
    DisplayStatus();
    if (signal)
        Q_EMIT OnSelectionChanged();
}

// An empty key clears the focus. A key is followed only if exactly one project row carries it:
// with none, or with two rows for the same project, the focus stays where it is. The signal goes
// out in each of these cases.
void TqvKLTreeProjects::SetSelectedProject_Nr(const QString &project_nr)
{
    if (project_nr.isEmpty()) {
        FocusAndSelectOnly(nullptr);
    } else if (CountNodesByKeyInTypes(project_nr, {ntProject, ntSubProject, ntMainProject}) == 1) {
        // A node that already has the focus is left alone, which keeps a multiple selection around
        // it.
        PVirtualNode node = FindByNr(project_nr);
        if (node && node != FocusedNode())
            FocusAndSelectOnly(node);
    }
    SelectionPropertyChanged(true);
}

void TqvKLTreeProjects::SetSelectedClient_Nr(const QString &client_nr)
{
    // Stored before the search, so the key is kept even if no row shows this client.
    m_selectedClient_Nr = client_nr;
    // A focused project row takes precedence over the client: the focus then stays on it. The
    // value is taken before the focus can move, and the signal below relies on that earlier state.
    const bool projectSelected = !SelectedProject_Nr().isEmpty() && SelectedData()
                                 && KLIsProjectLevel(SelectedData()->Nodetype);
    if (!projectSelected && CountNodesByKey(client_nr, ntClient) == 1) {
        PVirtualNode node = FindByClientNr(client_nr);
        if (node && node != FocusedNode())
            FocusAndSelectOnly(node);
    }
    // The status is refreshed in any case, but listeners hear of it only if no project row had the
    // focus and the key is set.
    SelectionPropertyChanged(!projectSelected && IsGUIDSet(client_nr));
}

// No count of the matching rows is made here: the node found is focused, even if it had the focus
// before, which reduces a multiple selection to it. An unknown key changes nothing but still
// signals.
void TqvKLTreeProjects::SetSelectedUserProject_Nr(const QString &userproject_nr)
{
    if (userproject_nr.isEmpty())
        FocusAndSelectOnly(nullptr);
    else if (PVirtualNode node = FindByUserProjectNr(userproject_nr))
        FocusAndSelectOnly(node);
    SelectionPropertyChanged(true);
}

void TqvKLTreeProjects::SetSelectedUser_Nr(const QString &)
{
    SelectionPropertyChanged(true);
}

void TqvKLTreeProjects::SetSelectedWorkgroup_Nr(const QString &)
{
    SelectionPropertyChanged(true);
}

// Takes the first match in tree order and passes over sub-projects. It sends no OnSelectionChanged
// itself, and without a match the focus stays.
void TqvKLTreeProjects::FocusFirstProject()
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TProjectRec *rec = Rec(node); rec && (rec->Nodetype == ntProject || rec->Nodetype == ntMainProject)) {
            FocusAndSelectOnly(node);
            return;
        }
}

// ---- the masters

void TqvKLTreeProjects::SetMaster(QString &master, const QString &value)
{
    // The master is a reference to a field of View. An equal value ends here, which spares the
    // list a needless read.
    if (master == value)
        return;
    // Must be set before Read. It stays stored even if RereadOnMasterChanged declines the read.
    master = value;
    if (RereadOnMasterChanged())
        Read(SelectedProject_Nr());
}

void TqvKLTreeProjects::SetMasterClient_Nr(const QString &value)
{
    SetMaster(View.MasterClient_Nr, value);
}

void TqvKLTreeProjects::SetMasterParentProject_Nr(const QString &value)
{
    SetMaster(View.MasterParentProject_Nr, value);
}

// SelectedUser_Nr falls back to this field, so its answer can change even when the list is not
// read again.
void TqvKLTreeProjects::SetMasterUser_Nr(const QString &value)
{
    SetMaster(View.MasterUser_Nr, value);
}

void TqvKLTreeProjects::SetMasterWorkgroup_Nr(const QString &value)
{
    SetMaster(View.MasterWorkgroup_Nr, value);
}

} // namespace kl
