// The enabling and visibility rules of the time-entry list's commands.

#include "timestampsenabling.h"

#include "guidkeys.h"
#include "klcurrentuser.h"
#include "rights.h"

namespace kl {

namespace {

// Decides from a TKLTimestampsCommandContext whether a command of the time-entry list may run and
// whether its button shows. The context is filled first: KLCurrentTimestampsRights gives the
// rights, KLTimestampsSelectionFacts the selection and, through KLTimestampsRowFactsOf, the
// focused row. KLTimestampsCheckEnabled then handles the reading flag and the key and leaves the
// rule of the command to enabledByRule, while KLTimestampsCheckVisible has rules of its own.
// Neither check asks KLHasRight itself, so an answer is only as fresh as the context.
bool right(QLatin1StringView key)
{
    return KLHasRight(QString(key));
}

// The kinds of row whose project_nr counts for starting and stopping. A client or location node is
// not among them, even if its record carries a project.
bool isTimestampOrProjectRow(TKLTimestampNodeType type)
{
    return type == nttsTimestamp || type == nttsProjekt || type == nttsTeilprojekt || type == nttsTodo;
}

// With nothing running the running key is empty and the answer is true for whatever project is
// asked about. Keys are compared without regard to case, so the same GUID in upper and lower case
// is one project.
bool notRunning(const QString &project_nr, const QString &running)
{
    return running.isEmpty() || project_nr.compare(running, Qt::CaseInsensitive) != 0;
}

// The start condition: a row whose project may take bookings, and a project
// of the row or of a master that is not the running one.
bool startCondition(const TKLTimestampsCommandContext &c)
{
    const TKLTimestampsRowFacts &row = c.focused;
    // The state of the focused row decides first, for the master projects below too: a row in
    // state 5 without bookClosedProjects refuses the start whatever the masters are.
    if (!row.exists || !KLTimestampsCanBookInState(row.projectState, c.rights.bookClosedProjects))
        return false;
    if (isTimestampOrProjectRow(row.nodetype) && IsGUIDSet(row.project_nr)
        && notRunning(row.project_nr, c.runningProject_nr))
        return true;
    // The masters are reached when the row is of another kind, has no project or belongs to the
    // running one.
    if (IsGUIDSet(c.MasterProject_Nr) && notRunning(c.MasterProject_Nr, c.runningProject_nr))
        return true;
    return IsGUIDSet(c.MasterParent_Project_Nr) && notRunning(c.MasterParent_Project_Nr, c.runningProject_nr);
}

// The row is the signed-in user's own.
bool ownRow(const TKLTimestampsCommandContext &c)
{
    return c.focused.exists && c.focused.user_nr.compare(c.currentUser_nr, Qt::CaseInsensitive) == 0;
}

// hasKey means that a key was passed or a time entry has the focus. The row facts come from
// c.focused and are not matched against that key, so the caller must have put the row meant by the
// key there. A command without a case is enabled, so a new command that depends on a right or a
// row needs its own case.
bool enabledByRule(TqvKLTreeTimestampsPopupmenuCommand command, bool hasKey, const TKLTimestampsCommandContext &c)
{
    const TKLTimestampsRights &r = c.rights;
    const bool writable = !c.readOnly;
    const TKLTimestampsRowFacts &row = c.focused;
    switch (command) {
    case pmctsNew: {
        // None or one selected row passes, two or more refuse.
        if (!r.addTimestamp || c.treeOptions.contains(klopActionDisabledNew) || !writable
            || c.has(kltsShowArchivedProjectsOnly) || !c.extensionClass || c.selectedCount >= 2)
            return false;
        const bool masterSet = IsGUIDSet(c.MasterClient_Nr) || IsGUIDSet(c.MasterTodo_Nr)
                               || IsGUIDSet(c.MasterProject_Nr) || IsGUIDSet(c.MasterParent_Project_Nr);
        // A list that shows nothing without a master needs a master key, or a focused row with a
        // project.
        return c.displayDataWithoutMaster || masterSet || (row.exists && IsGUIDSet(row.project_nr));
    }
    case pmctsEdit:
        // An own row passes with one of the user's own rights; admin or editOthers covers the rows
        // of everybody. The tests before the brackets bind administrators as well.
        return !c.treeOptions.contains(klopActionDisabledEdit) && hasKey && writable && !row.cancelled
               && c.extensionClass && c.selectedCount == 1
               && ((ownRow(c) && (r.viewTimestamp || r.editCommentOnly)) || c.admin || r.editOthers);
    case pmctsDelete:
        // A running entry is refused even to an administrator until it has an end. The size of the
        // selection is not asked, the key is enough.
        return !c.treeOptions.contains(klopActionDisabledDelete) && hasKey && writable && !row.cancelled
               && !row.running && ((ownRow(c) && r.deleteTimestamp) || c.admin || r.deleteOthers);
    case pmctsPrint:
        return r.viewTimestamp && c.hasSql && c.hasRows && c.selectedCount < 2;
    case pmctsSetStateAccountNormal:
    case pmctsSetStateDontAccount:
    case pmctsSetStateIsAccounted:
        // changeState stands outside the brackets, so it is demanded of administrators and holders
        // of editOthers too.
        return !c.treeOptions.contains(klopActionDisabledEdit) && hasKey && writable && !row.cancelled
               && ((ownRow(c) && r.editTimestamp) || c.admin || r.editOthers) && c.selectedCount >= 1
               && r.changeState;
    case pmctsCollapseAll:
        return c.someExpanded;
    case pmctsExpandAll:
        return c.hasRows && c.rootHasChildren;
    case pmctsReminderAdd:
        return c.selectedCount >= 1;
    case pmctsDuplicateWholeDay:
        // Asks for a date and not for a key, so a group node that carries a date qualifies as
        // well.
        return r.editTimestamp && writable && row.exists && row.hasDate;
    case pmctsDuplicate:
        return r.editTimestamp && writable && c.selectedCount >= 1;
    case pmctsStartProject:
    case pmctsStartProjectRetroactively:
    case pmctsStartProjectWithComment:
        return r.startProject && !c.builtInUser && writable && startCondition(c);
    case pmctsStopProject:
        // Only the focused row counts here, not the masters: it must belong to the running
        // project.
        return r.startProject && !c.builtInUser && writable && row.exists && !c.runningProject_nr.isEmpty()
               && !notRunning(row.project_nr, c.runningProject_nr) && isTimestampOrProjectRow(row.nodetype);
    case pmctsTimestampSplit:
        return c.selectedCount == 1 && hasKey && writable && r.editTimestamp;
    case pmctsTimestampJoin:
        // Joining takes at least two entries, and one running entry among them blocks it because
        // it has no end yet.
        return c.selectedCount > 1 && hasKey && writable && r.editTimestamp && !c.anyRunningSelected;
    case pmctsTimestampEnd:
        return c.selectedCount == 1 && hasKey && writable && r.editTimestamp && r.editOthers;
    case pmctsShowChartOpenPopupmenu:
        return c.chartAssigned;
    case pmctsExportToExcel:
        return c.hasRows;
    case pmctsInvoice:
        return c.hasRows && r.addProjectItem
               && (IsGUIDSet(c.MasterProject_Nr) || IsGUIDSet(c.MasterParent_Project_Nr)
                   || (row.exists && IsGUIDSet(row.project_nr)));
    case pmctsGroupByTicketnumberOn:
    case pmctsGroupByTicketnumberOff:
        return c.useExternalTicketsystem;
    case pmctsEditProject:
        return !c.treeOptions.contains(klopActionDisabledEdit) && hasKey && writable && row.exists
               && IsGUIDSet(row.project_nr) && r.viewProject;
    case pmctsEditTodo:
        return !c.treeOptions.contains(klopActionDisabledEdit) && hasKey && writable && row.exists
               && IsGUIDSet(row.todo_nr) && r.viewTasks;
    case pmctsEditProjectitem:
        // hasKey is not asked, as selectedTimes_nr gives no key for a node that is not a time
        // entry. The same holds for the invoice item below.
        return !c.treeOptions.contains(klopActionDisabledEdit) && writable && row.exists
               && row.nodetype == nttsProjectItem && r.editProjectItem;
    case pmctsEditInvoiceitem:
        return !c.treeOptions.contains(klopActionDisabledEdit) && writable && row.exists
               && row.nodetype == nttsInvoiceItem && r.editInvoice;
    case pmctsEditUser:
        return row.exists && IsGUIDSet(row.user_nr);
    default:
        return true;
    }
}

} // namespace

// Asks for each right once, so the result is a snapshot and a right changed later shows only after
// another call. Each key must stay with its field: a swapped pair still compiles but opens the
// wrong command.
TKLTimestampsRights KLCurrentTimestampsRights()
{
    TKLTimestampsRights r;
    r.addTimestamp = right(QLatin1StringView("{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"));
    r.viewTimestamp = right(QLatin1StringView("{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"));
    r.editTimestamp = right(QLatin1StringView("{C0065FAC-336C-4BC3-B332-0142E7CA2825}"));
    r.editCommentOnly = right(QLatin1StringView("{B2494F86-DA10-4332-8075-4BDAE0FB89C0}"));
    r.editOthers = right(QLatin1StringView("{EC8B5999-0B3F-4977-A0D3-775F32B126EF}"));
    r.deleteTimestamp = right(QLatin1StringView("{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}"));
    r.deleteOthers = right(QLatin1StringView("{C5BB8406-C60C-47AE-98AB-19E35C372FB3}"));
    r.changeState = right(QLatin1StringView("{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}"));
    r.bookClosedProjects = right(QLatin1StringView("{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}"));
    r.startProject = right(QLatin1StringView("{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}"));
    r.startTask = right(QLatin1StringView("{503FA8A4-3F72-4405-8B7E-94D843537C08}"));
    r.viewProject = right(QLatin1StringView("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}"));
    r.viewTasks = right(QLatin1StringView("{E5573A42-083E-4E4E-9ACA-2C1F97982384}"));
    r.addProjectItem = right(QLatin1StringView("{8EE421EE-4802-4445-A4BF-BA4AD059E068}"));
    r.editProjectItem = right(QLatin1StringView("{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}"));
    r.addInvoice = right(QLatin1StringView("{F56D2CEC-E276-4D82-9220-5E126BED9863}"));
    r.editInvoice = right(QLatin1StringView("{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}"));
    r.pricesVisible = right(QLatin1StringView("{084168FD-9BE3-4138-B8CF-E8C984B9F658}"));
    r.exportData = right(QLatin1StringView("{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"));
    return r;
}

TKLTimestampsRowFacts KLTimestampsRowFactsOf(const TTimestampRec &rec)
{
    TKLTimestampsRowFacts f;
    f.exists = true;
    f.nodetype = rec.nodetype;
    // Group nodes get an empty key even if their record holds one, so that focusing them does not
    // count as having a time entry.
    f.times_nr = rec.nodetype == nttsTimestamp ? rec.times_nr : QString();
    f.user_nr = rec.user_nr;
    f.project_nr = rec.project_nr;
    f.todo_nr = rec.todo_nr;
    f.client_nr = rec.client_nr;
    f.projectState = rec.projectstate;
    // A TDateTime of 0 means not set: storniert other than 0 makes the row cancelled, and TillTime
    // 0 makes a time entry running. The node type is part of the running test so that a group node
    // without TillTime does not pass as running.
    f.cancelled = rec.storniert.days() != 0.0;
    f.running = rec.nodetype == nttsTimestamp && rec.TillTime.days() == 0.0;
    f.hasDate = rec.FromTime.days() != 0.0 || rec.itemdate.days() != 0.0;
    f.archived = IsGUIDSet(rec.bookingarchive_nr);
    return f;
}

void KLTimestampsSelectionFacts(TKLTimestampsCommandContext &context, const std::vector<const TTimestampRec *> &selected,
                                const TTimestampRec *focused)
{
    context.selectedCount = int(selected.size());
    // Reset first, since the context may still hold the answer for an earlier selection. A null
    // pointer in the list is passed over here but does count in selectedCount.
    context.anyRunningSelected = false;
    for (const TTimestampRec *rec : selected)
        if (rec && rec->nodetype == nttsTimestamp && rec->TillTime.days() == 0.0) {
            context.anyRunningSelected = true;
            break;
        }
    // Without a focused record the facts are the defaults with exists false, which refuses the
    // rules that ask for a row.
    context.focused = focused ? KLTimestampsRowFactsOf(*focused) : TKLTimestampsRowFacts();
}

bool KLTimestampsCanBookInState(int state, bool bookClosedProjects)
{
    // Only the low byte of the state is judged: 1 and 105 pass, 2 and 110 do not, -1 becomes 255
    // and fails, and 256 becomes 0 and passes.
    const quint8 byte = quint8(state);
    return bookClosedProjects || byte < 2 || (byte >= 100 && byte <= 109);
}

bool KLTimestampsCheckEnabled(TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid_nr,
                              const TKLTimestampsCommandContext &context)
{
    // Comes before the rules so that commands which enabledByRule lets through by default are
    // refused during reading as well.
    if (context.reading)
        return false;
    // The passed key wins; without one the focused time entry stands in, and a focused group node
    // gives none.
    const bool hasKey = !guid_nr.isEmpty() || !context.selectedTimes_nr().isEmpty();
    return enabledByRule(command, hasKey, context) && context.controlChainEnabled;
}

// The key plays no part, the answer rests on the context alone. A shown button may still be
// disabled, since KLTimestampsCheckEnabled applies stricter tests to some commands. Commands
// without a case are shown.
bool KLTimestampsCheckVisible(TqvKLTreeTimestampsPopupmenuCommand command, const QString &,
                              const TKLTimestampsCommandContext &c)
{
    const TKLTimestampsRights &r = c.rights;
    const bool writable = !c.readOnly;
    // without a loaded rights cache the right conditions count as met
    const bool anyRights = !c.rightsInForce;
    switch (command) {
    case pmctsNew:
        // readOnly hides new, edit and delete even while no rights cache is loaded.
        return writable && (anyRights || (r.addTimestamp && !c.treeOptions.contains(klopActionDisabledNew)));
    case pmctsEdit:
        return writable && (anyRights || (r.editTimestamp && !c.treeOptions.contains(klopActionDisabledEdit)));
    case pmctsDelete:
        return writable && (anyRights || (r.deleteTimestamp && !c.treeOptions.contains(klopActionDisabledDelete)));
    case pmctsPrint:
        return anyRights || (r.viewTimestamp && !c.treeOptions.contains(klopActionDisabledPrint));
    case pmctsRefresh:
        return c.treeOptions.contains(klopShowButtonRefresh);
    case pmctsFilterAccountmodeOpenPopupMenu:
        return c.has(kltsShowFilterAccountMode);
    case pmctsFilterBookingArchiveOpenPopupMenu:
        return c.has(kltsShowFilterBookingArchive);
    case pmctsFilterProjecttypeOpenPopupMenu:
        return c.has(kltsShowFilterProjecttype);
    case pmctsCollapseAll:
    case pmctsExpandAll:
        // Each of the three groupings gives the list levels to open and close; without one the two
        // buttons are hidden.
        return c.GroupBy != klgbtsNone || c.GroupByUser || c.GroupByTicketnumber;
    case pmctsStartProject:
    case pmctsStartProjectRetroactively:
    case pmctsStartProjectWithComment: {
        // The start buttons stand in for the start/stop column and are hidden while that column
        // shows.
        if (!(r.startProject || r.startTask) || !c.startStopColumnHidden)
            return false;
        // The booking state is not looked at here, so the button can show for a project in state 5
        // while startCondition keeps it disabled.
        if (c.focused.exists && IsGUIDSet(c.focused.project_nr) && notRunning(c.focused.project_nr, c.runningProject_nr))
            return true;
        return (IsGUIDSet(c.MasterProject_Nr) && notRunning(c.MasterProject_Nr, c.runningProject_nr))
               || (IsGUIDSet(c.MasterParent_Project_Nr) && notRunning(c.MasterParent_Project_Nr, c.runningProject_nr));
    }
    case pmctsShowChartOpenPopupmenu:
        return c.chartAssigned;
    case pmctsOptionsOpenPopupmenu:
        return c.has(kltsShowOptionsButton);
    case pmctsFilterDateOpenPopupmenu:
        // A filter on a booking archive takes the date filter's button away.
        return c.has(kltsShowFilterDate) && c.FilterBookingArchive_Nr.isEmpty();
    case pmctsExportToExcel:
        return r.exportData && c.useExcel && !c.treeOptions.contains(klopActionDisabledExport);
    case pmctsInvoice:
        // A client is enough to show the button, but enabledByRule wants a project: with only
        // MasterClient_Nr set it shows disabled.
        return r.addInvoice && r.addProjectItem && r.pricesVisible && writable
               && (IsGUIDSet(c.MasterClient_Nr) || IsGUIDSet(c.MasterProject_Nr) || IsGUIDSet(c.MasterParent_Project_Nr)
                   || (c.focused.exists && (IsGUIDSet(c.focused.project_nr) || IsGUIDSet(c.focused.client_nr))))
               && c.has(kltsShowInvoiceButton) && c.projectItemsModule;
    case pmctsGroupByTicketnumberOn:
    case pmctsGroupByTicketnumberOff:
        return c.useExternalTicketsystem;
    default:
        return true;
    }
}

} // namespace kl
