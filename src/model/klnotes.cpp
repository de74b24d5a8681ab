#include "klnotes.h"

#include "guidtext.h"
#include "klentities.h"

namespace kl {

namespace {
struct WaitCursor {
    WaitCursor() { PushWaitCursor(); }
    ~WaitCursor() { PopWaitCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
} // namespace

QString NewNote(const QString &client_nr, const QString &project_nr, const QString &todo_nr, const QString &subject,
                const QString &text, bool countNotes)
{
    const WaitCursor wait;
    TKLObjectNoteDB note;
    note.fields.note_nr = NewGuidString();
    note.fields.client_nr = client_nr;
    note.fields.project_nr = project_nr;
    note.fields.todo_nr = todo_nr;
    note.fields.subject = subject;
    note.fields.Text = text;
    if (note.WriteToDB() != KLObjResultOk)
        return QString();
    (void)countNotes;
    return note.fields.note_nr;
}

} // namespace kl
