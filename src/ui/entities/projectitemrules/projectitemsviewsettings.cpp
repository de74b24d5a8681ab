/*
 * Keeps the settings of a project items list in the section of its view and brings them back, one
 * key per setting. KLReadProjectItemsViewSettings fills the filter passed in: the grouping and the
 * sum-up mode go through clamping helpers, and the date kind goes through
 * KLSetProjectItemsFilterDate so that its range is worked out with it.
 * KLWriteProjectItemsViewSettings uses the same key names, so a key renamed or added in one has to
 * follow in the other. KLProjectItemsForeignCurrencyExists stands apart from the settings and only
 * asks the database.
 */
#include "projectitemsviewsettings.h"

#include "viewsettingsio.h"

#include "kladquery.h"

#include <exception>

namespace kl {

TqvKLTreeProjectItemsGroupBy KLProjectItemsGroupByStored(int stored)
{
    // The bounds are applied to the int before the cast, because the enum is one byte wide and a
    // large number would otherwise wrap. With eleven groupings the top is 10: a stored 40 gives
    // klgbpiUserdef5 and a stored -3 gives klgbpiNone.
    return TqvKLTreeProjectItemsGroupBy(qBound(0, stored, EnumCount<TqvKLTreeProjectItemsGroupBy> - 1));
}

TqvKLTreeReportingSumUpMode KLProjectItemsSumUpModeStored(int stored)
{
    return TqvKLTreeReportingSumUpMode(qBound(0, stored, EnumCount<TqvKLTreeReportingSumUpMode> - 1));
}

void KLSetProjectItemsFilterDate(TKLProjectItemsFilter &filter, TqvKLTreeFilterDate value)
{
    // An unchanged kind returns before the range is touched, so days already held by the filter
    // stay as they are.
    if (filter.FilterDate == value)
        return;
    filter.FilterDate = value;
    GetDateRangeFromFilterDate(value, filter.FilterDateFrom, filter.FilterDateTill);
}

void KLReadProjectItemsViewSettings(const QString &section, TKLProjectItemsFilter &f)
{
    f.FilterBookingArchive = KLViewReadOrdinal(section, "FilterBookingArchive", klfbaAll);
    f.FilterBookingArchive_Nr = KLViewReadText(section, "FilterBookingArchive_Nr");
    f.ChartMode = KLViewReadOrdinal(section, "ChartMode", klcmShowTimes);
    KLViewSetMember(f.ChartOptions, klctShowLegend, KLViewReadSwitch(section, "ShowChartLegend", true));
    KLViewSetMember(f.ChartOptions, klctShow3D, KLViewReadSwitch(section, "ShowChart3D", true));
    // Of the options only client numbers, project numbers, timestamps and items without a user
    // have keys here; the other members of OptionsExt are not stored with the view.
    KLViewSetMember(f.OptionsExt, kloepiShowClientNumbers, KLViewReadSwitch(section, "ShowClientNumbers", true));
    KLViewSetMember(f.OptionsExt, kloepiShowProjectNumbers, KLViewReadSwitch(section, "ShowProjectNumbers", true));
    f.FilterCurrency = KLViewReadInt(section, "FilterCurrency", 0);
    f.FilterText = KLViewReadText(section, "FilterText");
    f.FilterShowAllProjects = KLViewReadSwitch(section, "FilterShowAllProjects", false);
    f.FilterStatus = KLViewReadOrdinal(section, "FilterStatus", klfspiAll);
    const TqvKLTreeFilterDate filterDate = KLViewReadOrdinal(section, "FilterDate", klfdDateAll);
    // The kind goes through the setter and not straight into the field, since a plain assignment
    // would leave the days of the previous kind in FilterDateFrom and FilterDateTill.
    KLSetProjectItemsFilterDate(f, filterDate);
    f.FilterItemCategory_Nr = KLViewReadText(section, "FilterItemCategory_Nr");
    // The default for a missing key is not that of a new filter: without "GroupBy" the list is
    // ungrouped, while TKLProjectItemsFilter starts with klgbpiProject.
    f.GroupBy = KLProjectItemsGroupByStored(KLViewReadInt(section, "GroupBy", 0));
    f.GroupByCategory = KLViewReadSwitch(section, "GroupByCategory", false);
    KLViewSetMember(f.OptionsExt, kloepiShowTimestamps, KLViewReadInt(section, "ShowTimestamps", 0) != 0);
    f.OpenTimesSumUpMode = KLProjectItemsSumUpModeStored(KLViewReadInt(section, "OpenTimesSumUpMode", 0));
    f.OpenTimesSumUpByUser = KLViewReadSwitch(section, "OpenTimesSumUpByUser", true);
    KLViewSetMember(f.OptionsExt, kloepiShowItemsWithNoUser, KLViewReadSwitch(section, "ShowItemsWithNoUser", true));
    // This has to follow the date kind above. A missing day key falls back to the day the filter
    // already holds.
    if (f.FilterDate == klfdDateUserdefined) {
        f.FilterDateFrom = KLReadUserParam(section, QStringLiteral("FilterDateFrom"), f.FilterDateFrom).toDateTime();
        f.FilterDateTill = KLReadUserParam(section, QStringLiteral("FilterDateTill"), f.FilterDateTill).toDateTime();
    }
}

void KLWriteProjectItemsViewSettings(const QString &section, const TKLProjectItemsFilter &f)
{
    const auto flag = [&f](TqvKLTreeProjectItemsOptionExt o) { return f.has(o) ? 1 : 0; };
    KLViewWrite(section, "FilterBookingArchive", int(f.FilterBookingArchive));
    KLViewWrite(section, "FilterBookingArchive_Nr", f.FilterBookingArchive_Nr);
    KLViewWrite(section, "FilterCurrency", f.FilterCurrency);
    KLViewWrite(section, "FilterText", f.FilterText);
    KLViewWrite(section, "FilterShowAllProjects", f.FilterShowAllProjects ? 1 : 0);
    KLViewWrite(section, "FilterStatus", int(f.FilterStatus));
    KLViewWrite(section, "FilterDate", int(f.FilterDate));
    KLViewWrite(section, "FilterItemCategory_Nr", f.FilterItemCategory_Nr);
    KLViewWrite(section, "GroupBy", int(f.GroupBy));
    KLViewWrite(section, "GroupByCategory", f.GroupByCategory ? 1 : 0);
    KLViewWrite(section, "ShowTimestamps", flag(kloepiShowTimestamps));
    KLViewWrite(section, "OpenTimesSumUpMode", int(f.OpenTimesSumUpMode));
    KLViewWrite(section, "OpenTimesSumUpByUser", f.OpenTimesSumUpByUser ? 1 : 0);
    KLViewWrite(section, "ShowItemsWithNoUser", flag(kloepiShowItemsWithNoUser));
    KLViewWrite(section, "ShowClientNumbers", flag(kloepiShowClientNumbers));
    KLViewWrite(section, "ShowProjectNumbers", flag(kloepiShowProjectNumbers));
    KLViewWrite(section, "ChartMode", int(f.ChartMode));
    KLViewWrite(section, "ShowChartLegend", f.ChartOptions.contains(klctShowLegend) ? 1 : 0);
    KLViewWrite(section, "ShowChart3D", f.ChartOptions.contains(klctShow3D) ? 1 : 0);
    KLViewWrite(section, "FilterDate", int(f.FilterDate));
    // For the other kinds the days are not worth keeping, as the reader derives them again from
    // the kind; a stored "today" thus moves on with the calendar.
    const bool userdefined = f.FilterDate == klfdDateUserdefined;
    KLViewWrite(section, "FilterDateFrom", userdefined ? f.FilterDateFrom : TDateTime(0));
    KLViewWrite(section, "FilterDateTill", userdefined ? f.FilterDateTill : TDateTime(0));
}

bool KLProjectItemsForeignCurrencyExists(int companyCurrency)
{
    try {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select count(*) from projectitems where storniert is null and currency_lcid > 0 "
                           "and currency_lcid <> :pi_companylcid"),
            {{QStringLiteral("pi_companylcid"), companyCurrency}}, false);
        // A count without grouping yields one row even for an empty table, so the answer lies in
        // the number and not in whether a row came back.
        return q && !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        // A failed query counts as no foreign currency, so the caller needs no error handling of
        // its own.
        return false;
    }
}

} // namespace kl
