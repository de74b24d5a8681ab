/*
 * Turns day counts into calendar and clock parts and back. Decoding rounds the value to whole
 * milliseconds, which DayNumberOf and MSecOfDay split into a signed day and an unsigned time; the
 * date, time, weekday and Qt conversions build on those two. Encoding checks the parts first: the
 * Try forms report a bad part with false, and the Encode forms turn that into EConvertError.
 * Before day 0 the time is subtracted from the day, so it still counts forward from midnight.
 */
#include "kl_datetime.h"

#include "kl_exceptions.h"

#include <cmath>

namespace kl {

namespace {
// Julian day of 30.12.1899, day 0 of the suite's dates.
constexpr qint64 EpochJulianDay = 2415019;

// Rounding comes before the split, so 1.9999999999 becomes 172,800,000 ms, day 2 at midnight, and
// not day 1 just short of 24:00.
qint64 roundedMSecs(double days) { return std::llround(days * double(MSecsPerDay)); }
} // namespace

// Integer division drops the fraction towards zero: -1.25 is -108,000,000 ms and gives day -1,
// while MSecOfDay gives 21,600,000, that is 06:00.
qint64 DayNumberOf(TDateTime value) { return roundedMSecs(value) / MSecsPerDay; }

qint64 MSecOfDay(TDateTime value) { return std::llabs(roundedMSecs(value)) % MSecsPerDay; }

TDateParts DecodeDate(TDateTime value)
{
    const QDate d = QDate::fromJulianDay(EpochJulianDay + DayNumberOf(value));
    // A day outside QDate's range yields the defaults of TDateParts, 30.12.1899.
    if (!d.isValid())
        return {};
    return {d.year(), d.month(), d.day()};
}

int YearOf(TDateTime value)
{
    return DecodeDate(value).year;
}

TTimeParts DecodeTime(TDateTime value)
{
    qint64 ms = MSecOfDay(value);
    TTimeParts t;
    t.hour = int(ms / 3'600'000);
    ms %= 3'600'000;
    t.minute = int(ms / 60'000);
    ms %= 60'000;
    t.second = int(ms / 1000);
    t.msec = int(ms % 1000);
    return t;
}

bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    // On failure result keeps its old value.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    result = double(QDate(year, month, day).toJulianDay() - EpochJulianDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    result = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Ungültiges Argument für Datumscodierung"));
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, minute, second, msec, r))
        throw EConvertError(QStringLiteral("Ungültiges Argument für Zeitcodierung"));
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return CombineDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

TDateTime DateOf(TDateTime value) { return double(DayNumberOf(value)); }

TDateTime TimeOf(TDateTime value) { return double(MSecOfDay(value)) / double(MSecsPerDay); }

TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    // Date -2 with time 0.25 gives -2.25, which decodes to day -2, 06:00; plain addition would
    // give -1.75, day -1.
    const double d = std::trunc(date.days());
    const double t = std::fabs(time.days() - std::trunc(time.days()));
    return d < 0 ? d - t : d + t;
}

int DayOfWeek(TDateTime value)
{
    // 30.12.1899 was a Saturday.
    qint64 d = (DayNumberOf(value) + 6) % 7;
    // The remainder keeps the dividend's sign: day -8 gives -2, moved up to 5, so the result is 6,
    // Friday.
    if (d < 0)
        d += 7;
    return int(d) + 1;
}

TDateTime TDateTime::fromQDate(const QDate &date)
{
    if (!date.isValid())
        return 0.0;
    return double(date.toJulianDay() - EpochJulianDay);
}

TDateTime TDateTime::fromQDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return 0.0;
    const double d = fromQDate(value.date());
    const double t = double(value.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    return d < 0 ? d - t : d + t;
}

QDate TDateTime::toQDate() const { return QDate::fromJulianDay(EpochJulianDay + DayNumberOf(*this)); }

QTime TDateTime::toQTime() const { return QTime::fromMSecsSinceStartOfDay(int(MSecOfDay(*this))); }

QDateTime TDateTime::toQDateTime() const { return QDateTime(toQDate(), toQTime()); }

} // namespace kl
