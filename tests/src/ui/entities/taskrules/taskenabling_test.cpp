// The enabling rules of the task tree's commands, as a table of cases: one
// look at a tree with a focused task of the signed-in user, changed by each
// case, and the answer for one command.

#include "kl_qstringprint.h"
#include "taskenabling.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test::taskenabling {
namespace {

namespace tr = tasktreerights;

// Worker, creator and running-task keys are compared with one another in the cases, so these
// values have to differ. kEnOther also stands in as the key of a running task in some rows; there
// it matters only that it is not kEnTask.
const QString kEnUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000B1}");
const QString kEnOther = QStringLiteral("{7A000000-0000-4000-8000-0000000000B2}");
const QString kEnTask = QStringLiteral("{7E000000-0000-4000-8000-0000000000B1}");
const QString kEnProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000B1}");
const QString kEnClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000B1}");
const QString kEnGroup = QStringLiteral("{7B000000-0000-4000-8000-0000000000B1}");

// Rights are stored in upper case, the same form the cases use when they insert or remove one. A
// case that left out toUpper() could miss the stored entry and would then test an unchanged look.
TKLProjectTreeRights enablingRights(std::initializer_list<const char16_t *> keys)
{
    TKLProjectTreeRights rights;
    for (const char16_t *key : keys)
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// A task list with one focused open task of the user in a project of a client,
// the user holding every right the commands ask for.
TKLTaskTreeLook enablingLook()
{
    TKLTaskTreeLook l;
    l.currentUser_nr = kEnUser;
    // DeleteOthers and EditOthers are not granted here. Rows on another worker's task therefore
    // start from a refusal and add the right themselves.
    l.rights = enablingRights({tr::Create, tr::Edit, tr::View, tr::Delete, tr::Start, tr::Reminder, tr::Export,
                               tr::ClientView, tr::ProjectView, tr::TemplateCreate});
    // Printing depends on both values: the print rows take away one at a time, hasBeenRead or
    // nodeCount, and each is enough for a refusal.
    l.hasBeenRead = true;
    l.nodeCount = 3;
    // Two separate counters: edit is refused once selectedCount is 2, while packing is allowed
    // once selectedTaskCount is 2.
    l.selectedCount = 1;
    l.selectedTaskCount = 1;
    // The done date and the package key stay at their defaults, which leaves the task open and
    // without a package. Rows that need either one set it on the focused record.
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kEnTask;
    rec.user_nr = kEnUser;
    rec.creator_nr = kEnUser;
    rec.project_nr = kEnProject;
    rec.client_nr = kEnClient;
    // The look holds its own copy of the record, so a change through l.focused touches nothing
    // else.
    l.focused = rec;
    return l;
}

// One row of the table. An empty change ({}) leaves the look as enablingLook() built it, so such a
// row checks the starting point itself.
struct EnablingCase {
    const char *name;
    TqvKLTreeTodoPopupmenuCommand command;
    std::function<void(TKLTaskTreeLook &)> change;
    bool enabled;
};

// Changes the worker and the creator together, because being the creator counts too: with only
// user_nr changed, the priority command stays enabled, as one row shows. The look must have a
// focused task, since it is dereferenced here.
void otherWorker(TKLTaskTreeLook &l)
{
    l.focused->user_nr = kEnOther;
    l.focused->creator_nr = kEnOther;
}

// Most commands appear with a row for the plain look and rows with one or two changes to it, so a
// wrong answer points to the condition that was changed. To add a rule, add the row that allows it
// and the row that refuses it.
TEST(TaskTreeCheckEnabled, TheTableOfCommands)
{
    const std::vector<EnablingCase> cases = {
        {"new in the task list", pmctNew, {}, true},
        {"new without the create right", pmctNew, [](auto &l) { l.rights.held.remove(QString::fromUtf16(tr::Create).toUpper()); }, false},
        {"new in the template list takes the template right", pmctNew,
         [](auto &l) {
             l.filter.nt = false;
             // The create right is taken away as well, so the command cannot be enabled by the
             // right that serves the ordinary task list.
             l.rights.held.remove(QString::fromUtf16(tr::Create).toUpper());
         },
         true},
        {"new read-only", pmctNew, [](auto &l) { l.readOnly = true; }, false},
        {"new switched off", pmctNew, [](auto &l) { l.treeOptions.include(klopActionDisabledNew); }, false},
        {"edit one selected", pmctEdit, {}, true},
        {"edit two selected", pmctEdit, [](auto &l) { l.selectedCount = 2; }, false},
        {"edit in the template list without template rights", pmctEdit,
         [](auto &l) {
             l.filter.nt = false;
             // Edit and Create are still held, so this row shows that they do not replace the
             // template right.
             l.rights.held.remove(QString::fromUtf16(tr::TemplateCreate).toUpper());
         },
         false},
        {"delete the own task", pmctDelete, {}, true},
        {"delete the running task", pmctDelete, [](auto &l) { l.runningTodo_nr = kEnTask; }, false},
        {"delete another's task", pmctDelete, otherWorker, false},
        {"delete another's task with the right", pmctDelete,
         [](auto &l) {
             // Both steps are needed. otherWorker alone gives false, as in the row before; without
             // it the row would pass on ownership and say nothing about DeleteOthers.
             otherWorker(l);
             l.rights.held.insert(QString::fromUtf16(tr::DeleteOthers).toUpper());
         },
         true},
        {"print a read list", pmctPrint, {}, true},
        {"print an unread list", pmctPrint, [](auto &l) { l.hasBeenRead = false; }, false},
        {"print an empty list", pmctPrint, [](auto &l) { l.nodeCount = 0; }, false},
        {"mark done the own task", pmctMarkAsDone, {}, true},
        {"mark done another's task", pmctMarkAsDone, otherWorker, false},
        {"mark done another's task with the right", pmctMarkAsDone,
         [](auto &l) {
             // Marking done goes by EditOthers, deleting by DeleteOthers. A rule that mixed up the
             // two would fail this row or the one for deleting.
             otherWorker(l);
             l.rights.held.insert(QString::fromUtf16(tr::EditOthers).toUpper());
         },
         true},
        {"the self-made task of another worker", pmctSetPriority, [](auto &l) { l.focused->user_nr = kEnOther; }, true},
        {"running task done without a running entry", pmctMarkActiveTodoAsDone, {}, false},
        {"running task done with one", pmctMarkActiveTodoAsDone, [](auto &l) { l.runningTodo_nr = kEnOther; }, true},
        {"priority read-only", pmctSetPriority, [](auto &l) { l.readOnly = true; }, false},
        {"state of another's task", pmctSetTaskstate, otherWorker, false},
        {"hand over another's task with the edit-others right", pmctSetUser,
         [](auto &l) {
             // The change that allows marking the task as done does not allow handing it over.
             // Taking over is the reverse of handing over: refused for the own task, allowed for
             // another's without any added right.
             otherWorker(l);
             l.rights.held.insert(QString::fromUtf16(tr::EditOthers).toUpper());
         },
         false},
        {"hand over the own task", pmctSetUser, {}, true},
        {"take over the own task", pmctSetUserSelf, {}, false},
        {"take over another's task", pmctSetUserSelf, otherWorker, true},
        {"chart menu without a chart", pmctShowChartOpenPopupmenu, {}, false},
        // a calendar file and a mail source need no Outlook
        {"task import without Outlook", pmctImportTasksFromOutlook, {}, true},
        {"mail import without Outlook", pmctImportEmailsFromOutlook, {}, true},
        {"task import read-only", pmctImportTasksFromOutlook, [](auto &l) { l.readOnly = true; }, false},
        {"collapse with nothing expanded", pmctCollapseAll, [](auto &l) { l.rootHasChildren = true; }, false},
        {"expand with groups", pmctExpandAll, [](auto &l) { l.rootHasChildren = true; }, true},
        {"e-mail on a task of a client", pmctSendEmail, {}, true},
        {"e-mail on a task without a client", pmctSendEmail, [](auto &l) { l.focused->client_nr.clear(); }, false},
        {"open the project of a task", pmctEditProject, {}, true},
        {"open the client of a task node", pmctEditClient, {}, false},
        {"open a client node", pmctEditClient, [](auto &l) { l.focused->Nodetype = nttdClient; }, true},
        {"rename a package node", pmctEditTodoGroup,
         [](auto &l) {
             l.focused->Nodetype = nttdTodogroup;
             l.focused->todogroup_nr = kEnGroup;
         },
         true},
        {"rename a package node without its key", pmctDeleteTodoGroup,
         [](auto &l) { l.focused->Nodetype = nttdTodogroup; }, false},
        {"export a list", pmctExportToExcel, {}, true},
        {"export without the right", pmctExportToExcel,
         [](auto &l) { l.rights.held.remove(QString::fromUtf16(tr::Export).toUpper()); }, false},
        {"pack one task", pmctPackTodosToTodoGroup, {}, false},
        {"pack two tasks", pmctPackTodosToTodoGroup, [](auto &l) { l.selectedTaskCount = 2; }, true},
        {"category filter while searching", pmctFilterCategoryOpenPopupMenu,
         [](auto &l) { l.filter.FilterText = QStringLiteral("x"); }, false},
        {"state filter on the open tasks", pmctFilterTaskstateOpenPopupMenu, {}, false},
        {"state filter on all tasks", pmctFilterTaskstateOpenPopupMenu,
         [](auto &l) { l.filter.FilterState = klfstdAll; }, true},
        {"start an open task", pmctStartTodo, {}, true},
        {"start a done task", pmctStartTodo, [](auto &l) { l.focused->donedate = TDateTime(46090.0); }, false},
        {"start a task of no project", pmctStartTodo,
         [](auto &l) { l.focused->project_nr = QString::fromUtf16(KLTaskTreeNoneKey); }, false},
        {"start from a list that does not start", pmctStartTodo,
         [](auto &l) { l.filter.OptionsExt.include(kloeDisableTodoStart); }, false},
        {"start another's task with assignments", pmctStartTodo,
         [](auto &l) {
             // creator_nr is still the user's own, so this row also shows that having created a
             // task does not allow starting it once assignments are in use.
             l.focused->user_nr = kEnOther;
             l.useProjectAssignments = true;
         },
         false},
        {"start a pool task with assignments", pmctStartTodo,
         [](auto &l) {
             // The switch is the same as in the row before, only the worker is now the none key.
             // It is the other worker together with the assignments that blocks the start, not the
             // assignments alone.
             l.focused->user_nr = QString::fromUtf16(KLTaskTreeNoneKey);
             l.useProjectAssignments = true;
         },
         true},
        {"stop a task that does not run", pmctStopTodo, [](auto &l) { l.runningTodo_nr = kEnOther; }, false},
        {"stop the running task", pmctStopTodo, [](auto &l) { l.runningTodo_nr = kEnTask; }, true},
        {"a disabled parent", pmctRefresh, [](auto &l) { l.controlChainEnabled = false; }, false},
        {"refresh", pmctRefresh, {}, true},
    };
    for (const EnablingCase &c : cases) {
        // All rows fail at the same EXPECT line, so the trace is what names the row in the output.
        SCOPED_TRACE(c.name);
        // A fresh look for each row keeps one row's change from reaching the next.
        TKLTaskTreeLook l = enablingLook();
        // Calling an empty std::function throws std::bad_function_call, so rows with {} must skip
        // the call.
        if (c.change)
            c.change(l);
        EXPECT_EQ(KLTaskTreeCheckEnabled(c.command, QString(), nullptr, l), c.enabled);
    }
}

// A caller can ask about a task that does not have the focus by passing its key and record. One
// and the same look then answers true for the open focused task and false for the done record.
TEST(TaskTreeCheckEnabled, AGivenRecordAndKeyTakeThePlaceOfTheFocusedTask)
{
    TKLTaskTreeLook l = enablingLook();
    // The copy differs from the focused task only in key and done date, so the done date explains
    // the different answer. It is taken before reset(), after which l.focused must not be
    // dereferenced.
    TTodoRec done = *l.focused;
    done.todo_nr = QStringLiteral("{7E000000-0000-4000-8000-0000000000B9}");
    done.donedate = TDateTime(46090.0);
    EXPECT_TRUE(KLTaskTreeCheckEnabled(pmctStartTodo, QString(), nullptr, l));
    EXPECT_FALSE(KLTaskTreeCheckEnabled(pmctStartTodo, done.todo_nr, &done, l));
    // without a key and a focused task nothing that needs a key is enabled
    l.focused.reset();
    EXPECT_FALSE(KLTaskTreeCheckEnabled(pmctSetPriority, QString(), nullptr, l));
    // Still enabled without a focus, which shows that the refusal above comes from the missing key
    // and not from a look that disables everything.
    EXPECT_TRUE(KLTaskTreeCheckEnabled(pmctNew, QString(), nullptr, l));
}

} // namespace
} // namespace kl::test::taskenabling
