#include "wtemployeedays.h"

#include "guidkeys.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtworkmodels.h"

#include <QStringList>

#include <cmath>
#include <limits>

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
        if (DateOf(date) == date && YearOf(date) == h->year && !days.contains(DayNumberOf(date)))
            days.insert(DayNumberOf(date), h.get());
    }
    return &days;
}

namespace {

// The whole days an employment covers, as IsValidAt judges a whole day.
struct TDayRange {
    qint64 first, last;
};
TDayRange dayRange(const TWTEmployment &e)
{
    constexpr qint64 open = std::numeric_limits<qint64>::max() / 2;
    const bool hasStart = e.date_start > 0, hasEnd = e.date_end > 0;
    if (hasStart && hasEnd)
        return {DayNumberOf(e.date_start), DayNumberOf(e.date_end)};
    if (!hasStart && !hasEnd)
        return {-open, open};
    if (hasStart)   // from the first whole day not before the start
        return {qint64(std::ceil(e.date_start.days())), open};
    return {open, -open};
}

} // namespace

void TWTEmployeeDays::DaysOf(const QString &user_nr, TDateTime first, int count, std::vector<TWTEmployeeDay> &out)
{
    // the buffer of the last employee is reused: a text is only assigned when
    // it is not the same one already
    const auto take = [](QString &to, const QString &from) {
        if (!to.isSharedWith(from))
            to = from;
    };
    static const QString none;
    out.resize(size_t(std::max(0, count)));
    for (TWTEmployeeDay &d : out)
        d.employed = d.holiday = d.holidayHalfday = d.workday = d.workdayFixed = d.workdayVariable = false;
    const auto clearTexts = [&](TWTEmployeeDay &d) {
        take(d.holidayname, none);
        take(d.daymodelshortcut, none);
    };
    const auto found = m_byUser.constFind(user_nr.toUpper());
    if (found == m_byUser.constEnd()) {
        for (TWTEmployeeDay &d : out)
            clearTexts(d);
        return;
    }
    std::vector<std::pair<const TWTEmployment *, TDayRange>> employments;
    for (const TWTEmployment *e : *found)
        employments.emplace_back(e, dayRange(*e));
    // the running employment, its calendar's holidays and its week models by
    // the parity of the ISO week (alternating shifts): looked up when they change
    const TWTEmployment *employment = nullptr;
    const QHash<qint64, const TWTHoliday *> *holidays = nullptr;
    TWTWorkmodelweek *weeks[2] = {};
    bool weekKnown[2] = {};
    const qint64 start = DayNumberOf(first);
    int weekday = WTIsoDayOfWeek(TDateTime(double(start)));   // 1 Monday .. 7 Sunday
    for (int i = 0; i < count; ++i, weekday = weekday % 7 + 1) {
        const qint64 dayNumber = start + i;
        // the first employment valid at the day, as the lists take it
        const TWTEmployment *valid = nullptr;
        for (const auto &[e, range] : employments)
            if (range.first <= dayNumber && dayNumber <= range.last) {
                valid = e;
                break;
            }
        if (valid != employment) {
            employment = valid;
            holidays = employment ? HolidaysOf(employment->holidaycalendar_nr) : nullptr;
            weekKnown[0] = weekKnown[1] = false;
        }
        TWTEmployeeDay &d = out[size_t(i)];
        if (!employment) {
            clearTexts(d);
            continue;
        }
        d.employed = true;
        const TWTHoliday *h = holidays ? holidays->value(dayNumber, nullptr) : nullptr;
        if (h) {
            d.holiday = true;
            d.holidayHalfday = h->halfday;
        }
        take(d.holidayname, h ? h->holidayname : none);
        const TDateTime day{double(dayNumber)};
        const int parity = employment->shiftmode == wtwmsmAlternating ? WTIsoWeekNumber(day) % 2 : 0;
        if (!weekKnown[parity]) {
            weeks[parity] = GetEmploymentWorkmodelWeek(employment, day);
            weekKnown[parity] = true;
        }
        const TWTWorkmodelweek *week = weeks[parity];
        const TWTWorkmodelday *model = week ? week->FindDayByDayOfWeek(weekday) : nullptr;
        take(d.daymodelshortcut, model ? model->daymodelshortcut : none);
        if (!week)
            continue;
        if (week->hoursmode == wthmMonthTotal) {
            d.workday = d.workdayFixed = week->isfixedworkday[weekday - 1];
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
