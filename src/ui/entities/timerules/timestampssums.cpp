/*
 * Adds up the minutes and prices of time entries and builds the German status texts of the list.
 * KLRecalcGroupSum walks the tree once, writes the sums into the group and footer records
 * themselves and then reads the totals off the finished footer. KLReCalcSumSelected leaves the
 * nodes untouched and fills a struct that KLTimestampSelectionHint turns into text. Both sums ask
 * KLTimestampExternCounts, so an external price counts by the same rule in the list and in a
 * selection. The caption functions work from the filter alone or with the session and don't use
 * the sums.
 */
#include "timestampssums.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "pricetables.h"
#include "sysconfiguration.h"
#include "timetexts.h"

namespace kl {

namespace {

// The sums are added onto the records in place, so without this reset a second recalculation would
// count the rows twice.
void resetSums(TTimestampRec &g)
{
    g.MinutesNeeded = 0;
    g.MinutesPause = 0;
    g.PriceIntern = {};
    g.PriceExtern = {};
    g.IsSameCurrency = true;
    g.currency_lcid = -1;
}

// The amount per hour of the minutes; 0 without minutes.
Currency perHourOf(Currency amount, int minutes)
{
    if (minutes == 0)
        return 0;
    // Scales the amount to 60 minutes: 50.00 for 30 minutes is multiplied by 60/30 and gives
    // 100.00 per hour.
    return KLCurrencyTimes(amount, 60.0L / static_cast<long double>(minutes));
}

bool isGroupNode(const TTimestampRec &r) { return r.nodetype != nttsTimestamp && r.nodetype != nttsTimestampTotal; }

} // namespace

// Decides on the external price alone; a row that fails here still adds its minutes and its
// internal price.
bool KLTimestampExternCounts(const TTimestampRec &row)
{
    return row.Accountmode == klamInternalAndExternal && row.timestampstate != kltssDontAccount &&
           row.Flatrateprice.value == 0;
}

TKLTimestampTotals KLRecalcGroupSum(TKLTimestampNodes &nodes)
{
    TKLTimestampTotals totals;
    const int footerIndex = nodes.footer();
    if (footerIndex >= 0)
        resetSums(nodes[footerIndex]);
    // Currency state of the whole list, kept apart from the footer record because it also covers
    // the rows the footer leaves out.
    int treeCurrency = 0;
    bool treeSame = true;
    for (const int i : nodes.treeOrder()) {
        TTimestampRec &r = nodes[i];
        if (i == footerIndex)
            continue;
        if (isGroupNode(r)) {
            // Cleared when the walk reaches the group, which relies on the tree order giving a
            // group before its rows; a later reset would wipe what they had added.
            resetSums(r);
            continue;
        }
        CheckSameCurrency(r.currency_lcid, treeCurrency, treeSame);
        const bool externCounts = KLTimestampExternCounts(r);
        // the parent and the parent's parent only
        int up = nodes.parentOf(i);
        // With groups A over B over C and an entry in C, the entry adds to C and B but not to A.
        // The walk upwards ends early at a root or at a parent that is no group.
        for (int level = 0; level < 2 && up >= 0; ++level, up = nodes.parentOf(up)) {
            TTimestampRec &g = nodes[up];
            if (!isGroupNode(g))
                break;
            CheckSameCurrency(r.currency_lcid, g.currency_lcid, g.IsSameCurrency);
            g.MinutesNeeded += r.MinutesNeeded;
            g.MinutesPause += r.MinutesPause;
            g.PriceIntern.value += r.PriceIntern.value;
            if (externCounts)
                g.PriceExtern.value += r.PriceExtern.value;
        }
        // Entries with account mode klamNone are in the group sums but not in the footer, so the
        // footer can be smaller than the groups together.
        if (footerIndex >= 0 && r.Accountmode != klamNone) {
            TTimestampRec &f = nodes[footerIndex];
            CheckSameCurrency(r.currency_lcid, f.currency_lcid, f.IsSameCurrency);
            // The three rates are overwritten, not added, so the footer keeps those of the last
            // entry counted.
            f.PricePerBillingUnitIntern = r.PricePerBillingUnitIntern;
            f.PricePerBillingUnitExtern = r.PricePerBillingUnitExtern;
            f.PricePerHourExtern = r.PricePerHourExtern;
            f.MinutesNeeded += r.MinutesNeeded;
            f.MinutesPause += r.MinutesPause;
            f.PriceIntern.value += r.PriceIntern.value;
            // treeSame already includes this row, so the first row in a differing currency and the
            // rows after it add no external price here.
            if (externCounts && treeSame)
                f.PriceExtern.value += r.PriceExtern.value;
        }
    }
    if (footerIndex >= 0) {
        TTimestampRec &f = nodes[footerIndex];
        // Replaces the footer's own check, which saw fewer rows, with the result for all entries.
        f.IsSameCurrency = treeSame;
        totals.hasFooter = true;
        totals.TotalMinutesPause = f.MinutesPause;
        totals.TotalMinutesNeeded = f.MinutesNeeded;
        totals.TotalPriceIntern = f.PriceIntern.value;
        totals.PricePerUnitIntern = f.PricePerBillingUnitIntern.value;
        totals.PricePerHourIntern = perHourOf(totals.TotalPriceIntern, totals.TotalMinutesNeeded);
        // With mixed currencies the external totals keep their default of 0, while the minutes and
        // internal totals above are still filled.
        if (treeSame) {
            f.currency_lcid = treeCurrency;
            // Replaces the rate copied from the last entry by the average: 300.00 over 120 minutes
            // gives 150.00 per hour.
            f.PricePerHourExtern = TKLCurrency{perHourOf(f.PriceExtern.value, f.MinutesNeeded)};
            totals.TotalPriceExtern = f.PriceExtern.value;
            totals.PricePerUnitExtern = f.PricePerBillingUnitExtern.value;
            totals.PricePerHourExtern = perHourOf(totals.TotalPriceExtern, totals.TotalMinutesNeeded);
        }
    }
    return totals;
}

TKLTimestampSelectionSums KLReCalcSumSelected(const TKLTimestampNodes &nodes, const std::vector<int> &selected)
{
    TKLTimestampSelectionSums sums;
    for (const int i : selected) {
        const TTimestampRec &r = nodes[i];
        // Selected group nodes and the footer are skipped because their sums already contain
        // entries, which would count twice; rows without a key are skipped too.
        if (r.nodetype != nttsTimestamp || r.times_nr.isEmpty())
            continue;
        ++sums.count;
        CheckSameCurrency(r.currency_lcid, sums.Currency_Lcid, sums.IsSameCurrency);
        sums.MinutesNeeded += r.MinutesNeeded;
        sums.MinutesPause += r.MinutesPause;
        sums.PriceIntern += r.PriceIntern.value;
        if (KLTimestampExternCounts(r))
            sums.PriceExtern += r.PriceExtern.value;
    }
    return sums;
}

QString KLTimestampSelectionHint(const TKLTimestampSelectionSums &sums, bool pricesVisible)
{
    if (sums.count < 2)
        return QString();
    QString text = QStringLiteral("\\hsSumme\\he");
    if (sums.MinutesNeeded != 0)
        text += QStringLiteral("Zeit: ") + KLMinutesToTimeString(sums.MinutesNeeded) + u'h';
    if (sums.MinutesPause > 0)
        text += QStringLiteral("\r\nPause: ") + KLMinutesToTimeString(sums.MinutesPause) + u'h';
    // Amounts in different currencies can't be shown as one sum, so both price lines are dropped
    // and the times stay.
    if (pricesVisible && sums.IsSameCurrency) {
        if (sums.PriceExtern != 0)
            text += QStringLiteral("\r\nPreis: ") + FormatCurrencyLCID(sums.Currency_Lcid, 2, true, sums.PriceExtern);
        if (sums.PriceIntern != 0)
            text += QStringLiteral("\r\nIntern: ") + FormatCurrencyLCID(sums.Currency_Lcid, 2, true, sums.PriceIntern);
    }
    return text;
}

QString KLTimestampsGroupByText(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session)
{
    // Indexed by the value of the grouping, so the captions have to stand in the order of the
    // enum; the assertion below catches a missing caption but not two swapped ones.
    static const char16_t *const kCaptions[] = {
        u"",          u"Projekt",    u"Hauptprojekt",      u"Tag",        u"Woche",
        u"Monat",     u"Jahr",       u"Kommentar",         u"Aufgabe",    u"Ort",
        u"Rechnung",  u"Projektleistung", u"Kunde",        u"Tätigkeit",  u"Preisgruppe",
        u"Zeitstempelstatus", u"Projekttyp", u"Arbeitsbereich", u"Arbeitsgang"};
    static_assert(std::size(kCaptions) == EnumCount<TqvKLTreeTimestampsGroupBy>);
    QString caption = QString::fromUtf16(kCaptions[KLTimestampsGroupBy(filter, session)]);
    // Each call goes in front of what is there, so the last one ends up outermost: grouped by
    // project with both extra levels the text is "Ticketnummer/Bearbeiter/Projekt".
    const auto putInFront = [&caption](const QString &level) {
        caption = caption.isEmpty() ? level : level + u'/' + caption;
    };
    if (filter.GroupByUser)
        putInFront(QStringLiteral("Bearbeiter"));
    if (filter.GroupByTicketnumber)
        putInFront(QStringLiteral("Ticketnummer"));
    return caption;
}

QString KLTimestampsGroupByButtonCaption(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session)
{
    if (filter.GroupBy != klgbtsNone || filter.GroupByUser || filter.GroupByTicketnumber)
        return QStringLiteral("G:") + KLTimestampsGroupByText(filter, session);
    return QStringLiteral("Gruppierung");
}

QString KLTimestampsFilterStatusText(TqvKLTreeTimestampsFilterStatus status)
{
    switch (status) {
    case klfstsNotAccountable: return QStringLiteral("Nicht zu verrechnen");
    case klfstsNotAccounted: return QStringLiteral("Noch nicht verrechnet");
    case klfstsAccounted: return QStringLiteral("Bereits verrechnet");
    default: return QString();
    }
}

QString KLTimestampsFilterTextSimple(const TKLTimestampsFilter &filter, TDateTime dateFrom, TDateTime dateTill)
{
    QString text;
    // Each part brings its own leading space and empty captions add nothing, so the final trim
    // only has to remove the space before the first bracket.
    const auto add = [&text](const QString &caption) {
        if (!caption.isEmpty())
            text += QStringLiteral(" [%1]").arg(caption);
    };
    add(KLGetFilterDateText(filter.FilterDate, dateFrom, dateTill));
    add(KLTimestampsFilterStatusText(filter.FilterStatus));
    if (filter.FilterAccountMode != klfamAll)
        add(KLGetAccountmodeFilterText(quint8(filter.FilterAccountMode)));
    return text.trimmed();
}

} // namespace kl
