// The catalog items list's print: the list's statement read again, the
// report options "Catalogitems" and the print dialog.
#include "catalogtree.h"

#include "catalogreport.h"

#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "printoptions.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

namespace kl {

// Prints the catalog list from a fresh read instead of from the rows on screen. Print first lets
// the user settle the report options, then builds the report under a wait cursor and hands the
// engine to the print dialog. PrintTreeColumns passes on the columns as the header shows them, so
// the paper follows the user's column order.
QList<TKLCatalogTreeColumn> TqvKLTreeCatalogItems::PrintTreeColumns() const
{
    QList<TKLCatalogTreeColumn> columns;
    const int count = qMin(ColumnCount(), KLCatalogHeaderColumnCount);
    // Goes through the display positions, not the column numbers: with column 2 dragged to the
    // front of three, the result is 2, 0, 1. Hidden columns stay in the list, marked by their
    // flag.
    for (int position = 0; position < count; ++position)
        for (int c = 0; c < count; ++c)
            if (ColumnPosition(c) == position)
                columns.append({c, ColumnCaption(c), ColumnVisible(c)});
    return columns;
}

bool TqvKLTreeCatalogItems::Print(const QString &, bool)
{
    if (SQL_data.isEmpty()) {
        ShowMessage(QStringLiteral("Keine Datenmenge für Druck vorhanden."), QStringLiteral("Leistungsvorlagen"));
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLCatalogReportInput input;
    input.options = KLCatalogReportOptions(sys ? sys->Printtemplate : QString());
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), KLCatalogReportName, input.options)
                              : ShowReportOptions(window(), KLCatalogReportName, input.options)))
        return false;

    // Both objects stand outside the block below because the print dialog still needs the engine
    // after the wait cursor has gone.
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    {
        const WaitCursorScope wait;
        input.header = KLCatalogPrintHeaderOf(m_masterClient, m_masterProject);
        const TKLCatalogStatement statement = Statement();
        std::vector<TKLCatalogNodeRec> rows = KLCatalogPrintRows(statement, sys ? sys->invoice_default_vat : 0);
        const QList<TKLCatalogPrintColumn> columns = KLCatalogPrintColumns(PrintTreeColumns(), View.GroupByCategory);
        input.model = std::make_shared<const TKLCatalogPrintModel>(
            KLCatalogPrintModelOf(std::move(rows), columns, View.GroupBy == klgbciCurrency, View.GroupByCategory,
                                  KLCurrentCatalogRights().prices));
        QString error;
        if (!KLBuildCatalogReport(engine, input, &error)) {
            ShowErrorBox(error, input.options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = input.options.reporttitle;
    // The file name comes from the header built for the client and project, so it is known only
    // after the build.
    print.FileName = input.header.fileName;
    print.client_nr = m_masterClient;
    print.project_nr = m_masterProject;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
