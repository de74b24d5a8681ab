/*
 * Turns one node of the time-entry list into the strings its cells, gray suffixes and hints show,
 * without changing the node. KLTimestampCellText and KLTimestampStaticText branch on nodetype
 * first, then on the column, so time entries, the total row and group nodes each follow their own
 * rules. Everything that depends on the view, such as rights, column visibility, rounding,
 * grouping and the current time, comes in through the context, which the caller has to fill before
 * the call. A date value of 0 means "not set" throughout: no start, or an end that is still open.
 * The KLTimestampShown... functions decide between live and archived values, and the row texts
 * take their external prices, units and currency from them.
 */
#include "timestampscells.h"

#include "currencies.h"
#include "datefunc.h"
#include "dateranges.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "pricetables.h"
#include "sharedtexts.h"
#include "textformat.h"
#include "timetexts.h"
#include "tokens.h"

namespace kl {

namespace {

// One shared blank, built on first use. Row cells without a value mostly show it, while an unknown
// column gives an empty string.
const QString &blank()
{
    static const QString b(u' ');
    return b;
}

QString orBlank(const QString &text) { return text.isEmpty() ? blank() : text; }

// A set bookingarchive_nr alone decides this. It switches the shown values to the ba_ fields and
// brings up the "(BA)" marks, so both have to keep using the same test.
bool isArchivedRow(const TTimestampRec &row) { return IsGUIDSet(row.bookingarchive_nr); }

// Without a start the open text stands alone, whatever withDate says; formatting a 0 date would
// show a meaningless day.
QString startText(const TTimestampRec &row, bool withDate)
{
    if (row.FromTime.days() == 0.0)
        return KLText(TKLText::klOhneOffen);
    const QString time = KLTimeToText(row.FromTime);
    return withDate ? DateToStr(row.FromTime) + QStringLiteral("   ") + time : time;
}

// For the external price, the rate and the billing unit, a flat rate is tested first: it replaces
// the value with the flat-rate text even when prices are hidden or the project is not charged
// externally.
QString rowText(const TTimestampRec &r, int column, const TKLTimestampCellContext &c)
{
    const bool external = r.Accountmode == klamInternalAndExternal;
    const bool flatRate = r.Flatrateprice.value > 0;
    switch (column) {
    case kltciDate: return KLTimestampDateText(r, c);
    case kltciMinutesPause: return KLTimestampMinutesText(r.MinutesPause, c.options);
    case kltciMinutes:
        // An entry without an end has no final duration, so its minutes are worked out from the
        // start, the pause and c.now, and set in brackets. The stored MinutesNeeded is not used
        // here, and c.now must hold the current time, as its default is 0.
        if (r.TillTime.days() == 0.0)
            return u'[' + KLTimestampMinutesText(GetDurationMinutes(r.MinutesPause, r.FromTime, c.now), c.options) +
                   u']';
        return KLTimestampMinutesText(r.MinutesNeeded, c.options);
    case kltciPriceIntern:
        // The internal price shows for every account mode but klamNone; the external one needs
        // klamInternalAndExternal.
        if (r.Accountmode != klamNone && c.pricesVisible)
            return FormatCurrencyLCID(c.systemCurrencyLcid, 2, true, KLTimestampShownPriceIntern(r));
        return blank();
    case kltciPriceExtern:
        if (flatRate)
            return KLText(TKLText::klPauschale);
        if (external && c.pricesVisible)
            return FormatCurrencyLCID(KLTimestampShownCurrency(r), 2, true,
                                      KLTimestampShownPriceExtern(r, c.roundMode));
        return blank();
    case kltciTimestampState: {
        const QString state = KLGetTimestampStateText(quint8(r.timestampstate));
        if (external)
            return state;
        QString text = QStringLiteral("Projekt nicht verrechenbar");
        // The state goes in parentheses after the note, except kltssDontAccount, which would add
        // nothing to it.
        if (r.timestampstate != kltssDontAccount)
            text += QStringLiteral(" (%1)").arg(state);
        return text;
    }
    case kltciUsername: return orBlank(r.username);
    case kltciProjectname: return r.fullprojectname;
    case kltciTodoSubject: return orBlank(r.fulltodosubject);
    case kltciPricePerUnitExtern:
        if (flatRate)
            return KLText(TKLText::klPauschale);
        if (external && c.pricesVisible)
            return FormatCurrencyLCID(KLTimestampShownCurrency(r), 2, true, KLTimestampShownPricePerUnit(r));
        return blank();
    case kltciBillingUnit:
        if (flatRate)
            return KLText(TKLText::klPauschale);
        // Unlike the price per unit above, this does not ask for pricesVisible: it is a number of
        // minutes, not an amount.
        if (external)
            return QString::number(KLTimestampShownBillingUnit(r)) + KLText(TKLText::klMin);
        return blank();
    case kltciComment:
        if (r.nodecomment.isEmpty())
            return blank();
        // Without kltsMultiline the comment has to fit on one line, so "A\r\nB" becomes "A. B".
        return c.options.contains(kltsMultiline) ? r.nodecomment
                                                 : ReplaceAllNoCase(r.nodecomment, QStringLiteral("\r\n"),
                                                                    QStringLiteral(". "));
    case kltciLocation: return orBlank(r.location);
    case kltciActivity: return orBlank(r.Activityname);
    case kltciPricetablename:
        // A price group without a price table gets a message with the entry's date instead of a
        // blank, so the gap is noticed.
        if (r.Pricetablename.isEmpty() && IsGUIDSet(r.Pricegroup_nr))
            return KLFormatText(TKLText::klOhneKeinePreislisteFuerDenXGefunden, {DateToStr(r.itemdate)});
        return orBlank(r.Pricetablename);
    case kltciPricegroupname:
        if (r.Pricegroupname.isEmpty())
            return blank();
        // Only a factor of exactly 1 is left out; 1.5 is appended with two decimals.
        if (r.PricetabledayFactor != 1.0f)
            return r.Pricegroupname + KLFormatText(u" (x%.2f)", {double(r.PricetabledayFactor)});
        return r.Pricegroupname;
    case kltciProjectnumber: return orBlank(r.projectnumber);
    case kltciLastChange: {
        if (r.LastChange.days() == 0.0)
            return blank();
        // As first visible column the cell has 40 pixels less for its text, so both limits move
        // up. Normally the weekday appears above 110 pixels and the short form below 70; in first
        // place these are 150 and 110. At a width of 120 the weekday therefore shows only when the
        // column is not first.
        const int extra = c.firstVisibleColumn == kltciLastChange ? 40 : 0;
        const bool weekday = c.lastChangeColumnWidth > 110 + extra;
        const bool shortForm = c.lastChangeColumnWidth < 70 + extra;
        return KLGetStartdateText(weekday, shortForm, true, r.LastChange);
    }
    case kltciTicketnumber: return orBlank(r.ticketnumber);
    case kltciWorkarea: return orBlank(r.workareaname);
    case kltciWorkprocess: return orBlank(r.workprocessname);
    case kltciActions: return blank();
    default: return QString();
    }
}

QString groupCaption(const TTimestampRec &g)
{
    switch (g.nodetype) {
    case nttsUser: return g.username;
    case nttsClient: return g.clientname;
    case nttsProjekt:
    case nttsTeilprojekt: return g.fullprojectname;
    case nttsTicketnumber:
        return g.ticketnumber.isEmpty() ? QStringLiteral("< Ohne Ticketnummer> ") : g.ticketnumber;
    default: return g.groupbytext;
    }
}

// The caption for the total is only the fallback of the first visible column. If a column with a
// sum stands first, the sum wins and the caption is not shown.
QString footerText(const TTimestampRec &f, int column, const TKLTimestampCellContext &c)
{
    switch (column) {
    case kltciMinutesPause: return KLTimestampMinutesText(f.MinutesPause, c.options);
    case kltciMinutes: return KLTimestampMinutesText(f.MinutesNeeded, c.options);
    case kltciPriceIntern:
        return c.pricesVisible ? FormatCurrencyLCID(c.systemCurrencyLcid, 2, true, f.PriceIntern.value) : blank();
    case kltciPriceExtern:
        // A sum over different currencies has no meaning, so a text replaces it. This comes before
        // the price right and shows without it too.
        if (!f.IsSameCurrency)
            return KLText(TKLText::klUnterschWaehrungen);
        return c.pricesVisible ? FormatCurrencyLCID(f.currency_lcid, 2, true, f.PriceExtern.value) : blank();
    case kltciLastChange:
    case kltciWorkarea:
    case kltciWorkprocess: return QString();
    default: return column == c.firstVisibleColumn ? KLText(TKLText::klGesamt) : blank();
    }
}

// The separator is added before a piece and only to a hint that has text, so empty pieces leave no
// gaps and the hint never starts with a line break. singleLine ties a piece to the one before it;
// otherwise an empty line parts them.
void joinHint(QString &hint, const QString &piece, bool singleLine = false)
{
    if (piece.isEmpty())
        return;
    if (!hint.isEmpty())
        hint += singleLine ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n");
    hint += piece;
}

} // namespace

Currency KLTimestampShownPriceIntern(const TTimestampRec &row)
{
    return isArchivedRow(row) ? row.ba_totalprice_intern.value : row.PriceIntern.value;
}

// The archived price counts only while the list does not round. With a round mode, PriceExtern is
// shown for archived rows too.
Currency KLTimestampShownPriceExtern(const TTimestampRec &row, TKLRoundTimestampMode roundMode)
{
    return isArchivedRow(row) && roundMode == rtsmNone ? row.ba_totalprice_extern.value : row.PriceExtern.value;
}

Currency KLTimestampShownPricePerUnit(const TTimestampRec &row)
{
    return isArchivedRow(row) ? row.ba_priceperunit_extern.value : row.PricePerBillingUnitExtern.value;
}

int KLTimestampShownBillingUnit(const TTimestampRec &row)
{
    return isArchivedRow(row) ? row.ba_billingunit_extern : row.BillingUnit;
}

int KLTimestampShownCurrency(const TTimestampRec &row)
{
    return isArchivedRow(row) ? row.ba_currency_lcid_extern : row.currency_lcid;
}

// The decimal form takes effect only together with kltsShowOptionsButton; without that option
// kltsOptionDisplayTimesDecimal is ignored.
QString KLTimestampMinutesText(int minutes, const TqvKLTreeTimestampsOptionsExt &options)
{
    if (minutes == 0)
        return blank();
    if (options.contains(kltsShowOptionsButton))
        return options.contains(kltsOptionDisplayTimesDecimal) ? KLMinutesToTimeStringDecimal(minutes, true, 2)
                                                               : KLMinutesToHourMinuteText(minutes);
    return KLMinutesToTimeString(minutes, true);
}

QString KLTimestampDateText(const TTimestampRec &row, const TKLTimestampCellContext &c)
{
    // Under grouping by date the day is left out of the row's start.
    const bool byDay = c.groupBy == klgbtsDate;
    if (c.options.contains(kltsShowDateOnly)) {
        if (row.FromTime.days() == 0.0)
            return KLText(TKLText::klOhneOffen);
        return byDay ? blank() : DateToStr(row.FromTime);
    }
    const QString start = startText(row, !byDay);
    // With rounding in force only the start is shown, with the open text added while the entry is
    // running.
    if (c.roundMode != rtsmNone)
        return row.TillTime.days() == 0.0 ? start + KLText(TKLText::klOhneOffen) : start;
    if (row.TillTime.days() != 0.0 && row.FromTime.days() != 0.0 &&
        KLTruncateSeconds(row.TillTime) == KLTruncateSeconds(TDateTime(row.FromTime.days() + 1.0)))
        return start + QStringLiteral(" - 24:00");
    QString end;
    // The open end has to be tested first, since a TillTime of 0 has no usable day number. An end
    // on the start day or the day after shows its time alone, so 22:00 to 02:00 carries no second
    // date. An end two or more days later, or before the start day, is written with its date.
    if (row.TillTime.days() == 0.0)
        end = KLText(TKLText::klOhneOffen);
    else if (DayNumberOf(row.TillTime) - DayNumberOf(row.FromTime) <= 1 &&
             DayNumberOf(row.TillTime) >= DayNumberOf(row.FromTime))
        end = KLTimeToText(row.TillTime);
    else
        end = DateToStr(row.TillTime) + u' ' + KLTimeToText(row.TillTime);
    return start + QStringLiteral(" - ") + end;
}

QString KLTimestampCellText(const TTimestampRec &node, int column, const TKLTimestampCellContext &c)
{
    if (node.nodetype == nttsTimestamp)
        return rowText(node, column, c);
    if (node.nodetype == nttsTimestampTotal)
        return footerText(node, column, c);
    return column == c.firstVisibleColumn ? groupCaption(node) : QString();
}

QString KLTimestampStaticText(const TTimestampRec &n, int column, const TKLTimestampCellContext &c)
{
    if (n.nodetype == nttsTimestampTotal)
        return QString();
    if (n.nodetype != nttsTimestamp) {
        if (column != c.firstVisibleColumn)
            return QString();
        // Pieces start with a space so they can follow each other; the trim at the end removes it
        // when the minutes are 0 and a later piece comes first.
        QString text;
        if (n.MinutesNeeded != 0)
            text = u'(' + KLTimestampMinutesText(n.MinutesNeeded, c.options) + QStringLiteral("h)");
        if (c.pauseColumnVisible && n.MinutesPause > 0)
            text += QStringLiteral(" (Pause %1h)").arg(KLTimestampMinutesText(n.MinutesPause, c.options));
        if (c.pricesVisible) {
            const QString intern = FormatCurrencyLCID(c.systemCurrencyLcid, 2, true, n.PriceIntern.value);
            const QString extern_ = FormatCurrencyLCID(n.currency_lcid, 2, true, n.PriceExtern.value);
            // Each price needs its visible column and a value above 0, and the external one also a
            // single currency in the group. With mixed currencies the internal price is still
            // shown alone.
            if (c.internColumnVisible && c.externColumnVisible && n.PriceIntern.value > 0 && n.PriceExtern.value > 0 &&
                n.IsSameCurrency)
                text += QStringLiteral(" (Intern: %1 / Preis: %2)").arg(intern, extern_);
            else if (c.internColumnVisible && n.PriceIntern.value > 0)
                text += QStringLiteral(" (Intern: %1)").arg(intern);
            else if (c.externColumnVisible && n.PriceExtern.value > 0 && n.IsSameCurrency)
                text += QStringLiteral(" (Preis: %1)").arg(extern_);
        }
        return text.trimmed();
    }
    const bool external = n.Accountmode == klamInternalAndExternal;
    QString text;
    switch (column) {
    case kltciDate:
        // The mark for a manual entry waits until the entry has an end; the time zone offset is
        // added independently of it.
        if (n.manualentry && n.TillTime.days() != 0.0)
            text = QStringLiteral("(N)");
        if (n.timezonebias != 0)
            text += u' ' + KLSecondsToMinSec(n.timezonebias);
        break;
    case kltciMinutes:
        // A finished entry is marked as rounded for either of two reasons: the list rounds and the
        // project is charged externally, or the entry itself was rounded when stored, as
        // fulltimestampmode tells.
        if (n.TillTime.days() != 0.0 && ((c.roundMode != rtsmNone && external) || n.fulltimestampmode != rmmOff))
            text = QStringLiteral("(R)");
        break;
    case kltciPriceIntern:
        if (isArchivedRow(n))
            text = QStringLiteral("(BA)");
        break;
    case kltciPriceExtern:
        if (isArchivedRow(n) && external)
            text = QStringLiteral("(BA)");
        break;
    case kltciPricePerUnitExtern:
    case kltciBillingUnit:
        // The source of the rate stays visible at the billing unit without the price right, but
        // not at the price per unit.
        if (external && (column == kltciBillingUnit || c.pricesVisible))
            text = isArchivedRow(n) ? QStringLiteral("(BA)") : KLGetPricefromShortText(quint8(n.GetPriceFrom));
        break;
    default: break;
    }
    return text.trimmed();
}

// The limit is 600 minutes and must be exceeded. 20:00 to 07:00 with 660 minutes gets the note,
// 23:00 to 01:00 does not. Running entries are excluded, as their TillTime of 0 would always count
// as another day.
QString KLTimestampMidnightHint(const TTimestampRec &row)
{
    if (row.MinutesNeeded > 600 && row.TillTime.days() != 0.0 && DayNumberOf(row.FromTime) != DayNumberOf(row.TillTime))
        return QStringLiteral(
            "Hinweis: Der Zeitstempel lief über 00:00 Uhr und beläuft sich auf mehr als 10 Stunden.");
    return QString();
}

// The order of the calls is the order in the hint. Pieces marked as single line must directly
// follow the piece they belong to.
QString KLTimestampHint(const TTimestampRec &row, int column, const TKLTimestampCellContext &c,
                        bool mayViewPricetables, const TKLTimestampHintLookups &lookups)
{
    if (row.nodetype != nttsTimestamp)
        return QString();
    QString hint;
    joinHint(hint, lookups.startStop);
    if (column == kltciDate || column == kltciMinutes)
        joinHint(hint, KLTimestampMidnightHint(row));
    if (column == kltciProjectname && !row.fullprojectname.trimmed().isEmpty())
        joinHint(hint, QStringLiteral("Projekt: ") + row.fullprojectname + QStringLiteral("  "));
    // The comment is repeated in the hint of any column only while its own column is hidden;
    // otherwise just over that column.
    if (!row.nodecomment.trimmed().isEmpty() && (!c.commentColumnVisible || column == kltciComment))
        joinHint(hint, QStringLiteral("Kommentar: ") + row.nodecomment);
    if (!row.timezonename.isEmpty() && row.timezonename != LocalTimeZoneName())
        joinHint(hint, QStringLiteral("Zeitzone: ") + row.timezonename);
    if (row.timezonebias != 0) {
        // The offset is in seconds and dates count in days, hence 86400. With an offset of 3600,
        // an entry from 10:00 to 11:00 gets "[09:00 - 10:00]" in the list's time format.
        const TDateTime shift(double(row.timezonebias) / 86400.0);
        joinHint(hint,
                 QStringLiteral("Zeitzonenoffset: ") + KLSecondsToMinSec(row.timezonebias) + QStringLiteral(" [") +
                     KLTimeToText(TDateTime(row.FromTime.days() - shift.days())) + QStringLiteral(" - ") +
                     KLTimeToText(TDateTime(row.TillTime.days() - shift.days())) + u']',
                 true);
    }
    joinHint(hint, lookups.invoice);
    joinHint(hint, lookups.projectitem);
    if (row.fulltimestampmode != rmmOff) {
        const QString rounding = KLGetFulltimestampmodeText(quint8(row.fulltimestampmode), row.TillTimeBeforeRounding,
                                                            row.TillTime, row.FromTime);
        if (!rounding.isEmpty())
            joinHint(hint, QStringLiteral("Dieser Zeitstempel wurde automatisch gerundet: ") + rounding);
    }
    if (column == kltciPricePerUnitExtern || column == kltciBillingUnit)
        joinHint(hint, QStringLiteral("Abrechnungssatz aus: ") + KLGetPricefromText(quint8(row.GetPriceFrom)));
    if (!row.Pricetablename.isEmpty() && mayViewPricetables) {
        joinHint(hint, QStringLiteral("Preisliste: ") + row.pricetablenameextended);
        QString day;
        // The call fills day; when it stays empty, the factor line is left out.
        GetPricetableDayInfo(row.Pricetable_id_nr, day, row.FromTime);
        if (!day.isEmpty())
            joinHint(hint, QStringLiteral("Faktor: ") + day, true);
    }
    joinHint(hint, lookups.lastChange);
    // The limit applies to the joined hint, not to each piece, so a long comment can use up the
    // room of what follows.
    return ShortenText(hint, 1000);
}

} // namespace kl
