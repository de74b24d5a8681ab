// The printed list of project items on the report engine.

#include "projectitemsreport.h"

#include "kl_colors.h"
#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"
#include "kl_reporttext.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

// The width the item names keep at the least before the list prints small.
constexpr double kMainColumnLeastCm = 5.0;

// One variable per printed column: the column's index fills the placeholder, so three columns give
// PIRow0, PIRow1 and PIRow2. The registration, the column memos and the row handler must all
// number the columns in this way.
const QString kRowVariable = QStringLiteral("PIRow%1");
const QString kGroupCaption = QStringLiteral("PIGroupCaption");
const QString kCategoryCaption = QStringLiteral("PICategoryCaption");
const QString kComment = QStringLiteral("PIRowComment");

// The three totals: their column, the name part of their sum texts and of
// their variables.
struct TTotalKind {
    // The report gets footer sums for this kind only under the column given here, and only when
    // that column is among the printed ones.
    TqvKLTreeProjectItemsHeaderColumn column;
    const char16_t *part;      // "Payable", "Accountable", ""
    // A pointer to a member, so that one loop can read the three sums from the totals of a group,
    // a category or the whole list.
    Currency TKLProjectItemPrintTotals::*value;
};
const TTotalKind kTotals[] = {
    {vtcpiTotalPayable, u"Payable", &TKLProjectItemPrintTotals::payable},
    {vtcpiTotalAccountable, u"Accountable", &TKLProjectItemPrintTotals::accountable},
    {vtcpiTotal, u"", &TKLProjectItemPrintTotals::profit},
};

// The level "Group" with the part "Payable" gives "PIGroupSumPayable"; the last kind has an empty
// part and gives "PIGroupSum". The footer memos and setSums() both take the name from here, which
// keeps them in step.
QString sumVariable(const QString &level, const TTotalKind &kind)
{
    return QStringLiteral("PI%1Sum%2").arg(level, QString::fromUtf16(kind.part));
}

// The memo's own text holds nothing but the bracketed variable name; what comes from the data is
// only ever the variable's value.
QString variableText(const QString &name) { return u'[' + name + u']'; }

// The sum texts of a footer: each shown total's text, the band hidden where
// its rows are of different currencies.
void setSums(TKLReport &report, TKLBand *band, const QString &level, const TKLProjectItemsPrintSums &sums)
{
    // Writes all three sums, also those without a printed column; such a variable simply has no
    // memo that shows it.
    for (const TTotalKind &kind : kTotals)
        report.SetVariable(sumVariable(level, kind),
                           KLProjectItemsPrintMoney(sums.totals.*kind.value, sums.currency_lcid));
    // Assigned in both directions, because the same band object prints for each group: after a
    // group with mixed currencies has hidden it, the next group with a single currency must show
    // it again. A null band only skips this step.
    if (band)
        band->visible = sums.sameCurrency;
}

// Note the mixed units: the left edge is in report pixels, the width in centimetres. A font size
// of 0 means that no size of its own is set here.
TKLMemo *addText(TKLReport &report, TKLBand &band, const QString &name, const QString &text, TKLHAlign hAlign,
                 double leftPx, double widthCm, const QString &style, bool bold, double fontSize)
{
    TKLMemo *memo = ReportCreateMemo(report, band, text, hAlign, widthCm, 0.1, leftPx, TKLBandAlign::None, 2,
                                     QString(), bold ? TFontStyles{fsBold} : TFontStyles{}, fontSize, false);
    // The name is more than a label: the footer alignment and the width of "Gesamt:" find these
    // memos again by it.
    memo->name = name;
    memo->styleName = style;
    memo->stretch = TKLStretchMode::None;
    // A sum stays on one line and keeps the width it is given, so its right edge can be lined up
    // with the column above.
    memo->wordWrap = false;
    memo->autoWidth = false;
    memo->vAlign = TKLVAlign::Center;
    if (bold)
        memo->font.bold = true;
    if (fontSize > 0)
        memo->font.size = fontSize;
    return memo;
}

} // namespace

// Adds the rows in the order of the model. The handlers rely on this, since they use the engine's
// current row number directly as an index into the model's vectors.
std::shared_ptr<const TKLExportRows> KLProjectItemsReportRows(const TKLProjectItemsPrintModel &model)
{
    auto set = std::make_shared<TKLExportRows>();
    // The values of a row are matched to the fields by position: the item fields come first, the
    // two running numbers last, just as they are appended to each row below.
    KLProjectItemsDatasetAddFields(*set);
    set->AddField(QStringLiteral("PRINT_GROUP"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_CATEGORY"), QMetaType::Int);
    for (size_t i = 0; i < model.rows.size(); ++i) {
        QVariantList values = KLProjectItemDatasetValues(model.rows[i]);
        // The model must hold a group and a category number for each row. The bands break on these
        // numbers and not on captions, so two groups with the same caption but different numbers
        // stay apart.
        values << model.groupOfRow[i] << model.categoryOfRow[i];
        set->AddRow(values);
    }
    return set;
}

// Works in a fixed order: page and font size first, then the bands, the columns in them, the final
// widths, the footers aligned to those widths, and at the end the handlers that fill the variables
// while printing. A false return can leave the engine's report partly built.
bool KLBuildProjectItemsReport(TKLReportEngine &engine, const TKLProjectItemsReportInput &input, QString *error)
{
    // A shared pointer, copied into each handler below, so the model lives on while the engine
    // prints, even when the input is gone.
    const std::shared_ptr<const TKLProjectItemsPrintModel> model = input.model;
    if (!model || model->rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = input.options;
    // The values go in by position. A switch that is off gives an empty text here, so the steps
    // below need not look at the switches again.
    const TKLReportHeaderValues shown{
        o.showheaderclientname ? input.header.client : QString(),
        o.showheaderprojectname ? input.header.project : QString(),
        o.showheaderusername ? input.header.employee : QString(),
        QString(),
        o.showheaderdaterange ? input.dateRangeText : QString(),
    };
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = KLReportDataSetOfRows(KLProjectItemsReportRows(*model));
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename, shown.client, shown.project, shown.employee,
                          QString(), shown.period, QString(), o.showheader, o.orientation, o.showsignaturefield,
                          input.header.projectNumber, QString(), QString(), input.header.bookingArchive, QString(),
                          error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    // In report pixels, as are the edges of the memos; dividing by KLReportCm turns it into
    // centimetres, the unit of the column widths.
    const double printable = page->PrintableSize().width();

    // Columns too wide for the page at the normal size print in the small one.
    TKLTreeListReport sizing;
    // A description of the columns that serves only to choose the font size; nothing of it is
    // placed on the page.
    sizing.options = o;
    bool mainTaken = false;
    for (const TKLProjectItemsReportColumn &c : model->columns) {
        TKLTreeReportColumn col;
        col.widthCm = c.widthCm;
        // Only the first column that may fill becomes the main one: for no, yes, yes the result is
        // no, yes, no. The loop that places the columns must choose in the same way, or the font
        // size would be worked out for another layout.
        col.mainText = c.mayFill && !mainTaken;
        mainTaken = mainTaken || c.mayFill;
        sizing.columns << col;
    }
    TKLFRReportFontsize fontsize = KLListReportFontSize(sizing, printable / KLReportCm);
    // The item names wrap into towering rows when the others leave their
    // column less than a few centimetres: then the small size, where they fit.
    double others = 0;
    // The main column counts as 0 here, because it gets what the others leave over.
    for (const TKLTreeReportColumn &col : sizing.columns)
        others += col.mainText ? 0 : col.widthCm;
    const double pageCm = printable / KLReportCm;
    // Assume a page of 19 cm and a small factor of 0.8. Others of 15 cm leave 4 cm, too little,
    // but 19 - 12 = 7 cm in the small size, so it is taken. Others of 18 cm would leave only 4.6
    // cm even then, so the normal size stays.
    if (fontsize == rpfsNormal && mainTaken && pageCm - others < kMainColumnLeastCm
        && pageCm - others * KLReportSmallFontFactor >= kMainColumnLeastCm)
        fontsize = rpfsSmall;
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);

    // the variables the texts print, set by the handlers as the bands print
    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kCategoryCaption, QString());
    report.SetVariable(kComment, QString());
    // All variables exist with an empty value before a memo names them; the handlers only replace
    // the values.
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());
    // Three levels times three kinds make nine names. The level texts must be the same as those
    // the footer handlers and the sum memos use.
    for (const QString &level : {QStringLiteral("Group"), QStringLiteral("Category"), QStringLiteral("Total")})
        for (const TTotalKind &kind : kTotals)
            report.SetVariable(sumVariable(level, kind), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.4 * sizes.widthFactor);

    // group header by the grouping
    TKLBand *groupHeader = nullptr;
    // Without grouping the pointer stays null, and the steps for the group footer and its sums are
    // left out by testing it.
    if (model->grouped) {
        groupHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), true, 0.8, 6);
        groupHeader->name = QStringLiteral("GroupHeader1");
        groupHeader->startNewPage = input.choice.newPagePerGroup;
        // The link to the code is by name alone: each name inserted into a band's events must be
        // registered as a handler at the end of this function.
        groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ProjectItemsGroupOnBeforePrint"));
        TKLMemo *caption = ReportAddGroupHeaderMemo(report, *groupHeader, variableText(kGroupCaption), 0);
        caption->frame.lines = kflNone;
    }
    // category band
    TKLBand *categoryHeader = nullptr;
    // Created after the group header, as the inner of the two levels: categories lie within a
    // group.
    if (model->categories) {
        categoryHeader = ReportCreateCategoryGroupHeader(report, *page, QStringLiteral("<sqlquery.\"PRINT_CATEGORY\">"),
                                                         variableText(kCategoryCaption), 0.65, 6.8, printable);
        categoryHeader->name = QStringLiteral("GroupHeader2");
        categoryHeader->events.insert(QStringLiteral("OnBeforePrint"),
                                      QStringLiteral("ProjectItemsCategoryOnBeforePrint"));
    }

    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), rows, QString(),
                                        QString::fromUtf16(KLReportMasterData), 7, 0.5);
    // Lets the row grow when a long text wraps, instead of cutting it off.
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ProjectItemsRowOnBeforePrint"));

    // footers and summary: only with a total among the columns
    TKLBand *categoryFooter = nullptr;
    TKLBand *groupFooter = nullptr;
    TKLBand *summary = nullptr;
    // The category footer is made before the group footer, the reverse of the headers, since the
    // inner level closes first. Without totals all three bands stay null, and the code below tests
    // for that.
    if (model->hasTotals) {
        if (categoryHeader) {
            categoryFooter = ReportCreateGroupFooter(*page, true, 0.8);
            categoryFooter->events.insert(QStringLiteral("OnBeforePrint"),
                                          QStringLiteral("ProjectItemsCategoryFooterOnBeforePrint"));
            addText(report, *categoryFooter, QStringLiteral("memCategoryFooterLabel"), QStringLiteral("Summe:"),
                    TKLHAlign::Left, 0, 2.2, QStringLiteral("subgroupheader"), false, 0);
        }
        if (groupHeader) {
            groupFooter = ReportCreateGroupFooter(*page, true, 0.8);
            groupFooter->events.insert(QStringLiteral("OnBeforePrint"),
                                       QStringLiteral("ProjectItemsGroupFooterOnBeforePrint"));
            addText(report, *groupFooter, QStringLiteral("memGroupFooterLabel"), QStringLiteral("Summe:"),
                    TKLHAlign::Left, 0, 2.2, QStringLiteral("groupfooter"), true, 10);
        }
        summary = ReportGetOrCreateSummary(*page, 0.6);
        summary->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ProjectItemsSummaryOnBeforePrint"));
        // An empty text over the whole printable width in the summary's style, so that the band
        // looks the same between the sums as under them.
        TKLMemo *filler = addText(report, *summary, QString::fromUtf16(KLReportFooterFiller), QString(),
                                  TKLHAlign::Left, 0, printable / KLReportCm, QStringLiteral("reportsum"), false, 0);
        filler->top = 0;
        addText(report, *summary, QStringLiteral("memSummaryLabel"), QStringLiteral("Gesamt:"), TKLHAlign::Left, 0,
                2.2, QStringLiteral("reportsum"), true, 10);
    }

    // the columns
    QList<TKLReportPlacedColumn> placed;
    // Collects which footer bands exist and, per total column, the names of its sums. Both the
    // alignment here and the script that aligns while printing work from it.
    TKLColumnAlignFooters footers;
    footers.groupFooters = categoryFooter || groupFooter;
    footers.reportFooter = summary != nullptr;
    footers.footerFiller = summary != nullptr;
    TKLMemo *categoryText = nullptr;
    bool commentLine = false;
    double left = 0;
    mainTaken = false;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLProjectItemsReportColumn &c = model->columns[i];
        // The variable's number is the index in the model's columns, which is also the position of
        // the text in a row's cells.
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *data,
            {c.caption, c.name, variableText(kRowVariable.arg(i)), c.rightAligned, c.widthCm, c.mayFill && !mainTaken},
            left, i == 0, sizes);
        TKLMemo *text = column.data;
        placed.append(column);
        mainTaken = mainTaken || c.mayFill;
        // Adds the width the memo really got, not the centimetres of the model, because the font
        // size can change it.
        left += text->width;
        if (c.column == vtcpiItemCategory)
            categoryText = text;
        if (c.column == vtcpiProjectItemname)
            commentLine = true;
        for (const TTotalKind &kind : kTotals) {
            if (kind.column != c.column)
                continue;
            const QString part = QString::fromUtf16(kind.part);
            TKLFooterColumn names{text->name};
            // A missing band gives an empty name, which tells the alignment that there is no sum
            // at this level. Group and summary sums are bold in size 10, those of a category
            // plain.
            const auto sumText = [&](TKLBand *band, const QString &name, const QString &level, bool bold) {
                if (!band)
                    return QString();
                TKLMemo *sum = addText(report, *band, name, variableText(sumVariable(level, kind)), TKLHAlign::Right,
                                       text->left, 3.0, band == summary ? QStringLiteral("reportsum")
                                                        : band == groupFooter ? QStringLiteral("groupfooter")
                                                                              : QStringLiteral("subgroupheader"),
                                       bold, bold ? 10 : 0);
                return sum->name;
            };
            // For "Payable" the names are "memZwischensummePayable" here,
            // "memZwischensummePayable_Category" for the category and "memEndsummePayable" in the
            // summary. The suffix keeps the first two apart, as both can be in one report.
            names.group1Footer = sumText(groupFooter, QStringLiteral("memZwischensumme") + part, QStringLiteral("Group"), true);
            names.group2Footer = sumText(categoryFooter, QStringLiteral("memZwischensumme") + part + QStringLiteral("_Category"),
                                         QStringLiteral("Category"), false);
            names.reportFooter = sumText(summary, QStringLiteral("memEndsumme") + part, QStringLiteral("Total"), true);
            footers.columns.append(names);
        }
    }
    // the category's square at the left of its text
    if (categoryText)
        ReportAddCategoryShape(*data, sizes.widthFactor);
    // the comment line below the row (hidden; a template may show it)
    if (commentLine) {
        // The row handler sets the comment for each row even while this band is hidden, so making
        // it visible is all that is needed to print it.
        TKLBand *child = ReportAddCommentChild(report, *page, *data, variableText(kComment), 0.6, sizes.data);
        child->visible = false;
    }

    ReportSetBandFrames(report, fontsize, 1);
    // A column is at least as wide as its caption in one line in the font it
    // prints in ("Abrechnungsdatum" is wider than its 2.4 cm).
    ReportWidenColumnsToCaptions(placed);
    // the category squares in the size of the font
    const double scale = fontsize == rpfsSmall ? KLReportSmallFontFactor : 1.0;
    if (categoryHeader)
        ReportFitCategoryGroupSquare(report, *categoryHeader, scale, printable);
    // Must come before the layout, which shares out the page width; afterwards the noted words
    // could no longer influence it.
    ReportNoteWidestWords(placed, model->cells);
    // From here on the columns have their final places. What takes its position from them, the
    // category square and the footers, has to follow.
    ReportLayoutColumns(placed, printable);
    if (categoryText)
        ReportPlaceCategoryShape(report, *categoryText, scale);
    if (summary) {
        AlignFooterColumnsToHeaderColumns(report, footers);
        // "Gesamt:" reaches from the left margin to the first total
        double first = printable;
        // Finds the leftmost sum. The search starts at the right edge of the page, and names that
        // are empty or not found leave it unchanged.
        for (const TKLFooterColumn &c : footers.columns)
            if (const TKLReportObject *sum = report.FindObject(c.reportFooter))
                first = qMin(first, sum->left);
        // The label starts at 0, so its width equals the left edge of the first total: 9 cm for a
        // total at 9 cm. For one at 1 cm the minimum of 2.2 cm holds.
        if (TKLReportObject *label = report.FindObject(QStringLiteral("memSummaryLabel")))
            label->width = qMax(2.2 * KLReportCm, first);
    }
    // Comes after the column loop because it needs the complete list of footer names; the report's
    // existing script is handed in and replaced by the result.
    report.script =
        ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script, footers);

    // ---- the handlers: the texts of each group, category and row
    const bool groupColors = model->groupColors;
    // Runs before each group header: sets the caption of the coming group and restarts the row
    // shading, so that each group begins with the same stripe.
    engine.RegisterHandler(QStringLiteral("ProjectItemsGroupOnBeforePrint"),
                           [model, groupColors](TKLReportEngine &e, const QString &, QString *) {
                               const int row = ReportCurrentRow(e);
                               const TKLProjectItemsPrintGroup &g = model->groups[size_t(model->groupOfRow[size_t(row)])];
                               e.Report().SetVariable(kGroupCaption, g.caption);
                               ReportRestartRowShading(e);
                               // The caption memo is looked up by name and may be absent. A stored
                               // color of 0 stands for no color and gives a light grey.
                               if (groupColors)
                                   if (TKLReportObject *memo = e.Report().FindObject(QStringLiteral("memGroup")))
                                       memo->fill = g.color != 0 ? KLColorFromStored(quint32(g.color))
                                                                 : QColor(0xF9, 0xF9, 0xF9);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ProjectItemsCategoryOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               const int row = ReportCurrentRow(e);
                               const TKLProjectItemsPrintGroup &c =
                                   model->categoryGroups[size_t(model->categoryOfRow[size_t(row)])];
                               e.Report().SetVariable(kCategoryCaption, c.caption);
                               ReportColourCategoryShape(e.Report().FindObject(QStringLiteral("shapeCategoryGroup")), c.color);
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // The row's texts are put into the variables just before the band prints; the memos themselves
    // never change.
    engine.RegisterHandler(QStringLiteral("ProjectItemsRowOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               TKLReport &r = e.Report();
                               ReportTurnRowShading(e);
                               const size_t row = size_t(ReportCurrentRow(e));
                               ReportSetRowTexts(r, kRowVariable, model->cells[row]);
                               r.SetVariable(kComment, model->rows[row].comment);
                               if (TKLReportObject *shape = r.FindObject(QStringLiteral("shapeCategory"))) {
                                   const qint64 color = model->rows[row].itemcategorycolor;
                                   ReportColourCategoryShape(shape, color);
                                   // One shape serves all rows, so its visibility is set for each:
                                   // a row without a color hides it, the next one with a color
                                   // shows it again.
                                   shape->visible = color > 0;
                               }
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // Relies on the current row still being one of the closing category, since the sums are found
    // through that row's category number. The sender is the name of the footer band.
    engine.RegisterHandler(QStringLiteral("ProjectItemsCategoryFooterOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const int row = ReportCurrentRow(e);
                               setSums(e.Report(), e.Report().FindBand(sender), QStringLiteral("Category"),
                                       model->categoryGroups[size_t(model->categoryOfRow[size_t(row)])].sums);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ProjectItemsGroupFooterOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const int row = ReportCurrentRow(e);
                               setSums(e.Report(), e.Report().FindBand(sender), QStringLiteral("Group"),
                                       model->groups[size_t(model->groupOfRow[size_t(row)])].sums);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ProjectItemsSummaryOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               // The total does not depend on the current row; it covers the whole
                               // model.
                               setSums(e.Report(), e.Report().FindBand(sender), QStringLiteral("Total"), model->total);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
