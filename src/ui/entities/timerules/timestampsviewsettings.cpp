#include "timestampsviewsettings.h"

#include "kluserparams.h"

namespace kl {

namespace {

int readInt(const QString &section, const char *key, int fallback)
{
    return KLReadUserParam(section, QLatin1String(key), fallback).toInt();
}

// Switches are stored as 1 and 0; a key written as a boolean reads back so.
bool readSwitch(const QString &section, const char *key, bool fallback)
{
    return readInt(section, key, fallback ? 1 : 0) == 1;
}

template <typename E>
E readOrdinal(const QString &section, const char *key, E fallback)
{
    const int v = readInt(section, key, int(fallback));
    return EnumInRange<E>(v) ? E(v) : fallback;
}

template <typename Set, typename E>
void setMember(Set &set, E member, bool on)
{
    if (on)
        set.include(member);
    else
        set.exclude(member);
}

void write(const QString &section, const char *key, const TVariant &value)
{
    KLWriteUserParam(section, QLatin1String(key), value);
}

} // namespace

void KLReadTimestampsViewSettings(const QString &section, TKLTimestampsView &view, bool singleUser)
{
    TKLTimestampsFilter &f = view.filter;
    view.ChartMode = readOrdinal(section, "ChartMode", klcmNone);
    setMember(view.ChartOptions, klctShowLegend, readSwitch(section, "ShowChartLegend", true));
    setMember(view.ChartOptions, klctShow3D, readSwitch(section, "ShowChart3D", true));
    f.LimitRecordCount = qMax(0, readInt(section, "FilterRecordLimit", 0));
    if (f.has(kltsShowFilterBookingArchive)) {
        f.FilterBookingArchive = readOrdinal(section, "FilterBookingArchive", klfbaAll);
        f.FilterBookingArchive_Nr = KLReadUserParam(section, QStringLiteral("FilterBookingArchive_Nr"), QString()).toString();
    }
    if (f.has(kltsShowFilterAccountMode))
        f.FilterAccountMode = readOrdinal(section, "FilterAccountMode", klfamAll);
    view.MarkFullEntry = readSwitch(section, "MarkFullEntry", false);
    f.RoundMode = readOrdinal(section, "RoundMode", rtsmNone);
    f.FilterStatus = readOrdinal(section, "FilterStatus", klfstsAll);
    f.FilterDate = readOrdinal(section, "FilterDate", klfdDateThisMonth);
    f.FilterText = KLReadUserParam(section, QStringLiteral("FilterText"), QString()).toString();
    f.FilterShowAllProjects = readSwitch(section, "FilterShowAllProjects", false);
    if (f.has(kltsShowFilterProjecttype))
        f.FilterProjecttype_Nr = KLReadUserParam(section, QStringLiteral("FilterProjecttype_Nr"), QString()).toString();
    const int groupBy = readInt(section, "GroupBy", 0);
    f.GroupBy = TqvKLTreeTimestampsGroupBy(qBound(0, groupBy, int(klgbtsWorkprocess)));
    f.GroupByUser = readSwitch(section, "GroupByUser", false) && !singleUser;
    f.GroupByTicketnumber = readSwitch(section, "GroupByTicketnumber", false) && !singleUser;
    setMember(f.OptionsExt, kltsShowDateOnly, readSwitch(section, "ShowDateOnly", false));
    setMember(f.OptionsExt, kltsMultiline, readSwitch(section, "ShowMultiLine", false));
    if (f.FilterDate == klfdDateUserdefined) {
        f.FilterDateFrom = KLReadUserParam(section, QStringLiteral("FilterDateFrom"), f.FilterDateFrom).toDateTime();
        f.FilterDateTill = KLReadUserParam(section, QStringLiteral("FilterDateTill"), f.FilterDateTill).toDateTime();
    }
    setMember(f.OptionsExt, kltsOptionDisplayTimesDecimal, readSwitch(section, "DisplayTimesInDecimal", true));
    setMember(f.OptionsExt, kltsOptionShowClientNumbers, readSwitch(section, "ShowClientNumbers", true));
    setMember(f.OptionsExt, kltsOptionShowProjectNumbers, readSwitch(section, "ShowProjectNumbers", true));
    setMember(f.OptionsExt, kltsOptionShowPersNumbers, readSwitch(section, "ShowPersnumber", false));
    setMember(f.OptionsExt, kltsOptionShowTicketpanel, readSwitch(section, "ShowTicketpanel", true));
    setMember(f.OptionsExt, kltsOptionShowCalendar, readSwitch(section, "ShowCalendar", false));
}

void KLWriteTimestampsViewSettings(const QString &section, const TKLTimestampsView &view)
{
    const TKLTimestampsFilter &f = view.filter;
    const auto flag = [&f](TqvKLTreeTimestampsOptionExt o) { return f.has(o) ? 1 : 0; };
    write(section, "FilterRecordLimit", f.LimitRecordCount);
    write(section, "FilterBookingArchive", int(f.FilterBookingArchive));
    write(section, "FilterBookingArchive_Nr", f.FilterBookingArchive_Nr);
    write(section, "FilterAccountMode", int(f.FilterAccountMode));
    write(section, "FilterText", f.FilterText);
    write(section, "FilterShowAllProjects", f.FilterShowAllProjects ? 1 : 0);
    if (f.has(kltsShowFilterProjecttype))
        write(section, "FilterProjecttype_Nr", f.FilterProjecttype_Nr);
    write(section, "RoundMode", int(f.RoundMode));
    write(section, "FilterStatus", int(f.FilterStatus));
    write(section, "GroupBy", int(f.GroupBy));
    write(section, "GroupByUser", f.GroupByUser ? 1 : 0);
    write(section, "GroupByTicketnumber", f.GroupByTicketnumber ? 1 : 0);
    write(section, "MarkFullEntry", view.MarkFullEntry ? 1 : 0);
    write(section, "ShowDateOnly", flag(kltsShowDateOnly));
    write(section, "ChartMode", int(view.ChartMode));
    write(section, "ShowChartLegend", view.ChartOptions.contains(klctShowLegend) ? 1 : 0);
    write(section, "ShowChart3D", view.ChartOptions.contains(klctShow3D) ? 1 : 0);
    write(section, "ShowTicketpanel", flag(kltsOptionShowTicketpanel));
    write(section, "ShowMultiLine", flag(kltsMultiline));
    write(section, "FilterDate", int(f.FilterDate));
    const bool userdefined = f.FilterDate == klfdDateUserdefined;
    write(section, "FilterDateFrom", userdefined ? f.FilterDateFrom : TDateTime(0));
    write(section, "FilterDateTill", userdefined ? f.FilterDateTill : TDateTime(0));
    write(section, "DisplayTimesInDecimal", flag(kltsOptionDisplayTimesDecimal));
    write(section, "ShowClientNumbers", flag(kltsOptionShowClientNumbers));
    write(section, "ShowProjectNumbers", flag(kltsOptionShowProjectNumbers));
    write(section, "ShowPersnumber", flag(kltsOptionShowPersNumbers));
    write(section, "ShowCalendar", flag(kltsOptionShowCalendar));
}

} // namespace kl
