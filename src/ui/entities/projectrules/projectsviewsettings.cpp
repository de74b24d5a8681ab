/*
 * Translates a project filter to and from its stored view settings and supplies the preset views
 * for a new user. Reading and writing go through one section with the same key names on both
 * sides, and sets of states or priorities are packed into one integer each. Grouping passes
 * through a rule that refuses grouping by user when project assignments are not in use. The
 * presets are built as plain values, applied to a filter one at a time, and followed by a reset of
 * status, grouping and priority.
 */
#include "projectsviewsettings.h"

#include "viewsettingsio.h"

namespace kl {

namespace {

// The state each stored bit stands for, by bit.
constexpr quint8 kStatusOfBit[] = {0, 1, 2, 3, 4, 5, klpsFilterArchived, 6,
                                   100, 101, 102, 103, 104, 105, 106, 107, 108, 109};

} // namespace

// The table above is the storage format: the index is the bit and the entry is the state. Bit 6 is
// the archived filter, bit 7 is state 6 and bits 8 to 17 are states 100 to 109, so state 102 sits
// in bit 10, value 1024. Inserting or reordering entries would give stored settings another
// meaning; new states belong at the end.
quint32 KLEncodeProjectsFilterStatus(const TFilterProjectStates &states)
{
    return KLViewEncodeStateBits(states, kStatusOfBit);
}

TFilterProjectStates KLDecodeProjectsFilterStatus(qint64 stored)
{
    return KLViewDecodeStateBits<TFilterProjectStates>(stored, kStatusOfBit);
}

// Priorities have no table like the one for the states, so there is nothing here to shield stored
// values from a change to the priority type itself.
quint32 KLEncodeProjectsFilterPriority(const TKLPriorities &priorities)
{
    return KLViewEncodeMemberBits(priorities);
}

TKLPriorities KLDecodeProjectsFilterPriority(qint64 stored)
{
    return KLViewDecodeMemberBits<TKLPriority>(stored);
}

TqvKLTreeProjectsGroupBy KLProjectsGroupByWritten(TqvKLTreeProjectsGroupBy current, TqvKLTreeProjectsGroupBy value,
                                                  bool useProjectAssignments)
{
    // A refused value leaves the present grouping as it was and does not fall back to none.
    if (value == klgbprUser && !useProjectAssignments)
        return current;
    return value;
}

TqvKLTreeProjectsGroupBy KLProjectsGroupByStored(TqvKLTreeProjectsGroupBy current, int stored,
                                                 bool useProjectAssignments)
{
    // The range is forced before the cast, so a damaged setting cannot yield a value outside the
    // enum: -1 becomes no grouping and 999 becomes the last member. The result still has to pass
    // the rule for grouping by user.
    const int last = EnumCount<TqvKLTreeProjectsGroupBy> - 1;
    const int value = stored < 0 ? int(klgbprNone) : qMin(stored, last);
    return KLProjectsGroupByWritten(current, TqvKLTreeProjectsGroupBy(value), useProjectAssignments);
}

void KLReadProjectsViewSettings(const QString &section, TKLProjectsFilter &f, bool useProjectAssignments)
{
    f.ChartMode = KLViewReadOrdinal(section, "ChartMode", klcmShowTimes);
    // Changes single members of the chart options; others already in the set survive the reading.
    KLViewSetMember(f.ChartOptions, klctShowLegend, KLViewReadSwitch(section, "ShowChartLegend", true));
    KLViewSetMember(f.ChartOptions, klctShow3D, KLViewReadSwitch(section, "ShowChart3D", true));
    f.LimitRecordCount = KLViewReadInt(section, "FilterRecordLimit", 0);
    // The filter's own grouping goes in as the fallback, so f must hold a valid one before this
    // call. It remains when the stored value is grouping by user and assignments are not in use.
    f.GroupBy = KLProjectsGroupByStored(f.GroupBy, KLViewReadInt(section, "GroupBy", 0), useProjectAssignments);
    f.FilterTeam = KLViewReadOrdinal(section, "FilterTeam", klftAll);
    f.FilterProjectType_Nr = KLViewReadText(section, "FilterProjectType_Nr");
    f.FilterText = KLViewReadText(section, "FilterText");
    f.FilterAccountMode = KLViewReadOrdinal(section, "FilterAccountMode", klfamAll);
    // The key name differs from the member name here. KLWriteProjectsViewSettings uses the same
    // key, and both must change together or the setting is lost.
    f.FilterLastTimestampAfter = KLViewReadOrdinal(section, "FilterDateLastTimestampAfter", klftsAll);
    f.FilterPriority = KLDecodeProjectsFilterPriority(KLViewReadInt(section, "FilterPriority", 0));
    f.FilterStatus = KLDecodeProjectsFilterStatus(KLViewReadInt(section, "FilterStatus", 0));
}

// Writes the filter as it stands, without the grouping rule; that is applied again on reading,
// where the use of assignments is known. Sort column and direction are not among the stored
// values.
void KLWriteProjectsViewSettings(const QString &section, const TKLProjectsFilter &f)
{
    KLViewWrite(section, "ChartMode", int(f.ChartMode));
    KLViewWrite(section, "ShowChartLegend", f.ChartOptions.contains(klctShowLegend) ? 1 : 0);
    KLViewWrite(section, "ShowChart3D", f.ChartOptions.contains(klctShow3D) ? 1 : 0);
    KLViewWrite(section, "FilterRecordLimit", f.LimitRecordCount);
    KLViewWrite(section, "GroupBy", int(f.GroupBy));
    KLViewWrite(section, "FilterAccountMode", int(f.FilterAccountMode));
    KLViewWrite(section, "FilterProjectType_Nr", f.FilterProjectType_Nr);
    KLViewWrite(section, "FilterText", f.FilterText);
    KLViewWrite(section, "FilterTeam", int(f.FilterTeam));
    KLViewWrite(section, "FilterDateLastTimestampAfter", int(f.FilterLastTimestampAfter));
    KLViewWrite(section, "FilterPriority", int(KLEncodeProjectsFilterPriority(f.FilterPriority)));
    // The 18 table entries need 18 bits, so the cast to int cannot turn the value negative.
    KLViewWrite(section, "FilterStatus", int(KLEncodeProjectsFilterStatus(f.FilterStatus)));
}

// ---- the views a new user is given

TFilterProjectStates KLProjectsOpenStates()
{
    TFilterProjectStates states{klpsActive, klpsPaused};
    // Both ends are included, which adds ten states, the same ones that the table above keeps in
    // bits 8 to 17.
    for (quint8 s = 100; s <= 109; ++s)
        states.include(s);
    return states;
}

QList<TKLProjectsPresetView> KLProjectsPresetViews(bool teamTotalsRight, bool singleUser)
{
    const auto columns = [&](std::initializer_list<TqvKLTreeProjectsColumn> more) {
        TqvKLTreeProjectsColumns c{klpcProjectname, klpcProjectnumber, klpcActions};
        for (TqvKLTreeProjectsColumn m : more)
            c.include(m);
        // Exclusion comes after the additions, so it wins over a view that asks for the column.
        // Without the team right, the critical view loses the total minutes and keeps the user's
        // own; for a single user it is the other way round.
        if (!teamTotalsRight)
            c.exclude(klpcMinutesNeededTotal);
        if (singleUser)
            c.exclude(klpcMinutesNeededUser);
        return c;
    };
    const TqvKLTreeProjectsColumns critical = columns({klpcProgress, klpcProgress_target, klpcPriority,
                                                       klpcMinutesNeededTotal, klpcMinutesNeededUser,
                                                       klpcMinutesEstimated});
    const TqvKLTreeProjectsColumns dates = columns({klpcPriority, klpcMinutesNeededTotal, klpcMinutesNeededUser,
                                                    klpcMinutesEstimated, klpcStartDate, klpcEndDate});
    const TqvKLTreeProjectsColumns billed =
        columns({klpcProgress_target, klpcMinutesNeededTotal, klpcMinutesNeededUser, klpcMinutesEstimated});
    const TFilterProjectStates open = KLProjectsOpenStates();

    // In these entries nullopt and an empty set differ: nullopt leaves the filter's value alone
    // when the view is applied, while an empty TKLPriorities clears the priority filter.
    QList<TKLProjectsPresetView> views;
    views.append({QStringLiteral("Kritische Projekte [Zeitverbrauch]"), critical, open, std::nullopt, std::nullopt,
                  vtcProgress_target, true});
    views.append({QStringLiteral("Kommender Projektbeginn [Startdatum]"), dates, open, klgbprStartDate, std::nullopt,
                  vtcProjectname, false});
    views.append({QStringLiteral("Kommendes Projektende [Enddatum]"), dates, open, klgbprEndDate, std::nullopt,
                  vtcProjectname, false});
    views.append({QStringLiteral("Projekte mit hoher Priorität [Priorität]"), critical, open, klgbprPriority,
                  TKLPriorities{klpriASAP, klpriHighest, klpriHigh}, vtcProjectname, true});
    views.append({QStringLiteral("Abgerechnete Projekte"), billed, TFilterProjectStates{klpsBilled}, klgbprStatus,
                  TKLPriorities(), vtcProjectname, true});
    return views;
}

bool KLProjectsPresetViewsWanted(int savedViews, const TqvKLTreeOptions &treeOptions)
{
    // One saved view is enough to stop the presets, so they are not added beside views that the
    // user already has.
    return savedViews == 0 && treeOptions.contains(klopCreatePresetConfigs);
}

void KLApplyProjectsPresetView(const TKLProjectsPresetView &view, TKLProjectsFilter &filter)
{
    // Status and sorting are always replaced, grouping and priority just when the view has them. A
    // view without them takes over whatever the one applied before it left behind, so the order of
    // applying matters. The view's columns are not handled here.
    filter.FilterStatus = view.status;
    if (view.groupBy)
        filter.GroupBy = *view.groupBy;
    if (view.priority)
        filter.FilterPriority = *view.priority;
    filter.SortColumn = view.sortColumn;
    filter.SortDescending = view.sortDescending;
}

void KLResetProjectsFilterAfterPresets(TKLProjectsFilter &filter)
{
    // Undoes what the presets may have set in status, grouping and priority. The sort column and
    // direction are not reset and stay as the last applied view left them.
    filter.FilterStatus = TFilterProjectStates{klpsFilterAll};
    filter.GroupBy = klgbprNone;
    filter.FilterPriority.clear();
}

} // namespace kl
