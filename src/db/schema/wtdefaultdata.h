#pragma once
// The work-time master data of a new database under fixed keys: absence types,
// organisation, break and overtime rules, work models, holiday templates and
// the regional holiday calendars with the holidays of a year.

#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// Every creator takes a connection (none: the main connection), inserts the
// empty-key row first and, unless onlyemptykey, the other rows in order; an
// existing key fails quietly, so a creator run again adds only what is missing.
// The result is the number of rows that were written.

// The none absence type and the 28 standard absence types.
int CreateDefaultAbsencetypes(TKLADConnection *adc, bool onlyemptykey);
// The none company site and "Beispielfirma".
int CreateDefaultCompanysites(TKLADConnection *adc, bool onlyemptykey);
// The none department and "Standard" of the example company site.
int CreateDefaultDepartments(TKLADConnection *adc, bool onlyemptykey);
// The none workplace, "Büro" and "Home Office".
int CreateDefaultWorkplaces(TKLADConnection *adc, bool onlyemptykey);
// The none break rule and the rules of Germany, Austria and Switzerland.
int CreateDefaultBreaktimerules(TKLADConnection *adc, bool onlyemptykey);
// The none overtime rule and "Standard".
int CreateDefaultOvertimerules(TKLADConnection *adc, bool onlyemptykey);
// The day models and the week models; counts the week models only.
int CreateDefaultWorkmodels(TKLADConnection *adc);
// Replaces each of the 64 holiday templates (delete, insert); counts the inserts.
int CreateDefaultHolidayTemplates(TKLADConnection *adc);
// Inserts (or revives) the 22 regional calendars and adds their missing
// holidays of the year (0 or below: the current year); counts the calendars
// inserted or revived.
int CreateDefaultHolidayCalendars(TKLADConnection *adc, int year);
// The upgrade of the holiday data of an existing database, in one transaction:
// the default templates it lacks are inserted (templates it has stay as they
// are, changed or not), and every live calendar named like a default calendar
// gets the calendar's `added` templates that it has never held (no row in any
// year, live or cancelled), linked in each year it holds holidays of. What a
// user changed stays, and a second run adds nothing. The number of rows
// inserted; a database error rolls everything back and raises.
int RepairDefaultHolidayCalendars(TKLADConnection *adc);

// ---- the default data as data (read by the creators and by tests)

// The empty key of every work-time table.
inline constexpr char16_t kWTEmptyKey[] = u"{11111111-1111-1111-1111-111111111111}";

struct TWTDefaultAbsencetype {
    QString key, name, shortcut;
    int category = 0;
    int halfday = 0;
    int color = 0;
};
// The 29 absence types, the none row first.
const QList<TWTDefaultAbsencetype> &WTDefaultAbsencetypes();

struct TWTDefaultHolidayTemplate {
    QString key, name, countrycode;
    int halfday = 0;
    int holidaytype = 0;
    TDateTime date; // 0: none (movable types)
    int firstYear = 0; // the first year the holiday is kept; 0: every year
};
// The 64 holiday templates in table order (number n is index n - 1).
const QList<TWTDefaultHolidayTemplate> &WTDefaultHolidayTemplates();
// The first year a holiday of the default template with the key is kept (a
// holiday the law introduced later); 0 for every other template. A calendar's
// link of an earlier year is no holiday.
int WTHolidayTemplateFirstYear(const QString &holidaytemplate_nr);

struct TWTDefaultHolidayCalendar {
    QString key, name, state, countrycode;
    QList<int> templates; // the calendar's own template numbers (1-based), in order
    // Those of `templates` added after the first release of the data; an
    // upgrade gives them to existing calendars (RepairDefaultHolidayCalendars).
    QList<int> added{};
};
// The 22 regional calendars in table order.
const QList<TWTDefaultHolidayCalendar> &WTDefaultHolidayCalendars();
// The template numbers (1-based) a calendar gets, in insertion order: the
// Austrian, Polish or own Swiss list by country code, else the German list
// followed by the calendar's additions.
QList<int> WTDefaultCalendarTemplateNumbers(const TWTDefaultHolidayCalendar &calendar);

} // namespace kl
