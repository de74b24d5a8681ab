// The view "workmodels" and the dialog "workmodelweek" of kl-viewhost.
#include "viewhost_workmodels.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "wtdaymodellist.h"
#include "wtdefaultdata.h"
#include "wtweekmodeldialog.h"
#include "wtweekmodellist.h"

#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

namespace kl::viewhost {

// Builds two independent tree views, moves their windows into one splitter and joins their start
// functions into one, so the caller sees a single view with a single ready signal.
TViewhostView CreateWorkmodelsView(const TViewhostContext &context)
{
    LoadWorktimeLists();
    auto weeks = std::make_unique<TqvWTTreeWorkmodelWeeks>();
    // The tree itself moves into the view on the next line. The QPointer turns null if the tree is
    // destroyed, which the start callback checks before it expands.
    QPointer<TqvWTTreeWorkmodelWeeks> weekTree(weeks.get());
    TViewhostView weekView = WorktimeListView(std::move(weeks), context);
    // The key names a week model, so the day tree gets a context without it and has no foreign key
    // to select.
    TViewhostContext dayContext = context;
    dayContext.key.clear();
    TViewhostView dayView = TreeView(std::make_unique<TqvWTTreeWorkmodelDays>(), dayContext);

    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Arbeitszeitmodelle"));
    window->resize(1000, 760);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, window.get());
    weekView.window->setParent(splitter);
    dayView.window->setParent(splitter);
    // The splitter becomes the Qt parent and deletes both windows; release() keeps the unique_ptrs
    // from deleting them too. The order of the calls puts the weeks on top.
    splitter->addWidget(weekView.window.release());
    splitter->addWidget(dayView.window.release());
    // Sizes go by index to widgets already added, so this follows addWidget; 460 + 300 fills the
    // window's height of 760.
    splitter->setSizes({460, 300});
    layout->addWidget(splitter);

    TViewhostView view;
    view.window = std::move(window);
    // --print-pdf: the week models with their weekdays
    view.printPdf = std::move(weekView.printPdf);
    auto readWeeks = std::move(weekView.start);
    auto readDays = std::move(dayView.start);
    // The days are read only once the weeks are ready, and ready fires after both. If the weeks
    // fail, fail is called and the days are not started.
    view.start = [weekTree, readWeeks, readDays](const TViewhostReady &ready, const TViewhostFail &fail) {
        readWeeks([weekTree, readDays, ready, fail] {
            // the weekdays of every week model open, so that a picture shows them
            if (weekTree)
                weekTree->FullExpand();
            readDays(ready, fail);
        }, fail);
    };
    return view;
}

QWidget *OpenWorkmodelWeekEdit(const TViewhostContext &context, QWidget *owner)
{
    LoadWorktimeLists();
    QString key = context.key;
    if (key.isEmpty()) {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select workmodelweek_nr from workmodelweeks where storniert "
                                                        "is null and workmodelweek_nr <> :nonekey order by "
                                                        "weekmodelname"),
                                         {{QStringLiteral("nonekey"), QString::fromUtf16(kWTEmptyKey)}}, false);
        // Without a row the key stays empty, and the new-model dialog opens below.
        q->First();
        if (!q->Eof())
            key = q->Fields(0).AsString();
    }
    if (key.isEmpty()) {
        ShowWorkmodelWeekNew(owner, key);
        return nullptr;
    }
    ShowWorkmodelWeekEdit(owner, key);
    return nullptr;
}

} // namespace kl::viewhost
