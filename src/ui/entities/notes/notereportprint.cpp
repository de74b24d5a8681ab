// The printed notes list on the report engine: the print table from the
// tree's note nodes, a group header for the tree's grouping and one for the
// category, a column per visible tree column with the note text below each
// row, and the handlers that give the bands their texts and colours. Every
// text from the data reaches the report as a text variable. The Excel export
// takes the same rows with their texts whole.
#include "notelisttree.h"

#include "noteexport.h"
#include "notereport.h"

#include "kl_exportdataset.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_funcsexport.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "objectnames.h"
#include "printoptions.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "waitcursorscope.h"

#include <QMetaType>

#include <algorithm>

namespace kl {

using namespace report;

namespace {

// The placeholder takes the position of the column in the model, not its number in the tree: the
// first printed column uses NLRow0, the second NLRow1. The cells of a row are stored in the same
// order, so the master data handler can fill the variables by position.
const QString kRowVariable = QStringLiteral("NLRow%1");
const QString kGroupCaption = QStringLiteral("NLGroupCaption");
const QString kCategoryCaption = QStringLiteral("NLCategoryCaption");
const QString kComment = QStringLiteral("NLRowComment");

// Square brackets turn the name into an expression for the memo, so NLGroupCaption becomes
// [NLGroupCaption] and its value is read while the report runs.
QString variableText(const QString &name) { return u'[' + name + u']'; }

// What the handlers print: the rows, their cells, and the group and category
// each row falls into.
struct TNotePrintModel {
    // rows, cells, groupOfRow and categoryOfRow run in parallel: index i means the same note in
    // all four. buildModel appends to them together, and the handlers index them without a range
    // check.
    std::vector<TKLNotePrintRow> rows;
    QList<TKLNotePrintColumn> columns;
    std::vector<QStringList> cells;
    std::vector<int> groupOfRow, categoryOfRow;
    // One entry per run of rows, not per row. The two index vectors above point into these lists.
    QStringList groupCaptions, categoryCaptions;
    TqvKLTreeNotesGroupBy groupBy = klgbnNone;
    bool printColors = true;
};

// Goes through the rows once and compares each with the one before it, so rows of one group must
// already stand together. Group keys A, A, B give groupOfRow 0, 0, 1; A, B, A would open three
// groups.
std::shared_ptr<TNotePrintModel> buildModel(std::vector<TKLNotePrintRow> rows, const QList<TKLNotePrintColumn> &columns,
                                            TqvKLTreeNotesGroupBy groupBy, const TKLNotePrintContext &context)
{
    auto m = std::make_shared<TNotePrintModel>();
    m->rows = std::move(rows);
    m->columns = columns;
    m->groupBy = groupBy;
    QString lastGroup, lastCategory;
    for (size_t i = 0; i < m->rows.size(); ++i) {
        const TKLNotePrintRow &r = m->rows[i];
        QStringList cells;
        for (const TKLNotePrintColumn &c : columns)
            cells << KLNotesPrintCell(r, c.column);
        // Cells are made for the printed columns only and in their order, so the index of a cell
        // equals the number in its row variable.
        m->cells.push_back(cells);
        const QString group = KLNotesPrintGroupKey(r, groupBy);
        // The test for the first row is needed because lastGroup starts empty and the first key
        // may be empty too. Without it no caption would be added and the index below would be -1.
        if (i == 0 || group != lastGroup) {
            m->groupCaptions << KLNotesPrintGroupCaption(r, groupBy, context);
            lastCategory.clear();
        }
        const QString category = r.categoryname;
        // A change of group opens a new category even if its name stays the same, so that no
        // category runs across two groups. Rows (A, x), (A, y), (B, y) get the category indexes 0,
        // 1, 2.
        if (i == 0 || group != lastGroup || category != lastCategory)
            m->categoryCaptions << KLNotesPrintCategoryCaption(r);
        lastGroup = group;
        lastCategory = category;
        // The last caption in the list belongs to the run this row is in, whether it was added
        // just now or for an earlier row.
        m->groupOfRow.push_back(int(m->groupCaptions.size()) - 1);
        m->categoryOfRow.push_back(int(m->categoryCaptions.size()) - 1);
    }
    return m;
}

// Gives the engine numbers only. The group headers break on PRINT_GROUP and PRINT_CATEGORY, while
// the texts and colours stay in the model and are fetched by row index in the handlers.
std::shared_ptr<const TKLExportRows> reportRows(const TNotePrintModel &model)
{
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_GROUP"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_CATEGORY"), QMetaType::Int);
    for (size_t i = 0; i < model.rows.size(); ++i)
        set->AddRow({int(i), model.groupOfRow[i], model.categoryOfRow[i]});
    return set;
}

// Stored colours keep red in the lowest byte, where qBlue reads, so the outer channels are
// swapped: 0x0000FF gives QColor(255, 0, 0), a red. Zero counts as no colour and becomes a light
// grey.
QColor groupColor(TKLNodeColor value)
{
    return value == 0 ? QColor(0xF9, 0xF9, 0xF9) : QColor::fromRgb(qBlue(value), qGreen(value), qRed(value));
}

} // namespace

std::vector<TKLNotePrintRow> TqvKLTreeNotes::listedRows(bool cutToFieldWidths) const
{
    // the notes in tree order
    std::vector<TKLNotePrintNode> nodes;
    // Walks all nodes, group nodes included, and pairs each with its parent's record and its
    // selection state; KLNotesPrintRows turns this list into the rows.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        nodes.push_back({Rec(node), Rec(NodeParent(node)), Selected(node)});
    // The filter may hold several keys separated by semicolons, of which the first is used: "a;b"
    // gives "a". An empty filter skips the name lookup and passes an empty name.
    const QString firstCreator = View.FilterUser_Nr.section(u';', 0, 0);
    return KLNotesPrintRows(nodes, View.GroupBy, firstCreator.isEmpty() ? QString() : KLGetUsername(firstCreator),
                            cutToFieldWidths);
}

// Returns false if there are no rows or the options are not confirmed; otherwise the result is
// that of the export itself. The file name is cleared first, so both early exits leave it empty.
bool TqvKLTreeNotes::ExportList(QString &fileName)
{
    fileName.clear();
    const std::vector<TKLNotePrintRow> rows = listedRows(false);
    if (rows.empty())
        return false;
    TKLNoteExportEnv env;
    // Without a system configuration the module flags keep the defaults of the struct.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.clientsModule = sys->ModuleActiveClients;
        env.taskModule = sys->ModuleActiveTodo;
    }
    // The creator is offered only if there is more than one user and employees are not to be
    // anonymized.
    env.withCreator = !KLIsSingleUser() && !KLAnonymizeEmployees();
    TKLExportOptions options;
    KLNotesExportOptions(options, TreeGUID(), env);
    // A set ExportOptionsOpener takes the place of the dialog. Both receive the options by name
    // after KLNotesExportOptions has prepared them, and a false result ends the export before any
    // data set is built.
    if (!(ExportOptionsOpener ? ExportOptionsOpener(options) : ShowExportOptions(window(), options, TreeGUID())))
        return false;
    const std::unique_ptr<TKLExportRows> data = KLNotesExportRows(rows);
    return ExportRowsWithOptions(window(), QStringLiteral("notes"), options, fileName, false, *data);
}

// Builds the report in a fixed order: rows, header texts, model, page, variables, bands, columns,
// layout, then handlers. It does not run the report. The handlers keep a shared pointer to the
// model, so the data outlives this call for as long as the engine holds them. On failure it
// returns false, and the engine's report may already be partly filled.
bool TqvKLTreeNotes::BuildPrintReport(TKLReportEngine &engine, const TKLReportOptions &o, QString *error)
{
    std::vector<TKLNotePrintRow> rows = listedRows(true);
    if (rows.empty()) {
        // error may be null, so it is tested before the text is written.
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    // the header texts
    QString clientText, clientName, projectText, todoText, creatorText;
    // The client name is fetched in two forms: clientText goes to the report header, clientName to
    // the context for the group captions.
    if (KLNoteKeySet(View.MasterClient_Nr)) {
        clientText = KLGetClientname(View.MasterClient_Nr, true);
        clientName = KLGetClientname(View.MasterClient_Nr, false);
    }
    // The parent project takes precedence; the project itself is named only if no parent key is
    // set.
    if (KLNoteKeySet(View.MasterParentProject_Nr))
        projectText = KLGetProjectname(View.MasterParentProject_Nr);
    else if (KLNoteKeySet(View.MasterProject_Nr))
        projectText = KLGetProjectname(View.MasterProject_Nr);
    if (KLNoteKeySet(View.MasterTodo_Nr))
        todoText = KLGetTodoText(View.MasterTodo_Nr);
    // The creator is named only while a user filter is set and the user is not among the masters
    // the view ignores.
    if (!View.FilterUser_Nr.isEmpty() && !View.IgnoreMaster.contains(klimUser))
        creatorText = KLGetUsername(View.FilterUser_Nr);

    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            byPosition.emplace_back(ColumnPosition(c), c);
    // Pairs sort by their first member, the position on screen, and carry the column number along.
    // Column 0 at position 2 and column 2 at position 0, with column 1 hidden, give shown = 2, 0.
    std::sort(byPosition.begin(), byPosition.end());
    QList<int> shown;
    for (const auto &p : byPosition)
        shown << p.second;
    TKLNotePrintContext context;
    context.clientName = clientName;
    context.projectText = projectText;
    context.anonymousUsers = KLAnonymizeEmployees();
    // The rows are moved into the model here, so the local vector must not be read afterwards; the
    // steps below go through model.
    const std::shared_ptr<TNotePrintModel> model =
        buildModel(std::move(rows), KLNotesPrintColumns(shown, View.GroupByCategory), View.GroupBy, context);
    model->printColors = KLNotesPrintColors(o);

    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> data = KLReportDataSetOfRows(reportRows(*model));
    // A header text that is switched off in the options is passed as an empty string. On failure
    // CreateTreeReport gets the caller's error pointer to report through.
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, o.showheaderclientname ? clientText : QString(),
                          o.showheaderprojectname ? projectText : QString(),
                          o.showheaderusername ? creatorText : QString(), QString(), QString(), QString(),
                          o.showheader, o.orientation, o.showsignaturefield, QString(), todoText, QString(), QString(),
                          QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();
    // Serves only to choose the font size: it carries the options and the column widths, and is
    // compared with the printable width converted to centimetres.
    TKLTreeListReport sizing;
    sizing.options = o;
    for (const TKLNotePrintColumn &c : model->columns) {
        TKLTreeReportColumn col;
        col.widthCm = c.widthCm;
        col.mainText = c.mainText;
        sizing.columns << col;
    }
    const TKLFRReportFontsize fontsize = KLListReportFontSize(sizing, printable / KLReportCm);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // The variables get an empty value before memos that refer to them are created. The real texts
    // are set by the handlers, row by row, while the report runs.
    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kCategoryCaption, QString());
    report.SetVariable(kComment, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.4 * sizes.widthFactor);
    const bool grouped = View.GroupBy != klgbnNone;
    // The header is created even if the tree has no grouping; grouped tells the helper which case
    // applies. Its condition is the group number, so two neighbouring groups with the same caption
    // still stay apart.
    TKLBand *groupHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), grouped, 0.8, 6);
    groupHeader->name = QStringLiteral("GroupHeader1");
    groupHeader->startNewPage = grouped && KLNotesNewPagePerGroup(o);
    // Events are tied to handlers by name alone. The string must match the one given to
    // RegisterHandler further down; the same holds for the other bands.
    groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *groupText = ReportAddGroupHeaderMemo(report, *groupHeader, variableText(kGroupCaption), 0);
    // The group header handler finds the memo under this name to fill it with the group's colour.
    groupText->name = QStringLiteral("memGroup");
    groupText->frame.lines = kflNone;
    TKLBand *categoryHeader = nullptr;
    // Comes after the outer group header and breaks on the category number, which buildModel also
    // raises at a change of group.
    if (View.GroupByCategory) {
        categoryHeader = ReportCreateCategoryGroupHeader(report, *page, QStringLiteral("<sqlquery.\"PRINT_CATEGORY\">"),
                                                         variableText(kCategoryCaption), 0.8, 6.8, printable);
        categoryHeader->name = QStringLiteral("GroupHeader2");
        categoryHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ShapeCategoryGroupBeforePrint"));
    }
    TKLBand *master = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                          QString::fromUtf16(KLReportMasterData), 7, 0.55);
    master->stretch = true;
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    QList<TKLReportPlacedColumn> placed;
    // Stays null unless a column carries the category mark. The coloured shape is added and placed
    // only if it is set.
    TKLMemo *categoryText = nullptr;
    double left = 0;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLNotePrintColumn &c = model->columns[i];
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *master, {c.caption, c.name, variableText(kRowVariable.arg(i)), false, c.widthCm, c.mainText},
            left, i == 0, sizes);
        placed.append(column);
        // Adds up the real widths of the memos, so each column starts where the previous one ends:
        // after widths of 50 and 80 the third starts at 130.
        left += column.data->width;
        if (c.categoryMark)
            categoryText = column.data;
    }
    // The list can be empty and a column can lack a header, so both are tested before the last
    // caption gets its own style.
    if (!placed.isEmpty() && placed.last().header)
        placed.last().header->styleName = QStringLiteral("colheaderright");
    if (categoryText)
        ReportAddCategoryShape(*master, sizes.widthFactor);
    TKLBand *child = ReportAddCommentChild(report, *page, *master, variableText(kComment), 0.6, sizes.data);
    child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    ReportSetBandFrames(report, fontsize, 1);
    // The column steps build on each other: widths are first raised for the captions, then the
    // widest words of the cells are noted, and only then are the columns laid out. The category
    // shape and the note text below take their place from the columns, so they must follow the
    // layout.
    ReportWidenColumnsToCaptions(placed);
    const double scale = fontsize == rpfsSmall ? KLReportSmallFontFactor : 1.0;
    if (categoryHeader)
        ReportFitCategoryGroupSquare(report, *categoryHeader, scale, printable);
    ReportNoteWidestWords(placed, model->cells);
    ReportLayoutColumns(placed, printable);
    if (categoryText)
        ReportPlaceCategoryShape(report, *categoryText, scale);
    // the note text from the subject's left edge
    for (const TKLReportPlacedColumn &c : placed)
        if (c.main && c.data)
            if (TKLReportObject *comment = report.FindObject(QStringLiteral("memChildComment"))) {
                // Alignment is switched off so that the left edge and width set here hold. The
                // text runs from the main column to the right margin: with a printable width of
                // 700 and a left edge of 120 it is 580 wide.
                comment->align = TKLBandAlign::None;
                comment->left = c.data->left;
                comment->width = printable - c.data->left;
            }
    // The existing script goes in as the last argument and is replaced by the result, so this must
    // stay a single assignment after the columns are final.
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // ---- the handlers
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               // The engine's current row is the index into the model. The caption
                               // is reached in two steps: if row 4 has groupOfRow 1,
                               // groupCaptions[1] is printed.
                               const size_t row = size_t(ReportCurrentRow(e));
                               TKLReport &r = e.Report();
                               r.SetVariable(kGroupCaption, model->groupCaptions[model->groupOfRow[row]]);
                               // Shading starts afresh under each header, so the first row of a
                               // group does not depend on how many rows came before it.
                               ReportRestartRowShading(e);
                               TKLReportObject *memo = r.FindObject(QStringLiteral("memGroup"));
                               TKLBand *band = r.FindBand(sender);
                               // The fill is set only if colours are wanted and the band is shown.
                               // Groupings other than client, project and task leave the memo's
                               // fill as it is.
                               if (memo && model->printColors && band && band->visible) {
                                   const TKLNotePrintRow &n = model->rows[row];
                                   if (model->groupBy == klgbnClient)
                                       memo->fill = groupColor(n.client_color);
                                   else if (model->groupBy == klgbnProject || model->groupBy == klgbnTodo)
                                       memo->fill = groupColor(n.project_color);
                               }
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ShapeCategoryGroupBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               // The header prints with the data of the row it stands above, so
                               // that row supplies both the category caption and the colour of the
                               // square.
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kCategoryCaption, model->categoryCaptions[model->categoryOfRow[row]]);
                               ReportColourCategoryShape(e.Report().FindObject(QStringLiteral("shapeCategoryGroup")),
                                                         qint64(model->rows[row].categorycolor));
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               TKLReport &r = e.Report();
                               // Called once per data row; the two header handlers reset what it
                               // switches.
                               ReportTurnRowShading(e);
                               const size_t row = size_t(ReportCurrentRow(e));
                               ReportSetRowTexts(r, kRowVariable, model->cells[row]);
                               r.SetVariable(kComment, model->rows[row].text);
                               // The shape exists only if a category column is printed, so a
                               // missing one is normal and skips the colouring.
                               if (TKLReportObject *shape = r.FindObject(QStringLiteral("shapeCategory"))) {
                                   const qint64 color = qint64(model->rows[row].categorycolor);
                                   ReportColourCategoryShape(shape, color);
                                   // Set for each row, since the same shape object is reused and
                                   // would otherwise keep the state of the row before. A colour of
                                   // 0, a negative one or 0x1FFFFFFF hides it; 255 shows it.
                                   shape->visible = color > 0 && color != 0x1FFFFFFF;
                               }
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               // A note of nothing but spaces or line breaks counts as empty, and
                               // its band is hidden so that no blank strip follows the row. The
                               // flag is set both ways because the band is used again for the next
                               // row.
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !model->rows[row].text.trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

// Neither argument is used; what is printed comes from the tree and its view. False means no
// notes, options not confirmed, a failed build or a false result from the print dialog.
bool TqvKLTreeNotes::Print(const QString &, bool)
{
    // Stops at the first note found. The test comes before the options dialog, so a tree without
    // notes, or with group nodes only, ends here without asking anything.
    bool any = false;
    for (PVirtualNode node = GetFirst(); node && !any; node = GetNext(node))
        any = Rec(node) && Rec(node)->Nodetype == ntnNote;
    if (!any)
        return false;
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the template name is empty.
    TKLReportOptions options = KLNotesReportOptions(sys ? sys->Printtemplate : QString(), View.GroupBy != klgbnNone);
    const QString reportname = QString::fromLatin1(KLNotesReportName);
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // The engine works on this report, so the report is declared first and thereby destroyed last.
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    {
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        // Runs on the finished report, after the bands and captions exist, and before the dialog
        // gets the engine.
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.client_nr = KLNoteKeySet(View.MasterClient_Nr) ? View.MasterClient_Nr : QString();
    // The project itself comes first here and the parent project is the fallback. The fallback is
    // taken unchecked, which is why the file name below tests the key again.
    print.project_nr = KLNoteKeySet(View.MasterProject_Nr) ? View.MasterProject_Nr : View.MasterParentProject_Nr;
    // Used only to form the file name, from the view's date range and up to three parts in the
    // order client, project, user; a part that is not set is left out.
    TKLTreeListReport naming;
    naming.options.daterangedisplaymode = drdmStandard;
    naming.options.daterangestart = View.FilterDateFrom;
    naming.options.daterangeend = View.FilterDateTill;
    if (KLNoteKeySet(View.MasterClient_Nr))
        naming.fileNameParts << KLGetClientname(View.MasterClient_Nr, true);
    if (KLNoteKeySet(print.project_nr))
        naming.fileNameParts << KLGetProjectname(print.project_nr);
    if (!View.FilterUser_Nr.isEmpty() && !View.IgnoreMaster.contains(klimUser))
        naming.fileNameParts << KLGetUsername(View.FilterUser_Nr);
    print.FileName = KLTreeListReportFileName(naming);
    // report and engine are locals, so they last only until this call returns.
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
