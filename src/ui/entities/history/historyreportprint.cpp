// The printed activity history of the hosted list on the report engine: the
// rows of the list's own statement, one group per day with its long date,
// and per entry its time, project, text and (for all users) its user. Every
// text from the data reaches the report as a text variable.
#include "historylisttree.h"

#include "historyreport.h"

#include "configuration.h"
#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "kl_formatsettings.h"
#include "kladquery.h"
#include "printoptions.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QLoggingCategory>
#include <QMetaType>

namespace kl {

using namespace report;

// Builds the printed history and leads the user from the options to the print dialog. Print
// collects the options and calls BuildPrintReport, which runs the list's statement again, turns
// the result into print rows and lays out a day group above a band for the entries. The report's
// data set holds only row and day numbers; while the engine prints, two handlers use the current
// row number to look up the texts and put them into report variables. The row order must therefore
// stay the same in the data set and in the print rows.
Q_LOGGING_CATEGORY(klHistoryReportLog, "kl.history.report")

namespace {

const QString kDay = QStringLiteral("HLDay");
const QString kTime = QStringLiteral("HLTime");
const QString kProject = QStringLiteral("HLProject");
const QString kText = QStringLiteral("HLText");
const QString kUser = QStringLiteral("HLUser");

// Puts the name in the brackets with which a memo refers to a variable: HLDay becomes [HLDay].
QString variableText(const QString &name) { return u'[' + name + u']'; }

// Record i stands for print row i. Three rows with the days 0, 0 and 1 give the records (0, 0),
// (1, 0) and (2, 1), which print as two groups.
std::shared_ptr<const TKLExportRows> reportRows(const std::vector<TKLHistoryPrintRow> &rows)
{
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_DAY"), QMetaType::Int);
    for (size_t i = 0; i < rows.size(); ++i)
        set->AddRow({int(i), rows[i].day});
    return set;
}

TKLMemo *addMemo(TKLBand &band, const QString &name, const QString &variable, double top, double left, double height,
                 double width, TKLHAlign hAlign, double fontSize)
{
    TKLMemo *memo = ReportAddNamedMemo(band, name, variableText(variable), top, left, height, width, TKLBandAlign::None,
                                       hAlign, fontSize, false, true);
    memo->vAlign = TKLVAlign::Center;
    return memo;
}

} // namespace

bool TqvKLTreeHistoryExt::BuildPrintReport(TKLReportEngine &engine, const TKLReportOptions &o, QString *error)
{
    std::vector<TKLHistoryListRow> rows;
    if (!SQL_data.isEmpty()) {
        // A failed read is logged and leaves rows empty, as they are assigned only after the whole
        // result has been read. The build then ends at the check for empty print rows.
        try {
            auto query = KLDBOpenSQLParams(SQL_data, SQL_params, false);
            query->First();
            rows = KLReadHistoryListRows(*query);
        } catch (const std::exception &e) {
            qCInfo(klHistoryReportLog) << "history not read for printing:" << e.what();
        }
    }
    const bool clientNumbers = KLHistoryPrintClientNumbers(o);
    const TKLHistoryReportHeader header = KLHistoryReportHeaderOf(View, clientNumbers);
    TKLHistoryPrintContext context;
    context.clientName = header.clientName;
    context.mainProjectName = header.mainProjectName;
    const TConfiguration *config = KLConfiguration();
    // Without a configuration the entries print without their time.
    context.showTime = config && config->HistoryShowTime;
    context.showUsers = KLHistoryPrintShowsUsers(View);
    context.clientNumbers = clientNumbers;
    context.projectNumbers = KLHistoryPrintProjectNumbers(o);
    context.timeFormat = FormatSettings().ShortTimeFormat;
    // Held by a shared pointer because the handlers below run after this method has returned;
    // their copies keep the rows alive for as long as the engine keeps the handlers.
    auto printRows = std::make_shared<const std::vector<TKLHistoryPrintRow>>(KLHistoryPrintRows(rows, context));
    if (printRows->empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> data = KLReportDataSetOfRows(reportRows(*printRows));
    // The period comes from the filter dates of the list, since its statement selects the rows;
    // the options only decide how it is displayed.
    const QString period =
        GetDateRangeDisplayText(false, o.daterangedisplaymode, true, View.FilterDateFrom, View.FilterDateTill);
    // the header texts go in whatever the header switches say
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, header.clientText, header.projectText,
                          header.userText, QString(), period, QString(), o.showheader, o.orientation,
                          o.showsignaturefield, context.projectNumbers ? header.projectNumber : QString(), QString(),
                          QString(), QString(), QString(), error))
        return false;
    // The page is fetched only after CreateTreeReport has succeeded, and the bands below are
    // placed on it.
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    // The variables exist with empty values before any memo refers to them and before the first
    // handler has run.
    for (const QString &v : {kDay, kTime, kProject, kText, kUser})
        report.SetVariable(v, QString());

    const bool small = o.fontsize == rpfsSmall;
    const double f = small ? KLReportSmallFontFactor : 1.0;
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, o.fontsize);
    // A change of PRINT_DAY starts a new group, so rows of one day must be adjacent: the days 0,
    // 1, 0 would print three headers.
    TKLBand *group = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_DAY\">"), true, 0.7, 6);
    group->name = QStringLiteral("GroupHeader1");
    group->startNewPage = KLHistoryPrintNewPagePerDay(o);
    // Event names are matched as text; this one and the one on the master band must equal the
    // names registered below.
    group->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *dayText = ReportAddGroupHeaderMemo(report, *group, variableText(kDay), 0);
    dayText->name = QStringLiteral("memGroup");
    dayText->styleName = QStringLiteral("groupheader");
    dayText->font.bold = true;
    dayText->font.size = 10;

    TKLBand *master = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                          QString::fromUtf16(KLReportMasterData), 7, 1.8);
    // Lets the band grow with a long entry text, whose memo stretches to its actual height.
    master->stretch = true;
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    const double timeWidth = o.fontsize == rpfsNormal ? 1.8 : 2.0;
    // Left edge shared by project, text and user, just right of the time. At the normal size it is
    // (1.8 + 0.1) * 1.0 = 1.9, and with a width of 15.9 these columns end at 17.8.
    const double x = (timeWidth + 0.1) * f;
    TKLMemo *time = addMemo(*master, QStringLiteral("memTime"), kTime, 0.2, 0, 0.5, timeWidth, TKLHAlign::Right,
                            sizes.data);
    time->font.bold = true;
    time->gapX = 8;
    addMemo(*master, QStringLiteral("memProject"), kProject, 0.2, x, 0.5, 15.9, TKLHAlign::Left, sizes.data);
    // Starts below the project line, which ends at 0.2 + 0.5 = 0.7. At factor 1.0 the text begins
    // at 0.75 and the user line at 1.25, ending at 1.65 inside the band height of 1.8.
    TKLMemo *text = addMemo(*master, QStringLiteral("memText"), kText, 0.75 * f, x, 0.4, 15.9, TKLHAlign::Left, 8);
    text->stretch = TKLStretchMode::ActualHeight;
    if (context.showUsers) {
        TKLMemo *user = addMemo(*master, QStringLiteral("memUser"), kUser, 1.25 * f, x, 0.4, 10, TKLHAlign::Left, 6);
        // Moves the user line down when a stretched text would run into it.
        user->shift = TKLShiftMode::WhenOverlapped;
    }
    ReportSetBandFrames(report, o.fontsize, 1);
    report.script = ReportBuildColumnAlignScript(engine, QString(), QColor(), report.script);

    // ---- the handlers
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [printRows](TKLReportEngine &e, const QString &, QString *) {
                               // The record number serves directly as index, because reportRows
                               // adds exactly one record per print row in the same order.
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kDay, (*printRows)[row].dayCaption);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [printRows](TKLReportEngine &e, const QString &, QString *) {
                               const TKLHistoryPrintRow &r = (*printRows)[size_t(ReportCurrentRow(e))];
                               TKLReport &rep = e.Report();
                               // All four variables are set for each entry, also the empty ones,
                               // so no text of the previous entry remains.
                               rep.SetVariable(kTime, r.time);
                               rep.SetVariable(kProject, r.project);
                               rep.SetVariable(kText, r.text);
                               rep.SetVariable(kUser, r.user);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

// Both arguments are ignored: the whole list is printed, not a single entry, and the print dialog
// is opened in any case.
bool TqvKLTreeHistoryExt::Print(const QString &, bool)
{
    if (SQL_data.isEmpty() || !GetFirst()) {
        CheckReportDataset(nullptr);
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLReportOptions options = KLHistoryReportOptions(sys ? sys->Printtemplate : QString(), View.FilterDate,
                                                      Session().clientsModule, View.GroupBy != klgbhNone);
    // Set before the options dialog opens, so that it starts with the date range of the list.
    options.daterangestart = View.FilterDateFrom;
    options.daterangeend = View.FilterDateTill;
    const QString reportname = QString::fromLatin1(KLHistoryReportName);
    // Cancelling ends here, before any data is read or a report is built.
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // Declared before the engine, which works on it, and therefore destroyed after it. Both must
    // outlive the print dialog at the end.
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    TKLHistoryReportHeader header;
    {
        // The inner block ends the wait cursor before the print dialog opens; header is declared
        // outside because the file name needs it later.
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        // Runs after the build, when the memos and texts it is to translate are in the report.
        KLTranslateReportBusinessTerms(&report);
        header = KLHistoryReportHeaderOf(View, KLHistoryPrintClientNumbers(options));
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.client_nr = header.client_nr;
    // Takes one key even when the master holds several, and stays empty without a master project.
    print.project_nr = KLHistoryKeySet(View.MasterProject_Nr) ? KLHistoryFirstToken(View.MasterProject_Nr) : QString();
    TKLTreeListReport naming;
    naming.options.daterangedisplaymode = options.daterangedisplaymode;
    naming.options.daterangestart = View.FilterDateFrom;
    naming.options.daterangeend = View.FilterDateTill;
    // Empty header texts are left out, so the file name is formed only from the parts the list
    // really has.
    for (const QString &part : {header.clientText, header.projectText, header.userText})
        if (!part.isEmpty())
            naming.fileNameParts << part;
    print.FileName = KLTreeListReportFileName(naming);
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
