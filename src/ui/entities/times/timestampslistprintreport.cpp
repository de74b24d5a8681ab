/*
 * Lays out the printed time list and registers the handlers that fill it while the engine runs.
 * The builder declares empty text variables, creates bands and columns that refer to them, and
 * fits the sum texts to the columns once the final widths are known. During printing the handlers
 * look up the current row in the print model and write its captions, cells and precomputed sums
 * into those variables. Variable names, band names and the order of the sum kinds tie both halves
 * together, so a change on one side needs the same change on the other.
 */
#include "timestampslistprintreport.h"

#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportrows.h"

#include <QMetaType>

#include <array>

namespace kl {

using namespace report;

namespace {

// The placeholder takes the column's index in the model, so the first column reads TLRow0. The
// same pattern is handed to ReportRegisterListRows, which has to find the variables under these
// names.
const QString kRowVariable = QStringLiteral("TLRow%1");
const QString kUserCaption = QStringLiteral("TLUserCaption");
const QString kGroupCaption = QStringLiteral("TLGroupCaption");
// The sum texts of a footer: its prefix and the sum kind.
const QString kSumVariable = QStringLiteral("TL%1Sum%2");

// The three sum lines: their band, the names of their objects by sum kind.
struct TSumLine {
    // Also the key by which the sum handler recognizes the line it is about to fill.
    const char16_t *band;
    const char16_t *prefix;     // of the variables
    const char16_t *background;
    const char16_t *caption;
    // The order must match kSumKinds, since one index serves both arrays.
    std::array<const char16_t *, 4> sums;   // minutes, pause, internal, external
};
// The prefix keeps the variables of the three lines apart: the minutes of this line are TLGFSum0,
// those of the user line TLGUSum0 and those of the summary TLRSSum0.
const TSumLine kMasterLine{u"GroupFooterMaster", u"GF", u"memoGFBackground", u"memoSubTotalCaption",
                           {u"memoSubTotal", u"memoSubTotalPause", u"memoSubTotalPriceIntern",
                            u"memoSubTotalPriceExtern"}};
const TSumLine kUserLine{u"GroupFooterUser", u"GU", u"memoGF_UserBackground", u"memoSubTotalUserCaption",
                         {u"memoSubTotalUser", u"memoSubTotalPauseUser", u"memoSubTotalPriceInternUser",
                          u"memoSubTotalPriceExternUser"}};
const TSumLine kSummaryLine{u"ReportSummary1", u"RS", u"memoRSBackground", u"memoLabelGesamt",
                            {u"memoSubTotalSummary", u"memoSubTotalPauseSummary", u"memoSubTotalPriceInternSummary",
                             u"memoSubTotalPriceExternSummary"}};
// The position in this array is the number at the end of the sum variables and the index into the
// object names, so reordering it means reordering the name lists as well.
constexpr std::array<TKLTimestampsPrintSum, 4> kSumKinds{kltpsMinutes, kltpsPause, kltpsPriceIntern, kltpsPriceExtern};

// Creates a text that is not positioned yet: the builder sets its left edge after the column
// layout. The width of 2.2 cm stays for the sums of the group footers, while the background, the
// captions of the summary and its sums get another one there.
TKLMemo *addFooterText(TKLBand &band, const QString &name, const QString &text, const QString &style, bool bold)
{
    auto *memo = band.add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->top = 0;
    memo->height = band.height - 0.1 * KLReportCm;
    memo->width = 2.2 * KLReportCm;
    memo->styleName = style;
    memo->vAlign = TKLVAlign::Center;
    memo->wordWrap = false;
    memo->gapX = 2;
    memo->font.bold = bold;
    return memo;
}

// A sum line's objects; the sums placed under their columns after the layout.
struct TPlacedLine {
    const TSumLine *line = nullptr;
    TKLBand *band = nullptr;
    TKLMemo *background = nullptr;
    TKLMemo *caption = nullptr;
    std::array<TKLMemo *, 4> sums{};
};

// Collects pointers to the objects of one line so that the builder can place them later. A sum
// without a column in the model gets no object and stays null, as does the caption when it is not
// wanted; later loops have to test for that.
TPlacedLine addSumLine(TKLBand &band, const TSumLine &line, const TKLTimestampsPrintModel &m, const QString &style,
                       const QString &captionText, bool withCaption)
{
    TPlacedLine p;
    p.line = &line;
    p.band = &band;
    p.background = addFooterText(band, QString::fromUtf16(line.background), QString(), style, false);
    if (withCaption) {
        p.caption = addFooterText(band, QString::fromUtf16(line.caption), captionText, style, true);
        p.caption->font.size = 10;
    }
    for (size_t k = 0; k < kSumKinds.size(); ++k)
        if (m.hasColumn(kSumKinds[k])) {
            // The memo holds a reference to the variable, not a figure. For the user line and k =
            // 1 it refers to TLGUSum1, which setSums fills before the band prints.
            TKLMemo *sum = addFooterText(band, QString::fromUtf16(line.sums[k]),
                                         ReportVariableText(kSumVariable.arg(QString::fromUtf16(line.prefix)).arg(k)), style,
                                         true);
            sum->hAlign = TKLHAlign::Right;
            p.sums[k] = sum;
        }
    return p;
}

// Writes all four variables, also those without a memo, which does no harm. The visibility of the
// external sum is set on each call and not only switched off, because the same object serves every
// group: after a group with mixed currencies the next one with a single currency must show its sum
// again.
void setSums(TKLReport &r, const TSumLine &line, const TKLTimestampsPrintSums &sums, const TKLTimestampsPrintModel &m)
{
    for (size_t k = 0; k < kSumKinds.size(); ++k)
        r.SetVariable(kSumVariable.arg(QString::fromUtf16(line.prefix)).arg(k),
                      KLTimestampsPrintSumText(sums, kSumKinds[k], m.settings));
    // an external sum over several currencies is not shown
    if (TKLReportObject *external = r.FindObject(QString::fromUtf16(line.sums[3])))
        external->visible = sums.sameCurrency;
}

} // namespace

// Returns false before any handler is registered when there is nothing to print or the template or
// its list page is not available. The caller's engine must already be bound to its report.
bool KLBuildTimestampsListReport(TKLReportEngine &engine, const std::shared_ptr<const TKLTimestampsPrintModel> &model,
                                 const TKLReportOptions &o, const TKLTimestampsPrintHeader &h, QString *error)
{
    const TKLTimestampsPrintModel &m = *model;
    // Tested first because the rest relies on at least one row, such as the sum handler, which
    // indexes the model by the current row.
    if (m.rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    TKLReport &report = engine.Report();
    // The data set carries only what the group headers compare; the visible texts come through
    // variables. Grouping goes by key and not by caption, so two groups with the same caption but
    // different keys stay apart. The getters hold a mere reference to the model, and the handlers
    // registered below share its ownership.
    const std::shared_ptr<TKLReportDataSet> data =
        ReportModelRows(m.rows.size(),
                        {{QStringLiteral("PRINT_USER"), QMetaType::Int, [&m](size_t i) { return QVariant(m.userOfRow[i]); }},
                         {QStringLiteral("PRINT_GROUP"), QMetaType::QString,
                          [&m](size_t i) { return QVariant(m.groupKeys[m.groupOfRow[i]]); }}});
    if (!CreateTreeReport(engine, data, o.reporttitle, o.templatename, h.client, h.project, h.user, h.workgroup,
                          h.period, h.filter, o.showheader, o.orientation, o.showsignaturefield, h.projectNumber,
                          h.task, h.description, QString(), QString(), error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();

    // the font size: the small one when the columns need it
    int mainColumn = -1;
    bool taskCommentOrLocation = false;
    for (int i = 0; i < m.columns.size(); ++i) {
        const TKLTimestampsPrintColumn &c = m.columns[i];
        // Only the first text column counts, and without one the last column takes the role. For
        // date, project, comment and location, with the last two being text columns, the main
        // column is index 2.
        if (c.textColumn && mainColumn < 0)
            mainColumn = i;
        taskCommentOrLocation = taskCommentOrLocation || c.name == u"memTodoSubject" || c.name == u"memComment"
                                || c.name == u"memLocation";
    }
    if (!taskCommentOrLocation || mainColumn < 0)
        mainColumn = mainColumn < 0 ? int(m.columns.size()) - 1 : mainColumn;
    // Each column goes in with its width and a mark for the main column, from which the toolkit
    // chooses the font size.
    QList<std::pair<double, bool>> widths;
    for (int i = 0; i < m.columns.size(); ++i)
        widths.append({m.columns[i].widthCm, i == mainColumn});
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);
    // All variables are declared empty before the bands refer to them. This includes the sums
    // without a column, so the names exist whatever columns the list shows.
    report.SetVariable(kUserCaption, QString());
    report.SetVariable(kGroupCaption, QString());
    for (int i = 0; i < m.columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());
    for (const TSumLine *line : {&kMasterLine, &kUserLine, &kSummaryLine})
        for (size_t k = 0; k < kSumKinds.size(); ++k)
            report.SetVariable(kSumVariable.arg(QString::fromUtf16(line->prefix)).arg(k), QString());

    // ---- bands
    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.0);
    const bool byUser = m.settings.groupByUser;
    const bool grouped = m.masterGroupVisible();
    const bool newPage = m.settings.newPagePerGroup;
    if (byUser) {
        ReportAddListGroupHeader(report, *page,
                                 {QStringLiteral("GroupHeaderUser"), QStringLiteral("<sqlquery.\"PRINT_USER\">"), true,
                                  0.8, 6, newPage, ReportVariableText(kUserCaption), 0, QStringLiteral("memGroupUser"),
                                  QStringLiteral("mastergroupheader")});
    }
    // Added for an ungrouped list as well, with the flag for it switched off; the user header
    // above exists only when grouping by user. With both present, this one is the inner group. A
    // new page per master group is asked for only if the list is really grouped.
    TKLMemo *groupText = ReportAddListGroupHeader(
        report, *page,
        {QStringLiteral("GroupHeaderMaster"), QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), grouped, 0.8,
         byUser ? 6.8 : 6, grouped && newPage, ReportVariableText(kGroupCaption), byUser ? 1 : 0, QStringLiteral("memGroup"),
         QStringLiteral("groupheader")});
    groupText->font.bold = true;
    groupText->font.size = 10;
    TKLBand *master = ReportAddListMasterData(engine, *page, data, 0.5);

    // the sum lines: only with a sum column
    const bool sums = m.hasSumColumn();
    // The group footers carry their caption if a date column exists anywhere. The summary needs it
    // as the very first column, because its caption is given the width of the leading date columns
    // below.
    const int dateColumn = m.dateColumn();
    std::vector<TPlacedLine> lines;
    if (sums && grouped) {
        TKLBand *footer = ReportCreateGroupFooter(*page, true, 0.6);
        // The sum handler compares its sender with this name. A band under another name would fall
        // through to the totals of the whole list.
        footer->name = QString::fromUtf16(kMasterLine.band);
        footer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ReportSummaryOnBeforePrint"));
        lines.push_back(addSumLine(*footer, kMasterLine, m, QStringLiteral("groupfooter"), QStringLiteral("Summe:"),
                                   dateColumn >= 0));
    }
    if (sums && byUser) {
        TKLBand *footer = ReportCreateGroupFooter(*page, true, 0.7);
        footer->name = QString::fromUtf16(kUserLine.band);
        footer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ReportSummaryOnBeforePrint"));
        TPlacedLine line = addSumLine(*footer, kUserLine, m, QStringLiteral("mastergroupfooter"),
                                      QStringLiteral("Summe:"), dateColumn >= 0);
        // Sums without a column are null here.
        for (TKLMemo *text : line.sums)
            if (text)
                text->font.color = QColor(Qt::darkBlue);
        lines.push_back(line);
    }
    if (sums) {
        // The page may already have a summary band, which is then reused and renamed so that the
        // handler knows it.
        TKLBand *summary = ReportGetOrCreateSummary(*page, 0.6);
        summary->name = QString::fromUtf16(kSummaryLine.band);
        summary->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ReportSummaryOnBeforePrint"));
        lines.push_back(addSumLine(*summary, kSummaryLine, m, QStringLiteral("reportsum"), QStringLiteral("Gesamt:"),
                                   dateColumn == 0));
    }

    // ---- columns
    QList<TKLReportPlacedColumn> placed;
    double left = 0;
    for (int i = 0; i < m.columns.size(); ++i) {
        const TKLTimestampsPrintColumn &c = m.columns[i];
        // The left edges are running values that place the columns one after another; the layout
        // step below settles the final ones.
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *master,
            {c.caption, c.name, ReportVariableText(kRowVariable.arg(i)), c.rightAligned, c.widthCm, i == mainColumn}, left,
            i == 0, sizes);
        // Right-aligned figures keep a small gap to their edge, the project name gets the widest
        // one and other left-aligned texts lie between.
        column.data->gapX = c.rightAligned ? 2 : (c.name == u"memProjectname" ? 15 : 10);
        column.data->wordWrap = c.textColumn || c.name == u"memProjectname";
        placed.append(column);
        left += column.data->width;
    }
    ReportSetBandFrames(report, fontsize, 1);
    // Widening comes before the layout, since the layout fits the widened columns into the
    // printable width. The sums are placed after both, as they copy the final positions.
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    // the sums under their columns: the footers' right edges meet the
    // column's, the summary takes the column's place
    for (const TPlacedLine &line : lines) {
        line.background->left = 0;
        line.background->width = printable;
        if (line.caption) {
            line.caption->left = 0;
            if (line.line == &kSummaryLine) {
                double width = 0;
                // Adds up the date columns at the start and stops at the first other column. Two
                // date columns of 60 and 40 followed by a project column give a caption 100 wide.
                for (int i = 0; i < m.columns.size() && m.columns[i].column == kltciDate; ++i)
                    width += placed[i].data->width;
                line.caption->width = width;
            }
        }
        for (size_t k = 0; k < kSumKinds.size(); ++k) {
            TKLMemo *sum = line.sums[k];
            if (!sum)
                continue;
            // For a column at 300 with a width of 80, the summary's sum takes exactly 300 and 80.
            // A footer sum of width 62 goes to 300 + 80 - 62 = 318, so both end at 380; one wider
            // than its column reaches out to the left.
            for (int i = 0; i < m.columns.size(); ++i)
                if (m.columns[i].sum == kSumKinds[k]) {
                    const TKLMemo *column = placed[i].data;
                    if (line.line == &kSummaryLine) {
                        sum->left = column->left;
                        sum->width = column->width;
                    } else {
                        sum->left = column->left + column->width - sum->width;
                    }
                }
        }
    }
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // ---- the handlers
    engine.RegisterHandler(
        QStringLiteral("GroupHeaderOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &, QString *) {
            // The captured shared pointer keeps the model alive for as long as the engine holds
            // the handler.
            const TKLTimestampsPrintModel &pm = *model;
            const size_t row = size_t(ReportCurrentRow(e));
            TKLReport &r = e.Report();
            // Past the last row there is no group to name; the variables keep their values and the
            // report goes on.
            if (row >= pm.rows.size())
                return true;
            // Both captions are set whichever header is printing, so a user header and the master
            // header below it always describe the same row.
            r.SetVariable(kUserCaption, pm.userCaptions[pm.userOfRow[row]]);
            r.SetVariable(kGroupCaption, pm.groupCaptions[pm.groupOfRow[row]]);
            ReportRestartRowShading(e);
            // Only client and project groups have a colour of their own in the rows; other
            // groupings leave the fill of the template style. The header takes the colour of the
            // group's current row.
            if (TKLReportObject *memo = r.FindObject(QStringLiteral("memGroup"));
                memo && pm.settings.printColors && pm.masterGroupVisible()) {
                if (pm.settings.groupBy == klgbtsClient)
                    memo->fill = ReportGroupFill(pm.rows[row].client_color);
                else if (pm.settings.groupBy == klgbtsProject)
                    memo->fill = ReportGroupFill(pm.rows[row].project_color);
            }
            return true;
        },
        TKLHandlerPasses::AnyPass);
    // The cells are filled by the toolkit, and the callback adds what depends on the row. One memo
    // object serves all rows, so black has to be set back explicitly after a grey entry. Without a
    // minutes column the object is not found and nothing happens.
    ReportRegisterListRows(engine, kRowVariable, model,
                           [](TKLReport &r, const TKLTimestampsPrintModel &pm, size_t row) {
                               // entries not to be billed: their minutes in grey
                               if (TKLReportObject *minutes = r.FindObject(QStringLiteral("memMinutesNeeded")))
                                   minutes->font.color =
                                       pm.rows[row].accountmode == 0 ? QColor(Qt::gray) : QColor(Qt::black);
                           });
    engine.RegisterHandler(
        QStringLiteral("ReportSummaryOnBeforePrint"),
        [model](TKLReportEngine &e, const QString &sender, QString *) {
            const TKLTimestampsPrintModel &pm = *model;
            TKLReport &r = e.Report();
            // The row tells which group is closing. If it belongs to group 2, the master footer
            // shows groupSums[2].
            const size_t row = ReportCurrentRowOf(e, pm.rows.size());
            // The sums come ready from the model and are not added up while printing, so running
            // the handler in more than one pass cannot count a row twice.
            if (sender.compare(QString::fromUtf16(kMasterLine.band), Qt::CaseInsensitive) == 0)
                setSums(r, kMasterLine, pm.groupSums[size_t(pm.groupOfRow[row])], pm);
            else if (sender.compare(QString::fromUtf16(kUserLine.band), Qt::CaseInsensitive) == 0)
                setSums(r, kUserLine, pm.userSums[size_t(pm.userOfRow[row])], pm);
            else
                setSums(r, kSummaryLine, pm.total, pm);
            return true;
        },
        TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
