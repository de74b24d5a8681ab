#pragma once
// The per-user view settings of a project list: the stored forms of the state
// and priority filters, the grouping's writer rule, the keys the list keeps in
// the section of its view, and the five views a new user is given.

#include "projecttreetypes.h"

#include <QList>
#include <QString>

#include <optional>

namespace kl {

// "FilterStatus": bits 0..5 stand for the states 0..5, bit 6 for 11
// (archived), bit 7 for state 6, bits 8..17 for the custom states 100..109.
// 10 (all) has no bit: an empty set is stored as 0 and reads back empty,
// which the query takes as every state. Other members are not stored; other
// bits are ignored.
quint32 KLEncodeProjectsFilterStatus(const TFilterProjectStates &states);
TFilterProjectStates KLDecodeProjectsFilterStatus(qint64 stored);
// "FilterPriority": bit i (0..5) stands for the priority of ordinal i; higher bits are ignored.
quint32 KLEncodeProjectsFilterPriority(const TKLPriorities &priorities);
TKLPriorities KLDecodeProjectsFilterPriority(qint64 stored);

// The grouping after asking for `value`: grouping by assigned user is ignored
// (the current one stays) when project assignments are not used.
TqvKLTreeProjectsGroupBy KLProjectsGroupByWritten(TqvKLTreeProjectsGroupBy current, TqvKLTreeProjectsGroupBy value,
                                                  bool useProjectAssignments);
// A stored "GroupBy": above the last grouping it is the last; below 0 it is
// none; then the writer rule applies.
TqvKLTreeProjectsGroupBy KLProjectsGroupByStored(TqvKLTreeProjectsGroupBy current, int stored,
                                                 bool useProjectAssignments);

// Reads the list's keys of the section into the filter (a missing or
// unreadable key gives its default): "ChartMode", "ShowChartLegend",
// "ShowChart3D", "FilterRecordLimit", "GroupBy", "FilterTeam",
// "FilterProjectType_Nr", "FilterText", "FilterAccountMode",
// "FilterDateLastTimestampAfter", "FilterPriority", "FilterStatus". The free
// date range, the day without entries, the search field and the user field
// are not stored.
void KLReadProjectsViewSettings(const QString &section, TKLProjectsFilter &filter, bool useProjectAssignments);
// Writes the same keys from the filter.
void KLWriteProjectsViewSettings(const QString &section, const TKLProjectsFilter &filter);

// ---- the views a new user is given

// One of them: its name, the columns it offers, its filters and grouping
// (unset: left as they are), the sort column and direction.
struct TKLProjectsPresetView {
    QString name;
    TqvKLTreeProjectsColumns columns;
    TFilterProjectStates status;
    std::optional<TqvKLTreeProjectsGroupBy> groupBy;
    std::optional<TKLPriorities> priority;
    int sortColumn = 0;
    bool sortDescending = false;
    int autoSizeColumn = -1;
};

// The open states of the views: 0, 1 and the custom states 100..109.
TFilterProjectStates KLProjectsOpenStates();
// The five views in the order they are saved. The total of the team is left
// out without its right, the user's time in a single-user installation.
QList<TKLProjectsPresetView> KLProjectsPresetViews(bool teamTotalsRight, bool singleUser);
// Whether the views are to be made now: none saved yet and the tree asks for them.
bool KLProjectsPresetViewsWanted(int savedViews, const TqvKLTreeOptions &treeOptions);
// Sets the filter as the view shows it.
void KLApplyProjectsPresetView(const TKLProjectsPresetView &view, TKLProjectsFilter &filter);
// The filter after the views were made: every state, no grouping, every priority.
void KLResetProjectsFilterAfterPresets(TKLProjectsFilter &filter);

} // namespace kl
