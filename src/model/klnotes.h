#pragma once
// New notes of clients, projects and tasks, written through the note entity.

#include <QString>

namespace kl {

// Writes a new note with the references, subject and text (under the wait
// cursor); a note of a task also gets the task's project and client. The new
// key, or empty when nothing was written (no reference that is GUID text).
// `countNotes` is handed to the task's note counter. A category that is
// not GUID text leaves the note without one.
QString NewNote(const QString &client_nr, const QString &project_nr, const QString &todo_nr, const QString &subject,
                const QString &text, bool countNotes, const QString &notecategory_nr = QString());

} // namespace kl
