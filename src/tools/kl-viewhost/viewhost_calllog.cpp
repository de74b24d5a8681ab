// The view "call-log" of kl-viewhost.
#include "viewhost_calllog.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "calllogtree.h"
#include "chartcontrols.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateCallLogView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateCallLogPane(nullptr));
    window->setWindowTitle(QStringLiteral("Anrufe"));
    window->resize(context.size.isValid() ? context.size : QSize(1200, 600));
    QPointer<TqvKLTreeCTILog> shown(KLCallLogTreeOf(window.get()));
    if (shown && !context.key.isEmpty())
        shown->SetMasterClient_Nr(context.key);
    TViewhostView view;
    view.window = std::move(window);
    // the context menu over the first call, which its commands work on
    view.openMenu = [shown]() -> QWidget * {
        PVirtualNode call = nullptr;
        for (PVirtualNode n = shown ? shown->GetFirst() : nullptr; n && !call; n = shown->GetNext(n))
            if (const TCTILogRec *rec = TqvKLTreeCTILog::Rec(n); rec && rec->nodetype == ntctiCall && double(rec->tilltime) != 0)
                call = n;
        return PopupTreeMenuAt(shown, call, klcolclPhonenumber);
    };
    // grouped by client with every group open, for the picture
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        shown->Initialize(0);
        // the comment instead of the client, whose group the call is under
        shown->SetColumnVisible(klcolclComment, true);
        shown->SetColumnVisible(klcolclClientname, false);
        shown->SetVisibilitymode(klvmAll);
        shown->SetGroupBy(klgbctiClient);
        shown->ChartMode = klcmShowTimes;
        if (!shown->Read())
            return fail(QStringLiteral("the list read nothing"));
        shown->FullExpand();
        shown->FillChart();
        shown->DisplayStatus();
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
