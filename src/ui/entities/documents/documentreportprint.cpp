// The printed document list on the report engine: the tree's list statement
// read again, a group header for the tree's grouping and one for the
// category, a column per printed tree column with the comment below each
// row, and the handlers that give the bands their texts. Every text from the
// data reaches the report as a text variable.
#include "documentlisttree.h"

#include "documentreport.h"

#include "dateranges.h"
#include "guidkeys.h"
#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "kladquery.h"
#include "printoptions.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QLoggingCategory>
#include <QMetaType>

#include <algorithm>

namespace kl {

using namespace report;

Q_LOGGING_CATEGORY(klDocumentReportLog, "kl.documents.report")

namespace {

// The number is the column's place among the printed ones, starting at 0, not its number in the
// tree. The same names are used for declaring the variables, in the memos' texts and in the
// handlers, so they have to stay in step.
const QString kRowVariable = QStringLiteral("DLRow%1");
const QString kGroupCaption = QStringLiteral("DLGroupCaption");
const QString kFolderCaption = QStringLiteral("DLFolderCaption");
const QString kComment = QStringLiteral("DLRowComment");

QString variableText(const QString &name) { return u'[' + name + u']'; }

// What the handlers print: the rows, their cells, and the group and
// category each row falls into.
struct TDocumentPrintModel {
    // rows, cells, groupOfRow and folderOfRow run in parallel: one index means the same document
    // in each.
    std::vector<TKLDocumentListRow> rows;
    QList<TKLDocumentListPrintColumn> columns;
    std::vector<QStringList> cells;
    // Indexes into the caption lists below. folderOfRow holds -1 when the list is not grouped by
    // category.
    std::vector<int> groupOfRow, folderOfRow;
    QStringList groupCaptions, folderCaptions;
};

// Numbers groups and categories in one pass by comparing each row with the one before, so the rows
// have to come sorted by group and category. Group keys A, A, B, A would give the numbers 0, 0, 1,
// 2 and a second header for A.
std::shared_ptr<TDocumentPrintModel> buildModel(std::vector<TKLDocumentListRow> rows,
                                                const QList<TKLDocumentListPrintColumn> &columns,
                                                TqvKLTreeDocumentsGroupBy groupBy, bool byFolder,
                                                const TKLDocumentListPrintContext &context)
{
    auto m = std::make_shared<TDocumentPrintModel>();
    m->rows = std::move(rows);
    m->columns = columns;
    QString lastGroup, lastFolder;
    for (size_t i = 0; i < m->rows.size(); ++i) {
        const TKLDocumentListRow &r = m->rows[i];
        QStringList cells;
        for (const TKLDocumentListPrintColumn &c : columns)
            cells << KLDocumentsPrintCell(r, c.column);
        m->cells.push_back(cells);
        const QString group = KLDocumentsPrintGroupKey(r, groupBy);
        // The first row opens a group whatever its key: an empty key would equal the still empty
        // lastGroup and leave the row without a caption to point to.
        if (i == 0 || group != lastGroup) {
            m->groupCaptions << KLDocumentsPrintGroupCaption(r, groupBy, context);
            lastFolder.clear();
        }
        const QString folder = KLGuidKeyUpper(r.rec.documentfolder_nr);
        // A new group also opens a new category, even when the category stays the same. The rows
        // (A, x), (A, y), (B, y) get the category numbers 0, 1, 2, so y is printed again below B.
        if (byFolder && (i == 0 || group != lastGroup || folder != lastFolder))
            m->folderCaptions << r.rec.foldername;
        lastGroup = group;
        lastFolder = folder;
        m->groupOfRow.push_back(int(m->groupCaptions.size()) - 1);
        m->folderOfRow.push_back(int(m->folderCaptions.size()) - 1);
    }
    return m;
}

// The report engine gets numbers only; the handlers look the texts up in the model. As headers
// break on the numbers and not on captions, two neighbouring groups that happen to have the same
// caption stay apart.
std::shared_ptr<const TKLExportRows> reportRows(const TDocumentPrintModel &model)
{
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_GROUP"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_FOLDER"), QMetaType::Int);
    for (size_t i = 0; i < model.rows.size(); ++i)
        set->AddRow({int(i), model.groupOfRow[i], model.folderOfRow[i]});
    return set;
}

} // namespace

bool TqvKLTreeDocuments::BuildPrintReport(TKLReportEngine &engine, const TKLReportOptions &o, QString *error)
{
    const QString noData = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
    if (SQL_data.isEmpty()) {
        if (error)
            *error = noData;
        return false;
    }
    // the list as the tree reads it
    std::vector<TKLDocumentListRow> rows;
    // A failed read is only logged. The assignment has not taken place then, so rows is still
    // empty and the method ends below with the no-data message.
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(SQL_data, SQL_params, true);
        query->First();
        rows = KLReadDocumentListRows(*query, Naming());
    } catch (const std::exception &e) {
        qCInfo(klDocumentReportLog) << "documents not read for printing:" << e.what();
    }
    const TKLDocumentListFilter filter = StatementFilter();
    // The file date is tested on the rows fetched, in addition to what the statement selects. When
    // this drops the last row, the result is the same as for an empty list.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const TKLDocumentListRow &r) { return !KLDocumentListKeepsFileDate(r.rec, filter); }),
               rows.end());
    if (rows.empty()) {
        if (error)
            *error = noData;
        return false;
    }
    // Everything below that depends on the group uses this value and not View.GroupBy, so that the
    // header text, the choice of columns and the group keys agree.
    const TqvKLTreeDocumentsGroupBy groupBy = KLDocumentListGrouping(filter);
    // the header texts
    const TKLDocumentsPrintHeader texts = KLDocumentsPrintHeaderTexts(filter);
    const QString &clientText = texts.clientText, &clientName = texts.clientName, &projectText = texts.projectText,
                  &creatorText = texts.creatorText;
    const QString headerProject = KLDocumentsHeaderProjectText(projectText, o.showheader, groupBy);

    // Columns are printed in the order they have on screen, which the user may have changed. Pairs
    // sort by position first: the columns 0, 2, 5 at the positions 2, 0, 1 come out as 2, 5, 0.
    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            byPosition.emplace_back(ColumnPosition(c), c);
    std::sort(byPosition.begin(), byPosition.end());
    QList<int> shown;
    for (const auto &p : byPosition)
        shown << p.second;
    TKLDocumentListPrintContext context;
    context.clientName = clientName;
    context.projectText = projectText;
    context.anonymousUsers = KLAnonymizeEmployees();
    const std::shared_ptr<TDocumentPrintModel> model =
        buildModel(std::move(rows), KLDocumentsPrintColumns(shown, groupBy, !KLDocumentListIsObjectLinkList(filter)),
                   groupBy, View.GroupByFolder, context);

    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> data = KLReportDataSetOfRows(reportRows(*model));
    QString dateText;
    // A bound of 0 counts as not set; one set bound is enough for the range to be named in the
    // header.
    if (View.FilterDateFrom > 0 || View.FilterDateTill > 0)
        dateText = FilterDateText();
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, o.showheaderclientname ? clientText : QString(),
                          o.showheaderprojectname ? headerProject : QString(),
                          o.showheaderusername ? creatorText : QString(), QString(),
                          o.showheaderdaterange ? dateText : QString(), QString(), o.showheader, o.orientation,
                          o.showsignaturefield, QString(), QString(), QString(), QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();
    // Carries only the options and the widths of the columns, which is what the font size is
    // worked out from; the printable width is turned from report units into centimetres for it.
    TKLTreeListReport sizing;
    sizing.options = o;
    for (const TKLDocumentListPrintColumn &c : model->columns) {
        TKLTreeReportColumn col;
        col.widthCm = c.widthCm;
        col.mainText = c.mainText;
        sizing.columns << col;
    }
    const TKLFRReportFontsize fontsize = KLListReportFontSize(sizing, printable / KLReportCm);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // Every variable a memo refers to is created empty here; the handlers fill them while the
    // report runs.
    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kFolderCaption, QString());
    report.SetVariable(kComment, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 0.7 * 1.1 * sizes.widthFactor);
    const bool grouped = groupBy != klgbdNone;
    // This band is made for an ungrouped list too, with grouped passed as false, whereas the
    // category band exists only when it is asked for.
    TKLBand *groupHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), grouped, 0.8, 6);
    groupHeader->name = QStringLiteral("GroupHeader1");
    // The event's name is the only link to the handler registered further down; changing one
    // without the other leaves the caption empty.
    groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *groupText = ReportAddGroupHeaderMemo(report, *groupHeader, variableText(kGroupCaption), 0);
    groupText->name = QStringLiteral("memGroup");
    groupText->frame.lines = kflNone;
    if (View.GroupByFolder) {
        TKLBand *folderHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_FOLDER\">"), true,
                                                        0.8, 6.8);
        folderHeader->name = QStringLiteral("GroupHeader2");
        folderHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memGHOnBeforePrint"));
        TKLMemo *folderText =
            ReportAddGroupHeaderMemo(report, *folderHeader, variableText(kFolderCaption), grouped ? 1 : 0);
        folderText->name = QStringLiteral("memGHFolder");
        folderText->frame.lines = kflNone;
    }
    TKLBand *master = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                          QString::fromUtf16(KLReportMasterData), 7, 0.55);
    master->stretch = true;
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    QList<TKLReportPlacedColumn> placed;
    double left = 0;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLDocumentListPrintColumn &c = model->columns[i];
        // The memo is named after the tree's column, its variable after the printed place: tree
        // column 5 printed second becomes memCol5 and shows [DLRow1].
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *master,
            {c.caption, QStringLiteral("memCol%1").arg(c.column), variableText(kRowVariable.arg(i)), c.alignRight,
             c.widthCm, c.mainText},
            left, i == 0, sizes);
        placed.append(column);
        // Each column starts where the data memo before it ends, so the width is taken from the
        // memo made and not from c.widthCm.
        left += column.data->width;
    }
    TKLBand *child = ReportAddCommentChild(report, *page, *master, variableText(kComment), 0.4, sizes.data);
    child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    // half a centimetre of room below a comment, none below a row without one
    child->printChildIfInvisible = false;
    child->childName = ReportCreateChild(report, *page, false, TKLLineStyle::Solid, 0.5, 8)->name;
    ReportSetBandFrames(report, fontsize, 1);
    // The layout runs last, after the captions and the words of the cells have had their say,
    // because it is what fits the columns into the printable width.
    ReportWidenColumnsToCaptions(placed);
    ReportNoteWidestWords(placed, model->cells);
    ReportLayoutColumns(placed, printable);
    if (TKLReportObject *comment = report.FindObject(QStringLiteral("memChildComment"))) {
        // Alignment is switched off so that the left edge and width set here hold. The comment
        // starts half a centimetre in and takes 15 cm or what is left: 15 on a printable width of
        // 19 cm, 11.5 on one of 12 cm.
        comment->align = TKLBandAlign::None;
        comment->left = 0.5 * KLReportCm;
        comment->width = qMin(15 * KLReportCm, printable - comment->left);
    }
    // The script present so far is passed in and replaced by the result, so this has to come after
    // whatever else has added to it.
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // ---- the handlers
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               // Each handler holds the shared model by value, which keeps it
                               // alive after this method has returned and for as long as the
                               // engine may call. The current row serves as an index into it
                               // because reportRows adds one record per document in the model's
                               // order.
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kGroupCaption, model->groupCaptions[model->groupOfRow[row]]);
                               // Both headers restart the shading and each data row turns it once,
                               // so the rows under every header begin with the same shade.
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("memGHOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               const int folder = model->folderOfRow[row];
                               // Guards against -1, the number a row has when no categories were
                               // counted.
                               e.Report().SetVariable(kFolderCaption, folder >= 0 ? model->folderCaptions[folder]
                                                                                  : QString());
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               ReportTurnRowShading(e);
                               const size_t row = size_t(ReportCurrentRow(e));
                               // The cells are in the order of the printed columns, so
                               // cells[row][2] goes to DLRow2.
                               ReportSetRowTexts(e.Report(), kRowVariable, model->cells[row]);
                               // Set with the row, as the comment band is a child of this one and
                               // prints after it.
                               e.Report().SetVariable(kComment, model->rows[row].rec.nodecomment);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // no comment, no comment band: NULL and blank comments alike
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !model->rows[row].rec.nodecomment.trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

// Neither argument is used: the whole list is printed whichever document is focused, and the print
// dialog is opened in every case.
bool TqvKLTreeDocuments::Print(const QString &, bool)
{
    QString error;
    // Tested here as well as in BuildPrintReport, so that nobody is asked for report options when
    // there is nothing to print.
    if (SQL_data.isEmpty()) {
        ShowErrorBox(QStringLiteral("Keine Datenmenge für Druck vorhanden."), QStringLiteral("Dokumentenliste"));
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the template name is empty.
    TKLReportOptions options = KLDocumentsReportOptions(sys ? sys->Printtemplate : QString());
    const QString reportname = QString::fromLatin1(KLDocumentsReportName);
    // The dialog changes options in place. When it is cancelled, Print ends with false and shows
    // no message.
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // The engine works on this report by reference, so the report is declared first and destroyed
    // last.
    TKLReport report;
    TKLReportEngine engine(report);
    {
        // The block ends the wait cursor before the print dialog opens.
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        // Has to follow the build, as it works on the finished report.
        KLTranslateReportBusinessTerms(&report);
    }
    const TKLDocumentListFilter filter = StatementFilter();
    const TKLDocumentsPrintHeader texts = KLDocumentsPrintHeaderTexts(filter);
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.client_nr = texts.client_nr;
    // A key that does not count as set is passed on as an empty string.
    print.project_nr = KLDocumentKeySet(filter.MasterProject_Nr) ? filter.MasterProject_Nr : QString();
    // the file name: client, project, creator and the date range
    TKLTreeListReport naming;
    naming.options.daterangedisplaymode = drdmStandard;
    naming.options.daterangestart = View.FilterDateFrom;
    naming.options.daterangeend = View.FilterDateTill;
    // Empty texts are skipped and leave no gap: with a client and a creator but no project the
    // name gets two parts, in that order.
    for (const QString *part : {&texts.clientText, &texts.projectText, &texts.creatorText})
        if (!part->isEmpty())
            naming.fileNameParts << *part;
    print.FileName = KLTreeListReportFileName(naming);
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
