#pragma once
// The note dialog ("Notiz") without widgets: for whom a note is opened (the
// owner kind), what a new note is preset with, which owner takes part in the
// note and which rows show, the state of the controls after a change and the
// save with its broadcast. The dialog in ../clientedit copies its controls
// into the note and shows what these answer.

#include "kl_datetime.h"
#include "klentities.h"
#include "klfuncs_misc.h"
#include "klincludes.h"
#include "klrecords_notes.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

namespace noterights {
inline constexpr char16_t View[] = u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}";              // Notizen anzeigen
inline constexpr char16_t Create[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";            // Notiz erstellen
inline constexpr char16_t CreateTextphrase[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";  // Textbaustein anlegen
inline constexpr char16_t CreateReminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";    // Erinnerung anlegen
inline constexpr char16_t CategoryEdit[] = u"{9C3D976B-16C5-4BF6-A190-B1CB4EB862BA}";      // Notizkategorie bearbeiten
inline constexpr char16_t CategoryDelete[] = u"{473EE15F-CA44-4C7F-A0F4-D51AADE1100F}";    // Notizkategorie löschen
inline constexpr char16_t TasksView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";         // Aufgaben ansehen
} // namespace noterights

// The category combo's statement (the none category left out).
QString KLNoteCategorySQL();
// The colour squares of the categories with these keys, in this order (the
// combo's entries by their picture numbers); an unknown key gets the square
// of the default colour.
TKLCategoryImageList KLNoteCategoryImagesFor(const QStringList &notecategory_nrs);
// The contacts of a client offered as the conversation partner (bound value ":p_client").
QString KLNoteContactsSQL();

// The signed-in user's rights and the modules the dialog decides on.
struct TKLNoteEditFacts {
    bool canView = false;            // Notizen anzeigen: the dialog opens at all
    bool canCreate = false;          // "Speichern && &Neu"
    bool canCreateTextphrase = false;
    bool canCreateReminder = false;  // with the reminders module
    bool canManageCategories = false;
    bool canAddContact = false;      // a contact right and the clients module
    bool clientsModule = false;
    bool tasksVisible = false;       // "Aufgaben ansehen" and the task module
};
TKLNoteEditFacts KLNoteEditFacts();

// What a new note is opened with.
struct TKLNotePresets {
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    TDateTime date;        // 0: now
    QString subject;
    QString contact_nr;    // its display name becomes the conversation partner
};
// A new note under the key: the owner's keys as the kind takes them (the
// project for all, project and task; the task for all and task), the date,
// subject and creator, the partner's name.
void KLNoteInitNew(TKLNoteData &n, const QString &note_nr, TqvKLTreeNotesObject kind, const TKLNotePresets &presets);
// The presets of "Speichern && &Neu": client, project and task of the note
// just saved, its date at 00:00, no subject and no partner.
TKLNotePresets KLNoteNextPresets(const TKLNoteData &saved);

// Before the note is shown: a task note (kind task) takes the task's client
// and project, a project note (kind project) without client the project's
// client. Reads on adc (none: the main connection).
void KLNoteTakeOwners(TKLNoteData &n, TqvKLTreeNotesObject kind, TKLADConnection *adc = nullptr);
// The client whose contacts the partner list offers: the note's, else its
// project's, else its task's, else none.
QString KLNoteContactClient(const TKLNoteData &n, TKLADConnection *adc = nullptr);

// Which owner rows show (from the loaded or preset note).
struct TKLNoteRows {
    bool client = false;
    bool project = false;
    bool task = false;
};
TKLNoteRows KLNoteRowsOf(const TKLNoteData &n, TqvKLTreeNotesObject kind, const TKLNoteEditFacts &facts);
// The project and task the kind lets the dialog change.
bool KLNoteKindTakesProject(TqvKLTreeNotesObject kind);
bool KLNoteKindTakesTask(TqvKLTreeNotesObject kind);

// ---- the state of the controls after a change

struct TKLNoteEditInput {
    QString subject;
    QString client_nr, project_nr, todo_nr;
    bool changed = false;
    TKLNoteEditFacts facts;
};
struct TKLNoteEditState {
    bool modifiedMark = false;
    bool printEnabled = false;      // a subject and an owner
    bool saveEnabled = false;       // and changed; all three save buttons
    bool saveAndNewVisible = false;
    bool clientMissing = false;     // mandatory-field colour
    bool subjectMissing = false;
    bool addContactVisible = false;
    QString cancelCaption;
};
TKLNoteEditState KLNoteEditControls(const TKLNoteEditInput &in);
// A note may be saved: a trimmed subject and a client, project or task.
bool KLNoteMaySave(const TKLNoteData &n);

// ---- the save

struct TKLNoteSaveResult {
    bool ok = false;
    bool refused = false;    // no subject or no owner: nothing written
    int writeResult = 0;
};
// Writes the note with the change stamp; on success its JSON is the last
// saved state and the lists hear of it (klitNote, update and keep the
// selection), leaving out `sender`. A refused or failed save keeps the note.
TKLNoteSaveResult KLNoteSave(TKLObjectNoteDB &note, const TKLItemChangedReceiver *sender = nullptr);

} // namespace kl
