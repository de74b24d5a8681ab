// The views "reporting" and "reporting-analytics" of kl-viewhost.
#include "viewhost_reporting.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "reportingtree.h"
#include "reportingview.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateReportingView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateReportingPane(nullptr));
    window->setWindowTitle(QStringLiteral("Summierungen"));
    window->resize(context.size.isValid() ? context.size : QSize(1200, 600));
    QPointer<TqvKLTreeReporting> shown(KLReportingTreeOf(window.get()));
    TViewhostView view;
    view.window = std::move(window);
    // the popup menu over the first entry, which its commands work on
    view.openMenu = [shown]() -> QWidget * {
        PVirtualNode item = nullptr;
        for (PVirtualNode n = shown ? shown->GetFirst() : nullptr; n && !item; n = shown->GetNext(n))
            if (const TReportItemRec *rec = TqvKLTreeReporting::Rec(n); rec && rec->Nodetype == ntrpReportItem)
                item = n;
        return PopupTreeMenuAt(shown, item, 0);
    };
    // --print-pdf: the printed evaluation "Reportsummen" of the rows shown
    view.printPdf = ListPrintPdf(shown);
    // the user's settings, grouped by client with every group open and the
    // chart showing the prices, for the picture
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        shown->Initialize(0);
        shown->SetVisibilitymode(klvmAll);
        // chosen as from the group-by menu: stored, read, the filter line and the buttons follow
        QString result;
        shown->ExecutePopupmenuCommand(pmcrpGroupByClient, QString(), result);
        shown->ExecutePopupmenuCommand(pmcrpShowChartMoney, QString(), result);
        shown->FullExpand();
        ready();
    };
    return view;
}

TViewhostView CreateReportingAnalyticsView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateReportingAnalyticsPane(nullptr));
    window->setWindowTitle(QStringLiteral("Gewinn/Verlust"));
    window->resize(context.size.isValid() ? context.size : QSize(1200, 700));
    QPointer<TqvKLTreeReportingAnalytics> shown(KLReportingAnalyticsTreeOf(window.get()));
    TViewhostView view;
    view.window = std::move(window);
    view.openMenu = [shown]() -> QWidget * {
        PVirtualNode item = nullptr;
        for (PVirtualNode n = shown ? shown->GetFirst() : nullptr; n && !item; n = shown->GetNext(n))
            if (const TReportItemAnalyticsRec *rec = TqvKLTreeReportingAnalytics::Rec(n);
                rec && rec->Nodetype == ntrpaReportItem)
                item = n;
        return PopupTreeMenuAt(shown, item, 0);
    };
    // --print-pdf: the printed evaluation "Gewinn/Verlust" of the rows shown
    view.printPdf = ListPrintPdf(shown);
    // the user's settings with every column, grouped by client with every
    // group open and the chart off, for the picture
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        shown->Initialize(0);
        shown->SetVisibilitymode(klvmAll);
        TqvKLTreeReportingAnalysisColumns all;
        for (int c = 0; c < KLReportingAnalyticsColumnCount; ++c)
            all.include(TqvKLTreeReportingAnalysisColumn(c));
        shown->SetColumnsAvailable(all);
        QString result;
        shown->ExecutePopupmenuCommand(pmcrpaShowChartOff, QString(), result);
        shown->ExecutePopupmenuCommand(pmcrpaGroupByClient, QString(), result);
        shown->FullExpand();
        ready();
    };
    return view;
}

} // namespace kl::viewhost
