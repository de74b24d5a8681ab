#pragma once
// Tasks copied (also into templates), cancelled with everything that hangs on
// them, and given to another user; and the notes that record such changes on
// a task. Main connection.
//
// Every key passes the GUID test before it reaches a statement; a text that is
// no GUID key gives an empty key or false without any statement.

#include <QString>

namespace kl {

// The right to cancel tasks.
inline constexpr char16_t KLRightDeleteTask[] = u"{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}";

// Copies the task under a new key (under the wait cursor): creator, creation
// and change stamps, cancellation, template flag, number (the write numbers
// the copy anew), note and attachment counters and booked minutes start
// fresh, the rest is the source's. The copy goes to the project when one is
// given and to the user when one is given (none given: the signed-in user in
// a single-user installation, else the source's user). Every live document of
// the source is copied and linked to the copy; notes and time entries are not
// copied. The new key (also in *newTodoNr when given), empty when the source
// cannot be read or the copy was not written.
QString CopyTask(const QString &todoNr, const QString &projectNr = QString(), const QString &userNr = QString(),
                 QString *newTodoNr = nullptr);

// As CopyTask, as a template: a task that is a template already keeps its key
// (its row is written again), the copy is a template of the task group when
// one is given, and no documents are copied. The template's key (also in
// *templateNr), empty when nothing was written.
QString SaveTaskAsTemplate(const QString &todoNr, const QString &todogroupNr = QString(),
                           QString *templateNr = nullptr);

// Cancels the task with its reminders and, with the notes module, its notes,
// with the document module its documents (also those another task links too)
// and their links, and its live time entries; the minutes of its project (and
// main project) are then recomputed. The cancels stand or fall together. With
// `ask` and live time entries the user is asked first (owner: the calling
// form, none in headless code; the default answer is no). Unless `silent`,
// the task (klicsDelete), its project and the time entries are announced.
// True when every cancel ran; false without the right, for an unusable key or
// when the user says no.
bool DeleteTask(void *owner, const QString &todoNr, bool ask, bool silent);

// Gives the task to the user (the none key: the task pool); the task shows as
// unread unless the user is the signed-in one. Its reminders follow and are
// announced. With notify the new user gets internal message 7, the task's
// creator 13, and with the user setting TodoAddNoteOnStateChange the change is
// noted on the task. True when the task row was updated; false for an empty
// task or user.
bool ReassignTask(const QString &todoNr, const QString &userNr, bool notify);

// The new user of ReassignTask and SetTodoUser without their announcements:
// stores the user (empty: the none key) in the task, with markUnread as
// unread unless the user is the signed-in one, and moves the task's reminders
// to the user; with notify internal messages 7 and 13 and the note as
// ReassignTask. A failed update shows the "Datenbankfehler" box with
// showError. True when the task row was updated.
bool TransferTaskToUser(const QString &todoNr, const QString &userNr, bool markUnread, bool showError, bool notify);

// Internal-message commands about tasks.
inline constexpr int KLMsgTaskAssigned = 7;
inline constexpr int KLMsgTaskStateChanged = 10;
inline constexpr int KLMsgTaskDone = 11;
inline constexpr int KLMsgTaskCreatorInformed = 13;

// Sends the internal message about the task to the user; nothing for an
// empty or none key (the task pool has nobody to tell).
void SendTaskMessage(int command, const QString &userNr, const QString &todoNr);
// The creator of the task; empty when there is none or the key is unusable.
QString TaskCreator(const QString &todoNr);

// ---- notes that record changes on a task

// With the user setting TodoAddNoteOnStateChange: a new note on the task with
// the subject and text. True when a note was written.
bool AddTaskChangeNote(const QString &todoNr, const QString &subject, const QString &text);
// AddTaskChangeNote with "Bearbeiter geändert auf <name>" as subject and text
// ("Aufgabenpool" for the none key or an empty user).
bool AddTaskAssigneeNote(const QString &todoNr, const QString &userNr);
// AddTaskChangeNote with "Verantwortlicher geändert auf <name>" as subject and
// text ("keiner" for the none key or an empty user).
bool AddTaskInchargeNote(const QString &todoNr, const QString &userNr);

} // namespace kl
