// The enabling and visibility rules of the project tree's commands.

#include "projecttreeenabling.h"

#include "guidkeys.h"
#include "rights.h"

#include "configuration.h"
#include "klcurrentuser.h"
#include "rightsfilters.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace r = projecttreerights;

namespace {

// Folds a right key to the form heldRightsOf puts in the set. Both sides must fold alike, or has()
// would miss rights the user holds.
QString upper(const char16_t *key)
{
    return QString::fromUtf16(key).toUpper();
}

bool sameSet(const QString &a, const QString &b)
{
    return KLSameSetKey(a, b);
}

// Projects may take time entries in these states: 0, 1 and the custom 100..109.
bool bookableState(int state)
{
    // For example 1 and 105 may be booked, while 2, 99 and 110 may not.
    return state < 2 || (state >= 100 && state <= 109);
}

// The key counts here only as empty or not. Project, client, user and state are read from the
// focused node even when the caller names another key, so a rule that depends on the record itself
// needs the matching node in focus.
bool enabledByRule(TqvKLTreeProjectsPopupmenuCommand command, const QString &key, const TKLProjectTreeLook &c)
{
    const TKLProjectTreeRights &rt = c.rights;
    const TKLProjectsTreeState &t = c.tree;
    const TKLProjectsFilter &f = t.filter;
    const TKLProjectsNodeFacts &node = t.focused;
    const bool writable = !t.readOnly;
    const bool hasKey = !key.isEmpty();
    // These three are empty when the focused node does not supply them, and the IsGUIDSet tests
    // below rely on that. The project needs a project node and the user a user node, but the
    // client may come from any node that has one.
    const QString project = c.selectedProject_nr();
    const QString client = c.selectedClient_nr();
    const QString user = c.selectedUser_nr();
    const bool printable = t.hasBeenRead && t.nodeCount > 0 && rt.has(r::PrintList);
    const int state = node.projectState;
    switch (command) {
    case pmcprNew:
        // New projects are also refused while the list is grouped or sorted by the progress
        // target.
        return rt.any({r::ProjectNew, r::ProjectNewMain, r::ProjectNewSub}) && !t.has(klopActionDisabledNew)
               && writable && f.GroupBy != klgbprProgress_target && f.SortColumn != vtcProgress_target;
    case pmcprEdit:
        // The project the tree is filtered to can be edited only with CanEditMasterProject;
        // deleting it is refused outright in the next rule.
        return rt.any({r::ProjectNew, r::ProjectEdit, r::ProjectView}) && !t.has(klopActionDisabledEdit) && hasKey
               && writable && (!sameSet(project, f.MasterParentProject_Nr) || t.CanEditMasterProject);
    case pmcprDelete:
        // the person in charge is looked at on the focused node only; the delete
        // itself checks it again for every selected project
        return rt.has(r::ProjectDelete) && !t.has(klopActionDisabledDelete) && hasKey && t.selectedProjectCount >= 1
               && writable && node.exists
               && (KLSameSetKey(node.incharge_nr, c.currentUser_nr) || rt.has(r::DeleteOthers))
               && !sameSet(project, f.MasterParentProject_Nr);
    case pmcprPrint:
        return printable;
    case pmcprExportToExcel:
        return t.nodeCount > 1;
    case pmcprPrintProject:
        // Exactly one selected project is required, whereas deleting and assigning users accept
        // several.
        return printable && t.selectedProjectCount == 1 && IsGUIDSet(project);
    case pmcprPrintClient:
        return printable && IsGUIDSet(client);
    case pmcprNewProjectItem:
    case pmcprNewProjectItemFromCatalog:
        return rt.has(r::ProjectItemNew) && writable && IsGUIDSet(project) && state != 5;
    case pmcprManualEntry:
        // A user row needs no time account of its own but does need the right to other users' time
        // entries. States 3, 4 and 5 refuse an entry; a new to-do is refused in 3 and 5 only, so
        // state 4 still takes one.
        return rt.has(r::TimestampAdd) && writable && hasKey && node.exists
               && (node.timeaccount || (node.isUser() && rt.has(r::TimestampsOfOthers))) && !node.userCancelled
               && state != 3 && state != 4 && state != 5;
    case pmcprNewNote:
        return rt.has(r::NoteNew) && writable && (IsGUIDSet(client) || IsGUIDSet(project));
    case pmcprNewDocument:
        return rt.has(r::DocumentNew) && writable && IsGUIDSet(project);
    case pmcprNewTodo:
        return rt.has(r::TodoNew) && writable
               && (IsGUIDSet(project) || (node.isUser() && IsGUIDSet(node.userproject_nr))) && !node.userCancelled
               && state != 3 && state != 5;
    case pmcprNewHistory:
        return rt.has(r::HistoryNew) && writable && IsGUIDSet(project);
    case pmcprAssignUser:
        // Accepts the states of bookableState plus 4. A project that is no team project can still
        // be assigned by the person in charge of it.
        return rt.has(r::AssignUser) && hasKey && t.selectedProjectCount >= 1 && writable && node.exists
               && (node.teamproject || KLSameSetKey(node.incharge_nr, c.currentUser_nr))
               && (state == 0 || state == 1 || state == 4 || (state >= 100 && state <= 109));
    case pmcprInvoiceProject:
        return rt.has(r::InvoiceNew) && writable && hasKey && c.moduleInvoice && node.exists
               && IsGUIDSet(node.client_nr);
    case pmcprQuoteProject:
        return rt.has(r::QuoteNew) && writable && hasKey && c.moduleInvoice && node.exists && IsGUIDSet(node.client_nr);
    case pmcprEditClient:
        // The client may come from a project row, so this is not limited to client rows. The
        // client the tree is filtered to needs CanEditMasterClient.
        return rt.any({r::ClientNew, r::ClientEdit, r::ClientView}) && !t.has(klopActionDisabledEdit)
               && (hasKey || IsGUIDSet(client)) && writable
               && (!sameSet(client, f.MasterClient_Nr) || t.CanEditMasterClient);
    case pmcprEditUser:
        return rt.any({r::UserNew, r::UserEdit}) && !t.has(klopActionDisabledEdit) && (hasKey || IsGUIDSet(user))
               && writable && (!sameSet(user, f.MasterUser_Nr) || t.CanEditMasterUser);
    case pmcprDeleteClient:
        return rt.has(r::ClientDelete) && !t.has(klopActionDisabledDelete) && (hasKey || IsGUIDSet(client))
               && writable && !sameSet(client, f.MasterClient_Nr);
    // Outside a team project, users can remove only their own assignment, and the right to assign
    // is still needed.
    case pmcprDeleteUser:
        // the project of a user node is the node's own project
        return node.exists && IsGUIDSet(node.project_nr) && rt.has(r::AssignUser)
               && !t.has(klopActionDisabledDelete) && (hasKey || IsGUIDSet(user)) && writable
               && !sameSet(user, f.MasterUser_Nr) && !node.userCancelled
               && (node.teamproject || KLSameSetKey(node.user_nr, c.currentUser_nr));
    case pmcprCollapseAll:
        return t.someExpanded;
    case pmcprExpandAll:
        return t.nodeCount > 1 && t.rootHasChildren;
    // The three ways to start share one rule, so a change here affects all of them. The built-in
    // administrator can never start a project.
    case pmcprStartProject:
    case pmcprStartProjectRetroactively:
    case pmcprStartProjectWithComment:
        return hasKey && writable && node.exists && node.timeaccount && bookableState(state)
               && rt.has(r::ProjectStart) && !c.builtInAdmin;
    case pmcprQuickstartProject:
        // Needs no key, because it also runs with no node focused. An inactive client or a user
        // row refuses it.
        return writable && (!node.exists || (node.isClient() && node.clientactive) || node.isProject())
               && rt.any({r::ProjectNew, r::ProjectNewMain}) && rt.has(r::ProjectStart) && !c.builtInAdmin;
    case pmcprStopProject:
        return !c.runningProject_nr.isEmpty() && writable && !c.builtInAdmin;
    // Sorted ascending, up needs a previous node and down a next one. Sorted descending, up
    // compares true != true, which is false, so it needs the next node, and down needs the
    // previous one.
    case pmcprMoveUp:
    case pmcprMoveDown:
        // which neighbour a move needs follows the header's sort direction
        return node.exists
               && ((command == pmcprMoveUp) != f.SortDescending ? t.focusedHasPrevious : t.focusedHasNext);
    case pmcprSetColor:
        return rt.has(r::ProjectEdit) && !t.has(klopActionDisabledEdit) && hasKey && writable;
    case pmcprMasterClientSetFromSelected:
        // The client number alone is not enough: an inactive client cannot become the filter.
        return writable && IsGUIDSet(client) && node.clientactive;
    case pmcprShowChartOpenPopupmenu:
        return t.chartAttached && !t.has(klpoForceHideChart);
    case pmcprGroupByOpenPopupmenu:
        return f.SortColumn <= 0;
    // Commands without a case are enabled, so a new command that needs a right or a writable tree
    // must get its own case above.
    default:
        return true;
    }
}

// Asks KLHasRight once for each key in the range and keeps only the keys that are held, in upper
// case. Later tests read this set and do not ask again, so it shows the rights as they were when
// it was built.
TKLProjectTreeRights heldRightsOf(const char16_t *const *first, const char16_t *const *last)
{
    TKLProjectTreeRights rights;
    for (; first != last; ++first) {
        const QString text = QString::fromUtf16(*first);
        if (KLHasRight(text))
            rights.held.insert(text.toUpper());
    }
    return rights;
}

} // namespace

// A key that was not asked for when the set was built counts as not held, the same as a refused
// right.
bool TKLProjectTreeRights::has(const char16_t *right) const
{
    return held.contains(upper(right));
}

// One held right is enough; an empty list gives false.
bool TKLProjectTreeRights::any(std::initializer_list<const char16_t *> rights) const
{
    for (const char16_t *right : rights)
        if (has(right))
            return true;
    return false;
}

TKLProjectTreeRights KLCurrentProjectTreeRights()
{
    // A right that a rule tests must be listed here as well. If it is left out, has() returns
    // false for it even when the user holds it, and the command stays disabled without any error.
    static const char16_t *const kAll[] = {
        r::ProjectNew,       r::ProjectNewMain,     r::ProjectNewSub,      r::ProjectEdit,     r::ProjectView,
        r::ProjectDelete,    r::DeleteOthers,       r::ProjectStart,       r::StartRetroactively, r::PrintList,
        r::Export,           r::HistoryNew,         r::TodoNew,            r::TodoView,        r::DocumentNew,
        r::ProjectItemNew,   r::NoteNew,            r::TimestampAdd,       r::TimestampEdit,   r::TimestampsOfOthers,
        r::ClientNew,        r::ClientEdit,         r::ClientView,         r::ClientDelete,    r::UserNew,
        r::UserEdit,         r::UserView,           r::AssignUser,         r::InvoiceNew,      r::QuoteNew,
        r::StateChange,      r::ProgressChange,     r::Archive,            r::AssignWorkgroups, r::PricetableView,
        r::InChargeAssign,   r::StatusReportMail,   r::ReminderNew,        r::ExternalReports, r::AllProjects,
        r::WorkgroupProjects};
    return heldRightsOf(std::begin(kAll), std::end(kAll));
}

TKLProjectTreeRights KLHeldRights(std::initializer_list<const char16_t *> keys)
{
    return heldRightsOf(keys.begin(), keys.end());
}

// Copies the tree state and reads the rest from the session, so the rules work on one fixed
// picture. rightsInForce and buttonsNotAllowed keep their defaults here: rights count as in force
// and no button is barred.
TKLProjectTreeLook KLCurrentProjectTreeLook(const TKLProjectsTreeState &tree)
{
    TKLProjectTreeLook look;
    look.tree = tree;
    look.currentUser_nr = KLCurrentUserNr();
    look.builtInAdmin = KLIsAdminUser();
    look.rights = KLCurrentProjectTreeRights();
    // Without a signed-in user no running entry is looked up, and the empty result reads as none
    // running, which disables the stop command.
    look.runningProject_nr = look.currentUser_nr.isEmpty() ? QString() : GetRunningProject_nr(look.currentUser_nr);
    look.singleUser = KLIsSingleUser();
    look.workgroupModeActive = IsWorkgroupModeActive();
    look.pricetablesActive = IsPricetablesActive();
    look.ownSecurityLevel = KLCurrentUserSecuritylevel();
    // Without a system configuration the module flags stay false, so invoices and quotes are
    // disabled and the buttons for notes, documents, to-dos, history and project items are hidden.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.useProjectAssignments = sys->UseProjectAssignments;
        look.projectsAutoIncNumber = sys->ProjectsAutoIncNumber;
        look.moduleHistory = sys->ModuleActiveHistory;
        look.moduleTodo = sys->ModuleActiveTodo;
        look.moduleDMS = sys->ModuleActiveDMS;
        look.moduleProjectItems = sys->ModuleActiveProjectItems;
        look.moduleNotes = sys->ModuleActiveNotes;
        look.moduleClients = sys->ModuleActiveClients;
        look.moduleInvoice = sys->ModuleActiveInvoice;
        look.moduleReporting = sys->ModuleActiveReporting;
        look.moduleReminders = sys->ModuleActiveReminders;
    }
    // Without a user configuration Excel export and quick start stay off, which hides their
    // buttons.
    if (const TConfiguration *config = KLConfiguration()) {
        look.useExcel = config->UseExcel;
        look.quickStartActive = config->QuickStartActive;
        look.hotKeyModifier = int(config->HotKeyModifier);
    }
    return look;
}

QString TKLProjectTreeLook::selectedProject_nr() const
{
    return projectNode() ? tree.focused.project_nr : QString();
}

// Tests only that the node exists and has a client, not its type, so a project row yields the
// client it belongs to.
QString TKLProjectTreeLook::selectedClient_nr() const
{
    return tree.focused.exists && IsGUIDSet(tree.focused.client_nr) ? tree.focused.client_nr : QString();
}

QString TKLProjectTreeLook::selectedUser_nr() const
{
    return nodeOf(ntUser) ? tree.focused.user_nr : QString();
}

// A user node yields its assignment (userproject_nr), not the user's own number. Nodes of other
// kinds yield an empty key, which turns off the rules that insist on hasKey.
QString TKLProjectTreeLook::defaultKey() const
{
    const TKLProjectsNodeFacts &f = tree.focused;
    if (!f.exists || f.isProject())
        return selectedProject_nr();
    if (f.isUser())
        return f.userproject_nr;
    if (f.isClient())
        return selectedClient_nr();
    return QString();
}

bool KLProjectTreeCheckEnabled(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr,
                               const TKLProjectTreeLook &look)
{
    // Comes before the key is worked out, so no command is enabled while the tree is being read,
    // not even those without a rule.
    if (look.tree.reading)
        return false;
    // A key given by the caller wins; the focused node supplies one only when it is empty.
    const QString key = guid_nr.isEmpty() ? look.defaultKey() : guid_nr;
    return enabledByRule(command, key, look) && look.tree.controlChainEnabled;
}

// Visibility is separate from enabling: a shown button may still be disabled, so whoever runs a
// command must ask KLProjectTreeCheckEnabled.
bool KLProjectTreeCheckVisible(TqvKLTreeProjectsPopupmenuCommand command, const QString &,
                               const TKLProjectTreeLook &c)
{
    // Comes first, so a barred button stays hidden whatever the rights and options say.
    if (c.buttonsNotAllowed.contains(int(command)))
        return false;
    const TKLProjectTreeRights &rt = c.rights;
    const TKLProjectsTreeState &t = c.tree;
    const bool writable = !t.readOnly;
    // without a loaded rights list the marked right tests count as met
    const auto inForce = [&c, &rt](const char16_t *right) { return !c.rightsInForce || rt.has(right); };
    // The test for an empty number comes first, so with nothing running no project is taken for
    // the running one.
    const bool runningIsSelected =
        !c.runningProject_nr.isEmpty() && KLSameSetKey(c.runningProject_nr, c.selectedProject_nr());
    switch (command) {
    // When the rights are not in force, inForce lets this and the other cases using it pass. Cases
    // that call rt.has directly, such as the Excel export, still need the right in the set.
    case pmcprNew:
        return writable && !t.has(klopActionDisabledNew) && inForce(r::ProjectNew);
    case pmcprEdit:
        return writable && !t.has(klopActionDisabledEdit) && inForce(r::ProjectEdit);
    // Shown on project nodes and when nothing is focused. On a client or user node the separate
    // delete commands further down take its place.
    case pmcprDelete:
        return inForce(r::ProjectDelete) && !t.has(klopActionDisabledDelete) && writable
               && (!t.focused.exists || c.projectNode());
    case pmcprPrint:
        return !t.has(klopActionDisabledPrint) && inForce(r::PrintList);
    case pmcprExportToExcel:
        return rt.has(r::Export) && c.useExcel && !t.has(klopActionDisabledExport);
    case pmcprRefresh:
        return t.has(klopShowButtonRefresh);
    case pmcprNewProjectItem:
        return c.moduleProjectItems && rt.has(r::ProjectItemNew) && writable;
    case pmcprManualEntry:
        return rt.has(r::TimestampAdd) && writable;
    case pmcprNewNote:
        return c.moduleNotes && rt.has(r::NoteNew) && writable;
    case pmcprNewDocument:
        return c.moduleDMS && rt.has(r::DocumentNew) && writable;
    case pmcprNewTodo:
        return c.moduleTodo && rt.has(r::TodoNew) && writable;
    case pmcprNewHistory:
        return c.moduleHistory && rt.has(r::HistoryNew) && writable;
    case pmcprDeleteClient:
        return inForce(r::ClientDelete) && !t.has(klopActionDisabledDelete) && writable && c.nodeOf(ntClient);
    case pmcprDeleteUser:
        return inForce(r::AssignUser) && !t.has(klopActionDisabledDelete) && writable && c.nodeOf(ntUser);
    // Start and stop exclude each other through runningIsSelected: with project A running,
    // selecting A shows stop and selecting B shows start. Both stay hidden while the tree has its
    // own start/stop column.
    case pmcprStartProject:
        return !runningIsSelected && rt.has(r::ProjectStart) && t.startStopColumnHidden
               && t.has(klpoCanStartStopProject);
    case pmcprQuickstartProject:
        // Hidden on a user row, in line with the enabling rule, and also when the user setting for
        // quick start is off.
        return (!t.focused.exists || c.projectNode() || c.nodeOf(ntClient)) && c.quickStartActive
               && rt.has(r::ProjectStart) && t.has(klpoCanStartStopProject);
    case pmcprStopProject:
        return t.has(klpoCanStartStopProject) && runningIsSelected && t.startStopColumnHidden;
    case pmcprShowChartOpenPopupmenu:
        return t.chartAttached && !t.has(klpoForceHideChart);
    // Each filter button appears only if its filter is among those the tree offers in ShowFilters.
    case pmcprFilterStatusOpenPopupmenu:
        return t.filter.ShowFilters.contains(klsfStatus);
    case pmcprFilterPriorityOpenPopupMenu:
        return t.filter.ShowFilters.contains(klsfPriority);
    case pmcprFilterProjecttypeOpenPopupMenu:
        return t.filter.ShowFilters.contains(klsfProjecttype);
    case pmcprFilterAccountmodeOpenPopupMenu:
        return t.filter.ShowFilters.contains(klsfAccountmode);
    case pmcprFilterLastTimestampOpenPopupMenu:
        return t.filter.ShowFilters.contains(klsfLasttimestamp);
    // Commands without a case are shown, so a button that depends on a module or a right needs a
    // case of its own.
    default:
        return true;
    }
}

} // namespace kl
