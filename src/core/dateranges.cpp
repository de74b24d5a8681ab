/*
 * Converts between named date filters and from/till days, measures durations and looks up table
 * captions. One helper computes the ranges for both directions: a filter is turned into days
 * directly, and a pair of days is recognised by computing each candidate range and comparing. A
 * range that can be set in one direction is therefore found again in the other on the same day.
 */
#include "dateranges.h"

#include "datefunc.h"
#include "kl_clock.h"

#include <array>

namespace kl {

namespace {

struct TDayRange {
    TDateTime from;
    TDateTime till;
};

TDateTime firstOfMonth(TDateTime day)
{
    const TDateParts p = DecodeDate(day);
    return EncodeDate(p.year, p.month, 1);
}

TDateTime lastOfMonth(TDateTime day)
{
    const TDateParts p = DecodeDate(day);
    return EncodeDate(p.year, p.month, DaysInAMonth(p.year, p.month));
}

// Every day a range is computed from, so that both directions see the same
// "today" inside one call.
struct TRanges {
    // Takes a day without a time of day, since the ranges are built from it by adding whole days.
    // For 15 May, previousMonth is 30 April and previousQuarter is 31 March; the "last" ranges end
    // on these days and start at the first of their month or quarter.
    explicit TRanges(TDateTime today)
        : today(today)
        , monday(MondayOfWeek(today))
        , previousMonth(firstOfMonth(today) - 1)
        , previousQuarter(FirstDayOfQuarter(today) - 1)
        , year(DecodeDate(today).year)
    {
    }

    // The range of a named filter value; false for klfdDateUserdefined.
    bool of(TqvKLTreeFilterDate filter, TDayRange &r) const
    {
        switch (filter) {
        // Two zeros mean no limit; GetFilterDateFromRange reads them back the same way.
        case klfdDateAll: r = {0.0, 0.0}; return true;
        case klfdDateToday: r = {today, today}; return true;
        case klfdDateYesterday: r = {today - 1.0, today - 1.0}; return true;
        case klfdDateThisWeek: r = {monday, monday + 6.0}; return true;
        case klfdDateLastWeek: r = {monday - 7.0, monday - 1.0}; return true;
        case klfdDateThisMonth: r = {firstOfMonth(today), lastOfMonth(today)}; return true;
        case klfdDateLastMonth: r = {firstOfMonth(previousMonth), previousMonth}; return true;
        case klfdDateThisQuarter: r = {FirstDayOfQuarter(today), LastDayOfQuarter(today)}; return true;
        case klfdDateLastQuarter: r = {FirstDayOfQuarter(previousQuarter), previousQuarter}; return true;
        // The count goes back from today and today is included: on 15 May this gives 12 to 15 May,
        // four calendar days. The longer ranges below work alike.
        case klfdDateLast3Days: r = {today - 3.0, today}; return true;
        case klfdDateLast7Days: r = {today - 7.0, today}; return true;
        case klfdDateLast14Days: r = {today - 14.0, today}; return true;
        case klfdDateLast21Days: r = {today - 21.0, today}; return true;
        case klfdDateLast30Days: r = {today - 30.0, today}; return true;
        case klfdDateThisYear: r = {EncodeDate(year, 1, 1), EncodeDate(year, 12, 31)}; return true;
        case klfdDateLastYear: r = {EncodeDate(year - 1, 1, 1), EncodeDate(year - 1, 12, 31)}; return true;
        case klfdDateUserdefined: break;
        }
        // Reached for klfdDateUserdefined and for values outside the enumeration; r is then left
        // as it was.
        return false;
    }

    TDateTime today;
    TDateTime monday;
    TDateTime previousMonth;     // last day of the previous month
    TDateTime previousQuarter;   // last day of the previous quarter
    int year;
};

// The order in which a range is recognised; the first match wins where two
// named ranges coincide (on 31 January the last 30 days are this month).
constexpr std::array<TqvKLTreeFilterDate, 15> kRecognitionOrder{
    klfdDateToday, klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek, klfdDateThisMonth,
    klfdDateLastMonth, klfdDateThisQuarter, klfdDateLastQuarter, klfdDateLast3Days, klfdDateLast7Days,
    klfdDateLast14Days, klfdDateLast21Days, klfdDateLast30Days, klfdDateThisYear, klfdDateLastYear,
};

} // namespace

void GetDateRangeFromFilterDate(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till)
{
    GetDateRangeFromFilterDate(filter, from, till, Today());
}

void GetDateRangeFromFilterDate(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till, TDateTime today)
{
    TDayRange r;
    // Returns before the assignments, so a user-defined period keeps the days the caller already
    // holds.
    if (!TRanges(DateOf(today)).of(filter, r))
        return;
    from = r.from;
    till = r.till;
}

TqvKLTreeFilterDate GetFilterDateFromRange(TqvKLTreeFilterDate current, bool allAllowed, TDateTime from,
                                           TDateTime till)
{
    const TRanges ranges(Today());
    // klfdDateAll and klfdDateUserdefined are absent from the order because the lines after the
    // loop decide them.
    for (TqvKLTreeFilterDate filter : kRecognitionOrder) {
        TDayRange r;
        if (ranges.of(filter, r) && r.from.days() == from.days() && r.till.days() == till.days())
            return filter;
    }
    if (from.days() != 0.0 || till.days() != 0.0)
        return klfdDateUserdefined;
    return allAllowed ? klfdDateAll : current;
}

int GetDurationMinutes(int breakMinutes, TDateTime start, TDateTime end)
{
    // Seconds go before the comparison: 08:00:50 to 08:00:10 then counts as 0 minutes rather than
    // as an end on the next day.
    const TDateTime s = TruncToMinute(start);
    TDateTime e = TruncToMinute(end);
    // From 22:00 to 06:00 the end moves to the next day, giving 480 minutes, or 450 after a break
    // of 30. Just one day is added, however far the end lies before the start.
    if (e < s)
        e = e + 1.0;
    return DateTimeToMinutes(e - s) - breakMinutes;
}

qint64 GetDurationSeconds(TDateTime start, TDateTime end)
{
    // Unlike the minutes, this adds no day for an end before the start and drops no seconds.
    return DateTimeToSeconds(end - start);
}

QString GetTableCaption(const QString &tableName, bool singular)
{
    struct TCaption {
        const char16_t *table;
        const char16_t *singular;
        const char16_t *plural;
    };
    // The array size has to equal the number of entries; a larger one would leave null pointers
    // that the loop below compares with.
    static constexpr std::array<TCaption, 17> kCaptions{{
        {u"projects", u"Projekt", u"Projekte"},
        {u"todo", u"Aufgabe", u"Aufgaben"},
        {u"times", u"Zeitstempel", u"Zeitstempel"},
        {u"users", u"Mitarbeiter", u"Mitarbeiter"},
        {u"clients", u"Kunde", u"Kunden"},
        {u"contacts", u"Kontakt", u"Kontakte"},
        {u"history", u"Historie", u"Historien"},
        {u"workgroups", u"Arbeitsgruppe", u"Arbeitsgruppen"},
        {u"usergroups", u"Rechtegruppe", u"Rechtegruppen"},
        {u"catalogitems", u"Leistungsvorlage", u"Leistungsvorlagen"},
        {u"projectitems", u"Leistung", u"Leistungen"},
        {u"invoices", u"Rechnung", u"Rechnungen"},
        {u"invoicereminders", u"Zahlungserinnerung", u"Zahlungserinnerungen"},
        {u"quotes", u"Angebot", u"Angebote"},
        {u"documents", u"Dokument", u"Dokumente"},
        {u"notes", u"Notiz", u"Notizen"},
        {u"vacationrequests", u"Urlaubsantrag", u"Urlaubsanträge"},
    }};
    const QString name = tableName.toLower();
    for (const TCaption &c : kCaptions)
        if (name == QStringView(c.table))
            return QString::fromUtf16(singular ? c.singular : c.plural);
    return name;
}

} // namespace kl
