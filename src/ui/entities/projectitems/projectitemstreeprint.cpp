// The project items tree's printing: the item data set of its nodes and the
// print through the report options and the print dialog.

#include "projectitemstree.h"

#include "projectitemsreport.h"

#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "printoptions.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"


namespace kl {

// Turns the tree's nodes into data set rows and carries them through the report options, the
// report engine and the print dialog. DatasetSource describes nodes, selection and grouping both
// for the exported data set and for Print, so the two start from the same input. Print then adds
// the columns in screen order, the header and the looked-up names. Both dialogs and the lookups
// can be replaced by functions set on the tree.
TKLProjectItemsDatasetSource TqvKLTreeProjectItems::DatasetSource() const
{
    TKLProjectItemsDatasetSource source;
    const PVirtualNode first = GetFirst();
    // The root is reached through the first node's parent; an empty tree leaves it null.
    source.root = first ? first->parent : nullptr;
    for (PVirtualNode node : SelectedNodes())
        source.selected.push_back(node);
    source.groupBy = View.GroupBy;
    source.groupByCategory = View.GroupByCategory;
    source.filterUser_Nr = View.FilterUser_Nr;
    return source;
}

std::unique_ptr<TKLExportRows> TqvKLTreeProjectItems::CreateProjectItemsDataset() const
{
    return kl::CreateProjectItemsDataset(DatasetSource());
}

QList<TKLProjectItemsTreeColumn> TqvKLTreeProjectItems::PrintTreeColumns() const
{
    QList<TKLProjectItemsTreeColumn> columns;
    // The smaller count keeps c within the header columns, so the cast to the enum below stays in
    // range.
    const int count = qMin(ColumnCount(), KLProjectItemsHeaderColumnCount);
    // The outer loop walks screen positions, the inner one finds the column standing there:
    // columns 0, 1, 2 at positions 2, 0, 1 are listed as 1, 2, 0. Hidden columns are listed too,
    // with their visibility as a flag.
    for (int position = 0; position < count; ++position)
        for (int c = 0; c < count; ++c)
            if (ColumnPosition(c) == position)
                columns.append({TqvKLTreeProjectItemsHeaderColumn(c), ColumnCaption(c), ColumnVisible(c)});
    return columns;
}

bool TqvKLTreeProjectItems::Print(const QString &, bool)
{
    // Taken before any dialog opens, so a tree with nothing to print ends here without asking for
    // options.
    std::vector<TKLProjectItemDatasetRow> rows = KLProjectItemsDatasetRows(DatasetSource());
    if (rows.empty())
        return false;
    const TSysConfiguration *sys = KLSysConfiguration();
    const TKLProjectItemsEnv env = Env();
    TKLProjectItemsPrintSetup setup;
    setup.printTemplate = sys ? sys->Printtemplate : QString();
    setup.clientModule = env.clientModule;
    setup.groupBy = View.GroupBy;
    TKLProjectItemsReportInput input;
    input.options = KLProjectItemsReportOptions(setup);
    const QString reportname = QStringLiteral("Projectitems");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, input.options)
                              : ShowReportOptions(window(), reportname, input.options)))
        return false;
    // Must follow the options dialog, since the choice is derived from the options as they stand
    // after it.
    input.choice = KLProjectItemsPrintChoiceOf(input.options);
    input.options.printcolors = input.choice.printColors;

    // The engine is built on this report, so the report is declared first and destroyed last; both
    // live until the print dialog has returned.
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString fileName;
    {
        // The inner block limits the wait cursor to the building of the report; it is gone before
        // the print dialog opens.
        const WaitCursorScope wait;
        const TKLProjectItemsPrintLookups lookups =
            PrintLookupsProvider ? PrintLookupsProvider() : KLProjectItemsPrintLookupsDb();
        // Built first, because the date range text, the file name, the model and the client key of
        // the print options all draw on it.
        input.header = KLProjectItemsReportHeaderOf(View, input.choice, lookups);
        if (input.header.withDateRange)
            input.dateRangeText = GetDateRangeDisplayText(false, drdmStandard, true, View.FilterDateFrom,
                                                          View.FilterDateTill);
        fileName = KLProjectItemsReportFileName(
            input.header, GetDateRangeDisplayText(true, drdmStandard, true, View.FilterDateFrom, View.FilterDateTill));

        TKLProjectItemsPrintLayout layout;
        layout.groupBy = View.GroupBy;
        layout.groupByCategory = View.GroupByCategory;
        layout.filterUser_Nr = View.FilterUser_Nr;
        layout.anonymousNames = env.anonymousNames;
        layout.choice = input.choice;
        const QList<TKLProjectItemsReportColumn> columns = KLProjectItemsReportColumns(PrintTreeColumns(), layout);
        // The rows are moved into the model, so nothing after this may read them.
        input.model = std::make_shared<const TKLProjectItemsPrintModel>(
            KLProjectItemsPrintModelOf(std::move(rows), columns, layout, input.header, lookups.projectName));
        QString error;
        if (!KLBuildProjectItemsReport(engine, input, &error)) {
            ShowErrorBox(error, input.options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = input.options.reporttitle;
    print.FileName = fileName;
    print.client_nr = input.header.client_nr;
    print.project_nr = View.MasterProject_Nr;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
