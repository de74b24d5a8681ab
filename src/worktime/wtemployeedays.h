#pragma once
// The days of employees over a period, as the work-time lists judge each day
// on its own (IsUserHoliday, IsUserWorkday and their kin): employed or not,
// holiday of the employment's calendar, working day of its week model, fixed
// or variable, the day model's shortcut. Views that show many employees day
// by day ask here: the employments are indexed by employee once, each
// employment's calendar is found once and its holidays are indexed by day
// once, instead of scanning the lists again for every day.

#include "kl_datetime.h"

#include <QHash>
#include <QString>

#include <vector>

namespace kl {

class TWTEmployment;
class TWTHoliday;

// One day of an employee.
struct TWTEmployeeDay {
    bool employed = false;          // an employment is valid at the day
    bool holiday = false;           // a holiday of that employment's calendar
    bool holidayHalfday = false;
    QString holidayname;
    bool workday = false;           // IsUserWorkday
    bool workdayFixed = false;      // IsUserFixedDay
    bool workdayVariable = false;   // IsUserFlexibleDay
    QString daymodelshortcut;       // GetUserDaymodelShortcut
};

class TWTEmployeeDays {
public:
    // Indexes the live employments of gEmployments (none: nobody is employed)
    // and forgets the calendars found so far. Run it again after the
    // work-time lists were read again.
    void Build();
    // The `count` days from `first` on (whole days) of the employee into
    // `out` (resized to `count`); each day answers as the work-time lists
    // answer for it alone.
    void DaysOf(const QString &user_nr, TDateTime first, int count, std::vector<TWTEmployeeDay> &out);
    // The distinct holiday-calendar keys of the employments of the employees
    // (a ";" list; empty: everyone) that overlap the period.
    QStringList CalendarsOf(const QString &user_nrs, TDateTime first, TDateTime last) const;

private:
    // The holidays of a calendar by day; none for a calendar the lists do not have.
    const QHash<qint64, const TWTHoliday *> *HolidaysOf(const QString &holidaycalendar_nr);

    QHash<QString, std::vector<const TWTEmployment *>> m_byUser;   // by upper-case user key, by start
    QHash<QString, QHash<qint64, const TWTHoliday *>> m_holidays;   // by upper-case calendar key
    QHash<QString, bool> m_calendarKnown;
};

} // namespace kl
