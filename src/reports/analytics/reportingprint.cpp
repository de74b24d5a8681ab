// The printed evaluation of both reporting trees: the report built on the
// list template, and the trees' Print through the report options and the
// print and output dialog.

#include "reportingprint.h"

#include "reportingtree.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_notifier.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "kl_reporttranslate.h"
#include "klcurrentuser.h"
#include "printoptions.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

namespace kl {

using namespace report;

namespace {

// Maroon marks negative profits; kGroupFill is the group caption's background when the group's
// record has no colour of its own.
const QColor kMaroon{0x80, 0x00, 0x00};
const QColor kGroupFill{0xF9, 0xF9, 0xF9};
const QString kMasterData = QString::fromUtf16(KLReportMasterData);
// The event names tie bands and memos to code: KLBuildReportingReport writes them into the
// objects' OnBeforePrint entries and registers the group, data and item handlers under the same
// strings. A name changed in one place only leaves its handler uncalled.
const QString kGroupEvent = QStringLiteral("GroupHeaderOnBeforePrint");
const QString kDataEvent = QStringLiteral("MasterDataOnBeforePrint");
const QString kItemEvent = QStringLiteral("memItemnameBeforePrint");
const QString kMemoEvent = QStringLiteral("MemoOnBeforePrint");

TKLHAlign hAlignOf(Qt::AlignmentFlag align)
{
    // Flags other than right and centre, vertical ones included, end up left-aligned.
    switch (align) {
    case Qt::AlignRight: return TKLHAlign::Right;
    case Qt::AlignHCenter: return TKLHAlign::Center;
    default: return TKLHAlign::Left;
    }
}

// A text of a footer or the summary: right-aligned unless told, 3 cm wide.
TKLMemo *addFooterText(TKLReport &report, TKLBand &band, const QString &name, const QString &text, TKLHAlign hAlign,
                       double widthCm, const QString &style, double fontSize)
{
    // The width is in centimetres, unlike the memo positions used later, which are in report
    // units. The name matters as much as the text, because the alignment and the label widening
    // find these memos by name.
    TKLMemo *memo = ReportCreateMemo(report, band, text, hAlign, widthCm, 0.1, 0, TKLBandAlign::None, 2, QString(),
                                     TFontStyles{}, fontSize, false);
    memo->name = name;
    if (!style.isEmpty())
        memo->styleName = style;
    memo->stretch = TKLStretchMode::None;
    memo->wordWrap = false;
    memo->vAlign = TKLVAlign::Center;
    return memo;
}

// What the handlers read of the data set's current row.
TVariant rowValue(TKLReportEngine &e, const QString &name)
{
    // Stays an unset value when the engine does not know the data set.
    TVariant value;
    if (TKLReportDataSet *set = e.DataSet(QString::fromUtf16(KLReportDataSetName)))
        set->Value(name, value);
    return value;
}

bool flag(TKLReportEngine &e, const QString &name)
{
    // An expression that cannot be evaluated counts as false, the same as one that yields false.
    TVariant value;
    return e.Evaluate(name, value) && value.toBool();
}

void setFill(TKLReport &report, const QString &object, const QColor &fill)
{
    // A missing object is passed over: a column that is not printed has no memo, and the handlers
    // need not check for that.
    if (TKLReportObject *o = report.FindObject(object))
        o->fill = fill;
}

void setFontColor(TKLReport &report, const QString &object, const QColor &color)
{
    if (TKLReportObject *o = report.FindObject(object))
        o->font.color = color;
}

QString colorField(TKLReportingPrintColor kind)
{
    // Everything but Client maps to the project's field, None too, so callers test for None first,
    // as groupHeader and itemName do.
    return kind == TKLReportingPrintColor::Client ? QStringLiteral("client_color") : QStringLiteral("project_color");
}

// The procedures of the report as the engine's handlers, registered after the
// column alignment's so that ours replace its group and row procedures.
struct Handlers {
    // A copy of the build's input whose `rows` have been released. Handlers read the current row
    // through rowValue, never through `in.rows`.
    TKLReportingPrintInput in;
    TKLColumnAlignFooters footers;
    QColor alternate;
    // Empty for a footer that was built hidden, so masterData, which switches visibility by this
    // name, cannot bring such a footer to light.
    QString groupFooter;   // its name when it exists and is visible
    QString summary;       // its name when it exists
    bool summaryShown = false;   // it exists and shows its totals
    // True for a hidden footer as well, unlike `groupFooter`; it only says that the subtotal memos
    // were created.
    bool hasGroupFooter = false;
    bool profitColumn = false;
    bool percentColumn = false;

    // Hangs on the group header, its caption memo and the summary band, so it can run more than
    // once for a group. It therefore only sets values and never accumulates; keep it that way.
    void groupHeader(TKLReportEngine &e) const
    {
        TKLReport &r = e.Report();
        // Restarts the alternation: masterData turns 0 into -1 for the first row, back to 0 for
        // the second and so on, so each group begins with the same shade.
        if (TKLBand *data = r.FindBand(kMasterData))
            data->tag = 0;
        // Only the group level is reset. The Summary variables must survive from group to group,
        // otherwise the grand total would forget currencies seen earlier.
        for (const char *name : {"IsSameCurrencyGroup", "IsSameItemsCurrencyGroup"})
            e.Assign(QString::fromLatin1(name), TVariant(true));
        // 0 stands for no currency seen yet, so the first row of a group is not compared with the
        // last row of the group before.
        for (const char *name : {"Currency_lcid_Group", "ItemsCurrency_lcid_Group"})
            e.Assign(QString::fromLatin1(name), TVariant(0));
        // This variable is declared for the project analysis only, hence the same condition as in
        // `declarations`.
        if (in.analytics)
            e.Assign(QStringLiteral("GroupTotalProfit"), TVariant(0.0));
        // The fallback fill is needed because memGroup is one object reused for every group:
        // without it a group with colour 0 would keep the fill of the group before.
        if (in.options.printcolors && in.group.visible && in.groupColor != TKLReportingPrintColor::None) {
            const qint64 color = rowValue(e, colorField(in.groupColor)).toInt64();
            setFill(r, QStringLiteral("memGroup"), color != 0 ? KLColorFromStored(quint32(color)) : kGroupFill);
        }
        AlignFooterColumnsToHeaderColumns(r, footers);
        // Runs after the alignment so that the label takes over the filler's final top and both
        // stand on one line.
        if (!summary.isEmpty())
            if (TKLReportObject *left = r.FindObject(QStringLiteral("memFooterFillerLeft")))
                if (const TKLReportObject *filler = r.FindObject(QString::fromUtf16(KLReportFooterFiller)))
                    left->top = filler->top;
    }

    // One currency per group and over all rows: a row in another currency
    // than the one before, or one of mixed currencies (-1 or its own flag
    // off), marks it mixed. A row without a currency (0) keeps the one
    // remembered, so that the rows after it are still compared.
    void sameCurrency(TKLReportEngine &e, const QString &lastName, const QString &sameName, int currency,
                      bool rowMixed) const
    {
        // Compares symbols, not ids. With ids 5, 0, 7 in turn, 5 is remembered, 0 changes nothing,
        // and 7 is compared with 5: if their symbols differ the flag goes false. Two ids sharing a
        // symbol do not count as mixed. Nothing here sets the flag back to true; for the group
        // level groupHeader does that.
        TVariant last;
        e.Evaluate(lastName, last);
        const int before = last.toInt();
        if (rowMixed || currency < 0
            || (before > 0 && currency > 0 && GetCurrencySymbol(before) != GetCurrencySymbol(currency)))
            e.Assign(sameName, TVariant(false));
        // Negative ids are not remembered either; such a row has already switched the flag off
        // above.
        if (currency > 0)
            e.Assign(lastName, TVariant(currency));
    }

    // The row's currencies into the flags of its group and of all rows.
    void noteCurrencies(TKLReportEngine &e, const QString &prefix, int currency, bool rowMixed) const
    {
        // Puts the variable names together: prefix "Items" with level "Group" gives
        // ItemsCurrency_lcid_Group and IsSameItemsCurrencyGroup. They must match the spelling in
        // `declarations` and groupHeader.
        for (const char *level : {"Group", "Summary"})
            sameCurrency(e, prefix + QStringLiteral("Currency_lcid_") + QString::fromLatin1(level),
                         QStringLiteral("IsSame") + prefix + QStringLiteral("Currency") + QString::fromLatin1(level),
                         currency, rowMixed);
    }

    void masterData(TKLReportEngine &e) const
    {
        TKLReport &r = e.Report();
        // Flips between 0 and -1 row by row; groupHeader sets the starting value.
        if (TKLBand *data = r.FindBand(kMasterData))
            data->tag = data->tag == 0 ? -1 : 0;
        // Reads as false when the variable does not exist, which leaves the footers visible.
        const bool tooWide = flag(e, QStringLiteral("IsColumnHeaderTooWide"));
        const int currency = rowValue(e, QStringLiteral("currency_lcid")).toInt();
        if (in.analytics) {
            // A project row may itself add up several currencies; a 0 in its IsSameCurrency field
            // then marks group and summary as mixed, whatever currency id the row carries. Project
            // items keep a separate set of variables, because their amounts can be in another
            // currency.
            noteCurrencies(e, QString(), currency, rowValue(e, QStringLiteral("IsSameCurrency")).toInt() == 0);
            noteCurrencies(e, QStringLiteral("Items"), rowValue(e, QStringLiteral("currency_lcid_projectitems")).toInt(),
                           rowValue(e, QStringLiteral("IsSameCurrency_projectitems")).toInt() == 0);
        } else {
            noteCurrencies(e, QString(), currency, false);
        }
        // the sums say themselves where currencies differ: only a header
        // past the page hides them
        if (!groupFooter.isEmpty())
            if (TKLBand *band = r.FindBand(groupFooter))
                band->visible = !tooWide;
        if (summaryShown)
            if (TKLBand *band = r.FindBand(summary))
                band->visible = !tooWide;
        if (!in.analytics || !profitColumn)
            return;
        // Keeps a running sum for the subtotal's colour. Profits of 100 and -150 give 100, then
        // -50, so the subtotal turns from black to maroon. The footer prints after its rows and so
        // shows the colour of the full sum. groupHeader sets the sum back to 0.
        const double profit = rowValue(e, QStringLiteral("TotalPriceProfit")).toDouble();
        TVariant total;
        e.Evaluate(QStringLiteral("GroupTotalProfit"), total);
        const double groupProfit = total.toDouble() + profit;
        e.Assign(QStringLiteral("GroupTotalProfit"), TVariant(groupProfit));
        // Black is set explicitly because one memo object serves all rows: after a loss the next
        // profit would otherwise print in maroon too.
        setFontColor(r, QStringLiteral("memTotalPriceProfit"), profit < 0 ? kMaroon : QColor(Qt::black));
        if (percentColumn)
            setFontColor(r, QStringLiteral("memProfitPercentage"), profit < 0 ? kMaroon : QColor(Qt::black));
        if (hasGroupFooter)
            setFontColor(r, QStringLiteral("memSubTotalPriceProfit"), groupProfit < 0 ? kMaroon : QColor(Qt::black));
    }

    void itemName(TKLReportEngine &e, const QString &sender) const
    {
        // The alternate shading comes first so that a client or project colour can replace it. A
        // row with colour 0 keeps the shading.
        ReportShadeAlternateRow(e, sender, alternate);
        if (!in.options.printcolors || in.rowColor == TKLReportingPrintColor::None)
            return;
        const qint64 color = rowValue(e, colorField(in.rowColor)).toInt64();
        if (color != 0)
            setFill(e.Report(), QStringLiteral("memItemname"), KLColorFromStored(quint32(color)));
    }
};

// The script variables, in front of the column alignment's script.
QString declarations(bool analytics)
{
    // The starting values, flags true and ids 0, are the same that groupHeader restores, so the
    // first group starts like the later ones.
    QString script = QStringLiteral("var IsSameCurrencySummary: Boolean = true\n"
                                    "var IsSameCurrencyGroup: Boolean = true\n"
                                    "var IsSameItemsCurrencySummary: Boolean = true\n"
                                    "var IsSameItemsCurrencyGroup: Boolean = true\n"
                                    "var Currency_lcid_Summary: Integer = 0\n"
                                    "var Currency_lcid_Group: Integer = 0\n"
                                    "var ItemsCurrency_lcid_Summary: Integer = 0\n"
                                    "var ItemsCurrency_lcid_Group: Integer = 0\n");
    if (analytics)
        script += QStringLiteral("var GroupTotalProfit: Currency = 0\n");
    return script;
}

bool anyOf(const QList<TKLReportingPrintColumn> &columns, std::initializer_list<int> members)
{
    // Compares plain numbers, so `columns` and `members` must belong to the same tree's column
    // enum. An empty column list gives false.
    for (const TKLReportingPrintColumn &c : columns)
        for (int m : members)
            if (c.member == m)
                return true;
    return false;
}

} // namespace

// Fills the engine's report in a fixed order: template, bands, columns with their footer memos,
// final widths, footer alignment, script, handlers. Each step uses objects of the ones before. On
// false the report may be partly built and must not be printed; `error` may be null.
bool KLBuildReportingReport(TKLReportEngine &engine, const TKLReportingPrintInput &in, QString *error)
{
    if (!in.rows || in.rows->RecordCount() == 0) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = in.options;
    const TKLReportingPrintHeader &h = in.header;
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = KLReportDataSetOfRows(in.rows);
    // A header part whose option is off is passed as an empty text. Project number and booking
    // archive have no option here and are passed as they come.
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename, o.showheaderclientname ? h.client : QString(),
                          o.showheaderprojectname ? h.project : QString(),
                          o.showheaderusername ? h.employee : QString(), QString(),
                          o.showheaderdaterange ? h.period : QString(), QString(), o.showheader, o.orientation,
                          o.showsignaturefield, h.projectNumber, QString(), QString(), h.bookingArchive, QString(),
                          error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    // In report units, like the `left` and `width` of memos, while the column definitions give
    // centimetres.
    const double printable = page->PrintableSize().width();
    // columns too wide for the page at the normal size print in the small one
    QList<std::pair<double, bool>> widths;
    for (const TKLReportingPrintColumn &c : in.columns)
        widths.append({c.widthCm, c.itemName});
    // The font size is settled before any band or memo is made, because band heights and memo
    // fonts below derive from `sizes`.
    const TKLFRReportFontsize fontsize = ReportListColumnsFontSize(o, widths, printable);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, (in.analytics ? 1.4 : 1.1) * sizes.widthFactor);
    // the group level (its header stands before the data band it groups)
    const double groupHeight = in.analytics ? 0.9 * sizes.widthFactor : in.costCentres ? 1.0 : 0.8;
    // Created even when the group is not to be shown, since the group condition and the
    // groupHeader handler hang on this band.
    TKLBand *groupHeader = ReportCreateGroupHeader(*page, in.group.condition, in.group.visible, groupHeight, 6);
    groupHeader->events.insert(QStringLiteral("OnBeforePrint"), kGroupEvent);
    TKLMemo *caption = ReportAddGroupHeaderMemo(report, *groupHeader, in.group.caption, 0);
    caption->font.color = Qt::black;
    caption->events.insert(QStringLiteral("OnBeforePrint"), kGroupEvent);
    if (in.analytics)
        caption->gapY = 0;
    else
        caption->font.size = sizes.header;
    // Puts the cost centre at the right edge of the group header, on the same line as the caption,
    // as wide as its text needs.
    if (!in.analytics && in.costCentres) {
        TKLMemo *centre = ReportCreateMemo(report, *groupHeader, QStringLiteral("[<sqlquery.\"userdefined2\">]"),
                                           TKLHAlign::Right, 0, 0.1, 0, TKLBandAlign::Right, 2, QString(),
                                           TFontStyles{}, sizes.header, false);
        centre->name = QStringLiteral("memGroupUserdefined");
        centre->autoWidth = true;
        centre->font.color = QColor(0x00, 0x80, 0x00);
        centre->frame.lines = kflTop | kflRight | kflBottom;
    }

    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), rows, QString(),
                                        kMasterData, 7, 0.5);
    // Lets a row grow with a wrapped text; the cells' MaxHeight stretch below then brings its
    // other cells to the same height.
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), kDataEvent);

    if (!in.analytics) {
        // A summed row can cover several billing units. Minimum 6 and maximum 15 print as "6 ..
        // 15"; when both are equal the single BillingUnit value prints.
        report.SetVariable(QStringLiteral("Billingunit"),
                           QStringLiteral("IIF(<sqlquery.\"BillingUnitMin\"> = <sqlquery.\"BillingUnitMax\">,"
                                          "<sqlquery.\"BillingUnit\">,Format('%d .. %d',<sqlquery.\"BillingUnitMin\">,"
                                          "<sqlquery.\"BillingUnitMax\">))"),
                           TKLVariableKind::Expression);
        // Works like Billingunit above, but formats each price in the row's currency, so a range
        // reads as two complete amounts.
        report.SetVariable(QStringLiteral("PricePerBillingUnit"),
                           QStringLiteral("IIF(<sqlquery.\"PricePerBillingUnitMin\"> = <sqlquery.\"PricePerBillingUnitMax\">,"
                                          "KLFormatCurrency(<sqlquery.\"PricePerBillingUnit\">,<sqlquery.\"currency_lcid\">),"
                                          "KLFormatCurrency(<sqlquery.\"PricePerBillingUnitMin\">,<sqlquery.\"currency_lcid\">)"
                                          "+' .. '+KLFormatCurrency(<sqlquery.\"PricePerBillingUnitMax\">,"
                                          "<sqlquery.\"currency_lcid\">))"),
                           TKLVariableKind::Expression);
    }

    // footers: the time-entry report's only with a summed column, the
    // project report's always
    const bool timesSums = anyOf(in.columns, {klrpTotalIntern, klrpTotalExtern, klrpMinutesNeeded});
    const bool analyticsSums =
        anyOf(in.columns, {klrpaTotalIntern, klrpaTotalExtern, klrpaMinutesNeeded, klrpaTotalPriceEstimated,
                           klrpaTotalPriceProfit, klrpaTotalPriceProjectItems, klrpaTotalPriceFlatrate,
                           klrpaMinutesEstimated});
    const double footerFont = in.analytics ? 0 : sizes.header;
    TKLBand *groupFooter = nullptr;
    // Stays null for a time-entry report without a summed column, so later code tests the pointer.
    // The project report gets the band in any case, hidden if nothing is summed, which is why
    // existence and visibility are tracked apart.
    if (in.analytics || timesSums) {
        const bool visible = in.analytics ? in.group.visible && analyticsSums : in.group.visible;
        groupFooter = ReportCreateGroupFooter(*page, visible, 0.8);
        if (in.analytics)
            groupFooter->name = QStringLiteral("GroupFooter");
        addFooterText(report, *groupFooter, QStringLiteral("memGFFillerLeft"), QStringLiteral("Summe:"),
                      TKLHAlign::Left, 2.2, QString(), footerFont);
    }
    TKLBand *summary = nullptr;
    const bool summaryExists =
        in.analytics ? anyOf(in.columns, {klrpaTotalIntern, klrpaTotalExtern, klrpaMinutesNeeded, klrpaMinutesEstimated})
                     : true;
    if (summaryExists) {
        summary = ReportGetOrCreateSummary(*page, 0.6);
        // For the time-entry report the summary band exists even without sums and is merely
        // hidden; for the project report its visibility follows the tree's own footer row.
        summary->visible = in.analytics ? in.footerRow : timesSums;
        summary->events.insert(QStringLiteral("OnBeforePrint"), kGroupEvent);
        // The filler spans the whole printable width; dividing by KLReportCm turns report units
        // into the centimetres addFooterText expects.
        addFooterText(report, *summary, QString::fromUtf16(KLReportFooterFiller), QString(), TKLHAlign::Left,
                      printable / KLReportCm, QStringLiteral("reportsum"), footerFont);
        addFooterText(report, *summary, QStringLiteral("memFooterFillerLeft"), QStringLiteral("Gesamt:"),
                      TKLHAlign::Left, 2.2, QStringLiteral("reportsum"), footerFont);
    }

    // the columns
    QList<TKLReportPlacedColumn> placed;
    TKLColumnAlignFooters footers;
    // The two footer flags ask for visibility, the filler flag only for the band's existence,
    // because the filler memo is created together with it.
    footers.groupFooters = groupFooter && groupFooter->visible;
    footers.reportFooter = summary && summary->visible;
    footers.footerFiller = summary != nullptr;
    // the order of the footers' alignment
    const QList<int> alignOrder =
        in.analytics ? QList<int>{klrpaTotalIntern, klrpaTotalExtern, klrpaTotalPriceProfit, klrpaTotalPriceFlatrate,
                                  klrpaTotalPriceProjectItems, klrpaTotalPriceEstimated, klrpaMinutesNeeded,
                                  klrpaMinutesEstimated}
                     : QList<int>{klrpTotalIntern, klrpTotalExtern, klrpMinutesNeeded};
    // One slot for each entry of alignOrder, so the sums are aligned in that order however the
    // user has arranged the columns. If klrpMinutesNeeded stands before klrpTotalIntern, they
    // still land in slots 2 and 0, and slot 1 stays empty.
    QList<TKLFooterColumn> aligned(alignOrder.size());
    double left = 0;
    bool first = true;
    for (const TKLReportingPrintColumn &c : in.columns) {
        const TKLHAlign hAlign = hAlignOf(c.align);
        TKLMemo *header = ReportAddColumnHeaderMemoEx(report, *columnHeader, c.caption, hAlign, c.widthCm, left,
                                                      TKLBandAlign::None, 2, first);
        header->font.size = sizes.header;
        TKLMemo *text = ReportAddDataMemo(report, *data, c.text, hAlign, c.widthCm, left, TKLBandAlign::None,
                                          c.displayFormat);
        // The handlers look up cells by these names, such as memItemname or memTotalPriceProfit,
        // so renaming a column's memo silently ends its colouring.
        text->name = c.name;
        text->font.size = sizes.data;
        text->stretch = TKLStretchMode::MaxHeight;
        text->hideZeros = c.hideZeros;
        text->events.insert(QStringLiteral("OnBeforePrint"), c.dataEvent.isEmpty() ? kMemoEvent : c.dataEvent);
        // Cuts the three letters "mem": memItemname becomes memLabelItemname, the very name passed
        // to ReportBuildColumnAlignScript below. Column names therefore need a prefix of exactly
        // three letters.
        header->name = QStringLiteral("memLabel") + c.name.mid(3);
        header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memLabelOnBeforePrint"));
        placed.append({header, text, c.itemName, c.widest});
        // Advances by the memo's real width in report units, so the next column begins where this
        // one ends.
        left += text->width;
        first = false;
        // Without a subtotal name a column gets no grand total either.
        if (c.subtotalName.isEmpty())
            continue;
        TKLFooterColumn names{c.name};
        if (groupFooter) {
            TKLMemo *sub = addFooterText(report, *groupFooter, c.subtotalName, c.sumText, TKLHAlign::Right, 3.0,
                                         QString(), footerFont);
            sub->hideZeros = c.hideZeros;
            names.group1Footer = sub->name;
        }
        if (summary) {
            TKLMemo *total = addFooterText(report, *summary, c.totalName, c.totalText, TKLHAlign::Right, 3.0,
                                           QStringLiteral("reportsum"), footerFont);
            total->hideZeros = c.hideZeros;
            names.reportFooter = total->name;
        }
        // A column missing from alignOrder would still get its sum memos, but they would not be
        // aligned to it.
        if (const qsizetype at = alignOrder.indexOf(c.member); at >= 0)
            aligned[at] = names;
    }
    // Drops the slots of columns that are not printed.
    for (const TKLFooterColumn &c : aligned)
        if (!c.header.isEmpty())
            footers.columns.append(c);

    ReportSetBandFrames(report, fontsize, sizes.widthFactor);
    // Order matters: columns first widen to their captions, then the whole set is laid out to the
    // printable width. Footer alignment has to follow, as it copies the final positions.
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    if (summary || groupFooter) {
        AlignFooterColumnsToHeaderColumns(report, footers);
        // "Summe:" and "Gesamt:" reach to the first sum of their band
        for (const auto &[label, member] : {std::pair{QStringLiteral("memGFFillerLeft"), &TKLFooterColumn::group1Footer},
                                            std::pair{QStringLiteral("memFooterFillerLeft"), &TKLFooterColumn::reportFooter}}) {
            TKLReportObject *caption = report.FindObject(label);
            if (!caption)
                continue;
            // Starts at the right edge and moves to the leftmost sum. With the label at 0 and sums
            // at 600 and 400 the label becomes 400 wide; with no sum it reaches across the page.
            // The qMax below keeps it from getting narrower than it was.
            double first = printable;
            for (const TKLFooterColumn &c : aligned)
                if (const TKLReportObject *sum = (c.*member).isEmpty() ? nullptr : report.FindObject(c.*member))
                    first = qMin(first, sum->left);
            caption->width = qMax(caption->width, first - caption->left);
        }
    }

    // the script: our variables, the column alignment's, the template's own
    const QColor alternate = ReportGetAlternateRowColor(report);
    // On the right-hand side `report.script` is still the template's own script, which is handed
    // to the builder and replaced by the combined one.
    report.script = declarations(in.analytics)
                    + ReportBuildColumnAlignScript(engine, QStringLiteral("memLabelItemname"), alternate,
                                                   report.script, footers);
    // Shared by the three lambdas, so it lives as long as the engine keeps one of them. The
    // handler methods are const: what changes during a run is kept in script variables, band tags
    // and the report's objects.
    auto handlers = std::make_shared<Handlers>();
    handlers->in = in;
    // Releases only this copy's hold on the rows; the caller's input and the data set made from it
    // keep theirs.
    handlers->in.rows.reset();
    handlers->footers = footers;
    handlers->alternate = alternate;
    handlers->hasGroupFooter = groupFooter != nullptr;
    if (groupFooter && groupFooter->visible)
        handlers->groupFooter = groupFooter->name;
    if (summary) {
        handlers->summary = summary->name;
        handlers->summaryShown = summary->visible;
    }
    // Members are plain numbers, so the analytics test keeps a time-entry column with the same
    // number from being taken for the profit column.
    handlers->profitColumn = anyOf(in.columns, {int(klrpaTotalPriceProfit)}) && in.analytics;
    handlers->percentColumn = anyOf(in.columns, {int(klrpaProfitPercentage)}) && in.analytics;
    // All three handlers run in any pass of the engine, so values they add up need a reset within
    // the run, as groupHeader does for the group's profit. Only the item handler uses the sender's
    // name.
    engine.RegisterHandler(kGroupEvent, [handlers](TKLReportEngine &e, const QString &, QString *) {
        handlers->groupHeader(e);
        return true;
    }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(kDataEvent, [handlers](TKLReportEngine &e, const QString &, QString *) {
        handlers->masterData(e);
        return true;
    }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(kItemEvent, [handlers](TKLReportEngine &e, const QString &sender, QString *) {
        handlers->itemName(e, sender);
        return true;
    }, TKLHandlerPasses::AnyPass);
    return true;
}

// ---- the trees' Print

namespace {

// The header columns in the order of their positions.
template <typename Tree, size_t N>
QList<TKLReportingHeaderColumn> headerColumns(const Tree &tree, const TKLReportingColumnDef (&defs)[N])
{
    QList<TKLReportingHeaderColumn> columns;
    // Bounds the index into `defs` when the tree has more columns than definitions.
    const int count = qMin(tree.ColumnCount(), int(N));
    // Looks up the column standing at each position: positions 2, 0, 1 for columns 0, 1, 2 give
    // the order 1, 2, 0. Definition, caption and visibility go by the column's own index. Hidden
    // columns are included with their flag off.
    for (int position = 0; position < count; ++position)
        for (int c = 0; c < count; ++c)
            if (tree.ColumnPosition(c) == position)
                columns.append({defs[c].member, tree.ColumnCaption(c), tree.ColumnVisible(c)});
    return columns;
}

int systemCurrency()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // 0 means no currency is known, the same meaning it has for the rows' currencies in the
    // handlers.
    return sys ? sys->currency_lcid : 0;
}

QString printTemplate()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->Printtemplate : QString();
}

bool optionOn(const TKLReportOptions &o, int index)
{
    // An option without a label was not offered, so it counts as off even if a value is stored in
    // its slot. `index` must lie within the array.
    return !o.arrOptionalParameter[size_t(index)].isEmpty() && o.arrOptionalParameterValue[size_t(index)].toBool();
}

// The options dialog, then the report and the print and output dialog.
template <typename Tree>
bool printTree(Tree &tree, bool analytics)
{
    // Shared by both trees; `analytics` only selects the name the options are stored under,
    // everything else comes from the tree's PrintOptions and PrintInput.
    TKLReportOptions options = tree.PrintOptions();
    // no rows: nothing is shown
    {
        // Built just to count the rows before a dialog appears, and freed at the end of the block.
        // PrintInput builds a new set once the options are chosen.
        const std::unique_ptr<TKLExportRows> rows = tree.CreateReportDataset();
        if (!rows || rows->RecordCount() == 0)
            return false;
    }
    const QString name = KLReportingPrintSettingsName(analytics);
    QWidget *owner = tree.window();
    // A hook on the tree replaces the standard dialog. Cancelling ends here, before any report is
    // built.
    if (!(tree.ReportOptionsOpener ? tree.ReportOptionsOpener(owner, name, options)
                                   : ShowReportOptions(owner, name, options)))
        return false;
    // The engine works on this report, so it is declared first and destroyed last; both must stay
    // alive until the print dialog has returned.
    TKLReport report;
    TKLReportEngine engine(report);
    TKLPrintOptions print;
    {
        // The scope ends before the print dialog opens, so the user does not face it with a wait
        // cursor.
        const WaitCursorScope wait;
        const TKLReportingPrintInput input = tree.PrintInput(options);
        QString error;
        if (!KLBuildReportingReport(engine, input, &error)) {
            ShowErrorBox(error, input.options.reporttitle);
            return false;
        }
        // Translates after the build, when the captions and labels added to the template are in
        // the report too.
        KLTranslateReportBusinessTerms(&report);
        print.reporttitle = input.options.reporttitle;
        print.FileName = KLReportingPrintFileName(input.header);
        print.client_nr = input.header.client_nr;
        print.project_nr = tree.View.MasterProject_Nr;
    }
    return tree.PrintDialogOpener ? tree.PrintDialogOpener(owner, engine, print)
                                  : ShowPrintDialog(owner, engine, print);
}

TKLReportingPrintColor colorOf(bool client, bool project)
{
    // Client wins if both are true; neither gives None, which switches the colouring off in the
    // handlers.
    return client ? TKLReportingPrintColor::Client
                  : project ? TKLReportingPrintColor::Project : TKLReportingPrintColor::None;
}

} // namespace

TKLReportOptions TqvKLTreeReporting::PrintOptions() const
{
    TKLReportingPrintPreset preset;
    preset.printTemplate = printTemplate();
    // The colour option depends on whether the view itself colours groups or rows.
    preset.colorsOption = View.has(kloerpShowColorsGroupBy) || View.has(kloerpShowColorsSumBy);
    preset.offerCostCentres = KLCustomerVariant1() && View.GroupBy == klgbrpProject;
    return KLReportingPrintOptions(preset, View);
}

// Turns the dialog's answers and the view's present state into the build's input. Optional
// parameter 0 is the colour choice and 1 the cost centres, so these positions must agree with the
// options PrintOptions offers.
TKLReportingPrintInput TqvKLTreeReporting::PrintInput(const TKLReportOptions &chosen)
{
    TKLReportingPrintInput in;
    in.options = chosen;
    in.options.printcolors = optionOn(chosen, 0);
    // Checks variant and grouping again, so a value left in slot 1 has no effect under another
    // grouping.
    in.costCentres = KLCustomerVariant1() && View.GroupBy == klgbrpProject && optionOn(chosen, 1);
    in.header = KLReportingPrintHeaderOf(View, View.has(kloerpShowClientNumbers));
    in.rows = CreateReportDataset();
    in.columns = KLReportingPrintColumns(headerColumns(*this, KLReportingColumns()), View.has(kloerpDisplayTimesDecimal),
                                         systemCurrency());
    TKLReportingPrintCaptionContext context;
    context.headerClient = in.header.client;
    context.headerMainProject = in.header.mainProjectName;
    // the rows' client names carry the client id already when the tree shows it
    context.showClientNumbers = false;
    context.showProjectNumbers = View.has(kloerpShowProjectNumbers);
    context.anonymousNames = KLAnonymizeEmployees();
    in.group = KLReportingPrintGroupOf(View.GroupBy, context);
    // Under a grouping other than client or project the colour stays None, even with the view's
    // option on.
    if (View.has(kloerpShowColorsGroupBy))
        in.groupColor = colorOf(View.GroupBy == klgbrpClient, View.GroupBy == klgbrpProject);
    // Main projects and projects both draw their colour from the project_color field.
    if (View.has(kloerpShowColorsSumBy))
        in.rowColor = colorOf(View.SumUpMode == klsurpClient,
                              View.SumUpMode == klsurpMainProject || View.SumUpMode == klsurpProject);
    return in;
}

bool TqvKLTreeReporting::Print(const QString &, bool) { return printTree(*this, false); }

TKLReportOptions TqvKLTreeReportingAnalytics::PrintOptions() const
{
    // Leaves colorsOption and offerCostCentres at their defaults, unlike the time-entry tree.
    TKLReportingPrintPreset preset;
    preset.analytics = true;
    preset.printTemplate = printTemplate();
    return KLReportingPrintOptions(preset, View);
}

// Follows the time-entry version, with the analysis's own options and enums, and never sets
// costCentres.
TKLReportingPrintInput TqvKLTreeReportingAnalytics::PrintInput(const TKLReportOptions &chosen)
{
    using O = TqvKLTreeReportingAnalysisOptionExt;
    TKLReportingPrintInput in;
    in.analytics = true;
    in.options = chosen;
    in.options.printcolors = optionOn(chosen, 0);
    in.header = KLReportingPrintHeaderOf(View, View.has(O::kloerpOptionShowClientNumbers));
    in.rows = CreateReportDataset();
    in.columns = KLReportingAnalyticsPrintColumns(headerColumns(*this, KLReportingAnalyticsColumns()),
                                                  View.has(O::kloerpOptionDisplayTimesDecimal), UseEstimateOfTasks(),
                                                  systemCurrency());
    TKLReportingPrintCaptionContext context;
    context.headerClient = in.header.client;
    context.headerMainProject = in.header.mainProjectName;
    // Taken from the view here, whereas the time-entry tree passes false because its rows' names
    // already contain the number.
    context.showClientNumbers = View.has(O::kloerpOptionShowClientNumbers);
    context.showProjectNumbers = View.has(O::kloerpOptionShowProjectNumbers);
    in.group = KLReportingAnalyticsPrintGroupOf(View.GroupBy, context);
    if (View.has(O::kloerpShowColorsGroupBy))
        in.groupColor = colorOf(View.GroupBy == klgbrpaClient, View.GroupBy == klgbrpaProject);
    if (View.has(O::kloerpShowColorsSumBy))
        in.rowColor = colorOf(View.SumUpMode == klrpasuClient,
                              View.SumUpMode == klrpasuMainProject || View.SumUpMode == klrpasuProject);
    // The tree's footer node decides whether the summary band shows: without it the band may be
    // built but stays hidden.
    in.footerRow = FindDataByNodeType(ntrpaFooter) != nullptr;
    return in;
}

bool TqvKLTreeReportingAnalytics::Print(const QString &, bool) { return printTree(*this, true); }

} // namespace kl
