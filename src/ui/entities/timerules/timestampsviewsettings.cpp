/*
 * Moves a time-entry list's view settings between a TKLTimestampsView and one section of the user
 * parameters, through the helpers of viewsettingsio.h. Reading and writing are separate functions
 * that share nothing but the key names and the stored forms, so a key added or renamed in one has
 * to be changed in the other as well. Both look at the option set already in the filter to decide
 * on some keys, so that set must be filled before either is called.
 */
#include "timestampsviewsettings.h"

#include "viewsettingsio.h"

namespace kl {

// Works on a view that already exists: a field whose key is skipped keeps the value it came with,
// for instance FilterBookingArchive when its filter is not shown.
void KLReadTimestampsViewSettings(const QString &section, TKLTimestampsView &view, bool singleUser)
{
    TKLTimestampsFilter &f = view.filter;
    view.ChartMode = KLViewReadOrdinal(section, "ChartMode", klcmNone);
    KLViewSetMember(view.ChartOptions, klctShowLegend, KLViewReadSwitch(section, "ShowChartLegend", true));
    KLViewSetMember(view.ChartOptions, klctShow3D, KLViewReadSwitch(section, "ShowChart3D", true));
    // A negative limit counts as 0: a stored -5 gives 0, a stored 200 stays 200.
    f.LimitRecordCount = qMax(0, KLViewReadInt(section, "FilterRecordLimit", 0));
    if (f.has(kltsShowFilterBookingArchive)) {
        f.FilterBookingArchive = KLViewReadOrdinal(section, "FilterBookingArchive", klfbaAll);
        f.FilterBookingArchive_Nr = KLViewReadText(section, "FilterBookingArchive_Nr");
    }
    if (f.has(kltsShowFilterAccountMode))
        f.FilterAccountMode = KLViewReadOrdinal(section, "FilterAccountMode", klfamAll);
    view.MarkFullEntry = KLViewReadSwitch(section, "MarkFullEntry", false);
    f.RoundMode = KLViewReadOrdinal(section, "RoundMode", rtsmNone);
    f.FilterStatus = KLViewReadOrdinal(section, "FilterStatus", klfstsAll);
    f.FilterDate = KLViewReadOrdinal(section, "FilterDate", klfdDateThisMonth);
    f.FilterText = KLViewReadText(section, "FilterText");
    f.FilterShowAllProjects = KLViewReadSwitch(section, "FilterShowAllProjects", false);
    if (f.has(kltsShowFilterProjecttype))
        f.FilterProjecttype_Nr = KLViewReadText(section, "FilterProjecttype_Nr");
    const int groupBy = KLViewReadInt(section, "GroupBy", 0);
    // Clamped at both ends instead of falling back to a default: -1 becomes 0, and a number past
    // klgbtsWorkprocess becomes klgbtsWorkprocess, so the cast gets a number within these bounds.
    f.GroupBy = TqvKLTreeTimestampsGroupBy(qBound(0, groupBy, int(klgbtsWorkprocess)));
    // In a single-user installation a stored 1 is dropped here, and the next write of this view
    // stores 0 unless the flag is set again.
    f.GroupByUser = KLViewReadSwitch(section, "GroupByUser", false) && !singleUser;
    f.GroupByTicketnumber = KLViewReadSwitch(section, "GroupByTicketnumber", false) && !singleUser;
    KLViewSetMember(f.OptionsExt, kltsShowDateOnly, KLViewReadSwitch(section, "ShowDateOnly", false));
    KLViewSetMember(f.OptionsExt, kltsMultiline, KLViewReadSwitch(section, "ShowMultiLine", false));
    // Depends on FilterDate read above. The values the filter already holds serve as defaults, so
    // a missing date key leaves that end of the range alone.
    if (f.FilterDate == klfdDateUserdefined) {
        f.FilterDateFrom = KLReadUserParam(section, QStringLiteral("FilterDateFrom"), f.FilterDateFrom).toDateTime();
        f.FilterDateTill = KLReadUserParam(section, QStringLiteral("FilterDateTill"), f.FilterDateTill).toDateTime();
    }
    KLViewSetMember(f.OptionsExt, kltsOptionDisplayTimesDecimal, KLViewReadSwitch(section, "DisplayTimesInDecimal", true));
    KLViewSetMember(f.OptionsExt, kltsOptionShowClientNumbers, KLViewReadSwitch(section, "ShowClientNumbers", true));
    KLViewSetMember(f.OptionsExt, kltsOptionShowProjectNumbers, KLViewReadSwitch(section, "ShowProjectNumbers", true));
    KLViewSetMember(f.OptionsExt, kltsOptionShowPersNumbers, KLViewReadSwitch(section, "ShowPersnumber", false));
    KLViewSetMember(f.OptionsExt, kltsOptionShowTicketpanel, KLViewReadSwitch(section, "ShowTicketpanel", true));
    KLViewSetMember(f.OptionsExt, kltsOptionShowCalendar, KLViewReadSwitch(section, "ShowCalendar", false));
}

void KLWriteTimestampsViewSettings(const QString &section, const TKLTimestampsView &view)
{
    const TKLTimestampsFilter &f = view.filter;
    // Turns an option into the 1 or 0 that KLViewReadSwitch compares with 1.
    const auto flag = [&f](TqvKLTreeTimestampsOptionExt o) { return f.has(o) ? 1 : 0; };
    KLViewWrite(section, "FilterRecordLimit", f.LimitRecordCount);
    KLViewWrite(section, "FilterBookingArchive", int(f.FilterBookingArchive));
    KLViewWrite(section, "FilterBookingArchive_Nr", f.FilterBookingArchive_Nr);
    KLViewWrite(section, "FilterAccountMode", int(f.FilterAccountMode));
    KLViewWrite(section, "FilterText", f.FilterText);
    KLViewWrite(section, "FilterShowAllProjects", f.FilterShowAllProjects ? 1 : 0);
    // Written under the same condition as it is read, so the stored project type survives while
    // its filter is not shown.
    if (f.has(kltsShowFilterProjecttype))
        KLViewWrite(section, "FilterProjecttype_Nr", f.FilterProjecttype_Nr);
    KLViewWrite(section, "RoundMode", int(f.RoundMode));
    KLViewWrite(section, "FilterStatus", int(f.FilterStatus));
    KLViewWrite(section, "GroupBy", int(f.GroupBy));
    KLViewWrite(section, "GroupByUser", f.GroupByUser ? 1 : 0);
    KLViewWrite(section, "GroupByTicketnumber", f.GroupByTicketnumber ? 1 : 0);
    KLViewWrite(section, "MarkFullEntry", view.MarkFullEntry ? 1 : 0);
    KLViewWrite(section, "ShowDateOnly", flag(kltsShowDateOnly));
    KLViewWrite(section, "ChartMode", int(view.ChartMode));
    KLViewWrite(section, "ShowChartLegend", view.ChartOptions.contains(klctShowLegend) ? 1 : 0);
    KLViewWrite(section, "ShowChart3D", view.ChartOptions.contains(klctShow3D) ? 1 : 0);
    KLViewWrite(section, "ShowTicketpanel", flag(kltsOptionShowTicketpanel));
    KLViewWrite(section, "ShowMultiLine", flag(kltsMultiline));
    KLViewWrite(section, "FilterDate", int(f.FilterDate));
    // Zeros replace an earlier range as soon as another period is written; the reader does not
    // look at them while such a period is stored.
    const bool userdefined = f.FilterDate == klfdDateUserdefined;
    KLViewWrite(section, "FilterDateFrom", userdefined ? f.FilterDateFrom : TDateTime(0));
    KLViewWrite(section, "FilterDateTill", userdefined ? f.FilterDateTill : TDateTime(0));
    KLViewWrite(section, "DisplayTimesInDecimal", flag(kltsOptionDisplayTimesDecimal));
    KLViewWrite(section, "ShowClientNumbers", flag(kltsOptionShowClientNumbers));
    KLViewWrite(section, "ShowProjectNumbers", flag(kltsOptionShowProjectNumbers));
    KLViewWrite(section, "ShowPersnumber", flag(kltsOptionShowPersNumbers));
    KLViewWrite(section, "ShowCalendar", flag(kltsOptionShowCalendar));
}

} // namespace kl
