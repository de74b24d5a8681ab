#pragma once
// The per-user view settings of a task list: the stored forms of the state
// and priority filters, the keys the list keeps in the section of its view,
// the six views a new user is given, and the commands the list offers as
// toolbar buttons with their first visibility.

#include "tasktreetypes.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace kl {

// "FilterStatus": bits 0..11 stand for the states 0..11, bits 12..16 for the
// user-defined states 100..104. Other members (30, all) have no bit; other
// bits are ignored.
quint32 KLEncodeTodoFilterStatus(const TFilterTaskStates &states);
TFilterTaskStates KLDecodeTodoFilterStatus(qint64 stored);
// "FilterPriority": bit n (0..5) stands for the priority of ordinal n; higher
// bits are ignored on reading and never written.
quint32 KLEncodeTodoFilterPriority(const TKLPriorities &priorities);
TKLPriorities KLDecodeTodoFilterPriority(qint64 stored);

// The values of missing keys: those of TKLTodoViewSettings; the template
// list groups by task package with the categories below and has no preview.
TKLTodoViewSettings KLTodoViewSettingsDefaults(bool templateList);
// Reads the list's keys of the section (a missing or unreadable key gives its
// default of KLTodoViewSettingsDefaults):
// "ChartMode", "ShowChartLegend", "ShowChart3D", "FilterRecordLimit",
// "GroupBy", "FilterText", "FilterShowAllProjects", "FilterShowIncharge",
// "FilterState", "FilterCategory_Nr", "GroupByCategory", "FilterTaskpool",
// "ShowPreviewHint", "FilterPriority", "FilterStatus".
TKLTodoViewSettings KLReadTodoViewSettings(const QString &section, bool templateList);
// Writes the same fifteen keys.
void KLWriteTodoViewSettings(const QString &section, const TKLTodoViewSettings &settings);

// The settings as a list holds them, and back into it.
TKLTodoViewSettings KLTodoViewSettingsOf(const TKLTodoFilter &filter, TKLChartMode chartMode,
                                         const TqvKLChartOptions &chartOptions, int recordLimit);
void KLApplyTodoViewSettings(const TKLTodoViewSettings &settings, TKLTodoFilter &filter, TKLChartMode &chartMode,
                             TqvKLChartOptions &chartOptions, int &recordLimit);

// ---- the views a new user is given

// One of them: its name, the columns it offers, its filter state, grouping
// and priority filter, the sort column, the column that takes the spare
// width and the sort direction.
struct TKLTodoPresetView {
    QString name;
    TqvKLTreeTodoColumns columns;
    TqvKLTreeTodoFilterState filterState = klfstdOpen;
    TqvKLTreeTodoGroupBy groupBy = klgbtdNone;
    TKLPriorities priority;          // empty: all
    int sortColumn = todocol::vtcPriority;
    int autoSizeColumn = todocol::vtcSubject;
    bool sortDescending = false;
};

// The six views in the order they are saved; in a single-user installation
// the first and the last leave the creator and worker columns out.
QList<TKLTodoPresetView> KLTodoPresetViews(bool singleUser);
// Whether the views are to be made now: none saved yet and the tree asks for them.
bool KLTodoPresetViewsWanted(int savedViews, const TqvKLTreeOptions &treeOptions);
// Sets the filter as the view shows it.
void KLApplyTodoPresetView(const TKLTodoPresetView &view, TKLTodoFilter &filter);

// ---- the template list

// The settings that make a list the list of task templates: nt false, only
// templates, grouped by task package with the categories below, no preview
// hint by default.
void KLApplyTodoTemplateMode(TKLTodoFilter &filter);

// ---- the toolbar's commands

// What the commands the list offers depend on.
struct TKLTodoToolbarInput {
    bool readOnly = false;
    bool templateList = false;           // nt false
    bool singleUser = false;
    TqvKLTreeOptions treeOptions;        // klopActionDisabled...
    TqvKLTreeTodoOptionsExt options;
    bool chartAttached = false;
    bool useExcel = false;               // the user setting "UseExcel"
    bool userHasOutlook = false;         // the Outlook module for the user
    // rights
    bool createTasks = false;            // "Aufgaben anlegen"
    bool editTasks = false;              // "Aufgaben bearbeiten"
    bool deleteTasks = false;            // "Aufgaben löschen"
    bool viewTasks = false;              // "Aufgaben ansehen"
    bool startTasks = false;             // "Aufgaben starten"
    bool viewTimestamps = false;         // "Zeitstempel anzeigen"
    bool exportData = false;             // "Daten exportieren"
};
// The signed-in user's rights and settings (the tree fills in its own state).
TKLTodoToolbarInput KLCurrentTodoToolbarInput();
// The commands offered as toolbar buttons.
TqvKLTreeTodoPopupmenuCommands KLTodoAvailableToolbarCommands(const TKLTodoToolbarInput &input);
// Enters every offered command the visible-buttons map does not know yet:
// hidden for edit, the Outlook transfers and the Excel export, shown for
// every other. Entries the user set stay.
void KLSeedTodoVisibleButtons(std::map<int, bool> &visibleButtons, const TqvKLTreeTodoPopupmenuCommands &commands);

} // namespace kl
