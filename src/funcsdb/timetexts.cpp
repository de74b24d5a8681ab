/*
 * Turns minutes, seconds and dates into German display texts that follow the user's settings. The
 * routines that depend on those settings take a fresh snapshot per call, so a changed setting
 * shows in the next text. Texts with a unit split a duration into sign and magnitude, format the
 * magnitude and put the sign in front. Date texts measure whole days from today, so the same value
 * reads differently tomorrow.
 */
#include "timetexts.h"

#include "configuration.h"
#include "datefunc.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klfuncs_startup.h"
#include "textformat.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace kl {

namespace {

// The user's display settings this module follows.
struct TTimeTextSettings {
    // Hours as a decimal number instead of hours and minutes: 90 minutes as 1,50 and not 1:30.
    bool timesDecimal = false;
    int decimalDigits = 2;
    bool weekStartsWithMonday = true;
    // Task dates appear as plain dates, without words such as "Heute" or a count of days.
    bool plainTaskDates = false;
};

// Without a settings object (tools, services, early start-up) the values an
// empty settings text would load.
TTimeTextSettings timeTextSettings()
{
    TTimeTextSettings s;
    if (const TConfiguration *c = KLConfiguration()) {
        s.timesDecimal = c->TimesDecimal;
        // The stored number is limited to 0..9, so the formatting below can use it without a
        // check: -1 becomes 0 and 12 becomes 9.
        s.decimalDigits = qBound(0, c->TimesDecimalDigits, 9);
        s.weekStartsWithMonday = c->WeekStartsWithMonday;
        s.plainTaskDates = c->TodoDateformat == tddfTraditional;
    }
    return s;
}

QString unitText(bool shortUnits, const char16_t *shortUnit, const char16_t *longUnit)
{
    return QString::fromUtf16(shortUnits ? shortUnit : longUnit);
}

// Removes the decimal separator with `zeros` zeros wherever no further digit
// follows, so "2,00" loses its decimals while "1,005" (or "1,0167" with one zero)
// keeps them. Nothing is cut for zeros below 1: a lone separator is no zero part.
QString cutZeroDecimals(const QString &text, int zeros)
{
    if (zeros < 1)
        return text;
    const QString part = QString(FormatSettings().DecimalSeparator) + QString(zeros, u'0');
    QString result = text;
    qsizetype from = 0;
    // With two zeros, "1,005" matches ",00" at index 1, but the 5 behind it is a digit, so the
    // search moves on past the match. "2,00" ends behind the match and becomes "2". After a
    // removal the search resumes at the same index, because the rest of the text has moved up to
    // it.
    while ((from = result.indexOf(part, from)) >= 0) {
        const qsizetype after = from + part.size();
        if (after < result.size() && result.at(after).isDigit())
            from = after;
        else
            result.remove(from, part.size());
    }
    return result;
}

// "h:mm" of a non-negative number of minutes (64 bits: the magnitude of the
// smallest int does not fit an int).
QString hourMinuteText(qint64 minutes)
{
    // The hours do not wrap at 24: 605 gives "10:05" and 1500 gives "25:00".
    return QString::number(minutes / 60) + u':' + ZeroPadNumber(minutes % 60, 2);
}

// The hours step of the duration texts for a non-negative number of minutes.
QString hoursText(const QString &prefix, qint64 minutes, bool shortUnits, bool decimal, int digits)
{
    // Zero decimals are cut with the long unit and kept with the short one: at two digits, 120
    // minutes read "2,00 h" but "2 Stunden".
    QString text;
    if (decimal) {
        text = prefix + FormatFixed(double(minutes) / 60.0, digits);
        if (!shortUnits)
            text = cutZeroDecimals(text, digits);
    } else {
        text = prefix + hourMinuteText(minutes);
    }
    return text + u' ' + unitText(shortUnits, u"h", u"Stunden");
}

// Sign prefix and magnitude of a number of minutes.
QString splitSign(int minutes, qint64 &magnitude)
{
    // Widened to 64 bits before the sign is turned, since negating the smallest int would
    // overflow. -90 gives "-" and 90; 0 has no sign.
    magnitude = minutes;
    if (magnitude < 0) {
        magnitude = -magnitude;
        return QStringLiteral("-");
    }
    return QString();
}

// Whole days from today to the date part of the value (negative when past).
qint64 daysFromToday(TDateTime date)
{
    // Both sides are whole day numbers, so the time of day has no influence: late this evening is
    // still 0 days away.
    return DayNumberOf(date) - DayNumberOf(Today());
}

// An empty result tells the callers that no word fits and they have to write a date or a day
// count.
QString relativeDayWord(qint64 days)
{
    switch (days) {
    case 0: return QStringLiteral("Heute");
    case 1: return QStringLiteral("Morgen");
    case -1: return QStringLiteral("Gestern");
    default: return QString();
    }
}

// The time of day above 0 with a blank in front, else nothing.
QString timeSuffix(TDateTime value, const QString &format)
{
    const TDateTime t = TimeOf(value);
    if (double(t) <= 0)
        return QString();
    return u' ' + FormatDateTime(format, t);
}

} // namespace

// Counts days as 1440 minutes each and drops the seconds: one day and 2:30 hours give 1440 + 150 =
// 1590.
int KLTimeToMinutes(TDateTime value)
{
    const TTimeParts t = DecodeTime(value);
    const qint64 minutes = DayNumberOf(value) * MinsPerDay + t.hour * 60 + t.minute;
    // A sum outside the int range stops at the nearest limit instead of wrapping to the other
    // sign.
    return int(std::clamp<qint64>(minutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A negative minDecimals means 2 and a negative maxDecimals the user's digit count. Both, and
// cutZeros as well, have no effect while the user shows times as hours and minutes.
QString KLMinutesToTimeString(int minutes, bool cutZeros, int minDecimals, int maxDecimals)
{
    const TTimeTextSettings s = timeTextSettings();
    if (!s.timesDecimal)
        return MinutesToHoursText(minutes, false, 2, 2);
    const int minimum = minDecimals < 0 ? 2 : minDecimals;
    const int maximum = maxDecimals < 0 ? s.decimalDigits : maxDecimals;
    // The maximum is raised to the minimum if it is smaller: a user setting of 0 digits with the
    // default minimum of 2 asks for 2 to 2 decimals.
    const QString text = MinutesToHoursText(minutes, true, minimum, qMax(maximum, minimum));
    return cutZeros ? cutZeroDecimals(text, minimum) : text;
}

// Decimal whatever the user chose for times; of the settings, the digit count alone still matters
// here.
QString KLMinutesToTimeStringDecimal(int minutes, bool cutZeros, int minDecimals, int maxDecimals)
{
    const TTimeTextSettings s = timeTextSettings();
    const int minimum = minDecimals < 0 ? 2 : minDecimals;
    const int maximum = maxDecimals < 0 ? s.decimalDigits : maxDecimals;
    const QString text = MinutesToHoursText(minutes, true, minimum, qMax(maximum, minimum));
    return cutZeros ? cutZeroDecimals(text, minimum) : text;
}

QString KLMinutesToHourMinuteText(int minutes)
{
    qint64 magnitude = 0;
    // The sign is kept apart because whole hours can be 0: -30 gives "-0:30", where dividing the
    // signed number would lose the minus.
    const QString prefix = splitSign(minutes, magnitude);
    return prefix + hourMinuteText(magnitude);
}

QString KLMinutesToDurationText(int minutes, bool shortUnits, bool withDays)
{
    const TTimeTextSettings s = timeTextSettings();
    qint64 m = 0;
    const QString prefix = splitSign(minutes, m);
    // The steps are tested from the largest down: days from 1440 minutes when allowed, then
    // minutes below 60, hours for the rest. 2160 minutes with days read "1,50 d"; without days
    // they go to the hours step.
    if (m >= MinsPerDay && withDays) {
        const QString text =
            prefix + FormatFixed(double(m) / MinsPerDay, 2) + u' ' + unitText(shortUnits, u"d", u"Tage");
        return shortUnits ? text : cutZeroDecimals(text, 2);
    }
    if (m < 60)
        return prefix + QString::number(m) + u' ' + unitText(shortUnits, u"min.", u"Minuten");
    return hoursText(prefix, m, shortUnits, s.timesDecimal, s.decimalDigits);
}

QString KLMinutesToHoursText(int minutes, bool shortUnits)
{
    qint64 m = 0;
    const QString prefix = splitSign(minutes, m);
    // Passes true for decimal, so the user's choice between decimal and hours with minutes is not
    // followed here.
    return hoursText(prefix, m, shortUnits, true, timeTextSettings().decimalDigits);
}

// Never changes to a larger unit: 600 stays "600 min.".
QString KLMinutesToMinutesText(int minutes, bool shortUnits)
{
    qint64 m = 0;
    const QString prefix = splitSign(minutes, m);
    return prefix + QString::number(m) + u' ' + unitText(shortUnits, u"min.", u"Minuten");
}

QString KLSecondsToMinSec(int seconds)
{
    const int minutePart = seconds / 60;   // truncates toward zero
    // The remainder takes the sign of the dividend, -90 % 60 is -30, so its magnitude is used. The
    // sign belongs to the minute part or to the prefix.
    const QString secondText = ZeroPadNumber(qAbs(qint64(seconds) % 60), 2);
    if (seconds >= 0)
        return u'+' + ZeroPadNumber(minutePart, 2) + u':' + secondText;
    // Less than a minute below zero: the minute part "00" has no sign of its own.
    if (minutePart == 0)
        return QStringLiteral("-00:") + secondText;
    // The minute part is -1 or lower here, so the number brings its own minus: -90 splits into -1
    // and 30.
    return ZeroPadNumber(minutePart, 2) + u':' + secondText;
}

TDateTime KLWeekStartDate(int year, int week)
{
    return DateFromIsoWeek(year, week, timeTextSettings().weekStartsWithMonday ? 1 : 0);
}

TDateTime KLWeekEndDate(int year, int week)
{
    // Six above the day number that KLWeekStartDate uses, 7 or 6 depending on the setting. Both
    // routines must read the same setting, or the span is no longer seven days.
    return DateFromIsoWeek(year, week, (timeTextSettings().weekStartsWithMonday ? 1 : 0) + 6);
}

QString KLTimeToText(TDateTime value)
{
    // In these format texts "nn" means minutes, as "mm" is the month (see "dd.mm." below).
    return FormatDateTime(KLTimeFormat.isEmpty() ? QStringLiteral("hh:nn") : KLTimeFormat, value);
}

TDateTime KLTruncateSeconds(TDateTime value)
{
    return TruncToMinute(value);
}

TDateTime KLAddMinutesIfPositive(int minutes, TDateTime value)
{
    // Zero and negative minutes return the value unchanged, so this routine does not move a time
    // back.
    return minutes > 0 ? AddMinutesToTime(minutes, value) : value;
}

QString KLGetDuedateText(bool weekday, bool compact, bool withTime, TDateTime value, bool showDate)
{
    const TDateTime date = DateOf(value);
    // Day number 0 stands for "no date". The text returns at once, whatever showDate and withTime
    // say.
    if (DayNumberOf(date) == 0)
        return QStringLiteral("< Kein Enddatum >");
    const qint64 days = daysFromToday(date);
    const QString since = days < 0 ? QStringLiteral("seit ") : QString();
    QString text;
    if (timeTextSettings().plainTaskDates) {
        text = since + DateToStr(date);
    } else if (compact) {
        // The compact form carries the direction in the number and leaves out "seit ": three days
        // ago is "-3T", today "0T".
        text = QString::number(days) + u'T';
    } else {
        text = relativeDayWord(days);
        if (text.isEmpty()) {
            // Tomorrow already has its word, so this covers 2 to 14 days. Day 15 and later show
            // the date, and days before yesterday show it behind "seit ".
            if (days > 0 && days <= 14)
                text = QStringLiteral("in %1 Tagen").arg(days);
            else
                text = since + DateToStr(date);
        }
        if (weekday)
            text += u' ' + FormatDateTime(QStringLiteral("dddd"), date);
    }
    // Cleared before the time is added, so a call without the date can still return the time, with
    // its leading blank.
    if (!showDate)
        text.clear();
    if (withTime)
        text += timeSuffix(value, FormatSettings().LongTimeFormat);
    return text;
}

// Unlike the due date, a start date has no "seit " and no day count: outside yesterday, today and
// tomorrow it is written as a date.
QString KLGetStartdateText(bool weekday, bool shortForm, bool withTime, TDateTime value, bool showDate)
{
    const TDateTime date = DateOf(value);
    if (DayNumberOf(date) == 0)
        return QStringLiteral("< Kein Startdatum >");
    QString text;
    if (!timeTextSettings().plainTaskDates) {
        text = relativeDayWord(daysFromToday(date));
        if (!text.isEmpty() && weekday)
            text += u' ' + FormatDateTime(QStringLiteral("dddd"), date);
    }
    // Reached with plain task dates or when no word fitted. The short form leaves out the year and
    // shortens the weekday.
    if (text.isEmpty()) {
        if (shortForm)
            text = FormatDateTime(QStringLiteral("dd.mm."), date)
                   + (weekday ? u' ' + FormatDateTime(QStringLiteral("ddd"), date) : QString());
        else
            text = DateToStr(date) + (weekday ? u' ' + FormatDateTime(QStringLiteral("dddd"), date) : QString());
    }
    if (!showDate)
        text.clear();
    if (withTime)
        text += timeSuffix(value, FormatSettings().ShortTimeFormat);
    return text;
}

// The named periods are worked out from today at the time of the call; from and till count for the
// user-defined filter alone.
QString KLGetFilterDateText(TqvKLTreeFilterDate filter, TDateTime from, TDateTime till)
{
    const TDateTime today = Today();
    const QString sep = QStringLiteral(": ");
    auto dayCaption = [&sep](const QString &caption, TDateTime day) -> QString {
        return caption + sep + FormatDateTime(QStringLiteral("ddd"), day) + QStringLiteral(". ") + DateToStr(day);
    };
    auto weekCaption = [&sep](const QString &caption, TDateTime day) -> QString {
        return caption + sep + QStringLiteral("KW") + QStringLiteral(" %1").arg(IsoWeekOfDate(day));
    };
    auto quarterCaption = [&sep](const QString &caption, TDateTime day) -> QString {
        return caption + sep + QStringLiteral("Q%1/%2").arg(QuarterOfDate(day)).arg(YearOfDate(day));
    };
    switch (filter) {
    case klfdDateAll: return QStringLiteral("Alles");
    case klfdDateToday: return dayCaption(QStringLiteral("Heute"), today);
    case klfdDateYesterday: return dayCaption(QStringLiteral("Gestern"), today - 1);
    case klfdDateThisWeek: return weekCaption(QStringLiteral("Diese Woche"), today);
    case klfdDateLastWeek: return weekCaption(QStringLiteral("Letzte Woche"), today - 7);
    case klfdDateThisMonth:
        return QStringLiteral("Dieser Monat") + sep + FormatSettings().longMonthName(MonthOfDate(today));
    case klfdDateLastMonth:
        return QStringLiteral("Letzter Monat") + sep
               + FormatSettings().longMonthName(MonthOfDate(SubtractMonths(1, today)));
    case klfdDateThisQuarter: return quarterCaption(QStringLiteral("Dieses Quartal"), today);
    // Three months back always lies in the quarter before, and the year is taken from that shifted
    // day: from February it is November, so Q4 of the previous year.
    case klfdDateLastQuarter: return quarterCaption(QStringLiteral("Letztes Quartal"), SubtractMonths(3, today));
    case klfdDateThisYear: return QStringLiteral("Dieses Jahr") + sep + QString::number(YearOfDate(today));
    case klfdDateLastYear: return QStringLiteral("Letztes Jahr") + sep + QString::number(YearOfDate(today) - 1);
    case klfdDateUserdefined: {
        // A bound of 0 means open. With both bounds open the text is the same as for no filter,
        // and two equal bounds give a single date.
        const bool hasFrom = double(from) != 0;
        const bool hasTill = double(till) != 0;
        if (hasFrom && hasTill) {
            QString text = DateToStr(from);
            if (double(till) != double(from))
                text += QStringLiteral(" - ") + DateToStr(till);
            return text;
        }
        if (hasFrom)
            return QStringLiteral("ab ") + DateToStr(from);
        if (hasTill)
            return QStringLiteral("bis ") + DateToStr(till);
        return QStringLiteral("Alles");
    }
    default: return QString();
    }
}

} // namespace kl
