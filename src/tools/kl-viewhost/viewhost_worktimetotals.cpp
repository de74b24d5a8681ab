// The view "worktimetotals" of kl-viewhost.
#include "viewhost_worktimetotals.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wttotalslist.h"

#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include "kl_clock.h"
#include "klcurrentuser.h"

#include <QDate>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateWorktimetotalsView(const TViewhostContext &context)
{
    // the modules and the work-time lists the rows read from (employments,
    // models, absence types), before the tree chooses its visibility
    LoadWorktimeLists();
    auto tree = std::make_unique<TqvWTTreeWorktimeTotals>();
    tree->SetTreeGUID(QStringLiteral("{B3733351-F08B-4B9D-8618-7456EFECB78C}"));
    QPointer<TqvWTTreeWorktimeTotals> totals(tree.get());
    // the tree reads with the employee as its master, not with a day key
    TViewhostContext treecontext = context;
    treecontext.key.clear();
    TViewhostView view = TreeView(std::move(tree), treecontext);
    const QString user = context.key;
    const QDate today = Now().toQDateTime().date();
    const int year = context.year > 0 ? context.year : today.year();
    const int month = context.month > 0 ? context.month : today.month();
    auto read = std::move(view.start);
    view.start = [totals, user, year, month, read](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!totals)
            return fail(QStringLiteral("the tree is gone"));
        // initialised first: reading the user settings would set the period to today's
        if (!totals->IsInitialized())
            totals->Initialize();
        totals->SetMasterUser_Nr(user.isEmpty() ? KLCurrentUser().userNr : user);
        totals->SetViewMode(wtvmMonth);
        totals->SetFilterYearAndMonth(year, month);
        totals->SetGroupBy(wtgbwttMonthtotalRequest);
        // every group open, so that a picture shows the days
        read([totals, ready] {
            if (totals)
                totals->FullExpand();
            ready();
        }, fail);
    };
    view.printPdf = WorktimeListPrintPdf(QPointer<TqvWTCustomList>(totals.data()));
    return view;
}

} // namespace kl::viewhost
