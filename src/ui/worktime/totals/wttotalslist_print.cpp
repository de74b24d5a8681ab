// TqvWTTreeWorktimeTotals: the list report.
#include "wttotalslist.h"

#include "wttotalsreport.h"

#include "businessterms.h"
#include "kl_exportdataset.h"
#include "printoptions.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <algorithm>

namespace kl {

bool TqvWTTreeWorktimeTotals::Print(const QString &guid_nr, bool Preview)
{
    Q_UNUSED(guid_nr);
    Q_UNUSED(Preview);
    TKLReportOptions options;
    options.Initialize();
    const std::shared_ptr<TKLExportRows> rows(CreatePrintDataSet());
    if (!rows || rows->RecordCount() == 0)
        return false;

    const TSysConfiguration *sys = KLSysConfiguration();
    options.templatename = sys ? sys->Printtemplate : QString();
    options.reporttitle = KLTranslateBusinessTerms(QStringLiteral("Tagesummen"));
    options.showheader = true;
    options.orientation = poLandscape;
    options.canchangefontsize = true;
    const TqvWTTreeWorktimeTotalsGroupBy groupby = GroupBy();
    if (groupby != wtgbwttNone) {
        options.arrOptionalParameter[0] = QStringLiteral("Neue Seite pro Gruppe anfangen");
        options.arrOptionalParameterValue[0] = TVariant(false);
    }
    if (!AskReportOptions(QStringLiteral("Worktimetotals"), options))
        return false;

    TWTTotalsReportParams params;
    params.options = options;
    params.groupby = groupby;
    params.newPagePerGroup = groupby != wtgbwttNone && options.arrOptionalParameterValue[0].toBool();
    params.decimal = OptionsExt.contains(wtoewttDisplayTimesDecimal);
    params.anonymize = KLAnonymizeEmployees();
    params.hasMasterUsers = !FMasterUser_Nr.trimmed().isEmpty();
    params.approvalWorkflow = sys && sys->WTUseApprovementWorkflow;
    std::vector<int> shown;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            shown.push_back(c);
    std::stable_sort(shown.begin(), shown.end(),
                     [this](int a, int b) { return ColumnPosition(a) < ColumnPosition(b); });
    for (int c : shown)
        params.columns.append({TqvWTTreeWorktimeTotalsColumn(c), ColumnCaption(c)});
    params.employees = params.hasMasterUsers ? KLGetUsername(FMasterUser_Nr) : QString();
    params.daterange = GetDateRangeDisplayText(false, drdmStandard, true, FilterDateFrom, FilterDateTill);
    QVariantMap bound;
    BuildSQL(QString(), params.sql, bound);

    report::TKLReport model;
    report::TKLReportEngine engine(model);
    if (!WTTotalsBuildReport(engine, KLReportDataSetOfRows(rows), params))
        return false;
    KLTranslateReportBusinessTerms(&model);

    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    QString file = params.employees.isEmpty() ? QString() : params.employees + u'_';
    file += GetDateRangeDisplayText(true, drdmStandard, true, FilterDateFrom, FilterDateTill);
    while (file.endsWith(u'_'))
        file.chop(1);
    print.FileName = file;
    return RunPrintDialog(engine, print);
}

} // namespace kl
