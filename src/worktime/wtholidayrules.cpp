// Fixed and movable holiday dates.

#include "wtholidayrules.h"

#include "datefunc.h"

#include <cmath>

namespace kl {

namespace {

bool yearInRange(int year)
{
    return year >= 1 && year <= 9999;
}

// The Sunday on or before the date (DayOfWeek: 1 = Sunday).
double sundayOnOrBefore(TDateTime date)
{
    return std::floor(date.days()) - (DayOfWeek(date) - 1);
}

} // namespace

TDateTime GetMovableHolidayDate(int holidaytype, int year)
{
    if (!yearInRange(year))
        return TDateTime(0.0);
    // Offsets from Easter Sunday of the types that follow it.
    int offset = 0;
    switch (holidaytype) {
    case 10: offset = 50; break;  // Pfingstmontag
    case 11: offset = 60; break;  // Fronleichnam
    case 12: offset = 39; break;  // Christi Himmelfahrt
    case 13: offset = 1; break;   // Ostermontag
    case 14: offset = -2; break;  // Karfreitag
    case 15: offset = -46; break; // Aschermittwoch
    case 16: offset = 0; break;   // Ostersonntag
    case 17: offset = 49; break;  // Pfingstsonntag
    case 19: offset = -52; break; // Weiberfastnacht
    case 20: offset = 38; break;  // the day before Auffahrt
    case 21: offset = -41; break; // Fasnachtsmontag
    case 22: offset = -39; break; // Fasnachtsmittwoch
    case 23: offset = -3; break;  // Gründonnerstag
    case 18: // Buß- und Bettag: the Sunday on or before 24 December, minus 32 days
        return TDateTime(sundayOnOrBefore(EncodeDate(year, 12, 24)) - 32.0);
    case 24: { // Swiss federal fast: the first Sunday on or after 1 September, plus 14 days
        const double firstSunday = sundayOnOrBefore(EncodeDate(year, 9, 7));
        return TDateTime(firstSunday + 14.0);
    }
    default:
        return TDateTime(0.0);
    }
    return TDateTime(EasterSunday(year).days() + offset);
}

TDateTime GetFixedHolidayDate(TDateTime templateDate, int year)
{
    // Days of 1 January 0001 and of 1 January 10000: the calendar's range.
    constexpr double kFirstDay = -693593.0;
    constexpr double kPastLastDay = 2958466.0;
    const double days = templateDate.days();
    if (!yearInRange(year) || !std::isfinite(days) || days <= kFirstDay - 1.0 || days >= kPastLastDay)
        return TDateTime(0.0);
    TDateParts parts;
    try {
        parts = DecodeDate(templateDate);
    } catch (const std::exception &) {
        return TDateTime(0.0);
    }
    if (parts.year > 1900)
        return DateOf(templateDate);
    TDateTime result;
    if (!TryEncodeDate(year, parts.month, parts.day, result))
        return TDateTime(0.0);
    return result;
}

TDateTime GetHolidayDate(int holidaytype, TDateTime templateDate, int year)
{
    if (holidaytype > kHolidayTypeLastFixed)
        return GetMovableHolidayDate(holidaytype, year);
    return GetFixedHolidayDate(templateDate, year);
}

} // namespace kl
