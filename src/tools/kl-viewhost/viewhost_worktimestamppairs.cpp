// The view "worktimestamp-pairs" of kl-viewhost.
#include "viewhost_worktimestamppairs.h"
#include "viewhost_wtdialogs.h"

#include "viewhost_treeform.h"

#include "wtpairlist.h"

#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include "kl_clock.h"
#include "klcurrentuser.h"

#include <QDate>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateWorktimestampPairsView(const TViewhostContext &context)
{
    auto tree = std::make_unique<TqvWTTreeWorktimestampPairs>();
    tree->SetTreeGUID(QStringLiteral("{23C57578-2893-44E3-AD0A-49AAC11CF774}"));
    QPointer<TqvWTTreeWorktimestampPairs> pairs(tree.get());
    // the tree reads with the employee as its master, not with a pair key
    TViewhostContext treecontext = context;
    treecontext.key.clear();
    TViewhostView view = TreeView(std::move(tree), treecontext);
    const QString user = context.key;
    // --month: that month; else the last 30 days
    const QDate first = context.year > 0 ? QDate(context.year, context.month, 1) : QDate();
    auto read = std::move(view.start);
    view.start = [pairs, user, first, read](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!pairs)
            return fail(QStringLiteral("the tree is gone"));
        // the work-time lists the rows read from (employments, workplaces)
        LoadWorktimeLists();
        pairs->MasterUser_Nr = user.isEmpty() ? KLCurrentUser().userNr : user;
        pairs->SetGroupBy(wtgbwtspDay);
        const TDateTime today = DateOf(Now());
        pairs->FilterDateFrom = first.isValid() ? TDateTime::fromQDate(first) : TDateTime(today - 30);
        pairs->FilterDateTill = first.isValid() ? TDateTime::fromQDate(first.addMonths(1).addDays(-1)) : today;
        // every day open, so that a picture shows the pairs
        read([pairs, ready] {
            if (pairs)
                pairs->FullExpand();
            ready();
        }, fail);
    };
    view.printPdf = WorktimeListPrintPdf(QPointer<TqvWTCustomList>(pairs.data()));
    return view;
}

} // namespace kl::viewhost
