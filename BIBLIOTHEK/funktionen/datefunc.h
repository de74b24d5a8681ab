#pragma once
// Calendar arithmetic of the suite: ISO weeks, movable feasts, quarters, month
// arithmetic, durations in minutes and seconds, UTC conversion, ISO 8601 and
// compact date texts, and the completion of partly typed dates and times.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// --- calendar

// Easter Sunday of the Gregorian calendar (Knuth's algorithm).
TDateTime EasterSunday(int year);
// Buß- und Bettag: the Wednesday 32 days before the fourth Sunday of Advent.
TDateTime RepentanceDay(int year);
bool YearIsLeap(int year);
// 366 for a leap year, else 365.
int DaysInYearCount(int year);
// Days of the month (0 for a month outside 1..12).
int MonthDayCount(int year, int month);
// The Monday that begins week 1 of the week-based year the date belongs to.
TDateTime IsoWeekOneMonday(TDateTime date);
// ISO week number 1..53.
int IsoWeekOfDate(TDateTime date);
// The same as IsoWeekOfDate.
int WeekNumberOfDate(TDateTime date);
// 52 or 53.
int IsoWeeksInYear(int year);
// The date of an ISO weekday (1 = Monday) in an ISO week of a year.
TDateTime DateFromIsoWeek(int year, int week, int weekday);
// The n-th day of the year; 0 and below count back into the previous year
// (down to -30), a number past the year's end runs into the next year.
// EConvertError beyond that.
TDateTime DateFromDayOfYear(int year, int dayNumber);
// The Monday of the date's ISO week, without time part.
TDateTime MondayOfWeek(TDateTime date);
TDateTime FirstDayOfQuarter(TDateTime date);
TDateTime LastDayOfQuarter(TDateTime date);
// 1..4.
int QuarterOfDate(TDateTime date);
// The date itself or the next working day: kind 0 Monday to Friday, kind 1
// Monday to Saturday, kind 2 (and any other kind) every day. Time dropped.
TDateTime NextWorkingDay(int kind, TDateTime date);

// --- parts and tests

int YearOfDate(TDateTime date);
int MonthOfDate(TDateTime date);
int DayOfMonthOf(TDateTime date);
int HourOfTime(TDateTime value);
int MinuteOfTime(TDateTime value);
int SecondOfTime(TDateTime value);
// 1 = Monday .. 7 = Sunday.
int IsoDayOfWeek(TDateTime date);
bool IsWeekendDay(TDateTime date);
bool IsMondayDate(TDateTime date);
bool IsTuesdayDate(TDateTime date);
bool IsWednesdayDate(TDateTime date);
bool IsThursdayDate(TDateTime date);
bool IsFridayDate(TDateTime date);
bool IsSaturdayDate(TDateTime date);
bool IsSundayDate(TDateTime date);
// German short weekday name ("Mo." .. "So.", 1 = Monday), "Feiertag" for 0
// and 8; any other number gives `unchanged`.
QString ShortWeekdayName(int weekday, const QString &unchanged = QString());
// German month name for 1..12; any other number gives `unchanged`.
QString MonthName(int month, const QString &unchanged = QString());
// Overlap of two periods whose end may be 0 (open); touching bounds overlap.
bool PeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);
// Overlap of two closed periods.
bool ClosedPeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2);

// --- arithmetic

// n months later (earlier for a negative n), the day clamped to the target
// month; no time part.
TDateTime AddMonthsClamped(int months, TDateTime date);
// n months earlier (later for a negative n), clamped the same way; no time part.
TDateTime SubtractMonths(int months, TDateTime date);
// Adds whole seconds, carrying into the following days; milliseconds stay.
// Negative seconds go back in time the same way.
TDateTime AddSecondsToTime(qint64 seconds, TDateTime value);
TDateTime AddMinutesToTime(int minutes, TDateTime value);
TDateTime SubtractMinutesFromTime(int minutes, TDateTime value);
// The value minus count sixtieths of a second.
TDateTime SubtractSixtiethSeconds(int count, TDateTime value);
TDateTime DateMinusDays(TDateTime date, int days);
// Seconds and milliseconds set to 0.
TDateTime TruncToMinute(TDateTime value);
// Milliseconds set to 0.
TDateTime TruncToSecond(TDateTime value);
// A duration of minutes as a day-based value; 0 for 0 or less.
TDateTime MinutesToDateTime(int minutes);
// Whole minutes of a day-based duration; 0 for 0 or less (saturates at the int range).
int DateTimeToMinutes(TDateTime duration);
// Whole minutes of a value, without the test for 0 or less (saturates at the int range).
int TotalMinutesOf(TDateTime value);
// Whole seconds of a day-based duration; 0 for 0 or less.
qint64 DateTimeToSeconds(TDateTime duration);

// --- UTC and time zone

// The current moment in UTC, in whole milliseconds.
TDateTime NowUtc();
// Local wall-clock time to UTC with the offset that applies at that moment;
// 0 for 0 or less. A local time that occurs twice (autumn) is read as standard
// time; one that does not exist (spring gap) is read with the offset before
// the gap.
TDateTime LocalTimeToUtc(TDateTime local);
// UTC to local wall-clock time by the local zone's rules; 0 for 0 or less.
TDateTime UtcToLocalTime(TDateTime utc);
// Display name of the local time zone at the current moment.
QString LocalTimeZoneName();

// --- texts

// "yyyy-mm-ddThh:nn:ss+hh:00"; the offset's fraction is dropped.
QString DateTimeToIsoText(TDateTime value, double offsetHours);
// Date and time of an ISO 8601 text; the offset (whole hours) is returned
// apart and not applied. 0 (offset 0) when the text holds no date and time.
TDateTime IsoTextToDateTime(const QString &text, int &offsetHours);
// Date and, when present, time of an ISO 8601 text; offset ignored. 0 when
// the text holds no date or an unreadable time.
TDateTime IsoTextToDateTimeLocal(const QString &text);
// "hhnn[ss]" or "yyyymmdd[hhnnss[.zzz]]" with '-', ':' and blanks ignored;
// 0 for other lengths. EConvertError for an unreadable or impossible date.
TDateTime ParseCompactDateTime(const QString &text);
// "hh:nn[:ss]" or "dd.mm.yyyy[ hh:nn[:ss]]" by position; 0 for other lengths.
// EConvertError for an unreadable or impossible date.
TDateTime ParseFixedDateTime(const QString &text);
// The time in the long time format; midnight shows the hour as "24".
QString TimeToText24(TDateTime value);
// FormatDateTime; at midnight everything before the first time separator becomes "24".
QString FormatDateTime24(const QString &format, TDateTime value);
// A full date text for a partly typed date; EConvertError for an impossible
// date (e.g. a day or month of 0 with a short year).
QString CompleteDateText(const QString &text, bool century);
// The text with a blank put before the regional AM and PM designators where
// none stands before them ("8PM" -> "8 PM").
QString BlankBeforeAmPm(const QString &text);
// A full time text ("hh:nn") for a partly typed time.
QString CompleteTimeText(const QString &text, bool allow24);
// CompleteDateText of the text, a blank, CompleteTimeText of characters 12..19.
QString CompleteDateTimeText(const QString &text, bool allow24);
// True when the regional time format shows no AM/PM marker (or the AM
// designator is empty).
bool UsesTwentyFourHourClock();
// True when the AM designator is not "AM" and the current time as text
// contains neither "AM" nor "PM".
bool TimeTextsLackAmPm();

} // namespace kl
