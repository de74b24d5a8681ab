#pragma once
// The task dialog's control rules without widgets: whether the task may be
// edited (and why not), which control is shown and usable for the rights,
// the modules, the settings and the task as the controls hold it, the
// caption of the dialog and of its cancel button, the large-text check and
// the text-phrase checkbox, what choosing a state, typing a progress or
// leaving the due date changes, the link text of a dropped file, the fixed
// item lists of the combo boxes and the per-user settings of the dialog.
// The dialog gathers the facts once per refresh and copies the answer onto
// its controls.

#include "klcontrolstate.h"
#include "kl_datetime.h"
#include "klrecords_projects.h"
#include "taskcells.h"
#include "taskeditdata.h"
#include "tasktreetypes.h"

#include <QList>
#include <Qt>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// ---- the rights the dialog asks for that the task list does not know yet

inline constexpr char16_t KLRightTodoStart[] = u"{503FA8A4-3F72-4405-8B7E-94D843537C08}";          // "Aufgaben starten"
inline constexpr char16_t KLRightTodoSendToOthers[] = u"{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}";   // "Aufgabe an anderen Mitarbeiter senden"
inline constexpr char16_t KLRightTodoCategoryCreate[] = u"{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}"; // "Aufgabenkategorie anlegen"
inline constexpr char16_t KLRightTodoCategoryEdit[] = u"{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}";   // "Aufgabenkategorie bearbeiten"
inline constexpr char16_t KLRightTodoCategoryDelete[] = u"{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}"; // "Aufgabenkategorie löschen"
inline constexpr char16_t KLRightTodoTextphraseCreate[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}"; // "Textbaustein anlegen"
inline constexpr char16_t KLRightTodoNotesView[] = u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}";      // "Notizen anzeigen"
inline constexpr char16_t KLRightTodoNoteCreate[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";     // "Notiz erstellen"

// ---- the facts

// The rights of the signed-in user the rules decide on.
struct TKLTodoEditRights {
    bool todoEdit = false;          // Aufgaben bearbeiten
    bool todoEditOthers = false;    // Aufgaben anderer Mitarbeiter bearbeiten
    bool todoCreate = false;        // Aufgaben anlegen
    bool todoView = false;          // Aufgaben ansehen
    bool todoStart = false;         // Aufgaben starten
    bool todoSendToOthers = false;  // Aufgabe an anderen Mitarbeiter senden
    bool categoryManage = false;    // any of Aufgabenkategorie anlegen / bearbeiten / löschen
    bool textphraseCreate = false;  // Textbaustein anlegen
    bool notesView = false;         // Notizen anzeigen
    bool noteCreate = false;        // Notiz erstellen
    bool clientView = false;        // Kunden anzeigen
    bool reminderNew = false;       // Erinnerung anlegen
    bool estimatesView = false;     // Projektzeitschätzungen sehen
    bool durationsVisible = false;  // Zeitsummen (Dauer) sichtbar
    bool templateCreate = false;    // Aufgabenvorlage anlegen
    bool templateEdit = false;      // Aufgabenvorlage bearbeiten
};
// The rights as the callback answers them, each asked once (tests pass a fake).
TKLTodoEditRights KLTodoEditRightsFrom(const std::function<bool(const QString &right)> &hasRight);
// The rights of the signed-in user (KLHasRight).
TKLTodoEditRights KLCurrentTodoEditRights();

// The modules, installation and user settings the rules read.
struct TKLTodoEditEnvironment {
    bool singleUser = false;
    bool clientsModule = false;     // ModuleActiveClients
    bool notesModule = false;       // ModuleActiveNotes
    bool documentsModule = false;   // ModuleActiveDMS
    bool remindersModule = false;   // ModuleActiveReminders
    bool useSpellChecker = false;   // user setting UseSpellChecker
    bool useBarcodeScanner = false; // user setting UseBarcodeScanner
    bool userHasOutlook = false;    // the Outlook option of the signed-in user
    bool useProjectAssignments = false; // system setting UseProjectAssignments
    QString currentUserNr;
    QString runningTodoNr;          // the task of the user's running time entry; empty for none
};
// The environment as it is now (system and user settings, the running entry).
TKLTodoEditEnvironment KLCurrentTodoEditEnvironment();

// Everything one refresh (or the edit-state check) decides on: the task as
// the controls hold it, the dialog's own state and the surroundings.
struct TKLTodoFormFacts {
    TKLTodoEditRights rights;
    TKLTodoEditEnvironment env;
    // the task
    QString todoNr;
    bool isTemplate = false;
    bool hasDoneDate = false;       // a done date is set
    QString userNr;                 // "Bearbeiter" (the none key or empty: the task pool)
    QString creatorNr;
    bool projectSet = false;        // a project (a set GUID) is chosen
    int projectState = 0;           // the state of the task's project (read when the task was loaded)
    bool saved = false;             // lastchange is set (the task has been written before)
    bool subjectFilled = false;
    int taskstate = 0;              // the selected state value
    int textformat = 0;             // the input-format index (0 pictures, 1 formatting, 2 text)
    bool startDateSet = false;      // "Erledigen ab" holds a date
    bool dueDateSet = false;        // "Fälli&g am" holds a date
    int minutesNeededShown = 0;     // the minutes "Zeit benötigt" shows
    // the dialog
    bool changed = false;           // the task differs from its snapshot
    bool reminderChanged = false;   // one of the two reminder buttons changed
    bool readOnly = false;          // as the edit state last set it
    bool doneDateLocked = false;    // the done date edit is disabled
    bool showToolbar = true;        // "Werkzeugleiste anzeigen" ticked
    bool clientfilterActive = false; // "Kundenfilter für Projekt" ticked
    bool textphraseCheckEnabled = false; // as KLTodoTextphraseCheckEnabled last set it
};

// Fills the task's part of the facts from the task as the controls hold it
// (key, template flag, done date, users, project, saved, subject, state,
// format, start and due dates, minutes needed).
void KLTodoFactsFromTask(TKLTodoFormFacts &facts, const TKLTaskData &task);

// ---- a control's shown and usable state


// ---- edit state

// The message shown at the top when the task's project locks it.
QString KLTodoReadOnlyProjectMessage();
// The project states that lock their tasks (2 "Abgebrochen", 3
// "Abgeschlossen", 5 "Abgerechnet"): KLTodoProjectStateLocksTasks of the
// task list (taskcells.h).

struct TKLTodoEditState {
    bool editable = false;
    bool readOnly = true;           // the dialog's ReadOnly
    bool showMessage = false;       // lbMessageReadOnly shown (only the project rule failed or among those failing)
    QString message;                // its text when shown, else empty
    bool notDoneAndMayEdit = false; // rule 1: no done date and "Aufgaben bearbeiten"
    bool ownOrMayEditOthers = false; // rule 2: "Bearbeiter" or creator is the user, or the others right
    bool projectAllows = false;     // rule 3: no project, or a project state that does not lock
};
// Editable when the task has no done date and the user holds "Aufgaben
// bearbeiten", is the user's own (as "Bearbeiter" or creator) or the user
// may edit others' tasks, and has no project or one whose state does not
// lock it. The message shows when the project rule fails.
TKLTodoEditState KLTodoEditState(const TKLTodoFormFacts &facts);

// ---- the controls of a refresh

struct TKLTodoFormControls {
    QString caption;                // "Aufgabe" / "Aufgabenvorlage", " (*)" when changed and editable by right
    QString cancelCaption;          // "Abbruch" when changed, else the close caption
    QString helpTopic;              // "todo_template.htm" / "todo_edit.htm"
    TKLCtl lbTemplate;          // "Vorlage"
    bool subjectMandatory = false;  // the mandatory-field colour on the subject
    bool projectMandatory = false;  // ... on the project picker
    // left column
    TKLCtl paClient;
    TKLCtl paDue, cbProject, paUser, paUserInCharge, cbUser, cbUserInCharge, cbSender;
    TKLCtl btnReminderStart, btnReminderDue;
    TKLCtl paDateDone, btnReopen;
    // right column
    TKLCtl paTodoNumber, btnShowBarcode, paTodogroup, btnEditCategory;
    TKLCtl edMinutesEstimated, edMinutesNeeded, btnTimestampsView;
    // state bar
    TKLCtl paStatusPanel, paComment, chkbxAddNoteOnStateChange;
    // text page
    TKLCtl editorToolbars, btnInsertPicture, btnSpellCheck, paTextbaustein, chkbxTextbaustein;
    TKLCtl edQuickNoteEntry;
    // buttons
    TKLCtl btnOk, btnSave, btnSaveAndNew, btnPrint, btnStartTodo, btnSendToOutlook;
};
// Every visibility and enabling the showing and a refresh set.
TKLTodoFormControls KLTodoFormControls(const TKLTodoFormFacts &facts);

// ---- layout arithmetic

// The height of the top area: the larger of the right column (the heights of
// its shown controls, plus 18) and the left column (plus 24).
int KLTodoTopAreaHeight(const QList<int> &rightColumnHeights, const QList<int> &leftColumnHeights);
// Where the input-format box sits: at the right end of the tab row (left =
// the main panel's client width - the box's width - the tab padding, top =
// the page control's top + 2).
QPoint KLTodoTextformatBoxPos(int panelClientWidth, int boxWidth, int tabPadding, int pageControlTop);
// Where the editor's progress bar sits: 10 pixels left of the OK button,
// centred on it vertically.
QRect KLTodoProgressBarRect(const QRect &okButton, const QSize &bar);

// ---- text size and the text-phrase checkbox

// Texts longer than this many characters show the large-text message.
inline constexpr int KLTodoLargeTextLimit = 0x80000;
// Texts of this many characters or more are not offered as a text phrase.
inline constexpr int KLTodoTextphraseLimit = 1024;

struct TKLTodoTextSize {
    bool large = false;              // lbMessageTextVeryBig shown
    QString message;                 // its text when large
    bool shortEnoughForPhrase = false; // below 1024 characters
};
// The check of the RTF text: the message names the size (FormatSizeText of
// the length, klfuncs_text.h).
TKLTodoTextSize KLTodoCheckTextSize(const QString &rtf);
// "Als Textbaustein aufnehmen" usable: a text short enough, no done date and
// "Aufgaben bearbeiten".
bool KLTodoTextphraseCheckEnabled(const TKLTodoTextSize &size, bool hasDoneDate, const TKLTodoEditRights &rights);

// ---- what a change sets

struct TKLTodoStateChange {
    TDateTime doneDate;             // the done date (date and time) afterwards
    int progress = 0;               // the progress afterwards
};
// Choosing a state: 6 "Erledigt" fills an empty done date with now and sets
// the progress to 100; other states change nothing.
TKLTodoStateChange KLTodoStateChosen(int state, TDateTime doneDate, int progress, TDateTime now);
// Typing a progress: above 0 on a state below 2 gives 2 "In Bearbeitung";
// otherwise the state stays.
int KLTodoStateAfterProgress(int progress, int state);
// Leaving "Fälli&g am" (dates as the date edits hold them, whole days; 0 for
// none): with a due date, an empty start date or one later than the due
// date becomes the due date; otherwise the start date stays.
TDateTime KLTodoStartDateAfterDueExit(TDateTime startDate, TDateTime dueDate);

// A template chosen in the subject: its priority, subject, text, estimated
// minutes and category go into the task; everything else stays.
void KLTodoApplyTemplate(TKLTaskData &task, const TKLTaskData &tmpl);

// ---- the pickers

// The condition of the "Bearbeiter" picker: with a project set and project
// assignments on, only the users assigned to the project; else none (empty).
// The key passes the GUID test before it stands in the text (the picker takes
// its condition as text); a set key that fails it lets nobody be picked.
QString KLTodoUserPickerFilter(const QString &project_nr, bool useProjectAssignments);
// The client restriction of the project picker before it searches: the
// filter client while the client panel is visible and a client is set,
// else none (empty).
QString KLTodoProjectPickerClient(bool clientPanelVisible, const QString &client_nr);
// Whether choosing a client clears the project: the client differs from the
// project picker's client restriction.
bool KLTodoClientChangeClearsProject(const QString &client_nr, const QString &projectPickerClient_nr);

// ---- keys and the barcode

enum class TKLTodoShortcut { None, Help, SaveAndNew, Ok, Save };
// The dialog's keys on release: F1 help, Shift+Enter save and new,
// Ctrl+Enter OK, Ctrl+S save (the caller runs a button only when enabled).
TKLTodoShortcut KLTodoShortcutFor(int key, Qt::KeyboardModifiers modifiers);
// The data of the task's barcode label: "T " + the "ID" text, or + the task
// key when that text is empty.
QString KLTodoBarcodeData(const QString &idText, const QString &todo_nr);

// ---- dropped files and file links

// The path a dropped file stands for: a symbolic link's final target (the
// shortcuts of this platform); any other path as it is.
QString KLResolveDroppedFile(const QString &path);
// The link text of a path: "file://" + the path with every blank written as "%20".
QString KLFileLinkText(const QString &path);
// The link text inserted for a dropped file: KLFileLinkText of the resolved path.
QString KLDroppedFileLinkText(const QString &path);

// ---- fixed item lists (the index is the stored value)

QStringList KLTodoPriorityItems();       // "Sofort" .. "Niedrigste"
QStringList KLTodoTextformatItems();     // "Formatierung + Bilder", "Formatierung", "Text"
// The state box: the active task states in their order, (state value, caption).
QList<QPair<int, QString>> KLTodoStateItems();

// ---- the per-user settings of the dialog

// The section is KLTodoEditSection of taskeditdata.h.
inline constexpr char16_t KLTodoEditorSection[] = u"{D50C71EF-66A2-46C6-B457-D7B990EFA13B}";

struct TKLTodoEditSettings {
    int width = 0;                   // the designed size unless stored
    int height = 0;
    bool showToolbar = true;
    bool showRuler = false;
    bool clientfilterActive = false;
    bool addNoteOnStateChange = true;
    int previewAttachmentsWidth = 0; // the designed width unless stored
    int activePageIndex = 0;
    int textformat = 0;              // the input format of new tasks
    int fontSize = 9;                // the editor's section
    QString fontName = QStringLiteral("Arial");
};
// The stored settings, the designed sizes as defaults.
TKLTodoEditSettings KLReadTodoEditSettings(int designedWidth, int designedHeight, int designedPreviewWidth);
// What closing the dialog writes: "Textformat", "paPreviewAttachmentsWidth",
// "chkbxAddNoteOnStateChange", "pc.ActivePageIndex", "width", "height",
// "ShowToolbar", "ShowRuler".
void KLWriteTodoEditSettings(const TKLTodoEditSettings &settings);
// The client-filter switch (written when it is toggled).
void KLWriteTodoEditClientfilter(bool active);
// The editor's font boxes.
void KLWriteTodoEditorFont(int fontSize, const QString &fontName);
// The input format a new task starts with ("Textformat", 0 unless stored).
int KLTodoEditNewTaskTextformat();

} // namespace kl
