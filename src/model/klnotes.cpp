/*
 * Builds a note entity with a fresh key from the given references and text, writes it, and then
 * has the note count of its task updated.
 */
#include "klnotes.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klentities.h"
#include "modelsql.h"
#include "taskmove.h"

namespace kl {

QString NewNote(const QString &client_nr, const QString &project_nr, const QString &todo_nr, const QString &subject,
                const QString &text, bool countNotes, const QString &notecategory_nr)
{
    const KLModelWaitCursor wait;
    TKLObjectNoteDB note;
    note.fields.note_nr = NewGuidString();
    note.fields.client_nr = client_nr;
    note.fields.project_nr = project_nr;
    note.fields.todo_nr = todo_nr;
    note.fields.subject = subject;
    note.fields.Text = text;
    if (KLIsGuidKeyText(notecategory_nr))
        note.fields.notecategory_nr = notecategory_nr;
    if (note.WriteToDB() != KLObjResultOk)
        return QString();
    // Reached only after a successful write, so a failed note leaves the counter alone; the test
    // reads the entity's field, not the parameter.
    if (IsGUIDSet(note.fields.todo_nr))
        UpdateTaskNoteCount(note.fields.todo_nr, countNotes);
    return note.fields.note_nr;
}

} // namespace kl
