// The printed list "Aufgaben" of the task tree: the report options from what
// the list shows, the header texts of its masters and filters, the print
// model of its print data set and the report into the print and output
// dialog.
#include "tasktree.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_reportdaterange.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "kladquery.h"
#include "lookups.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "waitcursorscope.h"

#include <algorithm>

namespace kl {


namespace {

// Every column of the list by its place, with its caption and whether it shows.
QList<TKLTodoShownColumn> columnsInOrder(const TqvKLTreeTodo &tree, int *visible)
{
    // The pairs are (position, column), so the plain sort orders by displayed place and, at equal
    // places, by column number. Columns 0, 1, 2 at positions 2, 0, 1 come out as 1, 2, 0.
    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < tree.ColumnCount(); ++c)
        byPosition.emplace_back(tree.ColumnPosition(c), c);
    std::sort(byPosition.begin(), byPosition.end());
    QList<TKLTodoShownColumn> out;
    *visible = 0;
    for (const auto &p : byPosition) {
        // Hidden columns stay in the list with their flag off; only the count skips them, so it
        // can be smaller than the list.
        const bool shown = tree.ColumnVisible(p.second);
        *visible += shown ? 1 : 0;
        out.append({p.second, tree.ColumnCaption(p.second), shown});
    }
    return out;
}

// The main project's name of a project (empty for a top-level project).
QString mainProjectName(const QString &project_nr)
{
    if (!KLIsGuidKeyText(project_nr))
        return {};
    // p is the project itself and pp its parent. The inner join gives no row when no parent
    // matches, which Eof() below turns into the empty name.
    const auto query = KLDBOpenSQLParams(
        QStringLiteral("select pp.projectname as mainprojectname from projects p, projects pp "
                       "where p.project_nr = :p_project and (p.parent_project_nr = pp.project_nr)"),
        {{QStringLiteral("p_project"), project_nr}});
    return query->Eof() ? QString() : query->FieldByName(QStringLiteral("mainprojectname")).AsString();
}

} // namespace

// Gathers the settings from the view and the chosen options, then opens a data set of its own.
// Print calls it only after the options dialog, because the switches read here come from those
// options.
std::shared_ptr<TKLTodoPrintModel> TqvKLTreeTodo::PrintModel(const TKLReportOptions &o) const
{
    TKLTodoPrintSettings s;
    s.groupBy = View.GroupBy;
    s.groupByCategory = View.GroupByCategory;
    s.showClientNumbers = KLTodoShowClientNumbers(o);
    s.showProjectNumbers = KLTodoShowProjectNumbers(o);
    s.printColors = KLTodoPrintColors(o);
    s.newPagePerGroup = KLTodoNewPagePerGroup(o);
    s.today = Today();
    // Also fills s.visibleColumnCount through the pointer, so it has to run before s goes to
    // KLTodoPrintModel.
    const QList<TKLTodoShownColumn> columns = columnsInOrder(*this, &s.visibleColumnCount);
    // User fields count from 1, the caption array from 0: entry 0 holds the caption of user field
    // 1.
    for (int i = 0; i < 5; ++i)
        s.userfieldCaptions[size_t(i)] = ColumnCaption(KLTodoUserdefHeaderColumn(i + 1));
    // A master project wins over a master client: with both set, the client's name comes from the
    // project and MasterClient_Nr is not read.
    if (IsGUIDSet(View.MasterProject_Nr)) {
        s.headerMainProjectName = mainProjectName(View.MasterProject_Nr);
        s.headerClientName = KLGetClientname(KLGetClientNrFromProject(View.MasterProject_Nr), false);
    } else if (IsGUIDSet(View.MasterClient_Nr)) {
        s.headerClientName = KLGetClientname(View.MasterClient_Nr, false);
    }
    // Without a data set the model is still built, just with no rows.
    const std::unique_ptr<TKLExportRows> dataset = CreateTodoDataset();
    return std::make_shared<TKLTodoPrintModel>(
        KLTodoPrintModel(dataset ? KLTodoPrintRows(*dataset) : std::vector<TKLTodoPrintRow>{}, columns, s));
}

bool TqvKLTreeTodo::Print(const QString &, bool)
{
    // Opened only to learn whether there is anything to print, so that an empty list ends here
    // before the options dialog appears. The rows for the report are opened again in PrintModel.
    const std::unique_ptr<TKLExportRows> probe = CreateTodoDataset();
    if (!probe || probe->RecordCount() == 0)
        return CheckReportDataset(nullptr);
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLTodoOptionsInput in;
    in.printTemplate = sys ? sys->Printtemplate : QString();
    in.clientsModule = sys && sys->ModuleActiveClients;
    in.grouped = View.GroupBy != klgbtdNone;
    // One visible column of the four is enough. The comparison with ColumnCount() stands first so
    // that a column the tree does not have is never asked for.
    for (int c : {int(todocol::vtcUser), int(todocol::vtcCreator), int(todocol::vtcText), int(todocol::vtcProject)})
        in.wideColumnShown = in.wideColumnShown || (c < ColumnCount() && ColumnVisible(c));
    in.filterState = View.FilterState;
    TKLReportOptions options = KLTodoReportOptions(in);
    const QString reportname = QString::fromLatin1(KLTodoReportName);
    // An opener that is set takes the place of the standard dialog. A false answer ends the
    // printing before any report is built.
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // the header: the texts pass whatever the header switches say
    const bool clientNumbers = KLTodoShowClientNumbers(options);
    TKLTodoListPrintHeader header;
    QString client;
    if (IsGUIDSet(View.MasterProject_Nr)) {
        header.project = KLGetProjectname(View.MasterProject_Nr);
        client = KLGetClientNrFromProject(View.MasterProject_Nr);
        header.projectNumber = KLProjectGetProjectnumber(View.MasterProject_Nr);
    } else if (IsGUIDSet(View.MasterClient_Nr)) {
        client = View.MasterClient_Nr;
    }
    if (!client.isEmpty())
        header.client = KLGetClientname(client, clientNumbers);
    if (!View.FilterUser_Nr.isEmpty())
        header.user = KLGetUsername(View.FilterUser_Nr);
    // The header has room for one period, so the first range with at least one limit wins, in the
    // order created, due, start, done. With both a due and a done range set, the due range is
    // printed.
    const std::pair<TDateTime, TDateTime> ranges[] = {{View.FilterDateCreatedFrom, View.FilterDateCreatedTill},
                                                      {View.FilterDateDueFrom, View.FilterDateDueTill},
                                                      {View.FilterDateStartFrom, View.FilterDateStartTill},
                                                      {View.FilterDateDoneFrom, View.FilterDateDoneTill}};
    for (const auto &[from, till] : ranges)
        if (from != 0 || till != 0) {
            header.period = GetDateRangeDisplayText(false, options.daterangedisplaymode, true, from, till);
            break;
        }
    header.filter = KLTodoPrintStateText(View.FilterState);
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    {
        // The block ends the wait cursor before the print dialog opens, on the early return as
        // well.
        const WaitCursorScope wait;
        if (!KLBuildTodoListReport(engine, PrintModel(options), options, header, &error))
            return false;
        // Works on the finished report, so it has to follow the build.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    // For a master project this is the client found through the project, not the view's own client
    // key.
    print.client_nr = client;
    print.project_nr = IsGUIDSet(View.MasterProject_Nr) ? View.MasterProject_Nr : QString();
    // Serves only to form the file name; empty parts are skipped below so that they add nothing to
    // it.
    TKLTreeListReport naming;
    naming.options.daterangedisplaymode = drdmStandard;
    naming.options.daterangestart = View.FilterDateCreatedFrom;
    naming.options.daterangeend = View.FilterDateCreatedTill;
    for (const QString &part : {header.client, header.project, header.user})
        if (!part.isEmpty())
            naming.fileNameParts << part;
    print.FileName = KLTreeListReportFileName(naming);
    // The report and its engine are locals of this method, so the dialog must be done with them
    // when the call returns.
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
