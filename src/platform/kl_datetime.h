#pragma once
// Day-based date-time values: days since 30.12.1899, the fraction is the time
// of day. This is the form in which the suite stores and computes dates, so it
// behaves like a plain floating value (arithmetic in days, comparisons) and
// converts to and from Qt's calendar types at the edges.

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kl {

constexpr qint64 MSecsPerDay = 86'400'000;
constexpr int SecsPerDay = 86'400;
constexpr int MinsPerDay = 1'440;

class TDateTime {
public:
    constexpr TDateTime(double days = 0.0) noexcept : m_days(days) {}
    constexpr operator double() const noexcept { return m_days; }
    constexpr double days() const noexcept { return m_days; }

    // The wall-clock date and time of a QDateTime, read in its own zone.
    static TDateTime fromQDateTime(const QDateTime &value);
    static TDateTime fromQDate(const QDate &date);
    // Local wall-clock date-time; invalid for values outside the calendar.
    QDateTime toQDateTime() const;
    QDate toQDate() const;
    QTime toQTime() const;

private:
    double m_days;
};

// The parts of a value, decoded as the run-time does: the date part is the
// whole part (towards zero), the time is taken from the absolute fraction, both
// after rounding to whole milliseconds.
struct TDateParts {
    int year = 1899, month = 12, day = 30;
};
struct TTimeParts {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

TDateParts DecodeDate(TDateTime value);
// The year of the date part, as DecodeDate gives it.
int YearOf(TDateTime value);
TTimeParts DecodeTime(TDateTime value);
// The day number of the date part (towards zero, after millisecond rounding).
qint64 DayNumberOf(TDateTime value);
// Milliseconds since midnight of the time part.
qint64 MSecOfDay(TDateTime value);

bool TryEncodeDate(int year, int month, int day, TDateTime &result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
// Raise EConvertError for impossible values.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

// Date and time parts; the time part of a negative value is its absolute fraction.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
// Combines a date and a time the way the run-time does (the time's sign follows the date's).
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);

} // namespace kl
