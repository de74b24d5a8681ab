/*
 * Formats the start and the end of a period separately in the display mode and joins them into one
 * German text with "ab", "bis" or a dash. The helpers know only a single day;
 * GetDateRangeDisplayText decides which of the two days exist and strips characters for file names
 * at the very end. The result also depends on the current clock, through the year that marks an
 * open end.
 */
#include "kl_reportdaterange.h"

#include "datefunc.h"
#include "kl_clock.h"
#include "kl_sysutils.h"

namespace kl {

namespace {

// A week text with the year the ISO week belongs to (its Thursday's year), so
// that 30.12.2024 reads "KW 1 / 2025".
QString weekText(TDateTime day)
{
    return QStringLiteral("KW") +
           QStringLiteral(" %1 / %2").arg(IsoWeekOfDate(day)).arg(YearOfDate(MondayOfWeek(day) + 3.0));
}

QString dayText(TDateTime day, TKLFRDateRangeDisplayMode mode)
{
    const TFormatSettings &fs = FormatSettings();
    switch (mode) {
    case drdmMonthYear:
        return FormatDateTime(QStringLiteral("mmmm yyyy"), day, fs);
    case drdmYear:
        return FormatDateTime(QStringLiteral("yyyy"), day, fs);
    case drdmDayOfWeek:
        return FormatDateTime(fs.LongDateFormat, day, fs);
    case drdmCalenderWeek:
        return weekText(day);
    case drdmStandard:
        break;
    }
    return FormatDateTime(fs.ShortDateFormat, day, fs);
}

} // namespace

QString GetDateRangeDisplayText(bool forFileName, TKLFRDateRangeDisplayMode mode, bool emptyWhenOpen,
                                TDateTime start, TDateTime end)
{
    // In 2025 the open end is 31.12.2125; DateOf drops the time of day, so an end at 23:59 counts
    // too.
    const int openYear = YearOfDate(Now()) + 100;
    if (double(DateOf(end)) == double(EncodeDate(openYear, 12, 31)))
        end = 0;
    const bool hasStart = double(start) != 0;
    const bool hasEnd = double(end) != 0;
    if (!hasStart && !hasEnd)
        return (forFileName || emptyWhenOpen) ? QString() : QStringLiteral("keine Einschränkung");

    QString text;
    const QString from = hasStart ? dayText(start, mode) : QString();
    const QString to = hasEnd ? dayText(end, mode) : QString();
    // The texts are compared, not the dates, so 01.03.2024 to 31.03.2024 by month gives "März
    // 2024" once.
    if (mode == drdmCalenderWeek && hasStart && hasEnd)
        text = from == to ? from : from + QStringLiteral(" - ") + to;
    else if (hasStart && !hasEnd)
        text = QStringLiteral("ab") + u' ' + from;
    else if (!hasStart)
        text = QStringLiteral("bis") + u' ' + to;
    else
        text = from == to ? from : from + QStringLiteral(" - ") + to;

    // Works on the joined text: "ab 01.03.2024" becomes "ab01032024".
    if (forFileName)
        for (const QChar c : {u'.', u' ', u'*', u'?', u'&'})
            text.remove(c);
    return text;
}

} // namespace kl
