/*
 * Turns one node record, a fixed column index and the cell context into the text, fonts, colours,
 * picture and hint of a cell. Texts run through KLAnalyticsCellText, which settles the footer
 * caption and hidden prices first, into anSumText with its case per column. The functions keep no
 * state of their own. What they share is the record, and KLAnalyticsProgressBarOf alone writes to
 * it: it stores the Progress that KLAnalyticsCompare can fall back on when rows are sorted by
 * column 10.
 */
#include "analyticstreecells.h"

#include "analyticsprofit.h"

#include "currencies.h"
#include "klfuncs_misc.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

namespace c = reportingcolors;
using Opt = TqvKLTreeReportingAnalysisOptionExt;

// A blank cell holds one space, so isEmpty() on its text is false. Column 1 without a revenue base
// differs and returns an empty string.
const QString kAnBlank = QStringLiteral(" ");
const QString kAnMixed = QStringLiteral("Untersch.Währungen");
const QString kAnStandardGroupHint =
    QStringLiteral("Wenn Berechnung nach Preisliste dann wird die Preisgruppe \"Standard\" verwendet.");

// Red sits in the lowest byte, so a colour copied from a web palette needs its first and last byte
// swapped.
constexpr quint32 kAnBarRed = 0x0000FF;
constexpr quint32 kAnBarYellow = 0x64C7FC;
constexpr quint32 kAnBarGreen = 0x41CE9D;

QString anMoney(int lcid, bool same, TKLCurrency amount)
{
    return FormatCurrencyLCID(lcid, 2, same, amount.value);
}

QString anPercent(qint64 value)
{
    return QString::number(value) + u'%';
}

// The shown estimate: the tasks' with the option, else the projects'.
int anShownMinutes(const TReportItemAnalyticsRec &r, const TKLAnalyticsCellContext &ctx)
{
    // There is no fall-back here: with the option on, a row whose task estimate is 0 shows a blank
    // estimate even when its project has one. KLAnalyticsProgressBarOf does fall back to the
    // project's, so such a row can still have a bar.
    return ctx.useTasks() ? r.TotalMinutesEstimatedTask : r.TotalMinutesEstimated;
}
TKLCurrency anShownEstimate(const TReportItemAnalyticsRec &r, const TKLAnalyticsCellContext &ctx)
{
    return ctx.useTasks() ? r.TotalPriceEstimatedTask : r.TotalPriceEstimated;
}

bool anSystemCurrency(const TReportItemAnalyticsRec &r, const TKLAnalyticsCellContext &ctx)
{
    return IsSameCurrency(r.currency_lcid, ctx.defaultCurrency);
}
// The amounts cannot be put together in the system currency: the project
// items or the rows below a group or the footer are of several currencies.
bool anMixed(const TReportItemAnalyticsRec &r, const TKLAnalyticsCellContext &ctx)
{
    // Rows that agree among themselves count as mixed too when their one currency is not the
    // system's.
    return !(r.issamecurrency && r.issamecurrency_projectitems && anSystemCurrency(r, ctx));
}

QString anSumText(const TReportItemAnalyticsRec &r, int column, const TKLAnalyticsCellContext &ctx)
{
    const bool item = r.Nodetype == ntrpaReportItem;
    const bool footer = r.Nodetype == ntrpaFooter;
    switch (column) {
    case 0: return item ? r.reportitemname : footer ? QStringLiteral("Gesamt:") : r.groupbytext;
    case 1: {
        if (footer)
            return kAnBlank;
        // Leaving on a base of 0 keeps the division below defined. It comes before the currency
        // test, so a row without a base stays empty even when its currencies are mixed.
        const Currency base = KLAnalyticsRevenueBase(r);
        if (base == 0)
            return QString();
        if (anMixed(r, ctx))
            return kAnMixed;
        // Cut toward zero, not rounded: a profit of 2 on a base of 3 gives 66%, a loss of 2 gives
        // -66%. The long double product by 100 cannot overflow as an integer one could.
        return anPercent(qint64(std::trunc((long double)r.TotalPriceProfit.value * 100 / (long double)base)));
    }
    case 2:
        if (anMixed(r, ctx))
            return kAnMixed;
        return r.TotalPriceProfit.value == 0 ? kAnBlank : anMoney(r.currency_lcid, true, r.TotalPriceProfit);
    case 3: return r.FlatratePrice.value == 0 ? kAnBlank : anMoney(r.currency_lcid, r.issamecurrency, r.FlatratePrice);
    case 4:
        // Zero is treated in opposite ways in columns 4 and 7: here an item stays blank while a
        // group or the footer shows the formatted zero, there the item shows the zero and the sums
        // stay blank.
        if (item && r.TotalPriceExtern.value == 0)
            return kAnBlank;
        return anMoney(r.currency_lcid, r.issamecurrency, r.TotalPriceExtern);
    case 5: {
        const TKLCurrency value = anShownEstimate(r, ctx);
        if (value.value == 0 || !ctx.estimatesVisible)
            return kAnBlank;
        return anMoney(r.currency_lcid, r.issamecurrency, value);
    }
    case 6:
        // Project items have a currency of their own, so they need only agree with one another
        // here; columns 1 and 2 also demand the system currency.
        if (!r.issamecurrency_projectitems)
            return kAnMixed;
        return r.TotalPriceProjectItems.value == 0 ? kAnBlank
                                                   : anMoney(r.currency_lcid_projectitems, true, r.TotalPriceProjectItems);
    case 7:
        if (!item && r.TotalPriceIntern.value == 0)
            return kAnBlank;
        // The cost is formatted in the installation's currency whatever currency the record has.
        return anMoney(ctx.defaultCurrency, true, r.TotalPriceIntern);
    case 8: return KLReportingMinutesText(r.TotalMinutesNeeded, ctx.has(Opt::kloerpOptionDisplayTimesDecimal),
                                          ctx.timesDecimalDigits);
    case 9: {
        const int value = anShownMinutes(r, ctx);
        if (value == 0 || !ctx.estimatesVisible)
            return kAnBlank;
        return KLReportingMinutesText(value, ctx.has(Opt::kloerpOptionDisplayTimesDecimal), ctx.timesDecimalDigits);
    }
    case 10: {
        if (footer)
            return kAnBlank;
        // an item's text from the project estimate, a group's from the one shown
        const int estimate = item ? r.TotalMinutesEstimated : anShownMinutes(r, ctx);
        if (estimate == 0)
            return kAnBlank;
        // Whole percent, cut off and without an upper limit: 50 of 60 minutes give 83%, 90 of 60
        // give 150%. Widening to qint64 before the multiplication keeps large minute sums from
        // overflowing int.
        return anPercent(qint64(r.TotalMinutesNeeded) * 100 / estimate);
    }
    default: return QString();
    }
}

TKLTextLook anColored(TKLTextLook look, quint32 color)
{
    look.hasColor = true;
    look.color = color;
    return look;
}

TKLTextLook anSmallGrey()
{
    TKLTextLook look = anColored(TKLTextLook{}, c::Gray);
    look.smaller = true;
    return look;
}

quint32 anRaisedLuminance(quint32 color, int by)
{
    // Hue and saturation stay, so the result is a lighter tone of the same colour. 240 is the top
    // of the scale: a luminance of 210 raised by 50 ends at 240, not 260.
    int hue = 0, luminance = 0, saturation = 0;
    ColorRGBToHLS(color, hue, luminance, saturation);
    return ColorHLSToRGB(hue, std::min(240, luminance + by), saturation);
}

} // namespace

bool KLAnalyticsIsGroup(const TReportItemAnalyticsRec &rec)
{
    // Relies on the order of the enum: a node type placed after ntrpaMasterGroup counts as a group
    // everywhere in these rules.
    return int(rec.Nodetype) >= int(ntrpaMasterGroup);
}

QString KLAnalyticsCellText(const TReportItemAnalyticsRec &rec, int column, const TKLAnalyticsCellContext &ctx)
{
    // Tested before the prices, so the footer's own text appears in whichever column stands first,
    // even a price column with prices hidden. The "Gesamt:" of anSumText is reached when column 0
    // is not the first one.
    if (rec.Nodetype == ntrpaFooter && column == ctx.firstVisibleColumn)
        return rec.nodetext;
    if (column >= 2 && column <= 7 && !ctx.pricesVisible)
        return kAnBlank;
    return anSumText(rec, column, ctx);
}

QString KLAnalyticsStaticText(const TReportItemAnalyticsRec &rec, int column, const TKLAnalyticsCellContext &ctx)
{
    if (!KLAnalyticsIsGroup(rec))
        return QString();
    // The count is no amount, so it is given before the currency test and also for groups of
    // several currencies.
    if (column == ctx.firstVisibleColumn)
        return QStringLiteral("/ %1").arg(rec.totalcount);
    if (!rec.issamecurrency)
        return QString();
    bool sum = false;
    switch (column) {
    case 2: sum = rec.TotalPriceProfit.value != 0; break;
    case 3: sum = rec.FlatratePrice.value != 0; break;
    case 4: sum = rec.TotalPriceExtern.value != 0; break;
    case 5: sum = anShownEstimate(rec, ctx).value != 0; break;
    case 6: sum = rec.TotalPriceProjectItems.value != 0; break;
    case 7: sum = rec.TotalPriceIntern.value != 0; break;
    default: break;
    }
    return sum ? QString::fromUtf16(KLReportingSumSign) : QString();
}

TKLReportingCellLook KLAnalyticsCellLook(const TReportItemAnalyticsRec &rec, int column,
                                         const TKLAnalyticsCellContext &ctx, bool selected)
{
    TKLReportingCellLook look;
    // The rules below run from weak to strong and later ones overwrite earlier ones, so their
    // order is their precedence. A group's loss in column 2 starts grey and bold, then turns
    // maroon and stays bold; in a foreign currency anSmallGrey() replaces the whole look, bold
    // included.
    TKLTextLook &t = look.text;
    const bool group = KLAnalyticsIsGroup(rec);
    const bool footer = rec.Nodetype == ntrpaFooter;
    const bool sums = column >= 2 && column <= 9;
    if (group) {
        t = anColored(t, sums ? c::Gray : c::Navy);
        t.bold = true;
    } else if (footer) {
        t.bold = true;
        t.underline = sums;
    } else if (column == 4 && rec.FlatratePrice.value > 0) {
        t = anColored(t, c::Gray);
    }
    if ((column == 1 || column == 2) && rec.TotalPriceProfit.value < 0)
        t = anColored(t, c::Maroon);
    if (column >= 1 && column <= 5 && (!anSystemCurrency(rec, ctx) || !rec.issamecurrency))
        t = anSmallGrey();
    if ((column == 1 || column == 2 || column == 6) && !rec.issamecurrency_projectitems)
        t = anSmallGrey();
    look.suffix = anSmallGrey();
    if ((group || footer) && column >= 2 && column <= 8)
        look.suffixLarger = 1;
    if (selected && t.hasColor && t.color == c::Silver)
        t.color = c::Gray;
    return look;
}

std::vector<TKLReportingBlend> KLAnalyticsCellBlends(const TReportItemAnalyticsRec &rec, int column,
                                                     const TKLAnalyticsCellContext &ctx)
{
    std::vector<TKLReportingBlend> blends;
    // Read as a signed number the colour must be above 0, so black (0) and values with the top bit
    // set tint nothing.
    const auto usable = [](quint32 color) { return color != c::None && qint32(color) > 0; };
    const bool first = column == ctx.firstVisibleColumn;
    const TReportItemAnalyticsNodeType type = rec.Nodetype;
    if (first && ctx.has(Opt::kloerpShowColorsGroupBy) &&
        (type == ntrpaMasterGroup || type == ntrpaClient || type == ntrpaProject || type == ntrpaMainProject) &&
        usable(quint32(rec.nodecolor)))
        blends.push_back({quint32(rec.nodecolor), 145});
    if (first && type == ntrpaReportItem && ctx.has(Opt::kloerpShowColorsSumBy)) {
        // Stays at None for a sum-up mode other than the three below, and usable() then rejects
        // it.
        quint32 color = c::None;
        if (ctx.sumUpMode == klrpasuClient)
            color = quint32(rec.client_color);
        else if (ctx.sumUpMode == klrpasuMainProject || ctx.sumUpMode == klrpasuProject)
            color = quint32(rec.project_color);
        if (usable(color))
            blends.push_back({color, 145});
    }
    if (column == 1 || column == 2)
        blends.push_back({c::MinutesColumn, 20});
    // Column 2 can get two blends: with a money chart the chart colour goes over the one just
    // added.
    if (ctx.chartAttached && ctx.chartMode != klcmNone &&
        ((ctx.chartMode == klcmShowTimes && column == 8) || (ctx.chartMode == klcmShowMoney && column == 2)))
        blends.push_back({c::ChartColumn, 20});
    return blends;
}

TKLAnalyticsProgressBar KLAnalyticsProgressBarOf(TReportItemAnalyticsRec &rec, const TKLAnalyticsCellContext &ctx)
{
    TKLAnalyticsProgressBar bar;
    if (rec.Nodetype == ntrpaFooter)
        return bar;
    // The task estimate counts only when it is above 0; otherwise the project's estimate is the
    // base even with the option on.
    const bool byTasks = ctx.useTasks() && rec.TotalMinutesEstimatedTask > 0;
    rec.Progress = KLAnalyticsProgressOf(rec.TotalMinutesNeeded,
                                         byTasks ? rec.TotalMinutesEstimatedTask : rec.TotalMinutesEstimated);
    bar.progress = rec.Progress;
    bar.show = rec.Progress > 0 && (rec.TotalMinutesEstimated > 0 || byTasks);
    if (!bar.show)
        return bar;
    // The limits in numbers: 75 is still green, 76 and 100 are yellow, 101 is red.
    bar.baseColor = rec.Progress > 100 ? kAnBarRed : rec.Progress >= 76 ? kAnBarYellow : kAnBarGreen;
    bar.topColor = anRaisedLuminance(bar.baseColor, 50);
    return bar;
}

int KLAnalyticsProgressBarWidth(int innerWidth, int progress)
{
    // The clamp keeps the bar inside its frame: with an inner width of 200, a progress of 33 gives
    // 66 and one of 150 gives 200.
    return int(double(innerWidth) / 100.0 * double(std::clamp(progress, 0, 100)));
}

TKLReportingImage KLAnalyticsCellImage(const TReportItemAnalyticsRec &rec, int column,
                                       const TKLAnalyticsCellContext &ctx)
{
    if (column != ctx.firstVisibleColumn)
        return {};
    const TReportItemAnalyticsNodeType type = rec.Nodetype;
    // Must come before the next test, which would otherwise give projects a picture when the tree
    // sums up by client.
    if (type == ntrpaProject)
        return {};
    if (type == ntrpaClient || type == ntrpaMasterGroup || type == ntrpaWorkgroup || ctx.sumUpMode == klrpasuClient)
        return {TKLReportingImageList::Gui, rec.nodeimageindex};
    if (rec.nodeimageindex > 10)
        return {TKLReportingImageList::ProjectTree, rec.nodeimageindex};
    return {};
}

QString KLAnalyticsCellHint(const TReportItemAnalyticsRec &rec, int column, const QString &hint)
{
    QString out = hint;
    const auto add = [&out](const QString &text) {
        // An empty line separates two texts; the first one gets none before it.
        if (!out.isEmpty())
            out += QStringLiteral("\r\n\r\n");
        out += text;
    };
    if (column == 0) {
        if (rec.Nodetype == ntrpaReportItem)
            add(rec.reportitemname);
        else if (rec.Nodetype == ntrpaMasterGroup)
            add(rec.groupbytext);
    }
    if (column == 5)
        add(kAnStandardGroupHint);
    if (!rec.nodecomment.trimmed().isEmpty())
        add(rec.nodecomment);
    // Cut after everything is joined, so a long hint from the view can push the node comment out.
    return out.left(1000);
}

int KLAnalyticsCompare(const TReportItemAnalyticsRec &a, const TReportItemAnalyticsRec &b, int column,
                       bool useTasks, bool descending)
{
    // The caller negates the result for a descending sort, so -1 becomes 1 there and the footer
    // still ends up last.
    if (a.Nodetype == ntrpaFooter)
        return descending ? -1 : 1;
    if (b.Nodetype == ntrpaFooter)
        return descending ? 1 : -1;
    const auto units = [](TKLCurrency x, TKLCurrency y) { return int((x.value - y.value) / CurrencyScale); };
    // Percentages differ by fractions: 12.4 against 12.1 would become 0 if the difference were
    // simply cast to int.
    const auto sign = [](long double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    switch (column) {
    case 0: {
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator.compare(a.reportitemname, b.reportitemname);
    }
    case 1:
        // Both costs must be above 0 before they are divided by; otherwise the plain profits are
        // compared.
        if (a.TotalPriceIntern.value > 0 && b.TotalPriceIntern.value > 0)
            return sign((long double)a.TotalPriceProfit.value * 100 / a.TotalPriceIntern.value -
                        (long double)b.TotalPriceProfit.value * 100 / b.TotalPriceIntern.value);
        return sign((long double)(a.TotalPriceProfit.value - b.TotalPriceProfit.value));
    case 2: return units(a.TotalPriceProfit, b.TotalPriceProfit);
    case 3: return units(a.FlatratePrice, b.FlatratePrice);
    case 4: return units(a.TotalPriceExtern, b.TotalPriceExtern);
    case 6: return units(a.TotalPriceProjectItems, b.TotalPriceProjectItems);
    case 7: return units(a.TotalPriceIntern, b.TotalPriceIntern);
    case 8: return a.TotalMinutesNeeded - b.TotalMinutesNeeded;
    case 9:
        return useTasks ? a.TotalMinutesEstimatedTask - b.TotalMinutesEstimatedTask
                        : a.TotalMinutesEstimated - b.TotalMinutesEstimated;
    case 10: {
        // The stored values count when the task option is on and one of the rows has no task
        // estimate. They are what KLAnalyticsProgressBarOf last wrote, so a change to minutes or
        // estimates reaches this case only after the bar is worked out again.
        int pa = a.Progress;
        int pb = b.Progress;
        if (!useTasks) {
            pa = KLAnalyticsProgressOf(a.TotalMinutesNeeded, a.TotalMinutesEstimated);
            pb = KLAnalyticsProgressOf(b.TotalMinutesNeeded, b.TotalMinutesEstimated);
        } else if (a.TotalMinutesEstimatedTask > 0 && b.TotalMinutesEstimatedTask > 0) {
            pa = KLAnalyticsProgressOf(a.TotalMinutesNeeded, a.TotalMinutesEstimatedTask);
            pb = KLAnalyticsProgressOf(b.TotalMinutesNeeded, b.TotalMinutesEstimatedTask);
        }
        return pa - pb;
    }
    default: return 0;
    }
}

} // namespace kl
