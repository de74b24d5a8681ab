// The printed catalog list on the report engine.
#include "catalogreport.h"

#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

// The number put into %1 is the column's index in model->columns, counted from 0, so the third
// column prints CIRow2. The cells are created with this pattern and ReportRegisterListRows gets
// the same one, so the two must stay in step.
const QString kRowVariable = QStringLiteral("CIRow%1");
const QString kGroupCaption = QStringLiteral("CIGroupCaption");
const QString kCategoryCaption = QStringLiteral("CICategoryCaption");
const QString kComment = QStringLiteral("CIRowComment");

// The report's data set: the row's number in the model, its currency group
// and its category group, which the group headers break on.
std::shared_ptr<TKLReportDataSet> catalogReportRows(const TKLCatalogPrintModel &model)
{
    // Both getters hold the model by reference and index it with the row number. groupOfRow and
    // categoryOfRow therefore need an entry for each row, also when the list does not group, and
    // the model must outlive the data set. The handlers below hold the shared pointer by value and
    // keep the model alive while they are registered.
    return ReportModelRows(
        model.rows.size(),
        {{QStringLiteral("PRINT_GROUP"), QMetaType::Int, [&model](size_t i) { return QVariant(model.groupOfRow[i]); }},
         {QStringLiteral("PRINT_CATEGORY"), QMetaType::Int,
          [&model](size_t i) { return QVariant(model.categoryOfRow[i]); }}});
}

} // namespace

// The build runs in a fixed order: template, page, font size, empty variables, bands, columns,
// layout, script, handlers. A false return can come after the template was loaded, so the engine's
// report is then not ready to print.
bool KLBuildCatalogReport(TKLReportEngine &engine, const TKLCatalogReportInput &input, QString *error)
{
    const std::shared_ptr<const TKLCatalogPrintModel> model = input.model;
    // A null model and a model without rows end the same way. The handlers index groupOfRow and
    // rows with the current row and have no check of their own, so an empty model must not get
    // past this point. The error pointer may be null.
    if (!model || model->rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = input.options;
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = catalogReportRows(*model);
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename,
                          o.showheaderclientname ? input.header.client : QString(),
                          o.showheaderprojectname ? input.header.project : QString(), QString(), QString(), QString(),
                          QString(), o.showheader, o.orientation, o.showsignaturefield, QString(), QString(), QString(),
                          QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();

    QList<std::pair<double, bool>> widths;
    // The font size depends on all column widths together and on the printable width, so it is
    // settled before the first band. The header height and each column take their factors from
    // sizes.
    for (const TKLCatalogPrintColumn &c : model->columns)
        widths.append({c.widthCm, c.fills});
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);

    // The variables start empty here and the handlers replace them during the run. The memos hold
    // only the variable names, so a text that changes from row to row needs no change to the
    // layout.
    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kCategoryCaption, QString());
    report.SetVariable(kComment, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.1 * sizes.widthFactor);

    // the currency group: always there, shown only when the list groups by currency
    TKLBand *groupHeader = ReportCreateGroupHeader(*page, model->byCurrency ? QStringLiteral("<sqlquery.\"PRINT_GROUP\">")
                                                                            : QStringLiteral("1=1"),
                                                   model->byCurrency, 0.8, 6);
    groupHeader->name = QStringLiteral("GroupHeader1");
    // The band knows its handler only by this text. It must match the name given to
    // RegisterHandler below letter for letter.
    groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *groupCaption = ReportAddGroupHeaderMemo(report, *groupHeader, ReportVariableText(kGroupCaption), 0);
    groupCaption->name = QStringLiteral("memGroupheaderText");
    groupCaption->frame.lines = kflNone;

    TKLBand *categoryHeader = nullptr;
    // The category band is created after the currency band, which makes it the inner group.
    // Without it categoryHeader stays null and the later fitting is skipped; the category handler
    // is registered all the same, but no band names it.
    if (model->byCategory) {
        categoryHeader = ReportCreateCategoryGroupHeader(report, *page, QStringLiteral("<sqlquery.\"PRINT_CATEGORY\">"),
                                                         ReportVariableText(kCategoryCaption), 0.8, 6.8, printable);
        categoryHeader->name = QStringLiteral("GroupHeader2");
        categoryHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("CategoryHeaderOnBeforePrint"));
    }

    TKLBand *data = ReportAddListMasterData(engine, *page, rows, 0.5);

    QList<TKLReportPlacedColumn> placed;
    TKLMemo *categoryText = nullptr;
    bool nameColumn = false;
    double left = 0;
    // left is the sum of the widths of the data memos placed so far: after memos 2 and 5 wide the
    // third column starts at 7. The memo's own width is added, not c.widthCm, because the column
    // may have been scaled on creation.
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLCatalogPrintColumn &c = model->columns[i];
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *data,
            {c.caption, c.name, ReportVariableText(kRowVariable.arg(i)), c.rightAligned, c.widthCm, c.fills}, left, i == 0,
            sizes);
        TKLMemo *text = column.data;
        placed.append(column);
        left += text->width;
        // Two columns bring extra parts with them. The category column gets a colour shape in the
        // data band, and the name column is the condition for the comment band: a list without the
        // name column prints no comments.
        if (c.column == vtcciCategory)
            categoryText = text;
        if (c.column == vtcciItemname)
            nameColumn = true;
    }
    if (categoryText)
        ReportAddCategoryShape(*data, sizes.widthFactor);
    // the comment under the row, shown only for a comment that is not blank
    if (nameColumn) {
        TKLBand *child = ReportAddCommentChild(report, *page, *data, ReportVariableText(kComment), 0.5, 8);
        child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    }

    ReportSetBandFrames(report, fontsize, 1);
    // Widening to the captions changes widths, so it comes before ReportLayoutColumns, which works
    // with the printable width. The comment and the category shape are placed after that, since
    // they take their position from the final memos.
    ReportWidenColumnsToCaptions(placed);
    const double scale = fontsize == rpfsSmall ? KLReportSmallFontFactor : 1.0;
    if (categoryHeader)
        ReportFitCategoryGroupSquare(report, *categoryHeader, scale, printable);
    ReportLayoutColumns(placed, printable);
    // the comment starts under the name column
    if (nameColumn)
        for (const TKLReportPlacedColumn &p : placed)
            if (p.main)
                if (TKLReportObject *comment = report.FindObject(QStringLiteral("memChildComment"))) {
                    // The alignment is taken off first so that left and width count. With 18
                    // printable and the name column at 3 the comment is 15 wide; qMax keeps the
                    // width at 0 if the column starts beyond the printable width.
                    comment->align = TKLBandAlign::None;
                    comment->left = p.data->left;
                    comment->width = qMax(0.0, printable - p.data->left);
                }
    if (categoryText)
        ReportPlaceCategoryShape(report, *categoryText, scale);
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // ---- the handlers: the texts of each group and row
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               // The current row leads to the caption in two steps: if
                               // groupOfRow[7] is 1, row 7 prints groups[1].caption. Without
                               // currency grouping groups is not touched. The shading restarts so
                               // that each group begins with the same row colour.
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kGroupCaption,
                                                      model->byCurrency
                                                          ? model->groups[size_t(model->groupOfRow[row])].caption
                                                          : QString());
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("CategoryHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               // The same two steps as for the currency, through categoryOfRow
                               // into categories. The square is coloured here as well because one
                               // shape object serves all category headers.
                               const TKLCatalogPrintGroup &c = model->categories[size_t(model->categoryOfRow[row])];
                               e.Report().SetVariable(kCategoryCaption, c.caption);
                               ReportColourCategoryShape(e.Report().FindObject(QStringLiteral("shapeCategoryGroup")), c.color);
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    ReportRegisterListRows(engine, kRowVariable, model, [](TKLReport &r, const TKLCatalogPrintModel &m, size_t row) {
        r.SetVariable(kComment, m.rows[row].comment);
        // The shape exists only when the category column was placed, so the lookup may give null.
        if (TKLReportObject *shape = r.FindObject(QStringLiteral("shapeCategory")))
            ReportColourCategoryShape(shape, m.rows[row].categorycolor);
    });
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               // sender is the name of the band that is about to print. visible is
                               // set in both directions for each row; setting it only to false
                               // would also hide the comments of all later rows. A comment of
                               // spaces alone counts as blank.
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !model->rows[row].comment.trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
