/*
 * Builds the overview widget at once, but fills it when start runs: view, user and period are set
 * in turn, then the report is checked. printPdf exports that report and sets an error while there
 * is none. Both callbacks hold the widget by QPointer, since the view owns it and may free it
 * first.
 */
#include "viewhost_attendance.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_reportoutput.h"
#include "klcurrentuser.h"
#include "userreportsview.h"

#include <QComboBox>
#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateAttendanceOverviewView(const TViewhostContext &context)
{
    auto overview = std::make_unique<TKLUserReportsOverview>(nullptr, true);
    overview->setWindowTitle(QStringLiteral("Reports"));
    const QDate today = Now().toQDate();
    const QString user = KLIsGuidKeyText(context.key) ? context.key : KLCurrentUserNr();
    QPointer<TKLUserReportsOverview> shown(overview.get());
    TViewhostView view;
    view.start = [shown, user, context, today](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the overview is gone"));
        {
            // Keeps the choice box from signalling while the view is switched.
            const QSignalBlocker block(shown->ViewChoice());
            shown->SetView(1);
        }
        shown->SetUser(user);
        // The year decides for both values, so a month is never mixed with today's year.
        shown->SetPeriod(context.year > 0 ? context.year : today.year(), context.year > 0 ? context.month : today.month());
        if (!shown->Report())
            return fail(QStringLiteral("the overview was not built (see the message above)"));
        ready();
    };
    view.printPdf = [shown](const QString &file, QString *error) {
        if (!shown || !shown->Report()) {
            *error = QStringLiteral("no overview built");
            return false;
        }
        report::TKLPdfExport pdf;
        pdf.fileName = file;
        return report::KLReportExportPdf(shown->Report()->engine.Prepared(), pdf, error);
    };
    view.window = std::move(overview);
    return view;
}

} // namespace kl::viewhost
