// The list report of a tree: its columns over its rows.
#include "kl_listreport.h"

#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportdaterange.h"
#include "kl_reporttext.h"

#include <algorithm>
#include <tuple>

namespace kl {

using namespace report;

namespace {

bool isAmount(const TKLTreeReportColumn &column)
{
    return !column.sumExpression.isEmpty() || !column.sumText.isEmpty();
}

using TPlacedColumn = TKLReportPlacedColumn;

// The least width of the main column: a name or subject stays readable
// whatever the other columns need.
constexpr double kMainColumnReadableCm = 4.0;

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
// or, with a main column, the others leave it its readable width; the main
// column's own nominal width does not count, since it takes what the others
// leave.
bool columnsFit(const QList<double> &widths, int mainIndex, double printableWidth)
{
    double total = mainIndex >= 0 ? kMainColumnReadableCm * KLReportCm : 0;
    for (int i = 0; i < widths.size(); ++i)
        if (i != mainIndex)
            total += widths[i];
    return total <= printableWidth + 0.01;
}

// The inner gap of the texts of a narrowed column.
constexpr double kNarrowGap = 2;

// The width of a text in one line in the font of a header text, with the
// given inner gap.
double oneLineWidth(const TKLMemo &header, const QString &text, double gapX)
{
    return KLReportTextSize(text, header.font, 0, false, false, gapX, header.gapY).width() + 2;
}

// The least width of a column: the longest word of its caption and of its
// rows (in the fonts of both), so that texts break between their words only;
// with the narrow gap (`narrow`) or the texts' own.
double leastWidth(const TPlacedColumn &column, bool narrow = true)
{
    const auto gap = [narrow](const TKLMemo &memo) { return narrow ? qMin(memo.gapX, kNarrowGap) : memo.gapX; };
    double widest = 0;
    for (const QString &word : column.header->text.split(u' ', Qt::SkipEmptyParts))
        widest = qMax(widest, oneLineWidth(*column.header, word, gap(*column.header)));
    // The sums under a column print in the look of its caption, often
    // bolder or larger than its rows. A word longer than the readable width
    // (a path, an address) breaks rather than widening its column further.
    if (!column.widest.isEmpty())
        widest = qMax(widest, qMin(kMainColumnReadableCm * KLReportCm,
                                   qMax(oneLineWidth(*column.data, column.widest, gap(*column.data)),
                                        oneLineWidth(*column.header, column.widest, gap(*column.header)))));
    return widest;
}

// Narrows the columns (all but `keep`) in proportion until they take
// `target`, none below its least width (nor widened to it); false when even
// their least widths are wider.
bool shrinkColumns(QList<double> &widths, const QList<double> &least, int keep, double target)
{
    QList<bool> fixed(widths.size(), false);
    if (keep >= 0)
        fixed[keep] = true;
    for (;;) {
        double fixedSum = 0;
        double freeSum = 0;
        for (int i = 0; i < widths.size(); ++i)
            if (i != keep)
                (fixed[i] ? fixedSum : freeSum) += widths[i];
        if (freeSum <= 0)
            return fixedSum <= target + 0.01;
        const double factor = (target - fixedSum) / freeSum;
        if (factor >= 1)
            return true;
        bool atLeast = false;
        for (int i = 0; i < widths.size(); ++i)
            if (!fixed[i] && widths[i] * factor < qMin(least[i], widths[i])) {
                widths[i] = qMin(least[i], widths[i]);
                fixed[i] = atLeast = true;
            }
        if (atLeast)
            continue;
        for (int i = 0; i < widths.size(); ++i)
            if (!fixed[i])
                widths[i] *= factor;
        return true;
    }
}

// The list's texts shrink at most to this part of their size to fit the page.
constexpr double kLeastFontPart = 0.75;

// Scales the fonts of the list's bands (column captions, rows, groups, sums;
// not the title, the header block or the page footer).
void scaleListFonts(const TKLPage &page, double factor)
{
    for (const auto &band : page.bands()) {
        switch (band->type()) {
        case TKLBandType::ColumnHeader:
        case TKLBandType::MasterData:
        case TKLBandType::DetailData:
        case TKLBandType::GroupHeader:
        case TKLBandType::GroupFooter:
        case TKLBandType::ReportSummary:
            break;
        case TKLBandType::Child:
            if (band->name.startsWith(QString::fromUtf16(KLReportHeaderChild)))
                continue;
            break;
        default:
            continue;
        }
        for (const auto &object : band->objects())
            object->font.size *= factor;
    }
}

// Columns sit side by side from the left; after the first main column the
// others sit from the right edge, and the main column takes what remains
// between. Columns too wide for the page are narrowed in proportion, none
// below the longest word of its caption or rows, so that the main column
// keeps its readable width (and without a main column all of them fit the
// page); when even their least widths are too wide, the list's texts get
// smaller, down to three quarters of their size. Only when that is not
// enough do all keep their widths and sizes side by side from the left, so
// that the columns past the page edge show in the header check. A caption
// wider than its column breaks between its words.
void layoutColumns(const QList<TPlacedColumn> &columns, double printableWidth)
{
    int mainIndex = mainColumnOf(columns, [](const TPlacedColumn &c) { return c.main; });
    // a column narrower than its longest word grows to it
    QList<double> widths;
    for (int i = 0; i < columns.size(); ++i)
        widths << (i == mainIndex ? columns[i].header->width
                                  : qMax(columns[i].header->width, leastWidth(columns[i], false)));
    const auto leastWidths = [&columns] {
        QList<double> least;
        for (const TPlacedColumn &c : columns)
            least << leastWidth(c);
        return least;
    };
    bool narrowed = false;
    if (!columnsFit(widths, mainIndex, printableWidth)) {
        const TKLPage *page = columns.isEmpty() || !columns[0].header->band ? nullptr : columns[0].header->band->page;
        double part = 1;
        for (;;) {
            const QList<double> least = leastWidths();
            const double mainWidth = mainIndex >= 0 ? qMax(kMainColumnReadableCm * KLReportCm, least[mainIndex]) : 0;
            QList<double> fitted = widths;
            if (shrinkColumns(fitted, least, mainIndex, printableWidth - mainWidth)) {
                narrowed = true;
                widths = fitted;
                break;
            }
            double leastSum = 0;
            for (int i = 0; i < least.size(); ++i)
                leastSum += i == mainIndex ? 0 : least[i];
            const double next = qMax(kLeastFontPart, part * (printableWidth - mainWidth) / leastSum * 0.98);
            if (!page || part <= kLeastFontPart + 1e-6) {
                if (page && part < 1)
                    scaleListFonts(*page, 1 / part);
                mainIndex = -1;
                break;
            }
            scaleListFonts(*page, next / part);
            part = next;
        }
    }
    double left = 0;
    const int leftCount = mainIndex < 0 ? int(columns.size()) : mainIndex;
    for (int i = 0; i < leftCount; ++i) {
        columns[i].header->left = columns[i].data->left = left;
        columns[i].header->width = columns[i].data->width = widths[i];
        left += widths[i];
    }
    if (mainIndex >= 0) {
        double right = printableWidth;
        for (int i = int(columns.size()) - 1; i > mainIndex; --i) {
            right -= widths[i];
            columns[i].header->left = columns[i].data->left = right;
            columns[i].header->width = columns[i].data->width = widths[i];
        }
        columns[mainIndex].header->left = columns[mainIndex].data->left = left;
        columns[mainIndex].header->width = columns[mainIndex].data->width = right - left;
    }
    for (const TPlacedColumn &c : columns) {
        // narrowed columns keep only the narrow gap, as their least widths assume
        if (narrowed) {
            c.header->gapX = qMin(c.header->gapX, kNarrowGap);
            c.data->gapX = qMin(c.data->gapX, kNarrowGap);
        }
        if (oneLineWidth(*c.header, c.header->text, c.header->gapX) > c.header->width + 0.01)
            c.header->wordWrap = true;
    }
    // the caption band grows to the captions broken into lines
    double grow = 0;
    for (const TPlacedColumn &c : columns)
        if (c.header->wordWrap)
            grow = qMax(grow, KLReportTextSize(c.header->text, c.header->font, c.header->width, true, false,
                                               c.header->gapX, c.header->gapY).height()
                                  - c.header->height);
    if (grow > 0.01 && columns[0].header->band) {
        TKLBand &band = *columns[0].header->band;
        band.height += grow;
        for (const TPlacedColumn &c : columns)
            if (c.header->band == &band)
                c.header->height += grow;
    }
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

void ReportNoteWidestWords(QList<TKLReportPlacedColumn> &columns, const std::vector<QStringList> &cells)
{
    // By the count of characters: measuring every word of a long list would
    // cost more than it tells. A right-aligned column holds amounts and
    // numbers, which never break ("1.005,60 €").
    for (const QStringList &row : cells)
        for (int i = 0; i < qMin(row.size(), columns.size()); ++i) {
            const bool whole = columns[i].data && columns[i].data->hAlign == TKLHAlign::Right;
            for (const QString &word : whole ? QStringList{row[i]} : row[i].split(u' ', Qt::SkipEmptyParts))
                if (word.size() > columns[i].widest.size())
                    columns[i].widest = word;
        }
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
    // too wide at the small size too, the layout narrows the columns
    return fitsAt(1.0) ? rpfsNormal : rpfsSmall;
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
    return KLPrintTreeListReport(owner, list, QString());
}

bool KLPrintTreeListReport(QWidget *owner, TKLTreeListReport list, const QString &reportname,
                           const TKLListReportOptionsOpener &optionsOpener, const TKLListPrintDialogOpener &printOpener)
{
    if (list.sql.isEmpty() && !CheckReportDataset(list.rows.get()))
        return false;
    if (!reportname.isEmpty()
        && !(optionsOpener ? optionsOpener(owner, reportname, list.options)
                           : ShowReportOptions(owner, reportname, list.options)))
        return false;
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    if (!KLBuildTreeListReport(engine, list, &error)) {
        ShowErrorBox(error, list.options.reporttitle);
        return false;
    }
    TKLPrintOptions print;
    print.reporttitle = list.options.reporttitle;
    print.FileName = KLTreeListReportFileName(list);
    return printOpener ? printOpener(owner, engine, print) : ShowPrintDialog(owner, engine, print);
}

} // namespace kl

