// TqvWTTreeWorktimestampPairs: the list report.
#include "wtpairlist.h"

#include "wtpairmodel.h"
#include "wtpairreport.h"

#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "rights.h"

namespace kl {

bool TqvWTTreeWorktimestampPairs::Print(const QString &guid_nr, bool Preview)
{
    Q_UNUSED(guid_nr);
    Q_UNUSED(Preview);
    const std::shared_ptr<const TKLExportRows> rows(CreatePrintDataSet());
    TWTListPrintSetup setup;
    setup.reportname = QStringLiteral("Worktimestamps");
    setup.title = QStringLiteral("Arbeitszeitstempel");
    setup.orientation = poPortrait;
    setup.grouped = GroupBy() != wtgbwtspNone;
    setup.masterUser_Nr = MasterUser_Nr;
    setup.filterFrom = FilterDateFrom;
    setup.filterTill = FilterDateTill;

    TWTPairReportParams params;
    params.groupby = GroupBy();
    // The columns go into the report in the order shown on screen, not in enum order: the outer
    // loop walks the positions, the inner one finds the column standing there. If column 3 was
    // dragged to position 0, it is appended first. Hidden columns are left out.
    for (int position = 0; position < ColumnCount(); ++position)
        for (int c = 0; c < ColumnCount() && c <= int(wtwtspStampDevice); ++c)
            if (ColumnPosition(c) == position && ColumnVisible(c))
                params.columns.append({TqvWTTreeWorktimestampPairsColumn(c), ColumnCaption(c)});
    // A single entry with the form of a GUID key is enough to set the flag, which stays set for
    // the rest of the loop.
    for (const QString &key : WTMasterUserKeys(MasterUser_Nr))
        params.masterUsers = params.masterUsers || KLIsGuidKeyText(key);
    params.anonymize = KLAnonymizeEmployees();

    // The lambdas hold setup, rows and params by reference. These are locals of this method, so
    // the callbacks may run during this call but must not be stored for later.
    return WTRunListPrint(
        setup, rows, [this, &setup](TKLReportOptions &options) { return AskReportOptions(window(), setup.reportname, options); },
        [&rows, &params](report::TKLReportEngine &engine, const TWTListPrintChoice &choice, QString *error) {
            return WTPairsBuildReport(engine, choice, rows, params, error);
        },
        [this](report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            return RunPrintDialog(window(), engine, options);
        });
}

} // namespace kl
