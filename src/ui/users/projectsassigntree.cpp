/*
 * Shows projects with check marks for their assignment to employees or workgroups, and carries a
 * click on a mark over to the assignments. A read runs from DoBeforeRead, which builds the filter
 * and locks the linked lists, to DoAfterRead, which sets the stored marks and unlocks them. The
 * assignment rules work on a TProjectsAssignTree and not on the control: Mirror copies the nodes
 * into it, the rules change the copy, and ApplyStates brings the result back. The last function
 * installs a factory that joins such a list with its filter panel for the workgroup dialog.
 */
#include "projectsassigntree.h"

#include "projectassignfilter.h"
#include "projectsassigndisplayrules.h"
#include "usertree.h"
#include "workgrouptree.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "workgroupedit.h"
#include "workgroupmode.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>

namespace kl {

namespace {

// The control's "pressed" states stand for disabled marks here. The mapping is not one to one:
// csMixedPressed becomes klpasDisabledChecked, which paCheckStateOf turns into csCheckedPressed.
TProjectsAssignState paStateOf(TCheckState state)
{
    switch (state) {
    case csCheckedNormal:
        return klpasChecked;
    case csMixedNormal:
        return klpasMixed;
    case csUncheckedPressed:
        return klpasDisabledUnchecked;
    case csCheckedPressed:
    case csMixedPressed:
        return klpasDisabledChecked;
    default:
        return klpasUnchecked;
    }
}

TCheckState paCheckStateOf(TProjectsAssignState state)
{
    switch (state) {
    case klpasChecked:
        return csCheckedNormal;
    case klpasMixed:
        return csMixedNormal;
    case klpasDisabledUnchecked:
        return csUncheckedPressed;
    case klpasDisabledChecked:
        return csCheckedPressed;
    default:
        return csUncheckedNormal;
    }
}

} // namespace

TqvKLTreeProjectsAssign::TqvKLTreeProjectsAssign(QWidget *parent) : TqvKLTreeProjectsExt(parent)
{
    // ReadUserparams tests this display mode before it limits the columns to those of the
    // assignment list.
    View.Displaymode = kldmprAssignProjects;
    CheckboxMode = klcbmAssignProjects;
    for (TqvKLTreeOption option : {klopCreateHeaderPopupmenu, klopActionDisabledNew, klopActionDisabledDelete,
                                   klopActionDisabledPrint, klopCheckboxSupport})
        SetOption(option, true);
    SetDisplayDataWithoutMaster(true);
}

// Gathers what the rules need to know besides the tree. The targets are those a click applies to,
// and there can be several: they come from the linked list if there is one, else from the filter
// fields.
TProjectsAssignContext TqvKLTreeProjectsAssign::Context() const
{
    TProjectsAssignContext c;
    c.mode = AssignMode;
    if (const TSysConfiguration *config = KLSysConfiguration())
        c.workgroupMode = config->WorkgroupMode;
    c.currentUserNr = KLCurrentUserNr();
    c.masterWorkgroupNr = View.MasterWorkgroup_Nr;
    c.notifyUsers = NotifyUsers;
    c.assignToAllUsers = WorkgroupAssignProjectToAllUsers;
    // The rules get a non-const owner, while this method is const so that it can be called from
    // const code.
    c.owner = const_cast<TqvKLTreeProjectsAssign *>(this);
    if (AssignMode == klamUser) {
        // every selected employee of a linked list, else the filter
        c.targets = ProjectsAssignFilterTokens(vtvUsers ? vtvUsers->SelectedUser_Nr() : FilterUser_Nr);
    } else if (vtvWorkgroups) {
        c.targets = ProjectsAssignFilterTokens(vtvWorkgroups->SelectedListWorkgroup_Nr());
    } else {
        // Without a linked list the master workgroup has priority if it holds a key; otherwise the
        // workgroups of the filter are taken.
        c.targets = ProjectsAssignFilterTokens(KLIsGuidKeyText(View.MasterWorkgroup_Nr) ? View.MasterWorkgroup_Nr
                                                                                        : FilterWorkgroup_Nr);
    }
    return c;
}

// Copies the nodes in the order of GetNext and appends each to `nodes`, so tree.nodes[i] and
// nodes[i] are the same node. ApplyStates and DoChecked rely on this, so `nodes` must be empty on
// entry and no node may be skipped.
TProjectsAssignTree TqvKLTreeProjectsAssign::Mirror(QList<PVirtualNode> &nodes) const
{
    TProjectsAssignTree tree;
    QHash<const TVirtualNode *, int> index;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        TProjectsAssignNode node;
        if (const TProjectRec *rec = Rec(n)) {
            node = ProjectsAssignProjectNode(rec->Nodetype, rec->project_nr, rec->parent_project_nr, rec->teamproject,
                                             rec->incharge_nr);
            node.mainworkgroup_nr = rec->mainworkgroup_nr;
        } else {
            // A node without a project record is treated as a group heading.
            node.nodetype = ntMasterGroup;
        }
        node.hasCheckbox = CheckType(n) != ctNone;
        node.state = paStateOf(CheckState(n));
        const PVirtualNode parent = NodeParent(n);
        // The parent is looked up among the nodes already copied, so it has to be visited before
        // its children. One not found gives -1, the same as for a node without a parent.
        index.insert(n, tree.add(node, parent ? index.value(parent, -1) : -1));
        nodes.append(n);
    }
    return tree;
}

// Expects the pair filled by one call of Mirror, with no change to the control's nodes in between.
// Nodes without a check box and marks that are already right are left alone.
void TqvKLTreeProjectsAssign::ApplyStates(const TProjectsAssignTree &tree, const QList<PVirtualNode> &nodes)
{
    const bool saved = NoCheckEvent;
    // DoChecked returns at once while this is set, so marks set from here are not taken for clicks
    // and written again.
    NoCheckEvent = true;
    for (int i = 0; i < nodes.size(); ++i)
        if (tree.nodes[i].hasCheckbox && CheckState(nodes[i]) != paCheckStateOf(tree.nodes[i].state))
            SetCheckState(nodes[i], paCheckStateOf(tree.nodes[i].state));
    NoCheckEvent = saved;
    viewport()->update();
}

void TqvKLTreeProjectsAssign::EnableLinkedLists(bool enabled)
{
    for (QWidget *list : {static_cast<QWidget *>(vtvUsers.data()), static_cast<QWidget *>(vtvWorkgroups.data())})
        if (list) {
            list->setEnabled(enabled);
            list->update();
        }
}

// Copies only the selection that fits the assign mode. Without a linked list the filter field
// keeps what the host put there.
void TqvKLTreeProjectsAssign::TakeLinkedSelections()
{
    if (vtvUsers && AssignMode == klamUser)
        FilterUser_Nr = vtvUsers->SelectedUser_Nr();
    if (vtvWorkgroups && AssignMode == klamWorkgroup)
        FilterWorkgroup_Nr = vtvWorkgroups->SelectedListWorkgroup_Nr();
}

void TqvKLTreeProjectsAssign::DoBeforeRead()
{
    ProgressText = kProjectsAssignReadingText;
    ShowProgressPercentage = false;
    if ((vtvUsers && AssignMode == klamUser) || (vtvWorkgroups && AssignMode == klamWorkgroup)) {
        // A disabled list takes no clicks, so the user can't move the selection the filter is
        // built from while the read runs. DoAfterRead enables the lists again.
        EnableLinkedLists(false);
        TakeLinkedSelections();
    }
    TProjectsAssignFilterInput in;
    in.mode = AssignMode;
    in.filterMode = FilterMode;
    in.filterUserNrs = FilterUser_Nr;
    in.filterWorkgroupNrs = FilterWorkgroup_Nr;
    in.masterWorkgroupNr = View.MasterWorkgroup_Nr;
    if (const TSysConfiguration *config = KLSysConfiguration())
        in.workgroupMode = config->WorkgroupMode;
    in.workgroupModeActive = IsWorkgroupModeActive();
    in.visibility = Visibilitymode();
    const TProjectsAssignFilter filter = ProjectsAssignFilterSQL(in);
    View.FilterSQL = filter.sql;
    View.FilterSQLParams = filter.params;
    // The team filter is only switched on here. If the rule doesn't ask for it, the value set
    // before, for example by the filter panel, stays.
    if (filter.teamOnly)
        View.FilterTeam = klftTeamOnly;
    // The base class comes last so that it finds the complete filter in View.
    TqvKLTreeProjectsExt::DoBeforeRead();
}

// Sets the marks from the stored assignments of the first employee or workgroup in the filter.
// With two employees selected the marks are those of the first, while a click goes to both, as
// Context lists both as targets.
void TqvKLTreeProjectsAssign::ShowStoredStates()
{
    const TProjectsAssignContext c = Context();
    if (c.targets.isEmpty())
        return;
    const QString first = AssignMode == klamUser ? ProjectsAssignFilterTokens(FilterUser_Nr).value(0)
                                                 : ProjectsAssignFilterTokens(FilterWorkgroup_Nr).value(0);
    if (first.isEmpty())
        return;
    ProgressText = ProjectsAssignCheckingText(AssignMode == klamUser ? KLGetUsername(first) : KLGetWorkgroupname(first));
    QList<PVirtualNode> nodes;
    TProjectsAssignTree tree = Mirror(nodes);
    const int total = int(nodes.size());
    bool abort = false;
    DoReadProgress(0, total, abort, rpStart);
    const QSet<QString> assigned = ProjectsAssignReadAssigned(AssignMode, c.workgroupMode, first);
    // the bar follows the pass, and Escape ends it (the nodes not reached
    // keep no mark); the read's key filter is still in place here
    ProjectsAssignInitialStates(tree, assigned, AssignMode == klamUser ? first : QString(),
                                [this, total, &abort](int visited) {
                                    // Escape is looked for only at every EscapeCheckRows-th node,
                                    // to keep the pass quick. DoReadProgress gets `abort` by
                                    // reference and can end the pass too; returning true stops it.
                                    if (visited % EscapeCheckRows == 0 && EscapeCheckpoint())
                                        abort = true;
                                    DoReadProgress(visited, total, abort, rpProgress);
                                    return abort;
                                });
    // Also runs after Escape, so the nodes reached until then show their marks.
    ApplyStates(tree, nodes);
    DoReadProgress(total, total, abort, rpFinished);
}

bool TqvKLTreeProjectsAssign::ReadUserparams(int configid)
{
    // The column limits come after the user's stored layout was loaded, since that layout would
    // otherwise replace them. If loading fails, nothing is limited.
    if (!TqvKLTreeProjectsExt::ReadUserparams(configid))
        return false;
    if (View.Displaymode == kldmprAssignProjects) {
        SetColumnsAvailable(ProjectsAssignAvailableColumns());
        SetColumnsAvailableUserdefs({});
        for (TqvKLTreeProjectsHeaderColumn column : ProjectsAssignHiddenColumns().members())
            HideColumn(column);
    }
    return true;
}

// The base class decides first; a column the assignment list doesn't offer is then hidden whatever
// the result was.
void TqvKLTreeProjectsAssign::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLTreeProjectsExt::pmAddHeaderPopupItem(Sender, column, cmd);
    if (!ProjectsAssignChooserOffers(column))
        cmd = apHidden;
}

void TqvKLTreeProjectsAssign::DoReadProgress(int position, int maxcount, bool &abortreading, TqvKLReadProgress state)
{
    TqvKLTreeProjectsExt::DoReadProgress(position, maxcount, abortreading, state);
    if (!Progressbar)
        return;
    const TProjectsAssignProgress p =
        ProjectsAssignProgressDisplay(ProgressText, position, maxcount, int(state), ShowProgressPercentage);
    // A QProgressBar with the range 0 to 0 shows a busy animation, hence a maximum of at least 1.
    // For an empty list position 0 gives 0 of 1, and a position beyond the end is cut to the
    // maximum.
    Progressbar->setMaximum(qMax(maxcount, 1));
    Progressbar->setValue(qBound(0, position, qMax(maxcount, 1)));
    Progressbar->setFormat(p.text);
    Progressbar->setTextVisible(true);
    Progressbar->setVisible(p.visible);
    // Lets the bar repaint at the start and the end of a pass. User input is held back, so no
    // click or key can start something new in the middle of it.
    if (state != rpProgress)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Asks the rules whether the mark at `index` may be removed. It works on a copy, so the caller's
// tree keeps the state the click produced.
bool TqvKLTreeProjectsAssign::MayUntick(const TProjectsAssignTree &tree, int index,
                                        const TProjectsAssignContext &context)
{
    // the click has already taken the mark away: the rule sees the node as it was
    TProjectsAssignTree before = tree;
    before.nodes[index].state = klpasChecked;
    const QString selected = vtvWorkgroups ? ProjectsAssignFilterTokens(vtvWorkgroups->SelectedListWorkgroup_Nr()).value(0)
                                           : QString();
    return ProjectsAssignChecking(before, index, klpasUnchecked, context, vtvWorkgroups != nullptr, selected);
}

void TqvKLTreeProjectsAssign::DoAfterRead()
{
    // ShowStoredStates picks its employee or workgroup from the filter fields, so they are brought
    // up to date first.
    TakeLinkedSelections();
    if (!ReadingAborted)
        ShowStoredStates();
    // Runs after an aborted read as well, or the linked lists would stay locked. The count follows
    // the marks because it is taken from them.
    EnableLinkedLists(true);
    DisplayCheckedProjectCount();
    TqvKLTreeProjectsExt::DoAfterRead();
}

void TqvKLTreeProjectsAssign::DoChecked(PVirtualNode node)
{
    // m_applying keeps a click from being handled inside another one. Each way out below has to
    // reset it, or later clicks would be ignored.
    if (NoCheckEvent || !node || m_applying)
        return;
    m_applying = true;
    if (ReadOnly()) {
        // a read-only list changes nothing: the marks go back to what is stored
        ShowStoredStates();
        m_applying = false;
        return;
    }
    QList<PVirtualNode> nodes;
    TProjectsAssignTree tree = Mirror(nodes);
    const int index = int(nodes.indexOf(node));
    // The control has already changed the mark, so the mirrored state is the one the user wants.
    if (index >= 0) {
        const TProjectsAssignState wanted = tree.nodes[index].state;
        const TProjectsAssignContext context = Context();
        if (wanted == klpasUnchecked && !MayUntick(tree, index, context)) {
            // refused: the mark comes back, nothing is written
            tree.nodes[index].state = tree.nodes[index].children.isEmpty() ? klpasChecked
                                                                           : ProjectsAssignChildState(tree, index);
            // A refused project must not end up without a mark. If it has children but none of
            // them is ticked, the state derived from them would be unchecked, so it is set to
            // checked.
            if (tree.nodes[index].state == klpasUnchecked)
                tree.nodes[index].state = klpasChecked;
            ApplyStates(tree, nodes);
            m_applying = false;
            return;
        }
        // The rule may change other nodes of the tree besides the clicked one, so all states are
        // brought back afterwards and not just this one.
        ProjectsAssignCheck(tree, index, wanted, context);
        ApplyStates(tree, nodes);
    }
    // Reset before the signal, so that a handler of OnAfterChecked can set marks that are handled
    // in turn. Refused and read-only clicks don't get here and send no signal.
    m_applying = false;
    DisplayCheckedProjectCount();
    if (!NoEvents)
        Q_EMIT OnAfterChecked();
}

// Mirrors the whole tree on each call, so the cost grows with the list. The list of nodes is
// needed only for the call.
int TqvKLTreeProjectsAssign::CountCheckedProjects() const
{
    QList<PVirtualNode> nodes;
    return ProjectsAssignCountChecked(Mirror(nodes));
}

void TqvKLTreeProjectsAssign::DisplayCheckedProjectCount()
{
    if (LabelProjectcount)
        LabelProjectcount->setText(ProjectsAssignCountText(TotalProjectCount, CountCheckedProjects()));
}

// Sets the factory only; the widgets are made when the hook is called with a parent. The returned
// functions hold plain pointers to the tree and the panel, which belong to `box`, so they may be
// called only while that widget exists.
void KLInstallWorkgroupProjectsList()
{
    KLWorkgroupProjectsListHook().set([](QWidget *parent) {
        const TSysConfiguration *config = KLSysConfiguration();
        const bool multi = config && config->WorkgroupMode == klwmMultiWorkgroup;
        auto *box = new QWidget(parent);
        box->setObjectName(QStringLiteral("paWorkgroupProjects"));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *tree = new TqvKLTreeProjectsAssign(box);
        tree->setObjectName(QStringLiteral("vtvWorkgroupProjects"));
        tree->AssignMode = klamWorkgroup;
        // outside the multi-workgroup mode the list shows the projects without check boxes
        if (!multi)
            tree->SetOption(klopCheckboxSupport, false);
        auto *panel =
            new TKLProjectAssignFilterPanel(tree, multi ? klpaphWorkgroupMulti : klpaphWorkgroupSingle, box);
        layout->addWidget(panel);
        layout->addWidget(tree, 1);
        // a change of a filter re-reads with the dialog's settings of the last read
        auto last = std::make_shared<TKLWorkgroupProjectsListSettings>();
        // Runs in each Read of the panel, before its values go to the list. If the dialog read
        // workgroup A and the user then changes the state filter, `last` still names A, and the
        // list is read for A again.
        panel->OnBeforeRead = [tree, panel, last] {
            panel->SetHost(last->multiWorkgroup ? klpaphWorkgroupMulti : klpaphWorkgroupSingle);
            tree->FilterWorkgroup_Nr = last->workgroup_nr;
            tree->NotifyUsers = last->notifyUsers;
            tree->WorkgroupAssignProjectToAllUsers = last->assignToAllUsers;
            // outside the multi-workgroup mode the workgroup's projects are shown, not changed
            tree->SetReadOnly(!last->multiWorkgroup);
        };
        TKLWorkgroupProjectsList list;
        list.widget = box;
        // The settings are stored first because panel->Read fetches them through OnBeforeRead.
        // Both functions share `last`, which lives as long as one of them does.
        list.read = [panel, last](const TKLWorkgroupProjectsListSettings &settings) {
            *last = settings;
            panel->Read();
        };
        list.readSettings = [panel](const QString &section) { panel->ReadSettings(section); };
        list.writeSettings = [panel](const QString &section) { panel->WriteSettings(section); };
        list.setCountLabel = [tree](QLabel *label) { tree->LabelProjectcount = label; };
        return list;
    });
}

} // namespace kl
