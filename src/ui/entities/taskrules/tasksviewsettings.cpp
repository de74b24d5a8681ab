/*
 * Carries a task list's view state between the live TKLTodoFilter, a TKLTodoViewSettings record
 * and the keys of a view section, and works out which views and toolbar buttons a list starts
 * with. Saving runs from KLTodoViewSettingsOf to KLWriteTodoViewSettings, loading from
 * KLReadTodoViewSettings to KLApplyTodoViewSettings. A new setting therefore needs a line in all
 * four functions, or it is lost on one leg of the round trip. For the toolbar, the rights are
 * collected first, the caller adds the state of its tree, the commands are derived from both, and
 * their visibility is then seeded into the map. Nothing here keeps state between calls.
 */
#include "tasksviewsettings.h"

#include "configuration.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "runningentry.h"
#include "taskops.h"
#include "viewsettingsio.h"

namespace kl {

namespace {

// The state each stored bit stands for, by bit.
constexpr quint8 kTodoStatusOfBit[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 100, 101, 102, 103, 104};

// Switches go to KLViewWrite as the number 1 or 0.
int switchValue(bool on)
{
    return on ? 1 : 0;
}

} // namespace

// A state's position in kTodoStatusOfBit is its bit, so states 1 and 100 sit at positions 1 and 12
// and give 2 + 4096 = 4098. The table's order is thus part of the stored format: inserting or
// moving an entry would change the meaning of values already saved, while appending keeps them.
quint32 KLEncodeTodoFilterStatus(const TFilterTaskStates &states)
{
    return KLViewEncodeStateBits(states, kTodoStatusOfBit);
}

// Must use the same table as the encoder. 4098 has bits 1 and 12 set and comes back as the states
// 1 and 100; 0 gives an empty set.
TFilterTaskStates KLDecodeTodoFilterStatus(qint64 stored)
{
    return KLViewDecodeStateBits<TFilterTaskStates>(stored, kTodoStatusOfBit);
}

// The bit is the enumerator's ordinal, with no table in between, so reordering TKLPriority would
// change the meaning of saved filters. Ordinals 0 and 2 together give 1 + 4 = 5.
quint32 KLEncodeTodoFilterPriority(const TKLPriorities &priorities)
{
    return KLViewEncodeMemberBits(priorities);
}

TKLPriorities KLDecodeTodoFilterPriority(qint64 stored)
{
    return KLViewDecodeMemberBits<TKLPriority>(stored);
}

TKLTodoViewSettings KLTodoViewSettingsDefaults(bool templateList)
{
    TKLTodoViewSettings d;
    // These three values are also set by KLApplyTodoTemplateMode. Change both places together, or
    // a template list would look different once its settings are read from a section without keys.
    if (templateList) {
        d.GroupBy = klgbtdTodoGroup;
        d.GroupByCategory = true;
        d.ShowPreviewHint = false;
    }
    return d;
}

TKLTodoViewSettings KLReadTodoViewSettings(const QString &section, bool templateList)
{
    // The defaults depend on the kind of list, so the same empty section gives a template list the
    // task package grouping and a task list the plain defaults of the struct.
    const TKLTodoViewSettings d = KLTodoViewSettingsDefaults(templateList);
    TKLTodoViewSettings s;
    s.ChartMode = KLViewReadOrdinal(section, "ChartMode", d.ChartMode);
    // Both chart switches fall back to a literal true and not to d.ChartOptions, so a change of
    // the default chart options does not reach a missing key here.
    KLViewSetMember(s.ChartOptions, klctShowLegend, KLViewReadSwitch(section, "ShowChartLegend", true));
    KLViewSetMember(s.ChartOptions, klctShow3D, KLViewReadSwitch(section, "ShowChart3D", true));
    s.FilterRecordLimit = KLViewReadInt(section, "FilterRecordLimit", d.FilterRecordLimit);
    s.GroupBy = KLViewReadOrdinal(section, "GroupBy", d.GroupBy);
    s.FilterText = KLViewReadText(section, "FilterText");
    s.FilterShowAllProjects = KLViewReadSwitch(section, "FilterShowAllProjects", d.FilterShowAllProjects);
    s.FilterShowIncharge = KLViewReadSwitch(section, "FilterShowIncharge", d.FilterShowIncharge);
    s.FilterState = KLViewReadOrdinal(section, "FilterState", d.FilterState);
    s.FilterCategory_Nr = KLViewReadText(section, "FilterCategory_Nr");
    s.GroupByCategory = KLViewReadSwitch(section, "GroupByCategory", d.GroupByCategory);
    s.FilterTaskPool = KLViewReadOrdinal(section, "FilterTaskpool", d.FilterTaskPool);
    s.ShowPreviewHint = KLViewReadSwitch(section, "ShowPreviewHint", d.ShowPreviewHint);
    // A missing key reads as 0, which has no bit set and so decodes to an empty set, meaning no
    // restriction by priority.
    s.FilterPriority = KLDecodeTodoFilterPriority(KLViewReadInt(section, "FilterPriority", 0));
    s.FilterStatus = KLDecodeTodoFilterStatus(KLViewReadInt(section, "FilterStatus", 0));
    return s;
}

void KLWriteTodoViewSettings(const QString &section, const TKLTodoViewSettings &s)
{
    // Enumerations are stored as their ordinals, so their enumerators must keep their order. The
    // key names must match those in KLReadTodoViewSettings letter for letter, including the small
    // p in "FilterTaskpool".
    KLViewWrite(section, "ChartMode", int(s.ChartMode));
    KLViewWrite(section, "ShowChartLegend", switchValue(s.ChartOptions.contains(klctShowLegend)));
    KLViewWrite(section, "ShowChart3D", switchValue(s.ChartOptions.contains(klctShow3D)));
    KLViewWrite(section, "FilterRecordLimit", s.FilterRecordLimit);
    KLViewWrite(section, "GroupBy", int(s.GroupBy));
    KLViewWrite(section, "FilterText", s.FilterText);
    KLViewWrite(section, "FilterShowAllProjects", switchValue(s.FilterShowAllProjects));
    KLViewWrite(section, "FilterShowIncharge", switchValue(s.FilterShowIncharge));
    KLViewWrite(section, "FilterState", int(s.FilterState));
    KLViewWrite(section, "FilterCategory_Nr", s.FilterCategory_Nr);
    KLViewWrite(section, "GroupByCategory", switchValue(s.GroupByCategory));
    KLViewWrite(section, "FilterTaskpool", int(s.FilterTaskPool));
    KLViewWrite(section, "ShowPreviewHint", switchValue(s.ShowPreviewHint));
    KLViewWrite(section, "FilterPriority", int(KLEncodeTodoFilterPriority(s.FilterPriority)));
    // The cast to int loses nothing: with all 17 bits set the value is 131071.
    KLViewWrite(section, "FilterStatus", int(KLEncodeTodoFilterStatus(s.FilterStatus)));
}

// The record limit comes from the parameter and not from the filter's LimitRecordCount. The sort
// column and direction are not part of these settings.
TKLTodoViewSettings KLTodoViewSettingsOf(const TKLTodoFilter &f, TKLChartMode chartMode,
                                         const TqvKLChartOptions &chartOptions, int recordLimit)
{
    TKLTodoViewSettings s;
    s.ChartMode = chartMode;
    s.ChartOptions = chartOptions;
    s.FilterRecordLimit = recordLimit;
    s.GroupBy = f.GroupBy;
    s.FilterText = f.FilterText;
    s.FilterShowAllProjects = f.FilterShowAllProjects;
    s.FilterShowIncharge = f.FilterShowIncharge;
    s.FilterState = f.FilterState;
    s.FilterCategory_Nr = f.FilterCategory_Nr;
    s.GroupByCategory = f.GroupByCategory;
    s.FilterTaskPool = f.FilterTaskPool;
    s.ShowPreviewHint = f.ShowPreviewHint;
    s.FilterPriority = f.FilterPriority;
    s.FilterStatus = f.FilterStatus;
    return s;
}

// Leaves nt, OptionsExt and the sort fields of the filter alone, so loading settings does not turn
// a template list into a task list. It does overwrite the grouping and preview hint set by
// KLApplyTodoTemplateMode.
void KLApplyTodoViewSettings(const TKLTodoViewSettings &s, TKLTodoFilter &f, TKLChartMode &chartMode,
                             TqvKLChartOptions &chartOptions, int &recordLimit)
{
    chartMode = s.ChartMode;
    chartOptions = s.ChartOptions;
    recordLimit = s.FilterRecordLimit;
    f.GroupBy = s.GroupBy;
    f.FilterText = s.FilterText;
    f.FilterShowAllProjects = s.FilterShowAllProjects;
    f.FilterShowIncharge = s.FilterShowIncharge;
    f.FilterState = s.FilterState;
    f.FilterCategory_Nr = s.FilterCategory_Nr;
    f.GroupByCategory = s.GroupByCategory;
    f.FilterTaskPool = s.FilterTaskPool;
    f.ShowPreviewHint = s.ShowPreviewHint;
    f.FilterPriority = s.FilterPriority;
    f.FilterStatus = s.FilterStatus;
    // The limit is kept twice, in the caller's recordLimit and in the filter, and both have to be
    // set for them to agree.
    f.LimitRecordCount = s.FilterRecordLimit;
}

// ---- the views a new user is given

QList<TKLTodoPresetView> KLTodoPresetViews(bool singleUser)
{
    TqvKLTreeTodoColumns unread{kltcDueDate,  kltcDate,    kltcCreator,          kltcTaskstate,
                                kltcPriority, kltcSubject, kltcMinutesEstimated, kltcActions};
    // This set serves the first and the last view, so the exclusion has to come before the views
    // are built from it.
    if (singleUser) {
        unread.exclude(kltcCreator);
        unread.exclude(kltcUser);
    }
    const TqvKLTreeTodoColumns open{kltcTaskstate,        kltcPriority,      kltcSubject,
                                    kltcMinutesEstimated, kltcMinutesNeeded, kltcActions};
    // Starts as a copy of the open columns, so a column added there also appears in the view of
    // started tasks.
    TqvKLTreeTodoColumns started = open;
    started.include(kltcTaskstateComment);
    const TqvKLTreeTodoColumns done{kltcDoneDate,         kltcPriority,      kltcSubject,
                                    kltcMinutesEstimated, kltcMinutesNeeded, kltcActions};
    const int priority = todocol::vtcPriority;
    const int doneDate = todocol::vtcDateDone;
    const int subject = todocol::vtcSubject;

    QList<TKLTodoPresetView> views;
    views.append({QStringLiteral("Ungelesene"), unread, klfstdUnread, klgbtdNone, {}, priority, subject, false});
    views.append({QStringLiteral("Noch zu erledigen [Geschätzt/Benötigt]"), open, klfstdOpen, klgbtdNone, {},
                  priority, subject, false});
    views.append({QStringLiteral("Angefangene [Geschätzt/Benötigt]"), started, klfstdStarted, klgbtdNone, {},
                  priority, subject, false});
    // The two views of finished tasks sort by the done date in descending order, latest first; the
    // others sort by priority with the descending flag off.
    views.append({QStringLiteral("Bereits erledigt diese Woche [Geschätzt/Benötigt]"), done, klfstdDoneThisWeek,
                  klgbtdNone, {}, doneDate, subject, true});
    views.append({QStringLiteral("Erledigte Aufgaben für diese Woche gegenprüfen [Mitarbeiter]"), done,
                  klfstdDoneThisWeek, klgbtdUser, {}, doneDate, subject, true});
    views.append({QStringLiteral("Wichtige Aufgaben [Priorität]"), unread, klfstdOpen, klgbtdNone,
                  TKLPriorities{klpriASAP, klpriHighest, klpriHigh}, priority, subject, false});
    return views;
}

bool KLTodoPresetViewsWanted(int savedViews, const TqvKLTreeOptions &treeOptions)
{
    // Only the count is looked at, so a user whose saved views are down to 0 is treated like a new
    // one.
    return savedViews == 0 && treeOptions.contains(klopCreatePresetConfigs);
}

// Takes over five fields only. Name, columns and the column for the spare width are left to the
// caller, and other conditions such as FilterText and FilterStatus keep the values the filter
// already had.
void KLApplyTodoPresetView(const TKLTodoPresetView &view, TKLTodoFilter &filter)
{
    filter.FilterState = view.filterState;
    filter.GroupBy = view.groupBy;
    filter.FilterPriority = view.priority;
    filter.SortColumn = view.sortColumn;
    filter.SortDescending = view.sortDescending;
}

// ---- the template list

void KLApplyTodoTemplateMode(TKLTodoFilter &filter)
{
    filter.nt = false;
    filter.OptionsExt.include(kloeShowTemplatesOnly);
    filter.GroupBy = klgbtdTodoGroup;
    filter.GroupByCategory = true;
    filter.ShowPreviewHint = false;
}

// ---- the toolbar's commands

TKLTodoToolbarInput KLCurrentTodoToolbarInput()
{
    TKLTodoToolbarInput in;
    // The right constants are UTF-16 strings that must end in a zero, since fromUtf16 is given no
    // length.
    const auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    in.singleUser = KLIsSingleUser();
    in.createTasks = has(KLRightTodoCreate);
    in.editTasks = has(KLRightTodoEdit);
    in.deleteTasks = has(KLRightDeleteTask);
    in.viewTasks = has(KLRightTodoView);
    in.startTasks = has(KLRightTaskStart);
    in.viewTimestamps = has(KLRightTodoTimestampsView);
    in.exportData = has(KLRightTodoDataExport);
    // Without a configuration useExcel stays false, and the Excel export is then not offered.
    if (const TConfiguration *config = KLConfiguration())
        in.useExcel = config->UseExcel;
    // The Outlook module does not exist on this platform.
    in.userHasOutlook = false;
    return in;
}

TqvKLTreeTodoPopupmenuCommands KLTodoAvailableToolbarCommands(const TKLTodoToolbarInput &in)
{
    TqvKLTreeTodoPopupmenuCommands c{pmctRefresh,
                                     pmctFilterRecordLimitOpenPopupMenu,
                                     pmctCollapseAll,
                                     pmctExpandAll,
                                     pmctGroupByOpenPopupmenu,
                                     pmctExportToExcel,
                                     pmctFilterCategoryOpenPopupMenu,
                                     pmctFilterPriorityOpenPopupMenu,
                                     pmctFilterTaskstateOpenPopupMenu};
    const bool taskList = !in.templateList;
    // True when the tree does not carry the given klopActionDisabled option, so off(x) reads as
    // "the block x is off" and the action is allowed.
    const auto off = [&](TqvKLTreeOption option) { return !in.treeOptions.contains(option); };
    // Read-only removes the commands for creating, editing, deleting and the Outlook transfer.
    // Printing, starting and marking as done further down do not depend on it.
    if (!in.readOnly) {
        if (in.createTasks && off(klopActionDisabledNew)) {
            c.include(pmctNewOpenPopupmenu);
            c.include(pmctNew);
            if (taskList)
                c.include(pmctNewFromtemplate);
        }
        if (in.editTasks && off(klopActionDisabledEdit))
            c.include(pmctEdit);
        if (in.deleteTasks && off(klopActionDisabledDelete))
            c.include(pmctDelete);
        if (in.userHasOutlook && taskList)
            for (TqvKLTreeTodoPopupmenuCommand o :
                 {pmctSendTasksToOutlook, pmctImportTasksFromOutlook, pmctImportEmailsFromOutlook})
                c.include(o);
    }
    if (!in.singleUser)
        c.include(pmctFilterTaskPoolToggle);
    if (in.viewTasks && off(klopActionDisabledPrint) && taskList) {
        c.include(pmctPrint);
        c.include(pmctPrintTodo);
    }
    if (!in.options.contains(kloeDisableTodoStart) && taskList) {
        if (in.startTasks)
            for (TqvKLTreeTodoPopupmenuCommand s :
                 {pmctStartTodo, pmctStopTodo, pmctStartTodoRetroactively, pmctStartTodoWithComment})
                c.include(s);
        // Needs no start right: a user without it gets this command but none of the four start and
        // stop commands.
        c.include(pmctMarkActiveTodoAsDone);
    }
    if (taskList)
        c.include(pmctFilterOpenPopupmenu);
    else if (!in.readOnly)
        c.include(pmctAddTodoGroup);
    if (in.viewTimestamps && in.chartAttached)
        c.include(pmctShowChartOpenPopupmenu);
    // The export is in the initial set and is taken out again unless the right is held, the tree
    // does not block it and Excel use is switched on. One failing condition is enough.
    if (!in.exportData || !off(klopActionDisabledExport) || !in.useExcel)
        c.exclude(pmctExportToExcel);
    c.include(pmctPreviewSwitch);
    return c;
}

void KLSeedTodoVisibleButtons(std::map<int, bool> &visibleButtons, const TqvKLTreeTodoPopupmenuCommands &commands)
{
    for (TqvKLTreeTodoPopupmenuCommand c : commands.members()) {
        const bool hidden = c == pmctEdit || c == pmctSendTasksToOutlook || c == pmctImportTasksFromOutlook
                            || c == pmctImportEmailsFromOutlook || c == pmctExportToExcel;
        // try_emplace leaves an existing key untouched: if pmctEdit is already stored as true it
        // stays true, although its first value would be false. Repeated calls are harmless, and
        // entries for commands no longer offered remain in the map.
        visibleButtons.try_emplace(int(c), !hidden);
    }
}

} // namespace kl
