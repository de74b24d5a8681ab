#pragma once
// Holiday calendars: the public holidays of a country or region, defined once
// as templates and linked to a calendar per year. The process-wide list
// gHolidayCalendars keeps the active calendars with the holidays of all their
// years, by default only the calendars a live employment names (it widens to
// all active calendars after the first miss). The holidays of a further year
// are generated from the templates already linked to the calendar.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "wtholidayrules.h"

#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kl {

class TKLADConnection;

// One link of a template to a calendar and year, with the date in that year.
class TWTHoliday {
public:
    QString holiday_nr;
    QString holidaycalendar_nr;
    QString holidaytemplate_nr;
    QString holidayname;
    int year = 0;
    TDateTime date_holiday;   // computed at reading
    quint8 holidaytype = 0;
    bool halfday = false;
};

class TWTHolidayCalendar {
public:
    TWTHolidayCalendar() = default;
    TWTHolidayCalendar(const TWTHolidayCalendar &) = delete;
    TWTHolidayCalendar &operator=(const TWTHolidayCalendar &) = delete;

    // Replaces Days with the calendar's live holidays of every year on the
    // connection (none: the main connection). Reading errors propagate.
    bool ReadDaysFromDatabase(TKLADConnection *adc = nullptr);
    // The holiday whose date equals the date exactly (a time of day finds nothing).
    TWTHoliday *FindDay(TDateTime itemdate) const;
    bool IsHoliday(TDateTime itemdate) const { return FindDay(itemdate) != nullptr; }
    bool IsHalfday(TDateTime itemdate) const;
    int CountDaysByYear(int year) const;
    bool HasYear(int year) const { return CountDaysByYear(year) > 0; }

    QString holidaycalendar_nr;
    QString calendarname;
    QString state;
    QString countrycode;
    bool active = false;
    // Owning, by holiday name; the holidays of all generated years.
    std::vector<std::unique_ptr<TWTHoliday>> Days;
};

// A calendar (key in upper case) and a year.
using TWTCalendarYear = std::pair<QString, int>;

class TWTHolidayCalendars {
public:
    TWTHolidayCalendars() = default;
    TWTHolidayCalendars(const TWTHolidayCalendars &) = delete;
    TWTHolidayCalendars &operator=(const TWTHolidayCalendars &) = delete;

    // Replaces the list with the live active calendars, each with its days, on
    // the connection (none: the main connection); unless `forcereadall`, only
    // those a live employment names. Reading errors propagate. True when read.
    bool ReadFromDatabase(bool forcereadall = false, TKLADConnection *adc = nullptr);
    // The active calendar with the key. An empty list is read first
    // (employments' calendars); a miss reads all active calendars and searches
    // again. A key that is not set (empty or the none key) gives nothing at
    // once, without reading.
    TWTHolidayCalendar *FindCalendarByNr(const QString &holidaycalendar_nr);
    // The calendar's FindDay; nothing without calendar.
    TWTHoliday *FindDay(const QString &holidaycalendar_nr, TDateTime itemdate);

    void Clear() { HolidayCalendars.clear(); }
    int Count() const { return int(HolidayCalendars.size()); }

    // Owning, by calendar name; employments keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTHolidayCalendar>> HolidayCalendars;
    // EnsureCalendarYear's memo, for as long as the list lives: the calendar
    // years whose holidays exist (or have nothing to be generated from), and
    // those generated inside a transaction that may still be rolled back.
    std::set<TWTCalendarYear> SettledYears;
    std::set<TWTCalendarYear> PendingYears;
};

// The process-wide list; none outside WTHolidayCalendarsCreate / WTHolidayCalendarsFree.
extern TWTHolidayCalendars *gHolidayCalendars;

// Creates gHolidayCalendars (empty; a second call does nothing).
void WTHolidayCalendarsCreate();
// Frees gHolidayCalendars and sets it to none.
void WTHolidayCalendarsFree();

// ---- by user and date (the user's valid employment in gEmployments)

bool IsUserHoliday(const QString &user_nr, TDateTime itemdate);
// Empty when the date is no holiday of the user.
QString GetUserHolidayName(const QString &user_nr, TDateTime itemdate);
bool IsUserHolidayHalfday(const QString &user_nr, TDateTime itemdate);
// The calendar name; empty when no calendar has the key.
QString GetHolidayCalendarName(const QString &holidaycalendar_nr);
// The calendar of the user's employment valid at the date, read by SQL; an
// employment without calendar takes that of its site (or of its department's
// site). Empty without employment or calendar.
QString GetUserHolidaycalendarNr(const QString &user_nr, TDateTime itemdate);

// ---- generating years

// Whether the calendar has live holidays in the year; false before 2020 or for an empty key.
bool HasHolidaysForYear(const QString &holidaycalendar_nr, int year);
// Adds the holidays of the year from every template linked to the calendar in
// any year: recurring templates and those whose single date lies in the year.
// False before 2020, for an empty or malformed key, when the year exists
// already or the calendar has no holidays at all; true when templates were found.
bool GenerateHolidaysForYear(const QString &holidaycalendar_nr, int year);
// Copies the calendar's holidays into the target year, in one transaction on
// the connection (none: the main connection), without error box. Nothing and
// false before 2020, for a key that is no GUID, or when the calendar has a
// live holiday in the target year already. Otherwise the source year is the
// year before the target, but not before the current year; every distinct
// template of the calendar's live rows there that recurs (template date up to
// 1900, or computed) or falls in the target year gets a row for the target
// year. True when the source year had at least one holiday and the rows were
// written.
bool CopyHolidaysToYear(const QString &holidaycalendar_nr, int year, TKLADConnection *adc = nullptr);
// Makes sure the calendar holds the year and the next one: generates the year,
// or the next one when the year was not generated, then reloads the calendars
// named by employments and the employments (ReloadHolidayCalendars). At most
// one year per call.
void EnsureCalendarHolidays(const QString &holidaycalendar_nr, int year);
// EnsureCalendarHolidays for the calendar of the user's employment at the date.
void EnsureUserHolidaysForYear(const QString &user_nr, TDateTime itemdate);
// Makes sure the calendar's holidays of the year exist before a day of the
// year is judged: generates them (GenerateHolidaysForYear) when the year has
// none and reads the calendar's days again in place, so the employments'
// pointers stay valid. Once per calendar and year for the life of
// gHolidayCalendars; a repeated call is a look-up. True when it generated.
bool EnsureCalendarYear(const QString &holidaycalendar_nr, int year);
// EnsureCalendarYear for the calendar of the user's employment valid at the
// date in gEmployments (the calendar the day total takes).
void EnsureEmploymentHolidaysOfDay(const QString &user_nr, TDateTime itemdate);
// The daily care of a service: the year of the date for every calendar a live
// employment names, in December also the coming year. The number of calendar
// years generated.
int EnsureHolidaysOfCalendarsInUse(TDateTime today);
// Recalculates the user's day totals on the holidays of the month through
// WTHolidayCalendarHooks (messages off); true when at least one day was
// recalculated. Without a recalculation nothing happens and a log line says so.
bool RecalculateHolidayTotalsOfMonth(const QString &user_nr, int year, int month);

// What the month's holidays set off elsewhere: the day-total recalculation.
struct TWTHolidayCalendarHooks {
    // Recalculates the user's day total of the date with messages off; true when done.
    std::function<bool(const QString &user_nr, TDateTime itemdate)> recalculateWorktimetotal;
};
THookSlot<TWTHolidayCalendarHooks> &WTHolidayCalendarHooks();

} // namespace kl
