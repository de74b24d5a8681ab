#include "wtemployeedays.h"

#include "guidkeys.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtworkmodels.h"

#include <QStringList>

namespace kl {

void TWTEmployeeDays::Build()
{
    m_byUser.clear();
    m_holidays.clear();
    m_calendarKnown.clear();
    if (!gEmployments)
        return;
    // gEmployments is ordered by user and start: the first valid one per day
    // stays the first here.
    for (const auto &e : gEmployments->employments)
        m_byUser[e->user_nr.toUpper()].push_back(e.get());
}

const QHash<qint64, const TWTHoliday *> *TWTEmployeeDays::HolidaysOf(const QString &holidaycalendar_nr)
{
    const QString key = holidaycalendar_nr.toUpper();
    if (auto known = m_calendarKnown.constFind(key); known != m_calendarKnown.constEnd())
        return *known ? &m_holidays[key] : nullptr;
    // the calendar the day questions use: the list's, found by key once
    const TWTHolidayCalendar *calendar =
        gHolidayCalendars ? gHolidayCalendars->FindCalendarByNr(holidaycalendar_nr) : nullptr;
    m_calendarKnown.insert(key, calendar != nullptr);
    if (!calendar)
        return nullptr;
    QHash<qint64, const TWTHoliday *> &days = m_holidays[key];
    for (const auto &h : calendar->Days) {
        // found only on its exact day of its own year; the first of a day answers
        const TDateTime date = h->date_holiday;
        if (DateOf(date) == date && DecodeDate(date).year == h->year && !days.contains(DayNumberOf(date)))
            days.insert(DayNumberOf(date), h.get());
    }
    return &days;
}

void TWTEmployeeDays::DaysOf(const QString &user_nr, TDateTime first, int count, std::vector<TWTEmployeeDay> &out)
{
    out.assign(std::max(0, count), TWTEmployeeDay{});
    const auto found = m_byUser.constFind(user_nr.toUpper());
    if (found == m_byUser.constEnd())
        return;
    const std::vector<const TWTEmployment *> &employments = *found;
    // the running employment, its calendar's holidays and its week models by
    // the parity of the ISO week (alternating shifts): looked up when they change
    const TWTEmployment *employment = nullptr;
    const QHash<qint64, const TWTHoliday *> *holidays = nullptr;
    TWTWorkmodelweek *weeks[2] = {};
    bool weekKnown[2] = {};
    const qint64 start = DayNumberOf(first);
    for (int i = 0; i < count; ++i) {
        const TDateTime day{double(start + i)};
        // the first employment valid at the day, as the lists take it
        const TWTEmployment *valid = nullptr;
        for (const TWTEmployment *e : employments)
            if (e->IsValidAt(day)) {
                valid = e;
                break;
            }
        if (valid != employment) {
            employment = valid;
            holidays = employment ? HolidaysOf(employment->holidaycalendar_nr) : nullptr;
            weekKnown[0] = weekKnown[1] = false;
        }
        if (!employment)
            continue;
        TWTEmployeeDay &d = out[size_t(i)];
        d.employed = true;
        if (holidays)
            if (const TWTHoliday *h = holidays->value(start + i, nullptr)) {
                d.holiday = true;
                d.holidayHalfday = h->halfday;
                d.holidayname = h->holidayname;
            }
        const int parity = employment->shiftmode == wtwmsmAlternating ? WTIsoWeekNumber(day) % 2 : 0;
        if (!weekKnown[parity]) {
            weeks[parity] = GetEmploymentWorkmodelWeek(employment, day);
            weekKnown[parity] = true;
        }
        const TWTWorkmodelweek *week = weeks[parity];
        if (!week)
            continue;
        const TWTWorkmodelday *model = week->FindDay(day);
        if (model)
            d.daymodelshortcut = model->daymodelshortcut;
        if (week->hoursmode == wthmMonthTotal) {
            d.workday = d.workdayFixed = week->IsFixedWorkday(day);
            d.workdayVariable = !d.workdayFixed;
        } else {
            d.workday = model != nullptr;
            d.workdayFixed = model && model->daymode == wtdmFixed;
            d.workdayVariable = model && model->daymode == wtdmVariable;
        }
    }
}

QStringList TWTEmployeeDays::CalendarsOf(const QString &user_nrs, TDateTime first, TDateTime last) const
{
    QStringList users;
    for (const QString &token : user_nrs.split(u';', Qt::SkipEmptyParts))
        users << token.trimmed().toUpper();
    QStringList calendars;
    const auto take = [&](const std::vector<const TWTEmployment *> &employments) {
        for (const TWTEmployment *e : employments) {
            const bool overlaps = (e->date_start <= 0 || DateOf(e->date_start) <= last) &&
                                  (e->date_end <= 0 || DateOf(e->date_end) >= first);
            if (overlaps && IsGUIDSet(e->holidaycalendar_nr) &&
                !calendars.contains(e->holidaycalendar_nr, Qt::CaseInsensitive))
                calendars << e->holidaycalendar_nr;
        }
    };
    if (users.isEmpty())
        for (const auto &employments : m_byUser)
            take(employments);
    else
        for (const QString &user : users)
            take(m_byUser.value(user));
    return calendars;
}

} // namespace kl
