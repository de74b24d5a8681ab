// TqvWTTreeWorktimeTotals: the list report.
#include "wttotalslist.h"

#include "wttotalsreport.h"

#include "wtpairmodel.h"

#include "kl_exportdataset.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <algorithm>

namespace kl {

// Prepares plain values first and only then starts the print run, so the report builder reads from
// `params` and `rows` rather than from the list. The three callbacks capture locals of this method
// by reference and must therefore not be called after it returns.
bool TqvWTTreeWorktimeTotals::Print(const QString &guid_nr, bool Preview)
{
    Q_UNUSED(guid_nr);
    Q_UNUSED(Preview);
    const std::shared_ptr<const TKLExportRows> rows(CreatePrintDataSet());
    const TqvWTTreeWorktimeTotalsGroupBy groupby = GroupBy();

    TWTListPrintSetup setup;
    setup.reportname = QStringLiteral("Worktimetotals");
    setup.title = QStringLiteral("Tagesummen");
    setup.orientation = poLandscape;
    setup.grouped = groupby != wtgbwttNone;
    setup.masterUser_Nr = FMasterUser_Nr;
    setup.filterFrom = FilterDateFrom;
    setup.filterTill = FilterDateTill;

    // What the layout takes from the list: the visible columns in header
    // order, the grouping and the display settings.
    TWTTotalsReportParams params;
    params.groupby = groupby;
    params.decimal = OptionsExt.contains(wtoewttDisplayTimesDecimal);
    params.anonymize = KLAnonymizeEmployees();
    // Asks for the parsed keys, not for a non-empty text: a filter that yields no key counts as no
    // employee chosen.
    params.hasMasterUsers = !WTMasterUserKeys(FMasterUser_Nr).isEmpty();
    const TSysConfiguration *sys = KLSysConfiguration();
    params.approvalWorkflow = sys && sys->WTUseApprovementWorkflow;
    std::vector<int> shown;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            shown.push_back(c);
    // Column numbers are collected in enum order and then put in header order; columns with equal
    // positions keep their enum order because the sort is stable.
    std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) { return ColumnPosition(a) < ColumnPosition(b); });
    for (int c : shown)
        params.columns.append({TqvWTTreeWorktimeTotalsColumn(c), ColumnCaption(c)});
    QVariantMap bound;
    BuildSQL(QString(), params.sql, bound);

    return WTRunListPrint(
        setup, rows, [this, &setup](TKLReportOptions &options) { return AskReportOptions(window(), setup.reportname, options); },
        [&params, &rows](report::TKLReportEngine &engine, const TWTListPrintChoice &choice, QString *error) {
            // The choice is known only once this callback runs, so it completes `params` here,
            // just before the report is built.
            params.choice = choice;
            return WTTotalsBuildReport(engine, rows, params, error);
        },
        [this](report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            return RunPrintDialog(window(), engine, options);
        });
}

} // namespace kl
