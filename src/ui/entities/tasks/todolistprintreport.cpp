/*
 * Turns a finished print model into a report in two phases. First the bands, columns and sum
 * fields are laid out, with report variables in place of the data texts; then handlers are
 * registered that fill these variables and set colours while the engine prints. The handlers find
 * their values by the current row number, which leads through groupOfRow and categoryOfRow to
 * captions, colours and sums worked out beforehand in the model. Band events and handlers meet by
 * name only, as do the objects looked up with FindObject, so a renamed one must be changed in both
 * places.
 */
#include "todolistprintreport.h"

#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportrows.h"
#include "timetexts.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

// The placeholder takes the index of the column in the model: the first column prints TDRow0, the
// second TDRow1.
const QString kRowVariable = QStringLiteral("TDRow%1");
const QString kGroupCaption = QStringLiteral("TDGroupCaption");
const QString kCategoryCaption = QStringLiteral("TDCategoryCaption");
const QString kGroupEstimated = QStringLiteral("TDGroupEstimated");
const QString kGroupNeeded = QStringLiteral("TDGroupNeeded");
const QString kTotalEstimated = QStringLiteral("TDTotalEstimated");
const QString kTotalNeeded = QStringLiteral("TDTotalNeeded");

// Adds one bold line of text to a sum band, with 0.1 cm free above and below. The memo is returned
// so that the caller can still change it, as the captions do to span the page. Its left edge is
// not set here; the sums are moved under their columns at the end of the layout.
TKLMemo *addSumText(TKLBand &band, const QString &name, const QString &text, const QString &style, double widthCm,
                    bool right)
{
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->top = 0.1 * KLReportCm;
    memo->height = band.height - 0.2 * KLReportCm;
    memo->width = widthCm * KLReportCm;
    memo->styleName = style;
    memo->vAlign = TKLVAlign::Center;
    memo->wordWrap = false;
    memo->gapX = 2;
    memo->font.bold = true;
    memo->hAlign = right ? TKLHAlign::Right : TKLHAlign::Left;
    return memo;
}

// Zero prints as nothing, so groups and lists without minutes leave the field blank.
QString minutes(int value) { return value == 0 ? QString() : KLMinutesToTimeString(value); }

} // namespace

// Steps depend on each other: the template must be loaded before the page can be fetched, and the
// columns need their final place before the sums can be aligned. An error return can leave the
// engine's report partly built.
bool KLBuildTodoListReport(TKLReportEngine &engine, const std::shared_ptr<const TKLTodoPrintModel> &model,
                           const TKLReportOptions &o, const TKLTodoListPrintHeader &h, QString *error)
{
    const TKLTodoPrintModel &m = *model;
    if (m.rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    TKLReport &report = engine.Report();
    // Categories are used only if the model has one for each row. A list of another length
    // switches the category band off instead of being read out of range.
    const bool byCategory = m.settings.groupByCategory && m.categoryOfRow.size() == m.rows.size();
    // The data set carries just the two numbers the bands group by. Its functions refer to the
    // model without owning it, while the handlers registered below hold shared copies. Without
    // categories each row reports 0, so that field never changes.
    const std::shared_ptr<TKLReportDataSet> data = ReportModelRows(
        m.rows.size(),
        {{QStringLiteral("PRINT_GROUP"), QMetaType::Int, [&m](size_t i) { return QVariant(m.groupOfRow[i]); }},
         {QStringLiteral("PRINT_CATEGORY"), QMetaType::Int,
          [&m, byCategory](size_t i) { return QVariant(byCategory ? m.categoryOfRow[i] : 0); }}});
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, h.client, h.project, h.user, QString(),
                          h.period, h.filter, o.showheader, o.orientation, o.showsignaturefield, h.projectNumber,
                          QString(), QString(), QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();
    // Each width goes in with its main flag; the font size is chosen from these and the printable
    // width, and all later sizes follow from it.
    QList<std::pair<double, bool>> widths;
    for (const TKLTodoPrintColumn &c : m.columns)
        widths.append({c.widthCm, c.main});
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // The variables exist with empty texts before the memos that name them are made; the handlers
    // put in the real values during printing.
    for (const QString &name : {kGroupCaption, kCategoryCaption, kGroupEstimated, kGroupNeeded, kTotalEstimated, kTotalNeeded})
        report.SetVariable(name, QString());
    for (int i = 0; i < m.columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.1 * sizes.widthFactor);
    const bool grouped = KLTodoPrintGrouped(m.settings.groupBy);
    // The header is added for ungrouped lists too, with its flag off. A new page for each group
    // needs both grouping and the setting.
    ReportAddListGroupHeader(report, *page,
                             {QStringLiteral("GroupHeader1"), QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), grouped, 0.75,
                              6, grouped && m.settings.newPagePerGroup, ReportVariableText(kGroupCaption), 0,
                              QStringLiteral("memGH"), QStringLiteral("groupheader")});
    // the category band below the group's header, a coloured square beside the name
    TKLBand *categoryHeader = nullptr;
    if (byCategory) {
        categoryHeader = ReportCreateCategoryGroupHeader(report, *page, QStringLiteral("<sqlquery.\"PRINT_CATEGORY\">"),
                                                         ReportVariableText(kCategoryCaption), 0.7, grouped ? 6.5 : 6,
                                                         printable);
        categoryHeader->name = QStringLiteral("GroupHeader2");
        categoryHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("CategoryHeaderOnBeforePrint"));
    }
    TKLBand *master = ReportAddListMasterData(engine, *page, data, 0.55);

    const bool estimated = m.hasColumn(todocol::vtcMinutesEstimated), needed = m.hasColumn(todocol::vtcMinutesNeeded);
    const bool summed = estimated || needed || m.hasColumn(todocol::vtcMinutesLeft);
    TKLBand *footer = nullptr;
    // Group sums need a group and at least one of the two minute columns to stand under.
    if (grouped && (estimated || needed)) {
        // the category band's own footer, empty and hidden, closes each
        // category, so that the group's sums print once after the group
        if (categoryHeader)
            ReportCreateGroupFooter(*page, false, 0)->name = QStringLiteral("GroupFooterCategory");
        footer = ReportCreateGroupFooter(*page, true, 0.8);
        footer->name = QStringLiteral("GroupFooter1");
        // The caption is made 2.2 cm wide and then stretched over the printable width, so that its
        // style fills the whole line behind the sums added after it.
        addSumText(*footer, QStringLiteral("memoGFBackground"), QStringLiteral("Summe:"), QStringLiteral("groupfooter"),
                   2.2, false)->width = printable;
        if (estimated)
            addSumText(*footer, QStringLiteral("memSubTotalMinutesEstimated"), ReportVariableText(kGroupEstimated),
                       QStringLiteral("groupfooter"), 2.2, true);
        if (needed)
            addSumText(*footer, QStringLiteral("memSubTotalMinutesneeded"), ReportVariableText(kGroupNeeded),
                       QStringLiteral("groupfooter"), 2.2, true);
        footer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupFooterOnBeforePrint"));
    }
    TKLBand *summary = nullptr;
    if (summed) {
        // The list's totals do not depend on grouping, so an ungrouped list gets them as well.
        summary = ReportGetOrCreateSummary(*page, 0.6);
        summary->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ReportSummaryOnBeforePrint"));
        addSumText(*summary, QStringLiteral("memoRSckground"), QStringLiteral("Gesamt:"), QStringLiteral("reportsum"),
                   2.2, false)->width = printable;
        if (estimated)
            addSumText(*summary, QStringLiteral("memFooterMinutesEstimated"), ReportVariableText(kTotalEstimated),
                       QStringLiteral("reportsum"), 3.0, true);
        if (needed)
            addSumText(*summary, QStringLiteral("memFooterMinutesNeeded"), ReportVariableText(kTotalNeeded),
                       QStringLiteral("reportsum"), 3.0, true);
    }

    // One entry is appended per model column, in order, so placed[i] always belongs to
    // m.columns[i]. The alignment of the sums below relies on that.
    QList<TKLReportPlacedColumn> placed;
    TKLMemo *categoryText = nullptr;
    double left = 0;
    for (int i = 0; i < m.columns.size(); ++i) {
        const TKLTodoPrintColumn &c = m.columns[i];
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *master,
            {c.caption, c.name, ReportVariableText(kRowVariable.arg(i)), c.rightAligned, c.widthCm, c.main}, left, i == 0,
            sizes);
        if (c.centred)
            column.data->hAlign = TKLHAlign::Center;
        // A negative number marks the check box column, which has no counterpart in the tree. Font
        // and colour are set on the memo itself and the style name is cleared.
        if (c.column < 0) {
            // the check box: a ballot box of DejaVu Sans, silver
            column.data->font.name = QStringLiteral("DejaVu Sans");
            column.data->font.size = 14 * sizes.widthFactor;
            column.data->font.color = QColor(0xC0, 0xC0, 0xC0);
            column.data->styleName.clear();
            column.header->styleName = QStringLiteral("colheaderleft");
        }
        // Remembered for later: the coloured square is added and placed only when the category
        // column is printed.
        if (c.column == todocol::vtcCategory)
            categoryText = column.data;
        placed.append(column);
        left += column.data->width;
    }
    if (categoryText)
        ReportAddCategoryShape(*master, sizes.widthFactor);
    ReportSetBandFrames(report, fontsize, 1);
    // Widening comes before the layout, because it changes the widths that the layout fits to the
    // page. Positions gathered in the loop above are therefore only provisional.
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    // the category squares in the size of the font
    const double scale = fontsize == rpfsSmall ? KLReportSmallFontFactor : 1.0;
    if (categoryHeader)
        ReportFitCategoryGroupSquare(report, *categoryHeader, scale, printable);
    if (categoryText)
        ReportPlaceCategoryShape(report, *categoryText, scale);
    for (int i = 0; i < m.columns.size(); ++i) {
        const TKLMemo *data = placed[i].data;
        // Puts the right edge of a sum on the right edge of its column. A column at 100 with width
        // 80 and a sum 60 wide give a left of 120, so both end at 180. Sums that were not created
        // are not found and are skipped.
        const auto under = [&](const char *name) {
            if (TKLReportObject *sum = report.FindObject(QLatin1String(name)))
                sum->left = data->left + data->width - sum->width;
        };
        if (m.columns[i].column == todocol::vtcMinutesEstimated) {
            under("memSubTotalMinutesEstimated");
            under("memFooterMinutesEstimated");
        } else if (m.columns[i].column == todocol::vtcMinutesNeeded) {
            under("memSubTotalMinutesneeded");
            under("memFooterMinutesNeeded");
        }
    }
    // The script built so far is passed in and extended, so this has to follow everything that
    // adds to it.
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // The handler keeps its own shared pointer, so the model stays alive for as long as the engine
    // keeps the handler, even after the caller has let go of it.
    engine.RegisterHandler(
        QStringLiteral("GroupHeaderOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &, QString *) {
            const TKLTodoPrintModel &pm = *model;
            const size_t row = size_t(ReportCurrentRow(e));
            // A row outside the model changes nothing and still counts as success, so printing
            // goes on.
            if (row >= pm.rows.size())
                return true;
            TKLReport &r = e.Report();
            r.SetVariable(kGroupCaption, pm.groupCaptions[pm.groupOfRow[row]]);
            // The alternating shading starts again below each header, so that every group begins
            // with the same shade.
            ReportRestartRowShading(e);
            // Only client and project groups have a colour of their own, taken from the row being
            // printed. Other groupings keep the fill they have.
            if (TKLReportObject *memo = r.FindObject(QStringLiteral("memGH")); memo && pm.settings.printColors) {
                if (pm.settings.groupBy == klgbtdClient)
                    memo->fill = ReportGroupFill(pm.rows[row].client_color);
                else if (pm.settings.groupBy == klgbtdProject)
                    memo->fill = ReportGroupFill(pm.rows[row].project_color);
            }
            return true;
        },
        TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(
        QStringLiteral("CategoryHeaderOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &, QString *) {
            const TKLTodoPrintModel &pm = *model;
            const size_t row = size_t(ReportCurrentRow(e));
            // The category list is the one tested here, since it may be shorter than the rows or
            // empty.
            if (row >= pm.categoryOfRow.size())
                return true;
            const size_t category = size_t(pm.categoryOfRow[row]);
            e.Report().SetVariable(kCategoryCaption, pm.categoryCaptions[int(category)]);
            ReportColourCategoryShape(e.Report().FindObject(QStringLiteral("shapeCategoryGroup")),
                                      pm.categoryColors[category]);
            ReportRestartRowShading(e);
            return true;
        },
        TKLHandlerPasses::AnyPass);
    // Runs for the single rows and sets the marks that differ between them. Priority 2 on an open
    // task prints red; the same priority on a finished task, or priority 3, prints black.
    ReportRegisterListRows(engine, kRowVariable, model, [](TKLReport &r, const TKLTodoPrintModel &pm, size_t row) {
        // the category's colour in its square; none without a colour
        if (TKLReportObject *shape = r.FindObject(QStringLiteral("shapeCategory"))) {
            ReportColourCategoryShape(shape, pm.rows[row].categorycolor);
            // Set in both directions: the same shape serves every row, so a hidden square must
            // come back for the next row that has a colour.
            shape->visible = pm.rows[row].categorycolor > 0;
        }
        // an open task past its due date: the date red and bold
        if (TKLReportObject *till = r.FindObject(QStringLiteral("memTill"))) {
            // Black and normal weight are set explicitly, or the mark of one overdue task would
            // stay on the rows after it.
            till->font.color = pm.dueMarked[row] ? QColor(Qt::red) : QColor(Qt::black);
            till->font.bold = pm.dueMarked[row];
        }
        // the priorities above normal of open tasks in red
        if (TKLReportObject *priority = r.FindObject(QStringLiteral("memPriority")))
            priority->font.color =
                pm.rows[row].priority < 3 && pm.rows[row].donedate == 0 ? QColor(Qt::red) : QColor(Qt::black);
    });
    engine.RegisterHandler(
        QStringLiteral("GroupFooterOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &, QString *) {
            const TKLTodoPrintModel &pm = *model;
            // The row count is passed along, and the result is used as an index at once, so it has
            // to be a valid row. An empty model never gets this far, as the build refuses it.
            const size_t row = ReportCurrentRowOf(e, pm.rows.size());
            // The first number of the pair is the estimated time, the second the needed time, both
            // in minutes.
            const auto &sums = pm.groupMinutes[size_t(pm.groupOfRow[row])];
            e.Report().SetVariable(kGroupEstimated, minutes(sums.first));
            e.Report().SetVariable(kGroupNeeded, minutes(sums.second));
            return true;
        },
        TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(
        QStringLiteral("ReportSummaryOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &, QString *) {
            // The totals come ready from the model and are not added up while printing, so further
            // passes over the report cannot count a row twice.
            e.Report().SetVariable(kTotalEstimated, minutes(model->totalEstimated));
            e.Report().SetVariable(kTotalNeeded, minutes(model->totalNeeded));
            return true;
        },
        TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
