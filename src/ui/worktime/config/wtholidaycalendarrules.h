#pragma once
// The holiday-calendar list without widgets: its commands, columns and
// filters, the three SELECTs with bound values, the texts of a row's cells,
// the check state of a holiday's box, the delete question and the command
// rules (a state record and pure Check functions).

#include "klcustomtree.h"
#include "wtconfigshared.h"
#include "wtlistoptions.h"

#include "kl_datetime.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <set>

namespace kl {

// ---- commands (the ordinal is the toolbar tag and the menu item's tag)

enum TqvWTTreeHolidayCalendarsPopupmenuCommand : int {
    pmchdcNew, pmchdcEdit, pmchdcDelete, pmchdcPrint, pmchdcExpandAll, pmchdcCollapseAll,
    pmchdcFilterOpenPopupmenu, pmchdcFilterShowAll, pmchdcFilterAssignedDaysOnly, pmchdcFilterUnassignedDaysOnly,
    pmchdcFilterAssignedCalendarsOnly, pmchdcFilterHolidaycalendarOpenPopupmenu, pmchdcFilterCalendarAll,
    pmchdcFilterCalendarSet, pmchdcFilterYearOpenPopupmenu, pmchdcFilterYearCurrentYear, pmchdcFilterYearSet,
    pmchdcFilterCountryOpenPopupmenu, pmchdcFilterCountryDE, pmchdcFilterCountryAT, pmchdcFilterCountryCH,
    pmchdcFilterCountryPL, pmchdcSelectAllDays, pmchdcUnselectAllDays, pmchdcAddDay, pmchdcRemoveDay,
    pmchdcDuplicate, pmchdcRecreateDays
};
enum TqvWTTreeHolidayCalendarsFilterState : int {
    wtfshdcAll, wtfshdcAssignedDaysOnly, wtfshdcUnassignedDaysOnly, wtfshdcAssignedCalendarsOnly
};
enum TqvWTTreeHolidayCalendarsGroupBy : int { wtgbhdcNone, wtgbhdcYear };
enum TqvWTTreeHolidayCalendarsOptionExt : int { wtoehdcShowHolidays };
// The columns in header order.
enum TqvWTTreeHolidayCalendarsColumn : int { wtchdcName, wtchdcDate, wtchdcActive };

inline const QString kWTHolidayCalendarDeleteCaption = QStringLiteral("Feiertagskalender löschen");
inline const QString kWTHolidayRightsCaption = QStringLiteral("Rechtesystem");
inline const QString kWTHolidayNoRightText = QStringLiteral("Sie haben keine Rechte um Feiertage zu ändern.");
inline const QString kWTHolidayCopyCaption = QStringLiteral("Feiertagskalender für weiteres Jahr erstellen");
inline const QString kWTHolidayRecreateQuestion =
    QStringLiteral("Wollen Sie wirklich die Feiertage in der Datenbank neu generieren?");

// ---- SQL

struct TWTHolidaySQL {
    bool valid = false;   // false: a key that is no GUID (no query)
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// The live calendars ordered by name: one calendar while the filter key is a
// GUID; the name filter searched case-blind (bound, "%" and "_" literal); the
// country filter (bound, case-blind) or no country; with "assigned calendars
// only" those a live employment names. A filter key that is set but no GUID
// gives no query.
TWTHolidaySQL WTHolidayCalendarListSQL(const QString &filterCalendar_Nr, const QString &filterName,
                                       const QString &filterCountry, int filterState);
// The live templates ordered by name; those whose country codes contain the
// country (bound) and whose name contains the name filter (bound).
TWTHolidaySQL WTHolidayTemplateListSQL(const QString &filterCountry, const QString &filterName);
// Every assignment row of the year, cancelled ones included, by calendar.
TWTHolidaySQL WTHolidayAssignmentSQL(int year);

// ---- writes

// The box of a holiday checked or unchecked in the year: checking revives the
// calendar's row of the template in the year or, without one, inserts it;
// unchecking cancels it. `holiday_nr` is the row's key when known; an empty
// one is looked up (and filled in, a new row's too). False for keys that are
// no GUID or a failed write (the error box comes with it).
bool WTHolidayWriteCheck(const QString &holidaycalendar_nr, const QString &holidaytemplate_nr, int year,
                         QString &holiday_nr, bool checked);
// Cancels one holiday row of a calendar.
bool WTHolidayCancelRow(const QString &holiday_nr);
// Cancels the calendar for the signed-in user and its live holiday rows, in
// one transaction (a failed write leaves both as they were).
bool WTHolidayCalendarCancel(const QString &holidaycalendar_nr);
// A new active calendar of the name and country for the signed-in user: its
// key, empty when the write failed.
QString WTHolidayCalendarInsert(const QString &name, const QString &countrycode);
bool WTHolidayCalendarRename(const QString &holidaycalendar_nr, const QString &name);

// ---- texts and dates

// The template's date in the year: computed from the type when the stored
// date is 0 or less, the same day and month for a year up to 1900, else the
// stored date itself.
TDateTime WTHolidayDateInYear(int holidaytype, TDateTime date_holiday, int year);
// "08.08.2026 Sa": the short date, a blank and the weekday; empty for 0.
QString WTHolidayDateText(TDateTime date);
// The name with " ½" for a half day and " *" for the types 1 and 2.
QString WTHolidayNameText(const QString &name, bool halfday, int holidaytype);
// The calendar row's grey text: "(assigned / all)", "(all)" while a state
// filter is set, empty without holidays.
QString WTHolidayCalendarStaticText(int assigned, int total, bool stateFilterSet);
// "J" or "N".
QString WTHolidayActiveText(bool active);
// The delete question with the calendar's name.
QString WTHolidayCalendarDeleteQuestion(const QString &name);
// The caption of a state filter ("Alle Anzeigen", ...).
QString WTHolidayFilterStateCaption(int filterState);
// The year typed for a copy: the number, 0 when the text is none.
int WTHolidayYearFromText(const QString &text);

// ---- check boxes

// What decides a holiday's box: whether the calendar has a row of the
// template in the shown year and whether it is cancelled, whether the box may
// be changed (edit right, list not read-only, editing not disabled) and
// whether the holiday's date lies in the shown year.
struct TWTHolidayCheckInput {
    bool hasRow = false;
    bool rowCancelled = false;
    bool editable = false;
    bool inYear = false;
};
// Checked only while the row is live, editable or not; a box that cannot be
// changed is drawn disabled (the pressed states); a date outside the year is
// unchecked and disabled.
TCheckState WTHolidayCheckState(const TWTHolidayCheckInput &in);
// Checked, normal or disabled: the holiday counts as assigned.
bool WTHolidayIsChecked(TCheckState state);
bool WTHolidayIsDisabled(TCheckState state);

// ---- command rules

struct TWTHolidayCalendarCommandState : TWTMasterCommandState {
    bool showHolidays = true;      // wtoehdcShowHolidays
    bool hasNodes = false;
    bool hasNodesWithChildren = false;  // a calendar has holidays
    bool anyExpanded = false;
    bool calendarFocused = false;
    bool holidayFocused = false;
    bool holidayRowLive = false;   // the focused holiday has a live row
};
bool WTHolidayCalendarCheckEnabled(const TWTHolidayCalendarCommandState &s, int command);
bool WTHolidayCalendarCheckVisible(const TWTHolidayCalendarCommandState &s, int command);
// The commands that get an entry in the toolbar configuration.
std::set<int> WTHolidayCalendarAvailableCommands(const TWTHolidayCalendarCommandState &s);

} // namespace kl
