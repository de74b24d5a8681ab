// The list report of a tree: its columns over its rows.
#include "kl_listreport.h"

#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"

#include <tuple>

namespace kl {

using namespace report;

namespace {

bool isAmount(const TKLTreeReportColumn &column)
{
    return !column.sumExpression.isEmpty() || !column.sumText.isEmpty();
}

using TPlacedColumn = TKLReportPlacedColumn;

// The least width the main column is squeezed to before the columns count as
// wider than the page.
constexpr double kMainColumnMinimumCm = 1.0;

// The first main column (-1 for none).
template <class Column, class IsMain>
int mainColumnOf(const QList<Column> &columns, IsMain isMain)
{
    for (int i = 0; i < columns.size(); ++i)
        if (isMain(columns[i]))
            return i;
    return -1;
}

// True when the columns fit the printable width: all of them side by side,
// or, with a main column, the others leave it at least its minimum; the
// main column's own nominal width does not count, since it takes what the
// others leave.
bool columnsFit(const QList<double> &widths, int mainIndex, double printableWidth)
{
    double total = mainIndex >= 0 ? kMainColumnMinimumCm * KLReportCm : 0;
    for (int i = 0; i < widths.size(); ++i)
        if (i != mainIndex)
            total += widths[i];
    return total <= printableWidth + 0.01;
}

// Columns sit side by side from the left; after the first main column the
// others sit from the right edge, and the main column takes what remains
// between. When the columns do not fit, all of them keep their widths side by
// side from the left, so that the columns past the page edge show in the
// header check (a main column squeezed to nothing would instead wrap its
// texts into towering rows).
void layoutColumns(const QList<TPlacedColumn> &columns, double printableWidth)
{
    int mainIndex = mainColumnOf(columns, [](const TPlacedColumn &c) { return c.main; });
    QList<double> widths;
    for (const TPlacedColumn &c : columns)
        widths << c.header->width;
    if (!columnsFit(widths, mainIndex, printableWidth))
        mainIndex = -1;
    double left = 0;
    const int leftCount = mainIndex < 0 ? int(columns.size()) : mainIndex;
    for (int i = 0; i < leftCount; ++i) {
        columns[i].header->left = columns[i].data->left = left;
        columns[i].data->width = columns[i].header->width;
        left += columns[i].header->width;
    }
    if (mainIndex < 0)
        return;
    double right = printableWidth;
    for (int i = int(columns.size()) - 1; i > mainIndex; --i) {
        right -= columns[i].header->width;
        columns[i].header->left = columns[i].data->left = right;
        columns[i].data->width = columns[i].header->width;
    }
    columns[mainIndex].header->left = columns[mainIndex].data->left = left;
    columns[mainIndex].header->width = columns[mainIndex].data->width = right - left;
}

// A text of a group footer or the report summary in style "reportsum".
TKLMemo *addSumText(TKLBand &band, const QString &name, const QString &text, double left, double width)
{
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->left = left;
    memo->width = width;
    memo->top = 0;
    memo->height = band.height - 0.1 * KLReportCm;
    memo->styleName = QStringLiteral("reportsum");
    memo->vAlign = TKLVAlign::Center;
    memo->wordWrap = false;
    memo->gapX = 2;
    return memo;
}

// The subtotal and total texts of an amount column under its data text.
void addSumTexts(TKLReport &report, const TKLTreeReportColumn &column, const TKLMemo &data, TKLBand *groupFooter,
                 TKLBand *summary, TKLColumnAlignFooters &footers)
{
    const QString sum = !column.sumText.isEmpty()
                            ? column.sumText
                            : QStringLiteral("[SUM(%1, %2)]").arg(column.sumExpression, QString::fromUtf16(KLReportMasterData));
    TKLFooterColumn names{data.name};
    for (auto [band, prefix, target] : {std::tuple{groupFooter, QStringLiteral("memZwischensumme"), &names.group1Footer},
                                        std::tuple{summary, QStringLiteral("memEndsumme"), &names.reportFooter}}) {
        if (!band)
            continue;
        const QString name = prefix + data.name.mid(3);
        TKLMemo *text = addSumText(*band, report.NameExists(name) ? report.UniqueName(name) : name, sum, data.left,
                                   data.width);
        text->hAlign = data.hAlign;
        text->displayFormat = data.displayFormat;
        text->hideZeros = data.hideZeros;
        *target = text->name;
    }
    footers.columns.append(names);
}

// The caption of a footer band reaches from the left edge to its first sum.
void fitFooterCaption(TKLReport &report, const QString &captionName, const QList<TKLFooterColumn> &columns,
                      QString TKLFooterColumn::*member)
{
    TKLReportObject *caption = report.FindObject(captionName);
    if (!caption)
        return;
    double right = -1;
    for (const TKLFooterColumn &column : columns)
        if (const TKLReportObject *sum = report.FindObject(column.*member); sum && (right < 0 || sum->left < right))
            right = sum->left;
    caption->left = 0;
    caption->width = qMax(0.0, right);
}

TKLReportHeaderValues chosenHeader(const TKLTreeListReport &list)
{
    const TKLReportOptions &o = list.options;
    TKLReportHeaderValues h = list.header;
    if (h.period.isEmpty())
        h.period = GetDateRangeDisplayText(false, o.daterangedisplaymode, true, o.daterangestart, o.daterangeend);
    if (!o.showheaderusername)
        h.employee.clear();
    if (!o.showheaderclientname)
        h.client.clear();
    if (!o.showheaderprojectname)
        h.project.clear();
    if (!o.showheaderdaterange)
        h.period.clear();
    h.signature = h.signature || o.showsignaturefield;
    return h;
}

} // namespace

void ReportLayoutColumns(const QList<TKLReportPlacedColumn> &columns, double printableWidth)
{
    layoutColumns(columns, printableWidth);
}

bool CheckReportDataset(const TKLReportDataSet *rows)
{
    if (rows)
        return true;
    ShowMessage(QStringLiteral("Keine Datenmenge für Druck vorhanden."), QStringLiteral("Keine Datenmenge"));
    return false;
}

TKLFRReportFontsize KLListReportFontSize(const TKLTreeListReport &list, double printableWidthCm)
{
    if (list.options.fontsize != rpfsNormal)
        return list.options.fontsize;
    const int mainIndex = mainColumnOf(list.columns, [](const TKLTreeReportColumn &c) { return c.mainText; });
    const auto fitsAt = [&](double factor) {
        QList<double> widths;
        for (const TKLTreeReportColumn &column : list.columns)
            widths << column.widthCm * factor * KLReportCm;
        return columnsFit(widths, mainIndex, printableWidthCm * KLReportCm);
    };
    return !fitsAt(1.0) && fitsAt(KLReportSmallFontFactor) ? rpfsSmall : rpfsNormal;
}

bool KLBuildTreeListReport(TKLReportEngine &engine, const TKLTreeListReport &list, QString *error)
{
    if (list.sql.isEmpty() && (!list.rows || list.rows->RecordCount() == 0)) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    TKLReport &report = engine.Report();
    TKLTreeReportArgs args;
    args.title = list.options.reporttitle;
    args.templateName = list.options.templatename;
    args.header = chosenHeader(list);
    args.showHeader = list.options.showheader;
    args.orientation = list.options.orientation;
    if (!CreateTreeReportEx(report, args, error))
        return false;
    report.doublePass = true;
    TKLPage *page = ReportFindPage1(report);
    page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));

    // Columns too wide for the page at the normal size print in the small one.
    const TKLFRReportFontsize fontsize = KLListReportFontSize(list, page->PrintableSize().width() / KLReportCm);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    TKLBand *columnHeader = ReportCreateColumnHeader(
        *page, list.columnHeaderHeightCm * (list.columnHeaderScaled ? sizes.widthFactor : 1.0));
    // Group headers stand right before the data band they group.
    if (!list.groupCondition.isEmpty()) {
        TKLBand *group = ReportCreateGroupHeader(*page, list.groupCondition, true, 0.8, 6);
        group->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
        group->startNewPage = list.newPagePerGroup;
        ReportAddGroupHeaderMemo(report, *group, list.groupCaption, 0);
    }
    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), list.rows, list.sql,
                                        QString::fromUtf16(KLReportMasterData), 7, list.dataHeightCm);
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    // Amount columns: subtotals in the group footer and totals in the summary.
    bool amounts = false;
    for (const TKLTreeReportColumn &column : list.columns)
        amounts = amounts || isAmount(column);
    const bool grouped = !list.groupCondition.isEmpty();
    TKLBand *groupFooter = nullptr;
    TKLBand *summary = nullptr;
    TKLColumnAlignFooters footers;
    if (amounts) {
        if (grouped) {
            groupFooter = ReportCreateGroupFooter(*page, list.groupFooterVisible, list.groupFooterHeightCm);
            if (list.groupFooterLine)
                ReportAddLine(*groupFooter, TKLLineStyle::Solid, 0);
            addSumText(*groupFooter, list.subtotalCaptionName, list.subtotalCaption, 0, 0);
        }
        summary = ReportGetOrCreateSummary(*page, list.summaryHeightCm);
        summary->visible = list.summaryVisible;
        summary->events.insert(QStringLiteral("OnBeforePrint"), list.summaryEvent);
        if (!list.summaryBackgroundName.isEmpty())
            // as high as the sums and the caption, so that their frames meet
            addSumText(*summary, list.summaryBackgroundName, QString(), 0, page->PrintableSize().width());
        addSumText(*summary, QString::fromUtf16(KLReportFooterFiller), QString(), 0, page->PrintableSize().width());
        addSumText(*summary, list.totalCaptionName, list.totalCaption, 0, 0);
        footers.groupFooters = groupFooter && groupFooter->visible;
        footers.reportFooter = summary->visible;
        footers.footerFiller = true;
    }

    QList<TPlacedColumn> placed;
    double left = 0;
    for (int i = 0; i < list.columns.size(); ++i) {
        const TKLTreeReportColumn &column = list.columns[i];
        TKLMemo *header = list.columnHeaderGap < 0
                              ? ReportAddColumnHeaderMemo(report, *columnHeader, column.caption, column.hAlign,
                                                          column.widthCm, left, TKLBandAlign::None, i == 0)
                              : ReportAddColumnHeaderMemoEx(report, *columnHeader, column.caption, column.hAlign,
                                                            column.widthCm, left, TKLBandAlign::None,
                                                            list.columnHeaderGap, i == 0);
        header->font.size = sizes.header;
        TKLMemo *text = ReportAddDataMemo(report, *data, column.expression, column.hAlign, column.widthCm, left,
                                          TKLBandAlign::None, column.displayFormat);
        text->name = column.name.isEmpty() ? QStringLiteral("memCol%1").arg(i + 1) : column.name;
        text->font.size = sizes.data;
        text->stretch = TKLStretchMode::MaxHeight;
        text->events.insert(QStringLiteral("OnBeforePrint"), column.dataEvent.isEmpty() ? list.dataEvent : column.dataEvent);
        text->hideZeros = column.hideZeros;
        header->name = QStringLiteral("memLabel") + text->name.mid(3);
        header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memLabelOnBeforePrint"));
        placed.append({header, text, column.mainText});
        left += text->width;
        if (isAmount(column))
            addSumTexts(report, column, *text, groupFooter, summary, footers);
    }

    // the frames step gives each caption the look of its style
    if (list.lastHeaderRightStyle && placed.size() > 1)
        placed.last().header->styleName = QStringLiteral("colheaderright");
    ReportSetBandFrames(report, fontsize, 1);
    layoutColumns(placed, page->PrintableSize().width());
    if (amounts) {
        AlignFooterColumnsToHeaderColumns(report, footers);
        fitFooterCaption(report, list.subtotalCaptionName, footers.columns, &TKLFooterColumn::group1Footer);
        fitFooterCaption(report, list.totalCaptionName, footers.columns, &TKLFooterColumn::reportFooter);
    }
    report.script =
        ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script, footers);
    return true;
}

QString KLTreeListReportFileName(const TKLTreeListReport &list)
{
    QString name;
    for (const QString &part : list.fileNameParts)
        if (!part.isEmpty())
            name += part + u'_';
    name += GetDateRangeDisplayText(true, list.options.daterangedisplaymode, true, list.options.daterangestart,
                                    list.options.daterangeend);
    while (!name.isEmpty() && (name.endsWith(u' ') || name.endsWith(u'_')))
        name.chop(1);
    return name;
}

bool BuildTreeListReport(QWidget *owner, const TKLTreeListReport &list)
{
    if (list.sql.isEmpty() && !CheckReportDataset(list.rows.get()))
        return false;
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    if (!KLBuildTreeListReport(engine, list, &error)) {
        ShowErrorBox(error, list.options.reporttitle);
        return false;
    }
    return ShowPrintDialogFor(owner, engine, list.options.reporttitle, KLTreeListReportFileName(list), QString(),
                              QString(), QString(), QString());
}

} // namespace kl
