// The printed list "Erfasste Zeiten" of the time-entry tree: the report
// options from what the list shows, the header texts of its masters and
// filters, the print model of its print data set and the report into the
// print and output dialog.
#include "timestampstree.h"

#include "timestampsbulktree.h"
#include "timestampsquery.h"
#include "timestampssums.h"

#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_frmprint.h"
#include "kl_reportdaterange.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "kl_formatsettings.h"
#include "kladquery.h"
#include "lookups.h"
#include "objectnames.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "waitcursorscope.h"

namespace kl {

namespace {

// The print's visible columns in the list's order with their captions.
QList<TKLTimestampsShownColumn> shownColumns(const TqvKLTreeTimestamps &tree)
{
    // Sorting pairs of position and column number gives the order on screen. If column 5 stands at
    // position 0 and column 2 at position 1, the result is 5, 2. Hidden columns are left out
    // before the sort.
    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < tree.ColumnCount(); ++c)
        if (tree.ColumnVisible(c))
            byPosition.emplace_back(tree.ColumnPosition(c), c);
    std::sort(byPosition.begin(), byPosition.end());
    QList<TKLTimestampsShownColumn> out;
    for (const auto &p : byPosition)
        out.append({p.second, tree.ColumnCaption(p.second)});
    return out;
}

// Looks only at the visible columns collected by shownColumns, so a hidden column answers false.
bool columnShown(const QList<TKLTimestampsShownColumn> &shown, int column)
{
    return std::any_of(shown.begin(), shown.end(), [column](const auto &c) { return c.column == column; });
}

// Returns an empty text both for a key that is not a GUID, without asking the database, and for a
// project that is not found. The key is bound as a parameter and does not become part of the SQL
// text.
QString projectComment(const QString &project_nr)
{
    if (!KLIsGuidKeyText(project_nr))
        return {};
    const auto query = KLDBOpenSQLParams(QStringLiteral("select p.comment from projects p where p.project_nr = :p_project"),
                                         {{QStringLiteral("p_project"), project_nr}});
    return query->Eof() ? QString() : query->FieldByName(QStringLiteral("comment")).AsString();
}

} // namespace

// Gathers everything the model needs from the filter, the options and the configuration, so that
// the model itself need not know the tree. It reads the master keys as they are now, which is why
// Print calls PrintHeader first: that method may still fill in project and client from a master
// task.
std::shared_ptr<TKLTimestampsPrintModel> TqvKLTreeTimestamps::PrintModel(const TKLReportOptions &o) const
{
    // A provider set on the tree takes precedence over the session of the current user.
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    // May be null; the model is then built without rows and the report builder refuses it.
    const std::unique_ptr<TKLExportRows> dataset = KLTimestampsDatasetOf(*this);
    TKLTimestampsPrintSettings s;
    s.groupBy = KLTimestampsGroupBy(Filter(), session);
    s.groupByUser = KLTimestampsCanGroupByUser(Filter(), session);
    // Counts the keys in the list separated by semicolons. Empty parts are skipped, so a trailing
    // semicolon does not add a user: "a;b;" gives 2.
    s.filterUserCount = Filter().FilterUser_Nr.isEmpty() ? 0 : int(Filter().FilterUser_Nr.split(u';', Qt::SkipEmptyParts).size());
    s.roundMode = Filter().RoundMode;
    s.showDateOnly = Filter().has(kltsShowDateOnly);
    // A time format with a text for the morning half is taken as a twelve-hour clock.
    s.amPm = !FormatSettings().TimeAMString.isEmpty();
    s.listOptionsButton = Filter().has(kltsShowOptionsButton);
    s.listDecimal = Filter().has(kltsOptionDisplayTimesDecimal);
    const TConfiguration *config = KLConfiguration();
    // Two decimals apply when no configuration is loaded.
    s.decimals = config ? config->TimesDecimalDigits : 2;
    s.anonymousUsers = KLAnonymizeEmployees();
    s.showClientNumbers = KLTimestampsShowClientNumbers(o);
    s.showProjectNumbers = KLTimestampsShowProjectNumbers(o);
    s.showTaskNumbers = KLTimestampsShowTaskNumbers(o);
    s.printColors = KLTimestampsPrintColors(o);
    s.newPagePerGroup = KLTimestampsNewPagePerGroup(o);
    const TSysConfiguration *sys = KLSysConfiguration();
    s.systemCurrency = sys ? sys->currency_lcid : 0;
    const TKLTimestampsFilter &f = Filter();
    QString client;
    // The parent project goes before the project, and either goes before the client. The client is
    // then looked up from the project and not taken from the filter. If the project master is to
    // be ignored, both project branches fail and the client master gets its turn.
    if (IsGUIDSet(f.MasterParent_Project_Nr) && !f.IgnoreMaster.contains(klimProject)) {
        s.headerProjectText = KLGetProjectname(f.MasterParent_Project_Nr);
        client = KLGetClientNrFromProject(f.MasterParent_Project_Nr);
    } else if (IsGUIDSet(f.MasterProject_Nr) && !f.IgnoreMaster.contains(klimProject)) {
        s.headerProjectText = KLGetProjectname(f.MasterProject_Nr);
        client = KLGetClientNrFromProject(f.MasterProject_Nr);
    } else if (IsGUIDSet(f.MasterClient_Nr) && f.MasterClient_Nr != IdToGuidString(1)) {
        // The client with the id 1 is not treated as a master, so the header client stays empty
        // for it.
        client = f.MasterClient_Nr;
    }
    if (!client.isEmpty())
        s.headerClientName = KLGetClientname(client, false);
    const QList<TKLTimestampsShownColumn> shown = shownColumns(*this);
    // A missing data set becomes an empty row list, so the caller always receives a model.
    return std::make_shared<TKLTimestampsPrintModel>(
        KLTimestampsPrintModel(dataset ? KLTimestampsPrintRows(*dataset) : std::vector<TKLTimestampsPrintRow>{}, shown, s));
}

// Looks up all header texts first and blanks the ones switched off at the end. The order matters
// because the lookups depend on each other, for example the client on the project. It is not
// const: with a master task it changes the tree's filter.
TKLTimestampsPrintHeader TqvKLTreeTimestamps::PrintHeader(const TKLReportOptions &o)
{
    TKLTimestampsFilter &f = Filter();
    // a master task stands for its project and client
    if (IsGUIDSet(f.MasterTodo_Nr)) {
        // Written into the tree's own filter, so the change outlasts this call. PrintModel and the
        // client key of the print options in Print see these values afterwards.
        f.MasterProject_Nr = KLTodoGetProject_Nr(f.MasterTodo_Nr);
        f.MasterClient_Nr = KLTodoGetClient_Nr(f.MasterTodo_Nr);
    }
    const bool clientNumbers = KLTimestampsShowClientNumbers(o);
    TKLTimestampsPrintHeader h;
    QString project;
    if (IsGUIDSet(f.MasterParent_Project_Nr) && !f.IgnoreMaster.contains(klimProject))
        project = f.MasterParent_Project_Nr;
    else if (IsGUIDSet(f.MasterProject_Nr) && !f.IgnoreMaster.contains(klimProject))
        project = f.MasterProject_Nr;
    QString client;
    // A project decides on its own client, and the client master counts only without one. The
    // project's comment is queried only when the options ask for the description.
    if (!project.isEmpty()) {
        h.project = KLGetProjectname(project);
        client = KLGetClientNrFromProject(project);
        h.projectNumber = KLProjectGetProjectnumber(project);
        if (KLTimestampsPrintDescription(o))
            h.description = projectComment(project);
    } else if (IsGUIDSet(f.MasterClient_Nr) && f.MasterClient_Nr != IdToGuidString(1)) {
        client = f.MasterClient_Nr;
    }
    if (!client.isEmpty())
        h.client = KLGetClientname(client, clientNumbers);
    // When the page header is off and the list is grouped by project, the project is left out of
    // the header texts.
    const TqvKLTreeTimestampsGroupBy groupBy = f.GroupBy;
    if (!o.showheader && (groupBy == klgbtsProject || groupBy == klgbtsParentProject))
        h.project.clear();
    if (IsGUIDSet(f.MasterTodo_Nr))
        h.task = KLGetTodoText(f.MasterTodo_Nr, KLTimestampsShowTaskNumbers(o));
    if (!f.FilterUser_Nr.isEmpty() && !f.IgnoreMaster.contains(klimUser))
        h.user = KLGetUsername(f.FilterUser_Nr);
    if (IsGUIDSet(f.MasterWorkgroup_Nr))
        h.workgroup = KLGetWorkgroupname(f.MasterWorkgroup_Nr);
    // Local copies, so resolving a named range does not alter the filter. User-defined dates are
    // used as stored, and the filter for all dates does not compute a range either.
    TDateTime from = f.FilterDateFrom, till = f.FilterDateTill;
    if (f.FilterDate != klfdDateUserdefined && f.FilterDate != klfdDateAll)
        GetDateRangeFromFilterDate(f.FilterDate, from, till);
    // An invoice list without any dates shows the span of the entries read, from the first to the
    // last timestamp. One date that is set is enough to keep the filter's period.
    if (IsGUIDSet(f.FilterInvoice_Nr) && from == 0 && till == 0) {
        from = MinTimestamp();
        till = MaxTimestamp();
    }
    h.period = GetDateRangeDisplayText(false, o.daterangedisplaymode, false, from, till);
    // the list's billing-state filter as the header's filter line
    h.filter = KLTimestampsFilterStatusText(f.FilterStatus);
    // Blanking a text here also takes it out of the file name, which Print builds from client,
    // project and user of this header.
    if (!o.showheaderclientname)
        h.client.clear();
    if (!o.showheaderprojectname)
        h.project.clear();
    if (!o.showheaderusername)
        h.user.clear();
    if (!o.showheaderdaterange)
        h.period.clear();
    return h;
}

bool TqvKLTreeTimestamps::Print(const QString &, bool)
{
    // an empty list: the toolkit's message, nothing printed
    if (List().nodes.rowCount() == 0)
        return CheckReportDataset(nullptr);
    // A reference to the live filter and not a copy: values that PrintHeader fills in later are
    // visible through it further down.
    const TKLTimestampsFilter &f = Filter();
    const TSysConfiguration *sys = KLSysConfiguration();
    const QList<TKLTimestampsShownColumn> shown = shownColumns(*this);
    // A summary of the list's state from which the defaults of the options dialog are derived. It
    // is taken before PrintHeader runs and so describes the filter as the user left it.
    TKLTimestampsOptionsInput in;
    in.printTemplate = sys ? sys->Printtemplate : QString();
    in.userFilter = !f.FilterUser_Nr.isEmpty();
    in.ignoreUserMaster = f.IgnoreMaster.contains(klimUser);
    in.masterClient = IsGUIDSet(f.MasterClient_Nr);
    in.ignoreClientMaster = f.IgnoreMaster.contains(klimClient);
    // A parent project counts as a project master as well.
    in.masterProject = IsGUIDSet(f.MasterProject_Nr) || IsGUIDSet(f.MasterParent_Project_Nr);
    in.ignoreProjectMaster = f.IgnoreMaster.contains(klimProject);
    in.datesZero = f.FilterDateFrom == 0 && f.FilterDateTill == 0;
    in.bookingArchiveFilter = IsGUIDSet(f.FilterBookingArchive_Nr);
    in.filterDate = f.FilterDate;
    in.commentAndProjectShown = columnShown(shown, kltciComment) && columnShown(shown, kltciProjectname);
    // Here a missing configuration means that the modules are off.
    in.clientsModule = sys && sys->ModuleActiveClients;
    in.tasksModule = sys && sys->ModuleActiveTodo;
    in.taskShownOrGrouped = f.GroupBy == klgbtsTodo || columnShown(shown, kltciTodoSubject);
    in.grouped = f.GroupBy != klgbtsNone;
    TKLReportOptions options = KLTimestampsReportOptions(in);
    const QString reportname = QString::fromLatin1(KLTimestampsReportName);
    // The opener set on the tree replaces the standard dialog. If the dialog is not confirmed, the
    // method ends before any report or data set is built.
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // The engine works on this report by reference, so the report is declared first and destroyed
    // last.
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    TKLTimestampsPrintHeader header;
    {
        // The wait cursor covers only the building; the block ends before the print dialog opens.
        const WaitCursorScope wait;
        // Has to precede PrintModel in the next statement, because with a master task it completes
        // the filter that the model reads.
        header = PrintHeader(options);
        if (!KLBuildTimestampsListReport(engine, PrintModel(options), options, header, &error))
            return false;
        // Runs on the finished report, when the captions to be translated are in place.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    // For a list opened from a task, this is the client that PrintHeader found for it. Without a
    // client master the key stays empty.
    print.client_nr = IsGUIDSet(f.MasterClient_Nr) ? f.MasterClient_Nr : QString();
    TKLTreeListReport naming;
    naming.options.daterangedisplaymode = options.daterangedisplaymode;
    naming.options.daterangestart = f.FilterDateFrom;
    naming.options.daterangeend = f.FilterDateTill;
    // Empty parts are skipped, so the file name is made only of the header texts that are present.
    // A list with a client and a user but no project gives two parts.
    for (const QString &part : {header.client, header.project, header.user})
        if (!part.isEmpty())
            naming.fileNameParts << part;
    print.FileName = KLTreeListReportFileName(naming);
    // The engine and the report are local, so the dialog has to be done with them when it returns.
    // As with the options, an opener set on the tree takes the place of the standard dialog.
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
