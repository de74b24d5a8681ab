#pragma once
// Which commands of the task tree can be used: one pure function of one look
// at the tree (its settings, the focused task's record, the selection, the
// rights, the running time entry, the installation). The menus and the
// toolbar ask it for their entries and buttons, and the dispatcher asks again
// with the key a command runs on, when it runs.
//
// Whose task it is, is looked at on the focused task only; the commands that
// change every selected task (the bulk setters, deleting) check each task
// again in their loop.

#include "projectscolumns.h"
#include "projecttreeenabling.h"
#include "runningentry.h"
#include "taskops.h"
#include "tasktreetypes.h"
#include "treerecords_projects.h"

#include <QString>

#include <optional>

namespace kl {

// The rights the task tree's commands and menus ask for, by short names (the
// keys are those of the task types, the task procedures and the project tree).
namespace tasktreerights {
inline constexpr const char16_t *Create = KLRightTodoCreate;                 // Aufgaben anlegen
inline constexpr const char16_t *Edit = KLRightTodoEdit;                     // Aufgaben bearbeiten
inline constexpr const char16_t *View = KLRightTodoView;                     // Aufgaben ansehen
inline constexpr const char16_t *Delete = KLRightDeleteTask;                 // Aufgaben löschen
inline constexpr const char16_t *EditOthers = KLRightTodoEditOthers;         // ... anderer Mitarbeiter bearbeiten
inline constexpr const char16_t *DeleteOthers = KLRightTodoDeleteOthers;     // ... anderer Mitarbeiter löschen
inline constexpr const char16_t *Start = KLRightTaskStart;                   // Aufgaben starten
inline constexpr const char16_t *TemplateCreate = KLRightTodoTemplateCreate; // Aufgabenvorlage anlegen
inline constexpr const char16_t *TemplateEdit = KLRightTodoTemplateEdit;     // Aufgabenvorlage bearbeiten
inline constexpr const char16_t *TemplateDelete = KLRightTodoTemplateDelete; // Aufgabenvorlage löschen
inline constexpr const char16_t *Reminder = KLRightTodoReminder;             // Erinnerung anlegen
inline constexpr const char16_t *Export = KLRightDataExport;                 // Daten exportieren
inline constexpr const char16_t *ClientView = KLRightTodoClientView;         // Kunden anzeigen
inline constexpr const char16_t *ProjectView = KLRightTodoProjectView;       // Projekt anzeigen
inline constexpr const char16_t *TimestampAdd = projecttreerights::TimestampAdd;   // Zeitstempel nachtragen
inline constexpr const char16_t *TimestampEdit = projecttreerights::TimestampEdit; // Zeitstempel bearbeiten
inline constexpr const char16_t *StartRetroactively = projecttreerights::StartRetroactively; // ... rückwirkend starten
inline constexpr const char16_t *DocumentNew = projecttreerights::DocumentNew; // Dokumente anlegen
inline constexpr const char16_t *NoteNew = projecttreerights::NoteNew;         // Notiz erstellen
inline constexpr const char16_t *TaskPool = KLRightTodoTaskPool;             // ... im allgemeinen Aufgabenpool sehen
} // namespace tasktreerights

// The key of the task pool: a task whose worker is this key is in the pool;
// a project of this key is none.
inline constexpr char16_t KLTaskTreeNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";

// Everything the command rules and the menus decide on, taken in one look at
// the tree when a menu opens, a button is updated or a command runs.
struct TKLTaskTreeLook {
    TKLTodoFilter filter;              // the tree's settings: filters, grouping, options, preview, record limit
    TKLChartMode chartMode = klcmShowTimes;
    TqvKLChartOptions chartOptions{klctShowLegend, klctShow3D};

    // ---- the tree
        TqvKLTreeOptions treeOptions;      // the base tree options (klopActionDisabled..., klopShowFilterVisibility)
    bool readOnly = false;
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool hasBeenRead = false;          // an SQL text is set
    int nodeCount = 0;
    bool someExpanded = false;         // some node with children is expanded
    bool rootHasChildren = false;      // some root node has children
    bool chartAttached = false;

    // ---- the selection
    int selectedCount = 0;             // nodes selected
    int selectedTaskCount = 0;         // of them tasks
    std::optional<TTodoRec> focused;   // the focused node's record

    // ---- the user and the installation
    QString currentUser_nr;
    TKLProjectTreeRights rights;
    QString runningTodo_nr;            // the task of the signed-in user's running time entry; empty: none
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool outlook = false;              // the Outlook module is on for the user
    bool moduleReminders = false;
    bool moduleClients = false;
    bool useExcel = false;             // user setting
    bool doubleClickStartsTodo = false; // user setting DoubelClickActionTodo
    TDateTime now = 0;                 // the clock's now and today when the look was taken
    TDateTime today = 0;

    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
    bool has(TqvKLTreeTodoOptionExt option) const { return filter.OptionsExt.contains(option); }
    // The task list (false: the template list).
    bool taskList() const { return filter.nt; }
    // The focused node is a task.
    bool focusedIsTask() const { return focused && focused->Nodetype == nttdTodo; }
    // SelectedTodo_Nr: the key of the focused task; empty when the focused node is none.
    QString selectedTodo_nr() const { return focusedIsTask() ? focused->todo_nr : QString(); }
    // The owner rule on the record: its worker or its creator is the signed-in
    // user, or the user may edit the tasks of others.
    bool ownerRule(const TTodoRec &rec) const;
    // The running task is the one of the key.
    bool isRunning(const QString &todo_nr) const;
};

// The look at the tree for the signed-in user: the rights, the running entry,
// the installation's switches and the user's settings.
TKLTaskTreeLook KLCurrentTaskTreeLook();

// Whether the command can run on the key and the record (none: the focused
// task's record; an empty key: the record's key).
bool KLTaskTreeCheckEnabled(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr, const TTodoRec *rec,
                            const TKLTaskTreeLook &look);

} // namespace kl
