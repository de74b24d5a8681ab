#pragma once
// The task dialog's data without widgets: the task object it works on with
// its snapshot, the state of the task's project, the presets of a new task or
// template, the values its controls show and the rules by which they go back
// into the task. The dialog in ../taskedit holds one session, shows the
// values it hands out and gives back what the user entered; the save and its
// follow-ups are in taskeditsave.h.
//
// Every statement binds its values; keys pass the GUID test first (a key that
// fails it reads nothing). The statements run on the session's connection
// (none: the main connection).

#include "kl_datetime.h"
#include "klentities.h"
#include "klrecords_projects.h"

#include <QString>

#include <memory>

namespace kl {

class TKLADConnection;

// The dialog's settings section (its form name) and the key of the input
// format a new task starts with (written by the dialog on close).
inline constexpr char KLTodoEditSection[] = "FrmTodoEdit";
inline constexpr char KLTodoEditTextformatKey[] = "Textformat";

// The built-in states the dialog's rules name.
inline constexpr int KLTodoEditStateInProgress = 2; // "In Bearbeitung"
inline constexpr int KLTodoEditStateDone = 6;       // "Erledigt", the only state with a done date
// The priority of a task with none chosen ("Normal").
inline constexpr int KLTodoEditDefaultPriority = 3;
// projectState() of a task without project (or whose project has no row).
inline constexpr int KLTodoEditNoProjectState = -1;

// What the opener passes for a new task (the arguments of ShowTodoEdit after
// the owner and the key, in their order).
struct TKLTodoEditPresets {
    QString project_nr;            // the project of a new task
    QString user_nr;               // its "Bearbeiter"; empty: the current user
    QString client_nr;             // the client filter of the project picker (also for an existing task)
    QString todocategory_nr;       // its category; empty: the user's TodoDefaultCategory_Nr
    int priority = KLTodoEditDefaultPriority; // 0..5
    bool istemplate = false;       // a new task template
    QString todogroup_nr;          // the task package of a new template
    bool modal = false;            // the caller wants to wait for the dialog
    bool treatAsUnsaved = false;   // existing task: counts as never saved (lastchange 0)
    TDateTime datedue = 0;         // the due date of a new task (0: none)
};

// What the dialog's controls show of the task, and what they give back.
// Dates are whole date-times: the date edit's day plus the time edit's
// fraction (0 shows empty). Picker keys are empty when the picker is empty.
struct TKLTodoEditValues {
    QString subject;                   // edSubject
    TDateTime datecreated = 0;         // "Erstellt am" (shown only)
    TDateTime datestart = 0;           // "Erledigen ab"
    TDateTime datedue = 0;             // "Fällig am"
    TDateTime datedone = 0;            // "Erledigt am"
    int progress = 0;                  // edProgress
    int todonumber = 0;                // "ID" (shown only)
    int MinutesEstimated = 0;          // edMinutesEstimated
    int MinutesNeeded = 0;             // edMinutesNeeded
    bool minutesNeededEnabled = false; // edMinutesNeeded enabled: only then its minutes are taken
    QString project_nr;                // cbProject
    QString client_nr;                 // cbClient, the client filter (not stored in the task)
    QString creator_nr;                // "Erstellt von" (shown only)
    QString user_nr;                   // "Bearbeiter" cbUser
    QString incharge_nr;               // "Verantwortlicher" cbUserInCharge
    int priorityIndex = KLTodoEditDefaultPriority; // cbPriority; -1: none selected
    QString todocategory_nr;           // cbCategory
    QString todogroup_nr;              // cbTodogroup (templates)
    int taskstate = 0;                 // the state value of the selected cbTaskstate item
    QString taskstatecomment;          // "Bemerkung"
    int textformatIndex = 0;           // cbTextformat; -1: none selected
    QString text;                      // the editor's content as RTF
    QString userdefined1, userdefined2, userdefined3, userdefined4, userdefined5;
    bool istemplate = false;           // (shown only: the dialog's kind)
    // The check boxes the save reads.
    bool addNoteOnStateChange = false; // "Neue Notiz anlegen" ticked (and shown)
    bool addAsTextphrase = false;      // "Als Textbaustein aufnehmen" ticked, enabled and its panel visible
};

// Which reminder buttons of the due block are bound to the loaded task
// (reminders module on, its date set). Their table is "todo", their object the task.
struct TKLTodoEditReminderBinding {
    bool start = false;                // "Aufgabe beginnt" (datestart set)
    bool due = false;                  // "Aufgabe fällig" (datedue set)
    QString object_nr;                 // the task key
};

// The task one dialog edits: the task object with its snapshot, the task's
// project (its state decides the read-only rules) and the new-task flag.
class TKLTaskEditSession {
public:
    explicit TKLTaskEditSession(TKLADConnection *adc = nullptr);
    ~TKLTaskEditSession();
    TKLTaskEditSession(const TKLTaskEditSession &) = delete;
    TKLTaskEditSession &operator=(const TKLTaskEditSession &) = delete;

    // The opener's steps: an empty key asks for a new task (a new GUID key is
    // handed back through `key`, the new-task flag set, InitNewTask); else the
    // flag is cleared and the task loaded (with presets.treatAsUnsaved its
    // lastchange becomes 0). False when the task cannot be read: nothing is
    // to be shown then.
    bool Open(QString &key, const TKLTodoEditPresets &presets);

    // Reads the task (empty key: the key held) and its project: false when it
    // cannot be read. Renews the snapshot; a task whose "Bearbeiter" is the
    // current user and that was never read gets dateread := now (written with
    // the next save).
    bool LoadTask(const QString &key = QString());

    // Fills the task for a new task or template from the presets: key,
    // created now, priority; "Bearbeiter" the preset else the current user;
    // creator the current user; the project; a task's number the highest task
    // number + 1 (templates excluded; 1 in an empty table); the template flag
    // with its package; the category when a live row of it exists (the
    // preset, else the user's default), else the none key; the due date; the
    // text format from the user's "Textformat" of "FrmTodoEdit" (0). The
    // snapshot is left empty, so a new task counts as changed until it is
    // saved. The project's state is read for the project.
    void InitNewTask(const TKLTodoEditPresets &presets, const QString &newKey);

    // What the controls show. The client filter is the client of the task's
    // project; without a project the opener's client (presets.client_nr).
    TKLTodoEditValues TaskToValues() const;
    // The controls back into the task (ControlsToTask); returns HasChanged.
    // A changed "Bearbeiter" clears dateread; empty pickers give the none
    // key; no priority gives 3; the done date stays only for state 6; the
    // minutes needed are taken only while their edit is enabled; no format
    // gives 0.
    bool ValuesToTask(const TKLTodoEditValues &values);

    // Reopening a done task ("&Wiedereröffnen"): new-task flag set, done date
    // 0, state 2. The dialog then redisplays the state and the done date.
    void Reopen();

    // After "Speichern && &Neu": the next new task with a new key (handed
    // back), the project, client, "Bearbeiter", category and package of the
    // values, the template flag of the task just saved, priority 3, no due date.
    QString PrepareNextNewTask(const TKLTodoEditValues &values);

    // The reminder buttons to bind (after LoadTask; nothing without the reminders module).
    TKLTodoEditReminderBinding ReminderBinding() const;

    TKLObjectTaskDB &task() { return *m_task; }
    const TKLObjectTaskDB &task() const { return *m_task; }
    const TKLTaskData &fields() const { return m_task->fields; }
    QString key() const { return m_task->fields.todo_nr; }
    bool HasChanged() const { return m_task->HasChanged(); }
    // Never saved: lastchange is 0 (a new task, or one opened as unsaved).
    bool IsUnsaved() const { return m_task->fields.lastchange == 0; }
    bool IsTemplate() const { return m_task->fields.istemplate; }
    // The new-task flag: the next save broadcasts the task as new.
    bool IsNewTask() const { return m_newTask; }
    void SetNewTask(bool on) { m_newTask = on; }
    // The state of the task's project; KLTodoEditNoProjectState without one.
    int ProjectState() const { return m_projectState; }
    bool HasProject() const { return m_projectState != KLTodoEditNoProjectState; }
    // The state and comment as loaded (the state note compares with them).
    int LoadedTaskstate() const { return m_task->fields_unmodified.taskstate; }
    QString LoadedTaskstateComment() const { return m_task->fields_unmodified.taskstatecomment; }
    // Renews the snapshot UnmodifiedData from the task as it stands.
    void TakeSnapshot();
    // Re-reads the state of the task's project.
    void ReadProjectState();
    TKLADConnection *connection() const { return m_adc; }

private:
    TKLADConnection *m_adc = nullptr;
    std::unique_ptr<TKLObjectTaskDB> m_task;
    int m_projectState = KLTodoEditNoProjectState;
    QString m_presetClient;   // the opener's client filter
    bool m_newTask = false;
};

// The number a new task gets now: the highest task number + 1 (templates
// excluded), 1 in an empty table.
int KLTodoEditNextTaskNumber(TKLADConnection *adc = nullptr);

// The category a new task takes: the key when a live category row of it
// exists, else the none key.
QString KLTodoEditLiveCategory(const QString &todocategory_nr, TKLADConnection *adc = nullptr);

} // namespace kl
