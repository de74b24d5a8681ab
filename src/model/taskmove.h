#pragma once
// Moving a task to another project with its document links and time entries,
// and the note and attachment counters a task row carries for the views. Main
// connection.
//
// Every key passes the GUID test before it reaches a statement; a text that is
// no GUID key gives false or 0 without any statement.

#include <QString>

namespace kl {

// Moves the task to the project and, when a user is given, to that user (the
// task then shows as unread unless the user is the signed-in one). The task's
// document links follow; when the project changed, so do its time entries (also
// cancelled ones), and the minutes of the new and of the old project (with
// their main projects) are recomputed. The task, link and entry updates stand
// or fall together. With notify and a given user other than the task's
// previous user, that user gets internal message 7. True when the task (and,
// when moved, its entries) were updated; false for an empty task or project.
bool MoveTaskToProject(const QString &todoNr, const QString &projectNr, const QString &userNr = QString(),
                       bool notify = false);

// The number of live notes of the task; 0 for an empty key.
int CountTaskNotes(const QString &todoNr);
// Stores the number of live notes in the live task row and, with broadcast,
// announces the task as changed (klitTodo, klicsUpdateAndKeepSelection).
// Returns the number; 0 for an empty key.
int UpdateTaskNoteCount(const QString &todoNr, bool broadcast = false);

// The number of live document links of the task; 0 for an empty key.
int CountTaskAttachments(const QString &todoNr);
// Stores the number of live document links in the live task row and, with
// broadcast, announces the task as changed. Returns the number; 0 for an
// empty key.
int UpdateTaskAttachmentCount(const QString &todoNr, bool broadcast = false);

} // namespace kl
