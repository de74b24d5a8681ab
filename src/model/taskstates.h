#pragma once
// Single fields of a task changed in place by the task views (priority,
// category, dates, user, person in charge, state), tasks marked done with the
// done dialog, and entries of the project history. Main connection.
//
// Every key passes the GUID test before it reaches a statement: an empty or
// unusable task key gives false without any statement; a reference key that
// is empty is stored as the none key, one that is no GUID text gives false.

#include "kl_datetime.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

class TKLForm;

// The done state of a task.
inline constexpr int KLTaskStateDone = 6;

// ---- field setters: one update of the task (a failed one shows the
// "Datenbankfehler" box); true when it ran. With broadcast and success the
// task is announced (klitTodo, klicsUpdateAndKeepSelection).

// Priority 0 to 255; any other value gives false without a statement.
bool SetTodoPriority(const QString &todoNr, int priority, bool broadcast);
bool SetTodoCategory(const QString &todoNr, const QString &todocategoryNr, bool broadcast);
bool SetTodoGroup(const QString &todoNr, const QString &todogroupNr, bool broadcast);
bool SetTodoProgress(const QString &todoNr, int progress, bool broadcast);
bool SetTodoMinutesEstimated(const QString &todoNr, int minutes, bool broadcast);
// Only the task's column: its documents and time entries stay where they are
// (MoveTaskToProject moves them along).
bool SetTodoProject(const QString &todoNr, const QString &projectNr, bool broadcast);
// The date-time setters store NULL for 0.
bool SetTodoReadDate(const QString &todoNr, TDateTime date, bool broadcast);
bool SetTodoDoneDate(const QString &todoNr, TDateTime date, bool broadcast);
bool SetTodoStartDate(const QString &todoNr, TDateTime date, bool broadcast);
// After the date was stored the signed-in user's open reminder of the task
// moves to it (keeping its lead time), or is cancelled for 0. Result and
// broadcast follow the stored date, whether or not there was a reminder.
bool SetTodoDueDate(const QString &todoNr, TDateTime date, bool broadcast);

// The task's user (empty: the task pool) through TransferTaskToUser with its
// notices; with broadcast the task and its reminders are announced. True when stored.
bool SetTodoUser(const QString &todoNr, const QString &userNr, bool broadcast);
// The person in charge (empty: none); that person gets internal message 7
// and, with the user setting TodoAddNoteOnStateChange, the change is noted on
// the task. Broadcasts as SetTodoUser. True when stored.
bool SetTodoIncharge(const QString &todoNr, const QString &userNr, bool broadcast);
// Stores the state comment when it differs from the stored one; then, with
// TodoAddNoteOnStateChange, a note titled with the task's state caption holds
// the comment. True when it differed (and was stored).
bool SetTodoStateComment(const QString &todoNr, const QString &comment, bool broadcast);
// Sets the state. The done state runs SetTodoDoneWithDialog for the task
// (today, the comment, no question). Other states clear the done date (a task
// in that state already keeps both), mark the task read, store a given
// comment, send internal message 10 to creator and user and, with
// TodoAddNoteOnStateChange, note the state with the comment. True when stored.
bool SetTodoTaskstate(const QString &todoNr, int state, const QString &comment, bool broadcast);

// Marks the tasks of the ";"-separated list with a new state, the done state
// unless `ask` lets the user pick state, comment and done date (the task-state
// input dialog, owner the form; the chosen state is kept for the next time).
// doneDate 0 means now; it returns the date used. Per task: a running entry
// of the signed-in user on it is stopped first; the state (with the done
// date for the done state) is stored where it differs and the comment
// through SetTodoStateComment; for the done state, with the user setting
// TodoWriteToHistoryWhenDone, the task goes into the project history, and with
// the reminder module its open reminders are marked done; the creator gets
// internal message 11. Every task is announced (with the form's class name as
// the data when `nameSender` is set). In developer mode, with the user
// settings TodoSendToTicketsystemOnDone and UseTicketsystem, done tasks go to
// the ticket system. True when at least one task was stored; false for an
// empty list or a cancelled dialog.
bool SetTodoDoneWithDialog(TKLForm *owner, const QString &todoNrs, TDateTime &doneDate, const QString &comment,
                           bool ask, bool nameSender);

// Adds the task as an activity of its user to the project history on the date
// (0: now), unless its user has a history entry of the task today; the desktop
// alert says which. True when the task module is on and the key usable.
bool AddTaskToHistory(const QString &todoNr, TDateTime date);

// One new row of the project history.
struct TKLHistoryRowInput {
    QString projectNr;
    QString userNr;
    QString todoNr;    // empty: not written
    QString timesNr;   // empty: not written
    QString text;
    TDateTime itemdate;
    bool system = false;
    bool withSystem = false;
};
// Appends the row with a new key, created today by the signed-in user
// (columns the table lacks are left out); the new key, or empty when nothing
// was written (a project or user that is no GUID key, an unusable task or
// time-entry key, a failed write). Announces nothing.
QString KLAppendHistoryRow(const TKLHistoryRowInput &row);

// Adds the text (trailing blanks and line breaks removed) to the project's
// history for the user (empty: the signed-in user) on the date (0: now), with
// the time entry given or else the signed-in user's running entry, as a
// system entry when `system` is set; an empty text or project adds nothing.
// Always true.
bool AddHistoryEntry(const QString &projectNr, const QString &text, bool system, TDateTime date,
                     const QString &timesNr = QString(), const QString &userNr = QString());

// Posts the task to the external ticket system (owner: the calling form; with
// `ask` the user confirms first); true when the ticket system took it. A set
// hook takes the task instead of the web-form post (PostTaskToTicketsystem).
using TKLSendTaskToTicketsystem = std::function<bool(void *owner, const QString &todoNr, bool ask)>;
TTestHookSlot<TKLSendTaskToTicketsystem> &KLSendTaskToTicketsystemHook();
bool SendTaskToTicketsystem(void *owner, const QString &todoNr, bool ask);

} // namespace kl
