// The enabling rules of the task tree's commands.

#include "taskenabling.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "runningentry.h"
#include "sysconfiguration.h"

namespace kl {

namespace tr = tasktreerights;

namespace {

// Decides from its arguments alone, without reading global state, so the answer is only as fresh
// as the look passed in. rec may be null; rules that need the row test it before reading its
// fields.
bool taskRuleEnabled(TqvKLTreeTodoPopupmenuCommand command, const QString &key, const TTodoRec *rec,
                     const TKLTaskTreeLook &l)
{
    const TKLProjectTreeRights &rt = l.rights;
    const bool writable = !l.readOnly;
    const bool hasKey = !key.isEmpty();
    // The loose condition for commands that any of these three rights opens.
    const bool anyUse = rt.any({tr::View, tr::Create, tr::Edit});
    const bool owner = rec && l.ownerRule(*rec);
    // The key that stands for "no worker" or "no project" in a row; the start and stop rules
    // compare with it.
    const QString none = QString::fromUtf16(KLTaskTreeNoneKey);
    switch (command) {
    case pmctNewFromtemplate:
    case pmctNew:
        // Task lists and template lists have separate rights: the right to create tasks does not
        // enable this in a template list, nor the other way round.
        return ((l.taskList() && rt.has(tr::Create)) || (!l.taskList() && rt.has(tr::TemplateCreate)))
               && !l.has(klopActionDisabledNew) && writable;
    case pmctEdit:
        // Viewing is enough to open a task, while a template needs one of its two own rights.
        return (l.taskList() ? rt.any({tr::Create, tr::Edit, tr::View}) : rt.any({tr::TemplateCreate, tr::TemplateEdit}))
               && !l.has(klopActionDisabledEdit) && hasKey && writable && l.selectedCount == 1;
    case pmctDelete:
        // A running task cannot be deleted, whatever the rights. Otherwise the user must be its
        // worker or its creator, or hold the right to delete those of others.
        return ((l.taskList() && rt.has(tr::Delete)) || (!l.taskList() && rt.has(tr::TemplateDelete)))
               && !l.has(klopActionDisabledDelete) && hasKey && writable && !l.isRunning(key) && rec
               && (KLSameSetKey(rec->user_nr, l.currentUser_nr) || KLSameSetKey(rec->creator_nr, l.currentUser_nr)
                   || rt.has(tr::DeleteOthers));
    case pmctPrint:
        return anyUse && l.hasBeenRead && l.nodeCount > 0 && !l.has(klopActionDisabledPrint);
    case pmctMarkAsDone:
        return anyUse && hasKey && writable && owner;
    case pmctMarkActiveTodoAsDone:
        // Asks only that some task is running, not that it is the selected one, so the owner rule
        // for the row plays no part.
        return anyUse && hasKey && writable && !l.runningTodo_nr.isEmpty();
    case pmctPrintTodo:
        return rt.any({tr::View}) && hasKey && !l.has(klopActionDisabledPrint);
    case pmctSetPriority:
    case pmctSetProgress:
    case pmctSetCategory:
    case pmctSetMinutesEstimated:
    case pmctSetTaskstate:
        return rt.any({tr::Create, tr::Edit}) && hasKey && writable && owner;
    case pmctSetUser:
        // handing a task on: only the own or the self-made task, whatever the
        // right to edit the tasks of others
        return rt.any({tr::Edit}) && hasKey && writable && rec
               && (KLSameSetKey(rec->user_nr, l.currentUser_nr) || KLSameSetKey(rec->creator_nr, l.currentUser_nr));
    case pmctSetUserSelf:
        // The counterpart to handing on: enabled only while the task belongs to someone else, and
        // having created it makes no difference.
        return rt.any({tr::Edit}) && hasKey && writable && rec && !KLSameSetKey(rec->user_nr, l.currentUser_nr);
    case pmctShowChartOpenPopupmenu:
        return l.chartAttached;
    case pmctSendTasksToOutlook:
        return rt.any({tr::View}) && hasKey && l.outlook && rec && KLSameSetKey(rec->user_nr, l.currentUser_nr);
    // the imports read a calendar file and a mail source, which need no Outlook
    case pmctImportTasksFromOutlook:
    case pmctImportEmailsFromOutlook:
        return rt.has(tr::Create) && writable;
    case pmctCollapseAll:
        return l.someExpanded && l.rootHasChildren;
    case pmctExpandAll:
        return l.nodeCount > 1 && l.rootHasChildren;
    case pmctReminderAdd:
        return rt.has(tr::Reminder) && hasKey && writable;
    case pmctDuplicate:
        return rt.has(tr::Create) && hasKey && writable;
    case pmctSendEmail:
        return hasKey && rec && IsGUIDSet(rec->client_nr);
    case pmctEditClient:
        return rt.any({tr::ClientView}) && !l.has(klopActionDisabledEdit) && writable && l.selectedCount == 1 && rec
               && rec->Nodetype == nttdClient && IsGUIDSet(rec->client_nr);
    case pmctEditProject:
        return rt.any({tr::ProjectView}) && !l.has(klopActionDisabledEdit) && writable && l.selectedCount == 1 && rec
               && IsGUIDSet(rec->project_nr) && (rec->Nodetype == nttdTodo || rec->Nodetype == nttdProject);
    case pmctEditTodoGroup:
    case pmctDeleteTodoGroup:
        return rt.any({tr::Edit}) && !l.has(klopActionDisabledEdit) && writable && l.selectedCount == 1 && rec
               && rec->Nodetype == nttdTodogroup && l.focused && IsGUIDSet(l.focused->todogroup_nr);
    case pmctAddTodoGroup:
        return rt.any({tr::Create}) && !l.has(klopActionDisabledEdit) && writable;
    case pmctExportToExcel:
        return anyUse && l.nodeCount > 0 && rt.has(tr::Export);
    case pmctPackTodosToTodoGroup:
        // Needs at least two selected tasks; a single one does not enable it.
        return rt.any({tr::Edit}) && l.selectedTaskCount > 1;
    case pmctFilterCategoryOpenPopupMenu:
    case pmctFilterPriorityOpenPopupMenu:
        return l.filter.FilterText.isEmpty();
    case pmctFilterTaskstateOpenPopupMenu:
        // Besides an empty filter text this needs the state filter at "all", since any other
        // setting already restricts the states.
        return l.filter.FilterText.isEmpty() && l.filter.FilterState == klfstdAll;
    case pmctStartTodo:
    case pmctStartTodoRetroactively:
    case pmctStartTodoWithComment:
        // with project assignments a task of another worker (not the pool)
        // is not started by this user
        return !l.has(kloeDisableTodoStart) && rec
               && !(!KLSameSetKey(rec->user_nr, l.currentUser_nr) && rec->user_nr.compare(none, Qt::CaseInsensitive) != 0
                    && l.useProjectAssignments)
               && rec->project_nr.compare(none, Qt::CaseInsensitive) != 0 && rec->donedate.days() == 0.0
               && rt.any({tr::Start});
    case pmctStopTodo:
        // Unlike starting, this requires that the row's task is the one running now.
        return !l.has(kloeDisableTodoStart) && rec
               && (KLSameSetKey(rec->user_nr, l.currentUser_nr) || rec->user_nr.isEmpty() || !l.useProjectAssignments)
               && rec->project_nr.compare(none, Qt::CaseInsensitive) != 0 && l.isRunning(rec->todo_nr)
               && rec->donedate.days() == 0.0 && rt.any({tr::Start});
    default:
        // A command without a case is enabled, even in a read-only list. A new command that writes
        // therefore needs its own rule above.
        return true;
    }
}

} // namespace

bool TKLTaskTreeLook::ownerRule(const TTodoRec &rec) const
{
    // One of three is enough: being the worker, being the creator, or holding the right to edit
    // the tasks of others. The rules for marking as done and for setting values use this through
    // owner.
    return KLSameSetKey(rec.user_nr, currentUser_nr) || KLSameSetKey(rec.creator_nr, currentUser_nr)
           || rights.has(tasktreerights::EditOthers);
}

bool TKLTaskTreeLook::isRunning(const QString &todo_nr) const
{
    return KLSameSetKey(runningTodo_nr, todo_nr);
}

TKLTaskTreeLook KLCurrentTaskTreeLook()
{
    // Fills only what follows from the user, the rights and the configuration. The state of the
    // list itself, such as selection, node counts, filter and focused row, keeps the defaults of
    // the struct here.
    TKLTaskTreeLook look;
    look.currentUser_nr = KLCurrentUserNr();
    // The rights the rules above ask about are all named in this list; a rule that uses a further
    // one needs it added here too.
    look.rights = KLHeldRights({tr::Create, tr::Edit, tr::View, tr::Delete, tr::EditOthers, tr::DeleteOthers, tr::Start,
                                tr::TemplateCreate, tr::TemplateEdit, tr::TemplateDelete, tr::Reminder, tr::Export,
                                tr::ClientView, tr::ProjectView, tr::TimestampAdd, tr::TimestampEdit,
                                tr::StartRetroactively, tr::DocumentNew, tr::NoteNew, tr::TaskPool});
    // Without a signed-in user the lookup is skipped and no task counts as running.
    look.runningTodo_nr = look.currentUser_nr.isEmpty() ? QString() : GetRunningTodo_nr(look.currentUser_nr);
    look.singleUser = KLIsSingleUser();
    // Outlook automation does not run on this platform: its module is never on
    look.outlook = false;
    // If there is no system configuration, the fields set here keep their defaults; the same goes
    // for the user configuration below.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        look.useProjectAssignments = sys->UseProjectAssignments;
        look.moduleReminders = sys->ModuleActiveReminders;
        look.moduleClients = sys->ModuleActiveClients;
    }
    look.now = Now();
    look.today = Today();
    if (const TConfiguration *config = KLConfiguration()) {
        look.useExcel = config->UseExcel;
        look.doubleClickStartsTodo = config->DoubelClickActionTodo != 0;
    }
    return look;
}

bool KLTaskTreeCheckEnabled(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr, const TTodoRec *rec,
                            const TKLTaskTreeLook &look)
{
    // The focused row stands in for a missing one and must be settled before the key, which may
    // come from it. With no key, no row and a focused task K, the rules see K. A key passed
    // explicitly wins over the row's, so a caller who names another task should pass its row as
    // well.
    if (!rec && look.focused)
        rec = &*look.focused;
    const QString key = todo_nr.isEmpty() && rec ? rec->todo_nr : todo_nr;
    // A disabled control chain turns off every command, including those that have no rule of their
    // own.
    return taskRuleEnabled(command, key, rec, look) && look.controlChainEnabled;
}

} // namespace kl
