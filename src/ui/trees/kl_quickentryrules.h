#pragma once
// What the quick-entry fields do, without any widget: reading dates, times and
// quantities out of one typed line, the preview text shown below the field,
// and creating the task, project, history entry, note or project item the line
// describes. The fields (kl_quickentry.h) only collect their context, fire
// their events and show the preview.
//
// Every typed text reaches the database as a bound value; keys pass the GUID
// test first. Messages go through the notifier. A create function gives the
// new key, or empty when nothing was written; only then does the field fire
// OnAfterAdd, and only a written row gets its reminder or broadcast.

#include "kl_datetime.h"
#include "kl_pickersearch.h"
#include "klincludes.h"

#include <QString>

namespace kl {

// ---- rights
inline constexpr char16_t KLRightAddTodo[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";
inline constexpr char16_t KLRightStartTodo[] = u"{503FA8A4-3F72-4405-8B7E-94D843537C08}";
inline constexpr char16_t KLRightStartProject[] = u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";
inline constexpr char16_t KLRightAddHistory[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";
inline constexpr char16_t KLRightEditHistoryOfOthers[] = u"{BF5EF980-405D-4E80-82E0-ADA560CF4588}";
inline constexpr char16_t KLRightAddNote[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";
inline constexpr char16_t KLRightAddProjectItem[] = u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}";

// The grey text of an unfocused quick-entry field.
inline constexpr char16_t KLQuickEntryPlaceholder[] = u"< Schnellerfassung >";

enum class TKLQuickEntryKind { Task, Project, History, Note, ProjectItem };

// Whether the signed-in user may create records of the kind (the field is
// enabled only then).
bool KLQuickEntryAllowed(TKLQuickEntryKind kind);
// The button hint of the kind ("Aufgabe eintragen", ...).
QString KLQuickEntryButtonHint(TKLQuickEntryKind kind);
// The most characters the kind takes (0: no limit).
int KLQuickEntryMaxLength(TKLQuickEntryKind kind);

// ---- recognition (each removes what it found from the text)

// ParseDateTimeFromText; a date or time the regional settings cannot convert
// counts as none and leaves the text as it was.
TDateTime KLQuickParseDateTime(QString &text);
// ParseQuantityFromText; a number beyond the integer range counts as none.
int KLQuickParseQuantity(QString &text);
// The history and note kinds: with useAutoReplace the line's date and time
// become itemdate (0 when it names neither). The rest of the line.
QString KLQuickRecogniseItemdate(const QString &text, bool useAutoReplace, TDateTime &itemdate);

// ---- task

struct TKLQuickTaskContext {
    QString project_nr;
    QString user_nr;          // empty: the signed-in user (written back on a create)
    QString todocategory_nr;
    TKLPriority priority = klpriNormal;
    TDateTime dateDue = 0;    // not 0: the due date, whatever the text says
    bool useAutoReplace = true;
};

// The due date the preview shows: dateDue when set, else the date recognised
// in the text when `recognise` is set, else 0.
TDateTime KLQuickTaskPreviewDue(const QString &text, const TKLQuickTaskContext &context, bool recognise);
// "Aufgabe hinzufügen:" with the context's lines.
QString KLQuickTaskPreview(const QString &text, const TKLQuickTaskContext &context, bool recognise);

struct TKLQuickAddResult {
    QString key;              // empty: nothing was written
    bool autoStart = false;   // start working on the new record at once
};
// Creates the task of the typed line: nothing without text or the right
// "Aufgaben anlegen"; "Eingabeprüfung" without project; the project's own
// refusal (closed or billed). The subject is the text less its date and time
// (with useAutoReplace), due then, and a written task with a due date gets a
// reminder 5 minutes ahead. autoStart stays on only with a project and the
// right "Aufgaben starten". context.user_nr gets the signed-in user when empty.
TKLQuickAddResult KLQuickAddTask(const QString &text, TKLQuickTaskContext &context, bool autoStart);

// ---- project

struct TKLQuickProjectContext {
    QString parent_project_nr;
    QString user_nr;
    QString client_nr;
    bool teamproject = true;
};
QString KLQuickProjectPreview(const QString &text, const TKLQuickProjectContext &context);
// Creates the project of the typed line: a main project needs "Projekt anlegen
// (Allgemein)" or "(Hauptprojekt)", a sub-project "(Allgemein)" or
// "(Unterprojekt)" (else "Rechtesystem"); the name must be unique for client
// and parent. autoStart stays on only with "Projekt starten".
TKLQuickAddResult KLQuickAddProject(const QString &text, const TKLQuickProjectContext &context, bool autoStart);

// ---- history entry

struct TKLQuickHistoryContext {
    QString project_nr;
    QString user_nr;
    TDateTime itemdate = 0;
    bool useAutoReplace = true;
};
// Reads the date and time of the line into context.itemdate (with
// useAutoReplace; a line naming neither sets 0, so the entry is stored at the
// moment of its creation). The rest of the line.
QString KLQuickHistoryRecognise(const QString &text, TKLQuickHistoryContext &context);
// "Projekt <name>", the other user's "Name:" line, the "Datum" line; without
// project "Bitte wählen Sie erst ein Projekt". Runs the recognition.
QString KLQuickHistoryPreview(const QString &text, TKLQuickHistoryContext &context);
// The entry's user: user_nr when set and the signed-in user may write history
// of others, else the signed-in user.
QString KLQuickHistoryUser(const QString &user_nr);
// Creates the entry (needs "Historie anlegen"; without project the message
// "Bitte wählen Sie erst ein Projekt", caption "Schnellerfassung").
QString KLQuickAddHistory(const QString &text, TKLQuickHistoryContext &context);

// ---- note

struct TKLQuickNoteContext {
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString notecategory_nr;
    TDateTime itemdate = 0;
    bool useAutoReplace = true;
};
QString KLQuickNoteRecognise(const QString &text, TKLQuickNoteContext &context);
// The task, project or client line (the first set), then "Datum"; without any
// "Bitte wählen Sie erst einen Kunden oder ein Projekt.".
QString KLQuickNotePreview(const QString &text, TKLQuickNoteContext &context);
bool KLQuickNoteHasContext(const TKLQuickNoteContext &context);
// Creates the note (needs "Notiz erstellen"). Created now when the line names
// no date or only today without a time.
QString KLQuickAddNote(const QString &text, TKLQuickNoteContext &context);

// ---- project item

struct TKLQuickItemText {
    QString name;            // the line less date, time and quantity, trimmed (a free item's name)
    QString rest;            // the name less square brackets, trimmed (what the template search takes)
    TDateTime date = 0;      // 0: none named
    int quantity = 1;        // at least 1
    bool quantityNamed = false;
};
// The recognition of a project-item line (always on for this kind).
TKLQuickItemText KLQuickItemParse(const QString &text);
// The service-template search of the rest of the line: "#n" by number, else
// name contains or number equals; active, live items. Key, name and number.
TKLPickerSearch KLQuickItemTemplateSearch(const QString &rest);

// What the template search found: the first row and how many rows there were.
struct TKLQuickItemTemplates {
    QString catalogitem_nr;   // empty: none found
    QString itemname;
    int itemnumber = 0;
    int count = 0;
};
// Runs the template search on the main connection (a text the server cannot
// hold finds nothing without a query).
TKLQuickItemTemplates KLQuickItemFindTemplates(const QString &rest);

struct TKLQuickItemContext {
    QString project_nr;
    QString user_nr;
    QString catalogitem_nr;  // the template chosen by the last preview
};
// The preview, which also chooses the template into context.catalogitem_nr;
// empty when nothing but date and quantity was typed. Without project (and
// withProjectCheck) "Bitte wählen Sie erst ein Projekt".
QString KLQuickItemPreview(const QString &text, TKLQuickItemContext &context, bool withProjectCheck);
// Creates the item (needs "Projektleistung anlegen"): from the template of
// the last preview, or a free item of the remaining text; a written item is
// broadcast as new (klitProjectItem).
QString KLQuickAddProjectItem(const QString &text, const TKLQuickItemContext &context);

} // namespace kl
