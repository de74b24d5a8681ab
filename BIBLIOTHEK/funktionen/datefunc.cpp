#include "datefunc.h"

#include "saturatedint.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kl {

namespace {

// 1 January 1970 as a day number of the suite's dates.
constexpr qint64 UnixEpochDays = 25'569;
// 1 January 10000: values beyond it are no calendar moments.
constexpr double BeyondCalendarDays = 2'958'466.0;

QString invalidDateMessage(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiges Datum").arg(text);
}

QString invalidTimeMessage(const QString &text)
{
    return QStringLiteral("'%1' ist keine gültige Uhrzeit").arg(text);
}

// A whole number by the run-time's rules, 0 when the text is none.
int numberOrZero(const QString &s)
{
    int v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

// A whole number that must be there; EConvertError naming the whole text otherwise.
int requiredNumber(const QString &s, const QString &wholeText)
{
    int v = 0;
    if (!TryStrToInt(s, v))
        throw EConvertError(invalidDateMessage(wholeText));
    return v;
}

TDateTime encodeDateOrThrow(int year, int month, int day, const QString &wholeText)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(invalidDateMessage(wholeText));
    return r;
}

TDateTime encodeTimeOrThrow(int hour, int minute, int second, int msec, const QString &wholeText)
{
    TDateTime r;
    if (!TryEncodeTime(hour, minute, second, msec, r))
        throw EConvertError(invalidTimeMessage(wholeText));
    return r;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Shifts a date by a number of months, clamping the day; no time part.
TDateTime shiftMonths(qint64 months, TDateTime date)
{
    const TDateParts p = DecodeDate(date);
    const qint64 total = qint64(p.year) * 12 + (p.month - 1) + months;
    const qint64 year = floorDiv(total, 12);
    const int month = int(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Das Jahr %1 liegt außerhalb des Kalenders").arg(year));
    const int day = std::min(p.day, DaysInAMonth(int(year), month));
    return EncodeDate(int(year), month, day);
}

// Milliseconds since 1.1.1970 of a positive day-based value, and back.
qint64 toEpochMSecs(TDateTime value)
{
    return std::llround(value.days() * double(MSecsPerDay)) - UnixEpochDays * MSecsPerDay;
}

TDateTime fromEpochMSecs(qint64 msecs)
{
    return double(msecs + UnixEpochDays * MSecsPerDay) / double(MSecsPerDay);
}

// Offset of local time from UTC, in milliseconds, at a UTC instant.
qint64 localOffsetAt(qint64 utcMSecs)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(utcMSecs, Qt::LocalTime).offsetFromUtc()) * 1000;
}

// Everything before the first time separator becomes "24" when the value is
// exactly midnight.
QString midnightAs24(const QString &text, TDateTime value)
{
    if (MSecOfDay(value) != 0)
        return text;
    const qsizetype sep = text.indexOf(FormatSettings().TimeSeparator);
    if (sep < 0)
        return text;
    return QStringLiteral("24") + text.mid(sep);
}

// "yyyy-mm-dd" in characters 1..10.
bool readIsoDate(const QString &text, TDateTime &date)
{
    if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    int y = 0, m = 0, d = 0;
    if (!TryStrToInt(text.mid(0, 4), y) || !TryStrToInt(text.mid(5, 2), m) || !TryStrToInt(text.mid(8, 2), d))
        return false;
    return TryEncodeDate(y, m, d, date);
}

// "hh[:nn[:ss]]" with '.' read as ':'.
bool readIsoTime(QString text, TDateTime &time)
{
    text.replace(u'.', u':');
    const QStringList parts = text.split(u':');
    if (parts.size() > 3)
        return false;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!TryStrToInt(parts.at(i), v[i]))
            return false;
    }
    return TryEncodeTime(v[0], v[1], v[2], 0, time);
}

// A whole number of a typed date or time part; blanks around are ignored,
// anything unreadable is 0.
int typedNumber(const QString &part)
{
    return numberOrZero(Trim(part));
}

// The number at the start of a typed time part, up to a blank; negative
// numbers count as 0.
int typedTimeNumber(const QString &part)
{
    const QString t = TrimLeft(part);
    const qsizetype blank = t.indexOf(u' ');
    const int v = numberOrZero(blank < 0 ? t : t.left(blank));
    return std::max(v, 0);
}

const std::array<QString, 7> &shortWeekdayNames()
{
    static const std::array<QString, 7> names = {
        QStringLiteral("Mo."), QStringLiteral("Di."), QStringLiteral("Mi."), QStringLiteral("Do."),
        QStringLiteral("Fr."), QStringLiteral("Sa."), QStringLiteral("So.")};
    return names;
}

const std::array<QString, 12> &monthNames()
{
    static const std::array<QString, 12> names = {
        QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
        QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
        QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return names;
}

// Whole days of a value as a day number; values far outside the calendar are
// limited so that the millisecond arithmetic cannot overflow.
constexpr double DayLimit = 1e10;

} // namespace

// ------------------------------------------------------------------ calendar

TDateTime EasterSunday(int year)
{
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = (3 * c) / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = (5 * year) / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    int n = 44 - e;
    if (n < 21)
        n += 30;
    n = n + 7 - ((d + n) % 7);
    if (n > 31)
        return EncodeDate(year, 4, n - 31);
    return EncodeDate(year, 3, n);
}

TDateTime RepentanceDay(int year)
{
    const TDateTime christmasEve = EncodeDate(year, 12, 24);
    const int isoDay = IsoDayOfWeek(christmasEve);
    const double fourthAdvent = christmasEve.days() - (isoDay % 7);
    return fourthAdvent - 32;
}

bool YearIsLeap(int year) { return IsLeapYear(year); }

int DaysInYearCount(int year) { return IsLeapYear(year) ? 366 : 365; }

int MonthDayCount(int year, int month) { return DaysInAMonth(year, month); }

TDateTime IsoWeekOneMonday(TDateTime date)
{
    qint64 day = DayNumberOf(date);
    // The second round always succeeds: the date then lies in the previous year.
    for (int round = 0; round < 3; ++round) {
        const int year = DecodeDate(double(day)).year;
        const TDateTime jan1 = EncodeDate(year, 1, 1);
        const int iso = IsoDayOfWeek(jan1);
        const qint64 monday = qint64(jan1.days()) + (iso >= 5 ? 8 - iso : 1 - iso);
        if (day >= monday)
            return double(monday);
        day -= 7;
    }
    return double(day);
}

int IsoWeekOfDate(TDateTime date)
{
    const qint64 day = DayNumberOf(date);
    qint64 start = DayNumberOf(IsoWeekOneMonday(date + 31));
    if (day < start)
        start = DayNumberOf(IsoWeekOneMonday(date));
    return int((day + 7 - start) / 7);
}

int WeekNumberOfDate(TDateTime date) { return IsoWeekOfDate(date); }

int IsoWeeksInYear(int year) { return IsoWeekOfDate(EncodeDate(year, 12, 31)) == 53 ? 53 : 52; }

TDateTime DateFromIsoWeek(int year, int week, int weekday)
{
    const int c = IsoDayOfWeek(EncodeDate(year, 1, 1));
    qint64 w = week;
    if (c <= 3 || IsoWeeksInYear(year) == 53)
        w = w - 1;
    const qint64 n = w * 7 + weekday - c + 1;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("Woche %1 des Jahres %2 ist kein gültiges Datum").arg(week).arg(year));
    return DateFromDayOfYear(year, int(n));
}

TDateTime DateFromDayOfYear(int year, int dayNumber)
{
    int y = year;
    qint64 n = dayNumber;
    const auto fail = [&] {
        return EConvertError(QStringLiteral("Tag %1 des Jahres %2 ist kein gültiges Datum").arg(dayNumber).arg(year));
    };
    if (n > DaysInYearCount(y)) {
        n -= DaysInYearCount(y);
        ++y;
        if (n > DaysInYearCount(y))
            throw fail();
    }
    if (n <= 0) {
        if (n < -30)
            throw fail();
        return EncodeDate(y - 1, 12, 31).days() + double(n);
    }
    int month = 1;
    while (month < 12 && n > DaysInAMonth(y, month)) {
        n -= DaysInAMonth(y, month);
        ++month;
    }
    return EncodeDate(y, month, int(n));
}

TDateTime MondayOfWeek(TDateTime date) { return double(DayNumberOf(date) - (IsoDayOfWeek(date) - 1)); }

TDateTime FirstDayOfQuarter(TDateTime date)
{
    const TDateParts p = DecodeDate(date);
    return EncodeDate(p.year, (p.month - 1) / 3 * 3 + 1, 1);
}

TDateTime LastDayOfQuarter(TDateTime date) { return AddMonthsClamped(3, FirstDayOfQuarter(date)) - 1; }

int QuarterOfDate(TDateTime date) { return (DecodeDate(date).month - 1) / 3 + 1; }

TDateTime NextWorkingDay(int kind, TDateTime date)
{
    double day = double(DayNumberOf(date));
    if (kind == 0) {
        while (IsWeekendDay(day))
            day += 1;
    } else if (kind == 1) {
        while (IsSundayDate(day))
            day += 1;
    }
    return day;
}

// ------------------------------------------------------------------ parts and tests

int YearOfDate(TDateTime date) { return DecodeDate(date).year; }
int MonthOfDate(TDateTime date) { return DecodeDate(date).month; }
int DayOfMonthOf(TDateTime date) { return DecodeDate(date).day; }
int HourOfTime(TDateTime value) { return DecodeTime(value).hour; }
int MinuteOfTime(TDateTime value) { return DecodeTime(value).minute; }
int SecondOfTime(TDateTime value) { return DecodeTime(value).second; }

int IsoDayOfWeek(TDateTime date) { return (DayOfWeek(date) + 5) % 7 + 1; }

bool IsWeekendDay(TDateTime date) { return IsoDayOfWeek(date) >= 6; }
bool IsMondayDate(TDateTime date) { return IsoDayOfWeek(date) == 1; }
bool IsTuesdayDate(TDateTime date) { return IsoDayOfWeek(date) == 2; }
bool IsWednesdayDate(TDateTime date) { return IsoDayOfWeek(date) == 3; }
bool IsThursdayDate(TDateTime date) { return IsoDayOfWeek(date) == 4; }
bool IsFridayDate(TDateTime date) { return IsoDayOfWeek(date) == 5; }
bool IsSaturdayDate(TDateTime date) { return IsoDayOfWeek(date) == 6; }
bool IsSundayDate(TDateTime date) { return IsoDayOfWeek(date) == 7; }

QString ShortWeekdayName(int weekday, const QString &unchanged)
{
    if (weekday >= 1 && weekday <= 7)
        return shortWeekdayNames().at(size_t(weekday - 1));
    if (weekday == 0 || weekday == 8)
        return QStringLiteral("Feiertag");
    return unchanged;
}

QString MonthName(int month, const QString &unchanged)
{
    if (month >= 1 && month <= 12)
        return monthNames().at(size_t(month - 1));
    return unchanged;
}

bool PeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2)
{
    const double s1 = start1, e1 = end1, s2 = start2, e2 = end2;
    return (s1 <= s2 && (e1 >= s2 || e1 == 0)) || (s1 <= e2 && (e1 >= e2 || e1 == 0))
        || (s2 <= s1 && (e2 >= s1 || e2 == 0)) || (s2 <= e1 && (e2 >= e1 || e2 == 0));
}

bool ClosedPeriodsOverlap(TDateTime start1, TDateTime end1, TDateTime start2, TDateTime end2)
{
    return double(start2) <= double(end1) && double(end2) >= double(start1);
}

// ------------------------------------------------------------------ arithmetic

TDateTime AddMonthsClamped(int months, TDateTime date) { return shiftMonths(months, date); }

TDateTime SubtractMonths(int months, TDateTime date) { return shiftMonths(-qint64(months), date); }

TDateTime AddSecondsToTime(qint64 seconds, TDateTime value)
{
    // Far beyond any calendar date; keeps the sums below in range.
    constexpr qint64 limit = qint64(1) << 50;
    seconds = std::clamp(seconds, -limit, limit);
    const qint64 day = DayNumberOf(value);
    const TTimeParts t = DecodeTime(value);
    const qint64 total = seconds + qint64(t.hour) * 3600 + qint64(t.minute) * 60 + t.second;
    const qint64 carry = floorDiv(total, SecsPerDay);
    const qint64 rest = total - carry * SecsPerDay;
    const TDateTime time = EncodeTime(int(rest / 3600), int(rest % 3600 / 60), int(rest % 60), t.msec);
    return CombineDateTime(double(day + carry), time);
}

TDateTime AddMinutesToTime(int minutes, TDateTime value) { return value + double(minutes) * 60.0 / SecsPerDay; }

TDateTime SubtractMinutesFromTime(int minutes, TDateTime value)
{
    return value - double(minutes) * 60.0 / SecsPerDay;
}

TDateTime SubtractSixtiethSeconds(int count, TDateTime value) { return value - double(count) / 5'184'000.0; }

TDateTime DateMinusDays(TDateTime date, int days) { return date - double(days); }

TDateTime TruncToMinute(TDateTime value)
{
    const TTimeParts t = DecodeTime(value);
    return CombineDateTime(DateOf(value), EncodeTime(t.hour, t.minute, 0, 0));
}

TDateTime TruncToSecond(TDateTime value)
{
    const TTimeParts t = DecodeTime(value);
    return CombineDateTime(DateOf(value), EncodeTime(t.hour, t.minute, t.second, 0));
}

TDateTime MinutesToDateTime(int minutes)
{
    if (minutes <= 0)
        return 0.0;
    const int hours = minutes / 60;
    return double(hours / 24) + EncodeTime(hours % 24, minutes % 60, 0, 0).days();
}

int TotalMinutesOf(TDateTime value)
{
    const double v = value;
    if (std::isnan(v))
        return 0;
    if (std::fabs(v) > DayLimit)
        return v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    const TTimeParts t = DecodeTime(value);
    return saturatedInt(DayNumberOf(value) * MinsPerDay + t.hour * 60 + t.minute);
}

int DateTimeToMinutes(TDateTime duration)
{
    if (!(duration > 0))
        return 0;
    return TotalMinutesOf(duration);
}

qint64 DateTimeToSeconds(TDateTime duration)
{
    const double v = duration;
    if (!(v > 0))
        return 0;
    if (v > DayLimit)
        return qint64(std::min(v, 1e13) * SecsPerDay);
    const TTimeParts t = DecodeTime(duration);
    return DayNumberOf(duration) * SecsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// ------------------------------------------------------------------ UTC and time zone

TDateTime NowUtc()
{
    // Read from the clock's UTC instant rather than back from local time: the
    // same value, but also right in the hour that the autumn change repeats.
    return fromEpochMSecs(CurrentUtcDateTime().toMSecsSinceEpoch());
}

TDateTime LocalTimeToUtc(TDateTime local)
{
    if (!(local > 0))
        return 0.0;
    if (local >= BeyondCalendarDays)
        return local;
    const qint64 wall = toEpochMSecs(local);
    // The offsets a day before and a day after; zone changes lie months apart.
    const qint64 before = localOffsetAt(wall - MSecsPerDay);
    const qint64 after = localOffsetAt(wall + MSecsPerDay);
    if (before == after)
        return fromEpochMSecs(wall - before);
    const bool beforeFits = localOffsetAt(wall - before) == before;
    const bool afterFits = localOffsetAt(wall - after) == after;
    qint64 offset = before;              // spring gap: the clock as it was before the change
    if (beforeFits && afterFits)
        offset = std::min(before, after); // autumn repeat: standard time
    else if (afterFits)
        offset = after;
    return fromEpochMSecs(wall - offset);
}

TDateTime UtcToLocalTime(TDateTime utc)
{
    if (!(utc > 0))
        return 0.0;
    if (utc >= BeyondCalendarDays)
        return utc;
    const qint64 instant = toEpochMSecs(utc);
    return fromEpochMSecs(instant + localOffsetAt(instant));
}

QString LocalTimeZoneName()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = CurrentUtcDateTime();
    QString name = zone.displayName(now, QTimeZone::LongName, QLocale(QLocale::German, QLocale::Germany));
    if (name.isEmpty())
        name = zone.abbreviation(now);
    if (name.isEmpty())
        name = QString::fromUtf8(zone.id());
    return name;
}

// ------------------------------------------------------------------ texts

QString DateTimeToIsoText(TDateTime value, double offsetHours)
{
    const TDateParts d = DecodeDate(value);
    const TTimeParts t = DecodeTime(value);
    const QChar sign = offsetHours < 0 ? u'-' : u'+';
    const double whole = std::isfinite(offsetHours) ? std::min(std::trunc(std::fabs(offsetHours)), 1e9) : 0.0;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
               .arg(d.year, 4, 10, QLatin1Char('0'))
               .arg(two(d.month), two(d.day), two(t.hour), two(t.minute), two(t.second))
        + sign + two(qint64(whole)) + QStringLiteral(":00");
}

TDateTime IsoTextToDateTime(const QString &text, int &offsetHours)
{
    offsetHours = 0;
    TDateTime date, time;
    if (!readIsoDate(text, date) || !readIsoTime(text.mid(11, 8), time))
        return 0.0;
    int offset = 0;
    if (TryStrToInt(text.mid(20, 2), offset) && offset >= 0 && offset <= 23)
        offsetHours = text.mid(19, 1) == u"-" ? -offset : offset;
    return CombineDateTime(date, time);
}

TDateTime IsoTextToDateTimeLocal(const QString &text)
{
    TDateTime date, time;
    if (!readIsoDate(text, date))
        return 0.0;
    const QString timeText = text.mid(11, 8);
    if (Trim(timeText).isEmpty())
        return date;
    if (!readIsoTime(timeText, time))
        return 0.0;
    return CombineDateTime(date, time);
}

TDateTime ParseCompactDateTime(const QString &text)
{
    QString s = text;
    s.remove(u'-');
    s.remove(u':');
    s.remove(u' ');
    const qsizetype n = s.size();
    if (n == 4 || n == 6)
        return encodeTimeOrThrow(numberOrZero(s.mid(0, 2)), numberOrZero(s.mid(2, 2)), numberOrZero(s.mid(4, 2)), 0, text);
    if (n < 8)
        return 0.0;
    const int year = requiredNumber(s.mid(0, 4), text);
    const int month = requiredNumber(s.mid(4, 2), text);
    const int day = requiredNumber(s.mid(6, 2), text);
    const TDateTime date = encodeDateOrThrow(year, month, day, text);
    if (n < 14)
        return date;
    const TDateTime time = encodeTimeOrThrow(numberOrZero(s.mid(8, 2)), numberOrZero(s.mid(10, 2)),
                                             numberOrZero(s.mid(12, 2)), numberOrZero(s.mid(15, 3)), text);
    return CombineDateTime(date, time);
}

TDateTime ParseFixedDateTime(const QString &text)
{
    const qsizetype n = text.size();
    if (n == 5 || n == 8)
        return encodeTimeOrThrow(numberOrZero(text.mid(0, 2)), numberOrZero(text.mid(3, 2)),
                                 numberOrZero(text.mid(6, 2)), 0, text);
    if (n < 10)
        return 0.0;
    const int day = requiredNumber(text.mid(0, 2), text);
    const int month = requiredNumber(text.mid(3, 2), text);
    const int year = requiredNumber(text.mid(6, 4), text);
    const TDateTime date = encodeDateOrThrow(year, month, day, text);
    if (n < 16)
        return date;
    const TDateTime time = encodeTimeOrThrow(numberOrZero(text.mid(11, 2)), numberOrZero(text.mid(14, 2)),
                                             numberOrZero(text.mid(17, 2)), 0, text);
    return CombineDateTime(date, time);
}

QString TimeToText24(TDateTime value)
{
    return midnightAs24(FormatDateTime(FormatSettings().LongTimeFormat, value), value);
}

QString FormatDateTime24(const QString &format, TDateTime value)
{
    return midnightAs24(FormatDateTime(format, value), value);
}

QString CompleteDateText(const QString &text, bool century)
{
    const QString typed = text.left(10);
    const QStringList parts = typed.split(FormatSettings().DateSeparator);
    int day = typedNumber(parts.value(0));
    int month = std::min(typedNumber(parts.value(1)), 12);
    int year = typedNumber(parts.value(2));
    const TDateParts today = DecodeDate(Today());
    if (day > 0 && month == 0) {
        month = today.month;
        year = today.year;
    } else if (day > 0 && month > 0 && year == 0) {
        year = today.year;
    } else if (year <= 0 || year >= 1000) {
        if (day != 0 || month != 0 || year != 0)
            return typed;
        return DateToStr(Today());
    } else {
        year = (century && year > 25) ? 1900 + year : 2000 + year;
    }
    day = std::min(day, DaysInAMonth(year, month));
    return DateToStr(encodeDateOrThrow(year, month, day, typed));
}

QString BlankBeforeAmPm(const QString &text)
{
    const TFormatSettings &fs = FormatSettings();
    QString typed = text;
    for (const QString &designator : {fs.TimeAMString, fs.TimePMString}) {
        if (designator.isEmpty())
            continue;
        const qsizetype at = typed.indexOf(designator, 0, Qt::CaseInsensitive);
        if (at > 0 && typed.at(at - 1) != u' ')
            typed.insert(at, u' ');
    }
    return typed;
}

QString CompleteTimeText(const QString &text, bool allow24)
{
    const TFormatSettings &fs = FormatSettings();
    const bool twelveHour = !fs.TimeAMString.isEmpty();
    const QString format = twelveHour ? QStringLiteral("hh:nn AM/PM") : QStringLiteral("hh:nn");
    QString typed = twelveHour ? BlankBeforeAmPm(text) : text;
    typed = typed.left(format.size());
    const QStringList parts = typed.split(fs.TimeSeparator);
    int hours = typedTimeNumber(parts.value(0));
    const int minutes = std::min(typedTimeNumber(parts.value(1)), 59);
    const int seconds = std::min(typedTimeNumber(parts.value(2)), 59);
    hours = std::min(hours, allow24 ? 24 : 23);
    if (twelveHour) {
        // A 12-hour clock has no "24".
        hours = std::min(hours, 23);
        if (!fs.TimePMString.isEmpty() && typed.toUpper().contains(fs.TimePMString.toUpper()) && hours < 12)
            hours += 12;
        return FormatDateTime(format, EncodeTime(hours, minutes, seconds, 0));
    }
    if (hours == 24)
        return QStringLiteral("24") + fs.TimeSeparator + QStringLiteral("00");
    return FormatDateTime(format, EncodeTime(hours, minutes, seconds, 0));
}

QString CompleteDateTimeText(const QString &text, bool allow24)
{
    return CompleteDateText(text, false) + u' ' + CompleteTimeText(text.mid(11, 8), allow24);
}

bool UsesTwentyFourHourClock()
{
    const TFormatSettings &fs = FormatSettings();
    const QString format = fs.LongTimeFormat.toLower();
    const bool marker = format.contains(u"tt") || format.contains(u"am/pm") || format.contains(u"ampm")
        || format.contains(u"a/p");
    return !marker || fs.TimeAMString.isEmpty();
}

bool TimeTextsLackAmPm()
{
    const TFormatSettings &fs = FormatSettings();
    if (fs.TimeAMString.toUpper() == u"AM")
        return false;
    const QString now = TimeToStr(Now());
    return !now.contains(u"AM") && !now.contains(u"PM");
}

} // namespace kl
