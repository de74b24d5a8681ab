/*
 * Derives the grouping button's caption, the filter buttons' pictures and the chart's visibility
 * from the filter settings passed in; nothing is remembered, so the answers hold only until the
 * settings change.
 */
#include "projecttreestatus.h"

#include "projecttreecommands.h"

namespace kl {

QString KLProjectsGroupByButtonCaption(const TKLProjectsFilter &filter, const QString &groupByText)
{
    if (filter.GroupBy == klgbprNone)
        return QStringLiteral("Gruppierung");
    return QStringLiteral("G:") + groupByText;
}

namespace {

// An empty set means no filter, just like klpsFilterAll, which outweighs other states beside it. A
// set of klpsActive and further states gives 110, one without klpsActive 124.
int stateImage(const TFilterProjectStates &states)
{
    if (states.empty() || states.contains(klpsFilterAll))
        return 35;
    return states.contains(klpsActive) ? 110 : 124;
}

} // namespace

// A record limit of 0 or less counts as not set.
QList<TKLProjectsButtonImage> KLProjectsFilterButtonImages(const TKLProjectsFilter &f)
{
    const auto either = [](bool set, int whenSet, int otherwise) { return set ? whenSet : otherwise; };
    return {
        {pmcprFilterLastTimestampOpenPopupMenu, either(f.FilterLastTimestampAfter != klftsAll, 123, 16)},
        {pmcprFilterAccountmodeOpenPopupMenu, either(f.FilterAccountMode != klfamAll, 185, 17)},
        {pmcprFilterPriorityOpenPopupMenu, either(!f.FilterPriority.empty(), 122, 105)},
        {pmcprFilterStatusOpenPopupmenu, stateImage(f.FilterStatus)},
        {pmcprFilterProjecttypeOpenPopupMenu, either(!f.FilterProjectType_Nr.isEmpty(), 121, 99)},
        {pmcprGroupByOpenPopupmenu, either(f.GroupBy != klgbprNone, 106, 65)},
        {pmcprFilterRecordLimitOpenPopupMenu, either(f.LimitRecordCount > 0, 323, 315)},
    };
}

bool KLProjectsChartVisible(const TKLProjectsFilter &filter, bool projectsRead)
{
    // klpoForceHideChart wins over a chosen chart mode.
    return filter.ChartMode != klcmNone && projectsRead && !filter.has(klpoForceHideChart);
}

} // namespace kl
