#pragma once
// The date filter of the lists (a named range such as "this week" and its from
// and till days, both ways), durations between two times, and the German
// captions of the entity tables. Pure functions; "today" comes from the
// injectable clock.

#include "enumset.h"
#include "kl_datetime.h"

#include <QString>

#include <iterator>

namespace kl {

// The date filter of the lists; the values are stored, so the order is fixed.
enum TqvKLTreeFilterDate : quint8 {
    klfdDateAll, klfdDateToday, klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisQuarter, klfdDateLastQuarter,
    klfdDateLast3Days, klfdDateLast7Days, klfdDateLast14Days, klfdDateLast21Days,
    klfdDateLast30Days, klfdDateThisYear, klfdDateLastYear, klfdDateUserdefined
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeFilterDate, klfdDateUserdefined)

// The ranges the lists' date filter menus offer, in the menus' order, with
// their captions. A list numbers its commands for them consecutively in this
// order, "Alle anzeigen" first.
struct TKLDateFilterChoice {
    TqvKLTreeFilterDate date;
    const char *caption;   // UTF-8
};
inline constexpr TKLDateFilterChoice KLDateFilterChoices[] = {
    {klfdDateAll, "Alle anzeigen"},       {klfdDateToday, "Heute"},
    {klfdDateYesterday, "Gestern"},       {klfdDateThisWeek, "Diese Woche"},
    {klfdDateLastWeek, "Letzte Woche"},   {klfdDateThisMonth, "Dieser Monat"},
    {klfdDateLastMonth, "Letzter Monat"}, {klfdDateThisYear, "Dieses Jahr"},
    {klfdDateLastYear, "Letztes Jahr"},   {klfdDateUserdefined, "Freie Eingabe"},
};
inline constexpr int KLDateFilterChoiceCount = int(std::size(KLDateFilterChoices));
// The range of a list's command, its date commands numbered from
// `firstCommand`; false for any other command.
inline bool KLDateFilterOfCommand(int command, int firstCommand, TqvKLTreeFilterDate &date)
{
    const int i = command - firstCommand;
    if (i < 0 || i >= KLDateFilterChoiceCount)
        return false;
    date = KLDateFilterChoices[i].date;
    return true;
}

// The template filter of the task lists.
enum TqvKLTreeFilterTemplate : quint8 {
    klftAllEntries, klftNoTemplates, klftOnlytemplates
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeFilterTemplate, klftOnlytemplates)

// From and till day (0:00) of the filter value, counted from today; weeks begin
// on Monday. klfdDateAll sets both to 0; klfdDateUserdefined (and any value
// outside the enumeration) leaves them unchanged.
void GetDateRangeFromFilterDate(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till);
// The same counted from the given day (its time of day is dropped).
void GetDateRangeFromFilterDate(TqvKLTreeFilterDate filter, TDateTime &from, TDateTime &till, TDateTime today);
// The filter value whose range is exactly from .. till (whole days compared);
// klfdDateUserdefined for any other range with a day set; for two zero days
// klfdDateAll when allowed, else `current` unchanged.
TqvKLTreeFilterDate GetFilterDateFromRange(TqvKLTreeFilterDate current, bool allAllowed, TDateTime from,
                                           TDateTime till);

// Whole minutes from start to end less the break; seconds are dropped first and
// an end before the start lies on the next day. May be negative.
int GetDurationMinutes(int breakMinutes, TDateTime start, TDateTime end);
// Whole seconds from start to end; 0 when the end is not after the start.
qint64 GetDurationSeconds(TDateTime start, TDateTime end);

// German caption of an entity table (name compared in lower case), singular or
// plural; an unknown table gives its name in lower case.
QString GetTableCaption(const QString &tableName, bool singular);

} // namespace kl
