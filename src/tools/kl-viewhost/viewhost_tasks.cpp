// The view "tasks" of kl-viewhost.
#include "viewhost_tasks.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "chartcontrols.h"
#include "rights.h"
#include "tasktemplatestree.h"
#include "tasktreeactionstree.h"
#include "userstatus.h"

#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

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
    // the pie of the needed hours beside the list, as the program's task window has it
    if (auto *layout = qobject_cast<QVBoxLayout *>(view.window->layout())) {
        auto *split = new QSplitter(Qt::Horizontal, view.window.get());
        layout->replaceWidget(shown, split);
        split->addWidget(shown);
        auto *chart = new TqvKLChart3D(split);
        chart->setObjectName(QStringLiteral("chartTodo"));
        split->addWidget(chart);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 1);
        split->setSizes({view.window->width() * 2 / 3, view.window->width() / 3});
        shown->SetChart(chart);
    }
    view.start = [start = view.start, shown, keyGiven](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (shown) {
            // the signed-in user's running entry, whose task the list marks
            ReadActiveUserStatus(ActiveUserStatus(), QString(), false, false);
            shown->Initialize(0);
            // the pie of the hours needed per task, whatever the user's stored view
            shown->ChartMode = klcmShowTimes;
            shown->ChartOptions = {klctShowLegend};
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
