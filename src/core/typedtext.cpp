/*
 * Finds German expressions for dates, times, quantities, percentages and day counts in typed text
 * and returns their values. Each function tries its patterns in a fixed order, and the first
 * pattern that matches anywhere wins, even if another would match further left. With remove set,
 * the matched words are cut out of the caller's text; a result of 0 can mean that nothing was
 * found. All patterns come from one shared set built on first use.
 */
#include "typedtext.h"

#include "kl_clock.h"
#include "kl_sysutils.h"

#include <QDate>
#include <QRegularExpression>

#include <array>
#include <optional>
#include <vector>

namespace kl {

namespace {

// The German words of the expressions.
const QString kDayAfterTomorrow = QStringLiteral("Übermorgen");
const QString kTomorrow = QStringLiteral("Morgen");
const QString kYesterday = QStringLiteral("Gestern");
const QString kToday = QStringLiteral("Heute");
const QString kIn = QStringLiteral("in");
const QString kDays = QStringLiteral("Tagen");
const QString kWeeks = QStringLiteral("Wochen");
const QString kOClock = QStringLiteral("Uhr");
// A pattern fragment and not a plain word: it matches "Tag", "Tage" and "Tagen".
const QString kDayCount = QStringLiteral("Tage?n?");
// ISO order: Monday first.
const std::array<QString, 7> kWeekdayNames{
    QStringLiteral("Montag"),     QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
    QStringLiteral("Freitag"),    QStringLiteral("Samstag"),  QStringLiteral("Sonntag"),
};
const std::array<QString, 7> kWeekdayShortNames{
    QStringLiteral("Mo."), QStringLiteral("Di."), QStringLiteral("Mi."), QStringLiteral("Do."),
    QStringLiteral("Fr."), QStringLiteral("Sa."), QStringLiteral("So."),
};

QRegularExpression compile(const QString &pattern)
{
    // Without Unicode properties the capital Ü would not count as a letter, and the word boundary
    // before "Übermorgen" would fail at the start of a text.
    QRegularExpression re(pattern,
                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Compiles the pattern now instead of at its first match.
    re.optimize();
    return re;
}

// What a date pattern means once it matched.
enum class TDateRule { Numeric, Offset, Weekday, DaysAhead, WeeksAhead };

struct TDatePattern {
    QRegularExpression re;
    TDateRule rule;
    int value = 0;   // day offset, or ISO weekday
};

struct TPatterns {
    // The order is the priority: dateOf is applied to the first entry that matches.
    std::vector<TDatePattern> dates;
    std::array<QRegularExpression, 3> atTimes;
    std::array<QRegularExpression, 3> fromTimes;
    QRegularExpression quantity;
    std::array<QRegularExpression, 2> percents;
    QRegularExpression days;
};

// Strictest form first. For "9:30 Uhr" the first pattern also takes in "Uhr", which the second
// would leave behind on removal; "9 Uhr" matches only the third. The prefix must not contain a
// capturing group, as timeOf reads the time from group 1.
std::array<QRegularExpression, 3> timePatterns(const QString &prefix)
{
    const QString hourMinutes = QStringLiteral("((20|21|22|23|[01]\\d|\\d)([:\\.][0-5]\\d))");
    return {
        compile(prefix + hourMinutes + QStringLiteral("\\s") + kOClock),
        compile(prefix + hourMinutes),
        compile(prefix + QStringLiteral("((20|21|22|23|[01]\\d|\\d)([:\\.]?[0-5]?\\d?))\\s") + kOClock),
    };
}

TPatterns buildPatterns()
{
    TPatterns p;
    // Day and month need two digits each; the year may be left out, as in "24.12.".
    p.dates.push_back({compile(QStringLiteral(
                           "((31|30|([12][0-9])|(0[1-9]))\\.((0[1-9])|(1[012]))\\.([0-9]{4})?)")),
                       TDateRule::Numeric});
    // The word boundaries keep "Morgen" from matching inside "Übermorgen".
    const auto word = [](const QString &w) { return compile(QStringLiteral("\\b") + w + QStringLiteral("\\b")); };
    p.dates.push_back({word(kDayAfterTomorrow), TDateRule::Offset, 2});
    p.dates.push_back({word(kTomorrow), TDateRule::Offset, 1});
    p.dates.push_back({word(kYesterday), TDateRule::Offset, -1});
    p.dates.push_back({word(kToday), TDateRule::Offset, 0});
    for (int day = 1; day <= 7; ++day)
        p.dates.push_back({compile(QStringLiteral("\\s%1\\b").arg(kWeekdayNames.at(size_t(day - 1)))),
                           TDateRule::Weekday, day});
    for (int day = 1; day <= 7; ++day) {
        QString shortName = kWeekdayShortNames.at(size_t(day - 1));
        // Drops the dot of the short name so that the pattern can add it back escaped; unescaped,
        // it would match any character.
        shortName.chop(1);
        p.dates.push_back({compile(QStringLiteral("\\b%1\\.\\b").arg(shortName)), TDateRule::Weekday, day});
    }
    p.dates.push_back(
        {compile(QStringLiteral("\\b") + kIn + QStringLiteral("\\s(\\d+)\\b\\s") + kDays), TDateRule::DaysAhead});
    // The question mark makes the final "n" optional, so "in 1 Woche" matches as well as "in 2
    // Wochen".
    p.dates.push_back({compile(QStringLiteral("\\b") + kIn + QStringLiteral("\\s(\\d+)\\b\\s") + kWeeks
                               + QStringLiteral("?")),
                       TDateRule::WeeksAhead});
    // Every part of the prefix is optional, so a time is found with or without "um" before it.
    p.atTimes = timePatterns(QStringLiteral("\\bu?m?\\s?"));
    p.fromTimes = timePatterns(QStringLiteral("\\bv?o?n?\\s?"));
    p.quantity = compile(QStringLiteral("\\b(\\d+)([x])(\\s?)"));
    p.percents = {compile(QStringLiteral("\\b\\s?(\\d*\\,?\\d+)(%)(\\s?)")),
                  compile(QStringLiteral("\\b\\s?(\\d*\\d+)(%)(\\s?)"))};
    p.days = compile(QStringLiteral("\\b\\s?(\\d+)(\\s\\b") + kDayCount + QStringLiteral("\\b)(\\s?)"));
    return p;
}

// Compiled once per process; matching a const expression is safe from any thread.
const TPatterns &patterns()
{
    // Built on the first call, not at program start, so the word constants above already exist
    // when a later call needs them.
    static const TPatterns p = buildPatterns();
    return p;
}

// A whole number of a matched group; EConvertError beyond the range of int.
int groupNumber(const QRegularExpressionMatch &m, int group)
{
    return StrToInt(m.captured(group));
}

TDateTime dateOf(const TDatePattern &pattern, const QRegularExpressionMatch &m)
{
    const TDateTime today = Today();
    switch (pattern.rule) {
    case TDateRule::Numeric: {
        QString date = m.captured(1);
        // "24.12." has 6 characters and a date with its year has 10, so a shorter text lacks the
        // year and gets the current one. The pattern lets 31.02. through, which leaves the
        // calendar check to StrToDate.
        if (date.size() < 8)
            date += QString::number(today.toQDate().year());
        return StrToDate(date);
    }
    case TDateRule::Offset:
        return today + pattern.value;
    case TDateRule::Weekday: {
        const int todayIso = today.toQDate().dayOfWeek();
        // Gives 0 to 6 days ahead, and today for today's own weekday. On a Thursday (4), Monday
        // (1) gives (1 - 4 + 7) % 7 = 4. Adding 7 keeps the left side positive, as % would
        // otherwise return a negative remainder.
        return today + (pattern.value - todayIso + 7) % 7;
    }
    case TDateRule::DaysAhead:
        return today + groupNumber(m, 1);
    case TDateRule::WeeksAhead:
        // The factor 7.0 makes this a double product, so a large week count can't overflow int.
        return today + 7.0 * groupNumber(m, 1);
    }
    return 0.0;
}

TDateTime timeOf(const std::array<QRegularExpression, 3> &candidates, QString &text, bool remove)
{
    for (const QRegularExpression &re : candidates) {
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            continue;
        QString time = m.captured(1);
        time.replace(u'.', u':');
        // Converted before anything is cut, so a failed conversion leaves the text unchanged. The
        // removal then takes out every match of the pattern, not just the first.
        const TDateTime value = StrToTime(time);
        if (remove)
            text.remove(re);
        return value;
    }
    return 0.0;
}

} // namespace

TDateTime ParseDateFromText(QString &text, bool remove)
{
    for (const TDatePattern &pattern : patterns().dates) {
        const QRegularExpressionMatch m = pattern.re.match(text);
        if (!m.hasMatch())
            continue;
        const TDateTime value = dateOf(pattern, m);
        if (remove) {
            text.remove(pattern.re);
            // These words go with a weekday, as in "dieser Montag", and would be left over once it
            // is cut out.
            text.remove(QStringLiteral("dieser "), Qt::CaseInsensitive);
            text.remove(QStringLiteral("diese "), Qt::CaseInsensitive);
            text = Trim(text);
        }
        return value;
    }
    return 0.0;
}

TDateTime ParseAtTimeFromText(QString &text, bool remove) { return timeOf(patterns().atTimes, text, remove); }

TDateTime ParseTimeFromText(QString &text, bool remove) { return timeOf(patterns().fromTimes, text, remove); }

TDateTime ParseDateTimeFromText(QString &text, bool remove)
{
    // Work on a copy: a time that fails to convert must not leave the date cut out.
    QString rest = text;
    // The date goes first: with remove set it is gone before times are searched, whereas
    // "12.10.2025" would otherwise also match as the time 12.10.
    TDateTime date = ParseDateFromText(rest, remove);
    const TDateTime time = ParseAtTimeFromText(rest, remove);
    // A time without a date means today: "um 9:30" gives today at 9:30. A time of 00:00 is 0 and
    // does not count here.
    if (date == 0.0 && time > 0.0)
        date = Today();
    // Reached only when both conversions succeeded; the text is trimmed even without remove.
    text = Trim(rest);
    return date + time;
}

int ParseQuantityFromText(QString &text, bool remove)
{
    const QRegularExpression &re = patterns().quantity;
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return 0;
    // Converted before the removal, so a number too large for int raises its error with the text
    // still complete.
    const int value = groupNumber(m, 1);
    if (remove)
        text.remove(re);
    return value;
}

double ParsePercentFromText(QString &text, bool remove)
{
    for (const QRegularExpression &re : patterns().percents) {
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            continue;
        // Group 1 keeps the decimal comma, as in "12,5", so the result depends on StrToFloat
        // taking a comma as the separator.
        const double value = StrToFloat(m.captured(1));
        if (remove)
            text.remove(re);
        return value;
    }
    return 0.0;
}

int ParseDaysFromText(QString &text, bool remove, int n)
{
    const QRegularExpression &re = patterns().days;
    // Optional, to tell a typed "0 Tage", which is still cut out, from no match at all.
    std::optional<int> value;
    int index = 0;
    for (QRegularExpressionMatchIterator it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Counts matches from 1 and takes the nth; an n below 1 gives the first, and fewer than n
        // matches give 0. For "2 Tage, 5 Tage" and n = 2 the result is 5, and remove cuts out
        // both.
        if (++index >= n) {
            value = groupNumber(m, 1);
            break;
        }
    }
    if (!value)
        return 0;
    if (remove)
        text.remove(re);
    return *value;
}

} // namespace kl
