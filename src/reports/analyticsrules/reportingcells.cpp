/*
 * Turns one node record plus the tree's options into cell text, fonts, tints, picture, hint and
 * sort result, through free functions that keep no state and so need no order of calls. Text
 * splits by node type: report items format their own fields, while the footer and the groups share
 * one path for sums, and both use the same minute and share helpers. The text and the grey text
 * after it come from separate calls, and the look carries one font for each, so the column rules
 * of these three have to agree. The only value handed back beside the results is the share,
 * through an optional pointer.
 */
#include "reportingcells.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "sharedtexts.h"
#include "timetexts.h"

#include <QCollator>
#include <QLocale>

#include <cmath>

namespace kl {

namespace {

namespace c = reportingcolors;

// A single space, not an empty string: isEmpty() is false for such a cell. The text functions
// return a truly empty string only for columns they don't know.
const QString kBlank = QStringLiteral(" ");
const QString kMixed = QStringLiteral("Untersch.Währungen");
const QString kFlatrate = QStringLiteral("(Pauschale)");

Currency amount(TKLCurrency value) { return value.value; }

// The internal total in the installation's currency, the external one in the row's.
QString internalText(const TReportItemRec &rec, const TKLReportingCellContext &ctx)
{
    return FormatCurrencyLCID(ctx.defaultCurrency, 2, true, amount(rec.TotalPriceIntern));
}
QString externalText(const TReportItemRec &rec)
{
    // The currency flag is passed on here, whereas the internal total passes true: an external sum
    // over rows of several currencies has no single currency to name.
    return FormatCurrencyLCID(rec.currency_lcid, 2, rec.issamecurrency, amount(rec.TotalPriceExtern));
}

// An amount of the price column without whole-number decimals.
QString priceText(const TReportItemRec &rec, TKLCurrency value)
{
    QString text = FormatCurrencyLCID(rec.currency_lcid, 2, true, amount(value));
    // Works on the finished text, so only amounts written with a decimal comma get shorter: 80,00
    // becomes 80, while 80,50 keeps its decimals.
    text.replace(QStringLiteral(",00"), QString(), Qt::CaseInsensitive);
    return text;
}

QString percentageText(const TReportItemRec &rec, const TKLReportingCellContext &ctx, float *percentage)
{
    // The share is computed and stored before the blank check, so the caller's field is refreshed
    // (to 0 when the total is 0) even if the cell shows nothing.
    const float share = KLReportingPercentage(rec.TotalMinutesNeeded, ctx.treeTotalMinutes);
    if (percentage)
        *percentage = share;
    if (ctx.treeTotalMinutes < 1)
        return kBlank;
    return KLFormatText(u"%.2f%%", {double(share)});
}

QString reportItemText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx, float *percentage)
{
    const bool external = rec.accountmode == klamInternalAndExternal;
    switch (column) {
    case 0: return rec.reportitemname;
    case 1: return KLReportingMinutesCell(rec.TotalMinutesNeeded, ctx);
    case 2: return ctx.pricesVisible ? internalText(rec, ctx) : kBlank;
    case 3:
        // A zero external total is blank even for a flat rate; the flat-rate text needs a nonzero
        // amount here, unlike in columns 6 and 7.
        if (!ctx.pricesVisible || rec.TotalPriceExtern.value == 0)
            return kBlank;
        return rec.HasFlatrate ? kFlatrate : externalText(rec);
    case 4: return percentageText(rec, ctx, percentage);
    case 5: return rec.issamecurrency ? GetCurrencySymbol(rec.currency_lcid) : kMixed;
    case 6:
        if (rec.HasFlatrate)
            return kFlatrate;
        if (!external)
            return kBlank;
        // Equal bounds mean all summed entries share one unit, so the plain value is shown. With a
        // minimum of 15 and a maximum of 60 the cell reads "15..60min".
        if (rec.BillingUnitMin == rec.BillingUnitMax)
            return QString::number(rec.BillingUnit) + QStringLiteral("min");
        return QStringLiteral("%1..%2min").arg(rec.BillingUnitMin).arg(rec.BillingUnitMax);
    case 7:
        // The order of these checks decides the text: mixed currencies win over the flat rate, and
        // both appear even when prices are hidden, since neither reveals an amount.
        if (!rec.issamecurrency)
            return kMixed;
        if (rec.HasFlatrate)
            return kFlatrate;
        if (!external || !ctx.pricesVisible)
            return kBlank;
        if (!(rec.PricePerBillingUnitMax == rec.PricePerBillingUnitMin))
            return priceText(rec, rec.PricePerBillingUnitMin) + QStringLiteral("..")
                   + priceText(rec, rec.PricePerBillingUnitMax);
        return priceText(rec, rec.PricePerBillingUnit);
    case 8: return KLGetAccountmodetext(quint8(rec.accountmode));
    default: return QString();
    }
}

// The footer and the groups: the same but for their caption and the blank columns.
QString sumText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx, float *percentage)
{
    const bool footer = rec.Nodetype == ntrpFooter;
    switch (column) {
    case 0: return footer ? QStringLiteral("Gesamt:") : rec.groupbytext;
    case 1: return KLReportingMinutesCell(rec.TotalMinutesNeeded, ctx);
    // A zero internal sum is blank here, while a report item prints its zero and column 3 prints a
    // zero external sum.
    case 2: return ctx.pricesVisible && rec.TotalPriceIntern.value != 0 ? internalText(rec, ctx) : kBlank;
    case 3: return ctx.pricesVisible ? externalText(rec) : kBlank;
    case 4: return percentageText(rec, ctx, percentage);
    default:
        // Reached only for columns from 5 up, because 0 to 4 return above. If the user moves such
        // a column to the front, it takes over the caption; a figure column in front keeps its
        // figure.
        if (column == ctx.firstVisibleColumn)
            return footer ? rec.nodetext : rec.groupbytext;
        return column <= 8 ? kBlank : QString();
    }
}

// Works on a copy and changes the colour only, so bold or underline in the look passed in survive.
// Passing a fresh look therefore resets everything else.
TKLTextLook colored(TKLTextLook look, quint32 color)
{
    look.hasColor = true;
    look.color = color;
    return look;
}

} // namespace

// Relies on the order of the enum: every type from ntrpMasterGroup upwards counts as a group, so a
// new type that is no group must be placed before it.
bool KLReportingIsGroup(const TReportItemRec &rec) { return int(rec.Nodetype) >= int(ntrpMasterGroup); }

float KLReportingPercentage(int minutes, int treeTotalMinutes)
{
    if (treeTotalMinutes == 0)
        return 0;
    // For example, 90 of 360 minutes give 100 / 360 * 90 = 25. The doubles keep the division from
    // being cut to whole numbers.
    return float(100.0 / double(treeTotalMinutes) * double(minutes));
}

QString KLReportingMinutesText(int minutes, bool decimal, int decimalDigits)
{
    if (minutes == 0)
        return kBlank;
    // The user's setting can only raise the decimals: 0 or 1 still gives 2, and 3 gives 3.
    if (decimal)
        return KLMinutesToTimeStringDecimal(minutes, true, 2, std::max(2, decimalDigits));
    return KLMinutesToHourMinuteText(minutes);
}

QString KLReportingMinutesCell(int minutes, const TKLReportingCellContext &ctx)
{
    return KLReportingMinutesText(minutes, ctx.has(kloerpDisplayTimesDecimal), ctx.timesDecimalDigits);
}

QString KLReportingCellText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx,
                            float *percentage)
{
    if (rec.Nodetype == ntrpReportItem)
        return reportItemText(rec, column, ctx, percentage);
    return sumText(rec, column, ctx, percentage);
}

QString KLReportingStaticText(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx)
{
    if (rec.Nodetype == ntrpReportItem) {
        const bool external = rec.accountmode == klamInternalAndExternal;
        const QString tag = KLGetPricefromShortText(quint8(rec.GetPriceFrom)).trimmed();
        // The source of the rate is tagged only on externally billed items. A zero unit or price
        // hides the tag unless the rate comes from the user, where zero is shown as a deliberate
        // source too.
        if (column == 6)
            return (rec.BillingUnit == 0 && rec.GetPriceFrom != gpmUser) || !external ? QString() : tag;
        if (column == 7)
            return (rec.PricePerBillingUnit.value == 0 && rec.GetPriceFrom != gpmUser) || !external ? QString()
                                                                                                       : tag;
        // With items split per billing unit, rows of the same name can differ only in their rate,
        // so the rate follows the name. Hidden prices leave a question mark with the currency
        // symbol, and the minutes stay visible.
        if (column == 0 && ctx.has(kloerpSeperateItemsPerBillingUnit)) {
            if (rec.HasFlatrate)
                return kFlatrate;
            const QString price = ctx.pricesVisible
                                      ? FormatCurrencyLCID(rec.currency_lcid, 2, true, amount(rec.PricePerBillingUnit))
                                      : QStringLiteral("? ") + GetCurrencySymbol(rec.currency_lcid);
            return QStringLiteral("(%1/%2min)").arg(price).arg(rec.BillingUnit);
        }
        return QString();
    }
    if (!KLReportingIsGroup(rec))
        return QString();
    // Tested before the sum sign, so if column 2 or 3 stands in front, the group shows its entry
    // count there and no sign.
    if (column == ctx.firstVisibleColumn)
        return QStringLiteral("/ %1").arg(rec.totalcount);
    if (rec.issamecurrency && ((column == 3 && rec.TotalPriceExtern.value != 0)
                               || (column == 2 && rec.TotalPriceIntern.value != 0)))
        return QString::fromUtf16(KLReportingSumSign);
    return QString();
}

TKLReportingCellLook KLReportingCellLook(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx,
                                         bool selected)
{
    TKLReportingCellLook look;
    TKLTextLook &t = look.text;
    const bool group = KLReportingIsGroup(rec);
    const bool sumColumn = column >= 1 && column <= 3;
    if (group) {
        t = colored(t, sumColumn ? c::Gray : c::Navy);
        t.bold = true;
    } else if (rec.Nodetype == ntrpFooter) {
        t.bold = true;
        t.underline = sumColumn;
    }
    // Marks work that costs more internally than it brings in. The two totals can be compared only
    // when the row's currency is the installation's.
    if (column == 3 && rec.TotalPriceIntern.value > rec.TotalPriceExtern.value
        && IsSameCurrency(rec.currency_lcid, ctx.defaultCurrency))
        t = colored(t, c::Maroon);
    if (column == 7 && !(rec.PricePerBillingUnitMax == rec.PricePerBillingUnitMin))
        t = colored(t, c::Maroon);
    if (column == 6 && rec.BillingUnitMin != rec.BillingUnitMax)
        t = colored(t, c::Maroon);
    // Comes after the colour rules on purpose: the fresh look drops bold, underline and maroon, so
    // the mixed-currency text is small and grey even in groups and the footer.
    if ((column == 3 || column == 5 || column == 7) && !rec.issamecurrency) {
        t = colored(TKLTextLook{}, c::Gray);
        t.smaller = true;
    }
    look.suffix = colored(TKLTextLook{}, c::Gray);
    look.suffix.smaller = true;
    if (group && sumColumn)
        look.suffixLarger = 1;
    if (column == 0 && rec.Nodetype == ntrpReportItem && rec.timestampstate == kltssDontAccount)
        look.suffix.strikeOut = true;
    if (selected && t.hasColor && t.color == c::Silver)
        t.color = c::Gray;
    return look;
}

std::vector<TKLReportingBlend> KLReportingCellBlends(const TReportItemRec &rec, int column,
                                                     const TKLReportingCellContext &ctx)
{
    std::vector<TKLReportingBlend> blends;
    // The signed test also turns away 0 and values with the top bit set, so a black or unset
    // colour leaves no tint.
    const auto usable = [](quint32 color) { return color != c::None && qint32(color) > 0; };
    const bool first = column == ctx.firstVisibleColumn;
    const TReportItemNodeType type = rec.Nodetype;
    if (first && ctx.has(kloerpShowColorsGroupBy)
        && (type == ntrpMasterGroup || type == ntrpClient || type == ntrpProject || type == ntrpMainProject
            || type == ntrpTodo)
        && usable(quint32(rec.nodecolor)))
        blends.push_back({quint32(rec.nodecolor), 145});
    // The item takes the colour of whatever it is summed by. In other modes the colour stays None
    // and is rejected below.
    if (first && type == ntrpReportItem && ctx.has(kloerpShowColorsSumBy)) {
        quint32 color = c::None;
        if (ctx.sumUpMode == klsurpClient)
            color = quint32(rec.client_color);
        else if (ctx.sumUpMode == klsurpMainProject || ctx.sumUpMode == klsurpProject)
            color = quint32(rec.project_color);
        if (usable(color))
            blends.push_back({color, 145});
    }
    // Pushed after the group or item colour and so painted over it, and not limited to the first
    // column: the activity tints the whole row. White is left out here, though not for the colours
    // above.
    const quint32 activity = quint32(rec.activitycolor);
    if (!rec.activity_nr.isEmpty() && (type == ntrpReportItem || type == ntrpActivity) && activity != c::None
        && activity != c::White && qint32(activity) > 0)
        blends.push_back({activity, 145});
    if (column == 1)
        blends.push_back({c::MinutesColumn, 20});
    // Adds to the minutes tint instead of replacing it: with a chart of times, column 1 gets both
    // blends.
    if (ctx.chartAttached && ((ctx.chartMode == klcmShowTimes && column == 1)
                              || (ctx.chartMode == klcmShowMoney && column == 3)))
        blends.push_back({c::ChartColumn, 20});
    return blends;
}

TKLReportingImage KLReportingCellImage(const TReportItemRec &rec, int column, const TKLReportingCellContext &ctx)
{
    if (column != ctx.firstVisibleColumn)
        return {};
    const TReportItemNodeType type = rec.Nodetype;
    // Leaves the index at -1, so the record's own picture index is not used for projects.
    if (type == ntrpProject)
        return {TKLReportingImageList::ProjectTree, -1};
    switch (type) {
    case ntrpMasterGroup: case ntrpClient: case ntrpUser: case ntrpWorkgroup: case ntrpActivity:
    case ntrpPricegroup: case ntrpIncharge: case ntrpWorkarea: case ntrpWorkprocess:
        return {TKLReportingImageList::Gui, rec.nodeimageindex};
    default: break;
    }
    // The remaining types, report items among them, choose the list by what the tree sums up. The
    // range test depends on the enum order from klsurpDailySum to klsurpUser.
    const bool guiList = ctx.sumUpMode == klsurpClient
                         || (int(ctx.sumUpMode) >= int(klsurpDailySum) && int(ctx.sumUpMode) <= int(klsurpUser));
    if (guiList)
        return {TKLReportingImageList::Gui, rec.nodeimageindex};
    // Outside those modes an index of 10 or less gives no picture; 11 is the first one taken from
    // the project tree's list.
    if (rec.nodeimageindex > 10)
        return {TKLReportingImageList::ProjectTree, rec.nodeimageindex};
    return {};
}

QString KLReportingCellHint(const TReportItemRec &rec, int column)
{
    QString hint;
    const auto addParagraph = [&hint](const QString &label, const QString &value) {
        // The blank line is set only between parts, so a hint that starts with a labelled
        // paragraph has no leading gap.
        if (!hint.isEmpty())
            hint += QStringLiteral("\r\n\r\n");
        hint += label + QStringLiteral(": ") + value;
    };
    if (column == 0) {
        if (rec.Nodetype == ntrpReportItem) {
            hint = rec.reportitemname;
            if (!rec.inchargename.isEmpty())
                addParagraph(QStringLiteral("Verantwortlicher"), rec.inchargename);
        } else if (int(rec.Nodetype) >= int(ntrpMasterGroup) && int(rec.Nodetype) <= int(ntrpProjecttype)) {
            hint = rec.groupbytext;
        }
    }
    // Not limited to report items: groups and the footer get this hint in the two rate columns as
    // well.
    if (column == 6 || column == 7)
        addParagraph(QStringLiteral("Abrechnungssatz aus"), KLGetPricefromText(quint8(rec.GetPriceFrom)));
    return hint.left(1000);
}

int KLReportingCompare(const TReportItemRec &a, const TReportItemRec &b, int column,
                       TqvKLTreeReportingSumUpMode sumUpMode, bool descending)
{
    // The sign is turned here because the caller turns it again when descending: -1 for a footer
    // in `a` becomes 1, which keeps it last.
    if (a.Nodetype == ntrpFooter)
        return descending ? -1 : 1;
    if (b.Nodetype == ntrpFooter)
        return descending ? 1 : -1;
    const auto money = [](TKLCurrency x, TKLCurrency y) { return int((x.value - y.value) / CurrencyScale); };
    switch (column) {
    case 0:
        // Period rows sort by date, since their captions would not fall in calendar order.
        // Truncating the difference makes 45000.75 and 45000.25 equal, as 0.5 becomes 0.
        if (int(sumUpMode) >= int(klsurpDailySum) && int(sumUpMode) <= int(klsurpYear))
            return int(std::trunc(double(a.itemdate) - double(b.itemdate)));
        {
            // German collation places umlauts beside their base letters, where a plain comparison
            // by character code would put them after z.
            QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            return collator.compare(a.reportitemname, b.reportitemname);
        }
    // The share is the minutes over one common total, so both columns have the same order and the
    // stored percentage isn't needed.
    case 1: case 4: return a.TotalMinutesNeeded - b.TotalMinutesNeeded;
    case 2: return money(a.TotalPriceIntern, b.TotalPriceIntern);
    case 3: return money(a.TotalPriceExtern, b.TotalPriceExtern);
    case 5: return a.currency_lcid - b.currency_lcid;
    case 6: return a.BillingUnit - b.BillingUnit;
    case 7: return money(a.PricePerBillingUnit, b.PricePerBillingUnit);
    case 8: return int(a.accountmode) - int(b.accountmode);
    default: return 0;
    }
}

} // namespace kl
