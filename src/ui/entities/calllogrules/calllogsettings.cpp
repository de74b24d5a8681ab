/*
 * Turns stored key and value pairs into TKLCallLogSettings and back, through functions the caller
 * supplies. Reading and writing must use the same key names, and enums are stored as their
 * numbers, so reordering an enum would change the meaning of settings already stored.
 */
#include "calllogsettings.h"

#include <algorithm>

namespace kl {

TKLCallLogSettings KLCallLogReadSettings(const TKLCallLogSettingReader &read, const TKLCallLogSettings &current)
{
    // Only the two date bounds can keep their value from current; the other fields are overwritten
    // below.
    TKLCallLogSettings s = current;
    const auto integer = [&](const char *key, int def) { return read(QString::fromLatin1(key), TVariant(def)).toInt(); };
    const auto boolean = [&](const char *key, bool def) { return read(QString::fromLatin1(key), TVariant(def)).toBool(); };
    s.LimitRecordCount = integer("FilterRecordLimit", 0);
    const int state = integer("FilterState", 0);
    // The range is tested on the int, before the cast: the enum is a quint8, so a stored 256 cast
    // first would pass as 0.
    s.FilterState = state >= 0 && state <= int(klclfsOutgoing) ? TKLCTILogFilterState(state) : klclfsAll;
    const int chart = integer("ChartMode", 0);
    s.ChartMode = chart >= 0 && chart <= int(klcmNone) ? TKLChartMode(chart) : klcmShowTimes;
    // Emptied first, so an option set in current does not survive a stored false.
    s.ChartOptions = {};
    if (boolean("ShowChartLegend", true))
        s.ChartOptions.include(klctShowLegend);
    if (boolean("ShowChart3D", true))
        s.ChartOptions.include(klctShow3D);
    // A stored 9 becomes klgbctiContact (5), and -1 becomes klgbctiNone (0).
    s.GroupBy = TqvKLTreeCTILogGroupBy(std::clamp(integer("GroupBy", 0), 0, int(klgbctiContact)));
    s.FilterPhonenumber = read(QStringLiteral("FilterPhonenumber"), TVariant::fromUnicodeString(QString())).toString();
    s.FilterShowAllProjects = boolean("FilterShowAllProjects", false);
    const int date = integer("FilterDate", 0);
    s.FilterDate = date >= 0 && date <= int(klfdDateUserdefined) ? TqvKLTreeFilterDate(date) : klfdDateAll;
    if (s.FilterDate == klfdDateUserdefined) {
        s.FilterDateFrom = TDateTime(read(QStringLiteral("FilterDateFrom"), TVariant(double(current.FilterDateFrom))).toDouble());
        s.FilterDateTill = TDateTime(read(QStringLiteral("FilterDateTill"), TVariant(double(current.FilterDateTill))).toDouble());
    }
    return s;
}

void KLCallLogWriteSettings(const TKLCallLogSettingWriter &write, const TKLCallLogSettings &s)
{
    write(QStringLiteral("FilterRecordLimit"), TVariant(s.LimitRecordCount));
    write(QStringLiteral("FilterState"), TVariant(int(s.FilterState)));
    write(QStringLiteral("ChartMode"), TVariant(int(s.ChartMode)));
    write(QStringLiteral("ShowChartLegend"), TVariant(s.ChartOptions.contains(klctShowLegend)));
    write(QStringLiteral("ShowChart3D"), TVariant(s.ChartOptions.contains(klctShow3D)));
    write(QStringLiteral("GroupBy"), TVariant(int(s.GroupBy)));
    write(QStringLiteral("FilterPhonenumber"), TVariant::fromUnicodeString(s.FilterPhonenumber));
    write(QStringLiteral("FilterShowAllProjects"), TVariant(s.FilterShowAllProjects));
    write(QStringLiteral("FilterDate"), TVariant(int(s.FilterDate)));
    // Bounds worked out from a named range are not stored; reading skips both keys unless the
    // filter is user-defined.
    const bool own = s.FilterDate == klfdDateUserdefined;
    write(QStringLiteral("FilterDateFrom"), TVariant(own ? double(s.FilterDateFrom) : 0.0));
    write(QStringLiteral("FilterDateTill"), TVariant(own ? double(s.FilterDateTill) : 0.0));
}

} // namespace kl
