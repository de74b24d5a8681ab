// The note dialog without widgets.

#include "notedialogrules.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "lookups.h"
#include "objectnames.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QHash>

#include <exception>

namespace kl {

QString KLNoteCategorySQL()
{
    // The name is column 0 and the key column 1, so code reading by position depends on this
    // order. Cancelled categories, those with storniert set, are left out.
    return QStringLiteral("select categoryname,notecategory_nr from notecategory "
                          "where storniert is null "
                          "and notecategory_nr <> '{11111111-1111-1111-1111-111111111111}' "
                          "order by categoryname");
}

TKLCategoryImageList KLNoteCategoryImagesFor(const QStringList &notecategory_nrs)
{
    // one read of every live category's colour; the keys only look it up
    QHash<QString, TColor> colours;
    auto q = KLDBOpenSQL(QStringLiteral("select notecategory_nr, color from notecategory where storniert is null"),
                         false);
    // The map takes its keys in upper case and the lookup below converts the same way, so a key
    // matches whatever case its letters have.
    for (q->First(); q->Active() && !q->Eof(); q->Next()) {
        // A colour column that is null becomes the default colour. The cast to quint32 keeps the
        // bits of a negative number: a stored -1 turns into 4294967295 instead of staying below
        // zero.
        const TKLField &color = q->Fields(1);
        // colours are stored as signed 32-bit numbers
        colours.insert(q->Fields(0).AsString().toUpper(), color.IsNull() ? KLColorDefault : TColor(quint32(color.AsInteger())));
    }
    // One image is appended per key passed in, also for a repeated or cancelled one, so position i
    // in the result belongs to position i in the argument. Skipping a key would shift the pictures
    // behind it.
    TKLCategoryImageList images;
    for (const QString &key : notecategory_nrs)
        images.append(KLCategoryImageOf(key, colours.value(key.toUpper(), KLColorDefault)));
    return images;
}

QString KLNoteContactsSQL()
{
    // The contact type is selected twice, once under the alias icon and once under its own name.
    // The parameter p_client has to be bound before the statement is opened.
    return QStringLiteral("select contacttype as icon,description, name,firstname,contact_nr,salutation,title,"
                          "contacttype from contacts where client_nr = :p_client and storniert is null "
                          "order by contacttype,name,firstname");
}

TKLNoteEditFacts KLNoteEditFacts()
{
    // Without a system configuration the module-dependent facts stay false, while the plain rights
    // are still read.
    const TSysConfiguration *sys = KLSysConfiguration();
    auto has = [](const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); };
    TKLNoteEditFacts f;
    f.canView = has(noterights::View);
    f.canCreate = has(noterights::Create);
    f.canCreateTextphrase = has(noterights::CreateTextphrase);
    f.canCreateReminder = sys && sys->ModuleActiveReminders && has(noterights::CreateReminder);
    f.canManageCategories = has(noterights::CategoryEdit) || has(noterights::CategoryDelete);
    f.clientsModule = sys && sys->ModuleActiveClients;
    // This reads clientsModule and so has to come after it is set. Either of the two rights is
    // enough.
    f.canAddContact = f.clientsModule && (has(u"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}")
                                          || has(u"{6D541D32-938C-448D-BB48-2DD2D7C67B47}"));
    f.tasksVisible = sys && sys->ModuleActiveTodo && has(noterights::TasksView);
    return f;
}

bool KLNoteKindTakesProject(TqvKLTreeNotesObject kind)
{
    // The task kind takes the project as well as the task; the client kind takes neither.
    return kind == klobjAll || kind == klobjProject || kind == klobjTodo;
}

bool KLNoteKindTakesTask(TqvKLTreeNotesObject kind)
{
    return kind == klobjAll || kind == klobjTodo;
}

void KLNoteInitNew(TKLNoteData &n, const QString &note_nr, TqvKLTreeNotesObject kind, const TKLNotePresets &presets)
{
    // Project and task are assigned only where the kind takes them; otherwise n keeps what it held
    // before the call, so callers should pass a fresh note.
    n.note_nr = note_nr;
    n.client_nr = presets.client_nr;
    if (KLNoteKindTakesProject(kind))
        n.project_nr = presets.project_nr;
    if (KLNoteKindTakesTask(kind))
        n.todo_nr = presets.todo_nr;
    n.datecreated = presets.date == 0 ? Now() : presets.date;
    n.subject = presets.subject;
    n.creator_nr = KLCurrentUserNr();
    // The note stores the partner's name as text, not the key. Without a contact key contactname
    // is left untouched.
    if (IsGUIDSet(presets.contact_nr))
        n.contactname = KLGetContactname(presets.contact_nr);
}

TKLNotePresets KLNoteNextPresets(const TKLNoteData &saved)
{
    TKLNotePresets p;
    p.client_nr = saved.client_nr;
    p.project_nr = saved.project_nr;
    p.todo_nr = saved.todo_nr;
    // The time of day is cut off: a note saved at 14:30 presets the same day at 00:00.
    p.date = DateOf(saved.datecreated);
    // a date of 0 would mean "now" to a new note: keep the day itself
    if (p.date == 0)
        p.date = DateOf(Now());
    return p;
}

void KLNoteTakeOwners(TKLNoteData &n, TqvKLTreeNotesObject kind, TKLADConnection *adc)
{
    // A task overwrites client and project even if the note already had them, whereas a project
    // fills in the client only when it is unset. For the other kinds nothing changes.
    if (kind == klobjTodo && IsGUIDSet(n.todo_nr)) {
        n.client_nr = KLTodoGetClient_Nr(n.todo_nr, adc);
        n.project_nr = KLTodoGetProject_Nr(n.todo_nr, adc);
    } else if (kind == klobjProject && IsGUIDSet(n.project_nr) && !IsGUIDSet(n.client_nr)) {
        n.client_nr = KLGetClientNrFromProject(n.project_nr, adc);
    }
}

QString KLNoteContactClient(const TKLNoteData &n, TKLADConnection *adc)
{
    if (IsGUIDSet(n.client_nr))
        return n.client_nr;
    // A project whose lookup yields no client does not end the search; the task is tried next.
    if (IsGUIDSet(n.project_nr)) {
        const QString c = KLGetClientNrFromProject(n.project_nr, adc);
        if (IsGUIDSet(c))
            return c;
    }
    if (IsGUIDSet(n.todo_nr)) {
        const QString c = KLTodoGetClient_Nr(n.todo_nr, adc);
        if (IsGUIDSet(c))
            return c;
    }
    return {};
}

TKLNoteRows KLNoteRowsOf(const TKLNoteData &n, TqvKLTreeNotesObject kind, const TKLNoteEditFacts &facts)
{
    TKLNoteRows r;
    // A set project hides the client row. With klobjAll the project row shows instead; with
    // klobjClient neither of the two does.
    r.client = facts.clientsModule && (kind == klobjAll || kind == klobjClient) && IsGUIDSet(n.client_nr)
               && !IsGUIDSet(n.project_nr);
    r.project = (kind == klobjAll || kind == klobjProject) && IsGUIDSet(n.project_nr);
    r.task = facts.tasksVisible && KLNoteKindTakesTask(kind) && IsGUIDSet(n.todo_nr);
    return r;
}

TKLNoteEditState KLNoteEditControls(const TKLNoteEditInput &in)
{
    TKLNoteEditState s;
    const bool owner = IsGUIDSet(in.client_nr) || IsGUIDSet(in.project_nr) || IsGUIDSet(in.todo_nr);
    const bool subject = !in.subject.trimmed().isEmpty();
    s.modifiedMark = in.changed;
    // Saving builds on the print condition, so a note that can be saved can also be printed, but
    // an unchanged one can only be printed.
    s.printEnabled = subject && owner;
    s.saveEnabled = s.printEnabled && in.changed;
    s.saveAndNewVisible = in.facts.canCreate;
    // This looks at the client alone: a note with just a project has an owner and can be saved,
    // yet is still marked here.
    s.clientMissing = !IsGUIDSet(in.client_nr);
    s.subjectMissing = !subject;
    s.addContactVisible = in.facts.canAddContact && IsGUIDSet(in.client_nr);
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

bool KLNoteMaySave(const TKLNoteData &n)
{
    // The same test as printEnabled in KLNoteEditControls, made on the note itself. Change both
    // together, or the save button and the save will disagree.
    return !n.subject.trimmed().isEmpty()
           && (IsGUIDSet(n.client_nr) || IsGUIDSet(n.project_nr) || IsGUIDSet(n.todo_nr));
}

TKLNoteSaveResult KLNoteSave(TKLObjectNoteDB &note, const TKLItemChangedReceiver *sender)
{
    TKLNoteSaveResult result;
    if (!KLNoteMaySave(note.fields)) {
        result.refused = true;
        return result;
    }
    if (!note.adc)
        note.adc = KLDBMainConnection();
    // An exception is turned into -1, so thrown and returned failures leave through the same check
    // below.
    try {
        result.writeResult = note.WriteToDB(true);
    } catch (const std::exception &) {
        result.writeResult = -1;
    }
    if (result.writeResult != 0)
        return result;
    // The snapshot is taken only after a successful write; taken earlier, a failed save would make
    // unsaved changes look saved.
    note.TakeSnapshot();
    result.ok = true;
    KLItemChanged(klitNote, klicsUpdateAndKeepSelection, note.fields.note_nr, QString(), sender);
    return result;
}

} // namespace kl
