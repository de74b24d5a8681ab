#pragma once
// The save of the task dialog without widgets and what the button group does
// after it. The save checks, when it runs, that the user may edit the task
// ("Aufgaben bearbeiten"; another user's task also "Aufgaben anderer
// Mitarbeiter bearbeiten"; no task of a cancelled, closed or billed project;
// no done task that was not reopened). Then the checks run in their order and
// stop at the first that fails: a task never saved must be allowed in its
// project (CanAddTaskToProject with its own message), a subject is required,
// a task needs a project, and with project assignments the "Bearbeiter" and
// the "Verantwortlicher" must be assigned to the project. Both questions are
// asked before anything is written; the assignments answered Yes are written
// once both passed. Then the recounts of notes and attachments, the stored
// minutes needed of a saved task, the write, the state note (written after
// the task row, so that it finds the task's project and client and no note
// stays behind a failed write), the snapshot, the minutes recomputed from the
// time entries, the reminders, the text phrase and the broadcast follow; a
// failed write leaves out everything after it and puts the task back as it
// was before the write (the entered values stay). Messages and questions go
// through the notifier.

#include "kl_datetime.h"
#include "klitemchanged.h"
#include "taskeditdata.h"

#include <QString>

#include <functional>

namespace kl {

class TKLItemChangedReceiver;

// "Projekt zu Mitarbeiter zuweisen": an unassigned "Bearbeiter" may be assigned on save.
inline constexpr char16_t KLRightTodoAssignUserToProject[] = u"{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}";

// The reminders the save writes (reminders module and "Erinnerung anlegen"):
// the dialog's buttons "Aufgabe beginnt" and "Aufgabe fällig" take these and
// are written, both bound to the task and the "Bearbeiter".
struct TKLTodoEditReminderPlan {
    QString objecttext;      // "[%d] %s" with number and subject, " (" + project text + ")" when that is set
    QString object_nr;       // the task key
    QString user_nr;         // the "Bearbeiter"
    TDateTime startDue = 0;  // "Aufgabe beginnt": datestart, 0 when the task is done
    TDateTime dueDue = 0;    // "Aufgabe fällig": datedue, 0 when the task is done
};

// The reminder text of the task ("[%d] %s" and the project text in brackets when not empty).
QString KLTodoEditReminderText(int todonumber, const QString &subject, const QString &projectText);

// What the dialog passes to the save besides the values.
struct TKLTodoEditSaveContext {
    void *owner = nullptr;                   // the dialog (none in headless code)
    QString projectText;                     // the project picker's text (for the reminders)
    // Writes the reminder buttons with the plan (with the reminders module
    // and the right only; none: no reminders written).
    std::function<void(const TKLTodoEditReminderPlan &plan)> writeReminders;
    // The list left out of the broadcast (none: every list hears it).
    const TKLItemChangedReceiver *sender = nullptr;
    // Tests only: runs after the checks and questions, just before the write.
    std::function<void()> beforeWrite;
};

// Why a save ended without writing.
enum class TKLTodoEditSaveFailure {
    None,                // saved
    Refused,             // the user may not edit this task (no message: the dialog is read-only then)
    ProjectRefused,      // CanAddTaskToProject refused (its message was shown)
    EmptySubject,        // "Bitte geben Sie erst einen Betreff ein."
    EmptyProject,        // "Bitte geben Sie erst ein Projekt ein mit dem die Aufgabe verknüpft werden soll."
    UserNotAssigned,     // the assignment question of the "Bearbeiter" answered No
    InChargeNotAssigned, // the same of the "Verantwortlicher"
    NoAssignRight,       // answered Yes without "Projekt zu Mitarbeiter zuweisen" (information shown)
    AssignFailed,        // answered Yes, the assignment could not be written
    WriteFailed          // WriteToDB did not give 0
};

struct TKLTodoEditSaveResult {
    bool ok = false;                                  // the task was written
    TKLTodoEditSaveFailure failure = TKLTodoEditSaveFailure::None;
    QString focus;                                    // the control to focus: "edSubject" or "cbProject"
    int writeResult = 0;                              // WriteToDB's result
    bool userAssigned = false;                        // the "Bearbeiter" was assigned to the project
    bool inchargeAssigned = false;                    // the "Verantwortlicher" was assigned
    bool noteAdded = false;                           // the state note was written
    bool remindersWritten = false;                    // writeReminders ran
    TKLTodoEditReminderPlan reminders;                // what it was given
    bool textphraseAdded = false;                     // the editor content became a text phrase
    bool broadcast = false;                           // KLItemChanged was sent (tasks only)
    TKLItemChangedState broadcastState = klicsNone;   // klicsNew or klicsUpdateAndKeepSelection
};

// SaveTask: the values into the task (ValuesToTask), the checks, the write
// and what follows a successful write. The values stay in the session either
// way (a failed save keeps the dialog's entries). After a success the session
// holds the task as stored (its number, counts and minutes) with a new
// snapshot, and its new-task flag is cleared (a later save of the same task
// broadcasts an update). With addAsTextphrase the values' check box is the
// caller's to clear after a success (result.textphraseAdded).
TKLTodoEditSaveResult KLTodoEditSaveTask(TKLTaskEditSession &session, const TKLTodoEditValues &values,
                                         const TKLTodoEditSaveContext &context);

// The button that saved.
enum class TKLTodoEditSender {
    Ok,            // "&Speichern": closes with OK
    SaveAndNew,    // "Speichern && &Neu": the next new task
    Save,          // the save icon: saves and reloads
    SendToOutlook, // "An Outlook senden": saves, exports and reloads
    StartTodo      // "Zeit für Aufgabe stoppen": saves, starts a time entry and closes with OK
};

// What the button group did after its save.
struct TKLTodoEditClickResult {
    TKLTodoEditSaveResult save;        // the save (nothing below ran when it failed)
    bool hasTemplates = false;         // a template was saved: HasTodoTemplates() read again
    bool templatesRefreshed = false;
    bool exportAsked = false;          // ExportTasksToOutlook ran (sender, or TodoSendToOutlookOnSave with HasOutlook)
    bool exported = false;             // its answer
    bool started = false;              // StartTimestamp for the task started an entry
    bool modalOk = false;              // the dialog closes with OK
    bool reloaded = false;             // the task was read again (Save, SendToOutlook)
    bool preparedNext = false;         // a next new task waits (SaveAndNew)
    QString nextKey;                   // its key
};

// btnOkClick: the save, then on success the template count, the Outlook
// export, and by sender the OK result, the time entry, the next new task or
// the reload. The dialog then redisplays session.TaskToValues().
TKLTodoEditClickResult KLTodoEditSaveClick(TKLTaskEditSession &session, const TKLTodoEditValues &values,
                                           const TKLTodoEditSaveContext &context, TKLTodoEditSender sender);

} // namespace kl
