// The view "tasks" of kl-viewhost.
#include "viewhost_tasks.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "rights.h"
#include "tasktemplatestree.h"
#include "tasktreeactionstree.h"
#include "userstatus.h"

#include <QPointer>

namespace kl::viewhost {

namespace {

const TqvKLTreeTodoHeaderColumns kTasksViewColumns{
    todocol::vtcCategory,  todocol::vtcDateDue,          todocol::vtcUser,
    todocol::vtcTaskstate, todocol::vtcPriority,         todocol::vtcSubject,       todocol::vtcMinutesEstimated,
    todocol::vtcMinutesNeeded, todocol::vtcActions};

} // namespace

TViewhostView CreateTasksView(const TViewhostContext &context)
{
    const bool keyGiven = !context.key.isEmpty();
    auto tree = std::make_unique<TqvKLTreeTodoExt>();
    // the list of all tasks, as the main window shows it
    tree->SetDisplayDataWithoutMaster(true);
    QPointer<TqvKLTreeTodo> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    view.start = [start = view.start, shown, keyGiven](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (shown) {
            // the signed-in user's running entry, whose task the list marks
            ReadActiveUserStatus(ActiveUserStatus(), QString(), false, false);
            shown->Initialize(0);
            // every task the user may see, done ones too, by project with the sums
            if (KLHasRight(shown->VisibilityCheckRightAll))
                shown->SetVisibilitymode(klvmAll);
            shown->SetFilterState(klfstdAll);
            shown->SetGroupBy(klgbtdProject);
            // the columns of the list with its state, worker, dates and minutes (the sums need one)
            const TKLTodosEnv env = shown->Env();
            for (int column = 0; column < shown->ColumnCount(); ++column)
                shown->SetColumnVisible(
                    column, kTasksViewColumns.contains(TqvKLTreeTodoHeaderColumn(column))
                                && KLTodoColumnMayShow(column, shown->ColumnCaption(column), shown->OptionsExt(),
                                                       !shown->nt(), env));
        }
        start(
            [shown, ready, keyGiven] {
                if (shown) {
                    shown->FullExpand();
                    // without a task to select, the end of the list with its sum row
                    if (!keyGiven)
                        shown->scrollToBottom();
                }
                ready();
            },
            fail);
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

TViewhostView CreateTaskTemplatesView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvKLTreeTodoTemplates>();
    tree->SetDisplayDataWithoutMaster(true);
    QPointer<TqvKLTreeTodoTemplates> shown(tree.get());
    TViewhostView view = TreeView(std::move(tree), context);
    view.start = [start = view.start, shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (shown) {
            shown->Initialize(0);
            // every template, with and without a worker, as the template picker lists them
            shown->SetVisibilitymode(klvmAll);
            shown->FilterTaskPool = kltpfMixed;
            shown->SetFilterState(klfstdAll);
        }
        start(
            [shown, ready] {
                if (shown)
                    shown->FullExpand();
                ready();
            },
            fail);
    };
    return view;
}

} // namespace kl::viewhost
