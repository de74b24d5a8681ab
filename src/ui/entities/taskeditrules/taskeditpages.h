#pragma once
// The pages of the task dialog without widgets: which page is shown and
// usable, the tab captions with their row counts, which lists read when the
// task is displayed, the page opened first, how the embedded lists are bound
// to the task, the e-mail document of the task (its statements and the
// look-up), the commands that need a saved task with their question, the
// write of a new task package and the statements of the category and
// package boxes. Statements bind their values; keys pass the GUID test first.

#include "kladquery.h"
#include "tasksquery.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kl {

class TKLADConnection;

// The pages of the dialog's page control in index order (the stored
// "pc.ActivePageIndex").
enum class TKLTodoEditPage : int {
    Text = 0,
    Notizen = 1,
    Anhaenge = 2,
    Zeiten = 3,
    Benutzerdefiniert = 4,
    EMail = 5,
};
inline constexpr int KLTodoEditPageCount = 6;

// The tab caption without a count: "Text", "Notizen", "Anhänge", "Zeiten",
// "Benutzerdefinierte Felder", "E-Mail"; empty outside 0..5.
QString KLTodoEditPageCaption(int page);
// The caption of a list page after its list read: "Notizen", "Zeiten" or
// "Anhänge", then " (%d)" when rows > 0, and always one blank. Other pages:
// their caption as it is.
QString KLTodoEditListPageCaption(TKLTodoEditPage page, int rows);

// What decides the pages.
struct TKLTodoPageFacts {
    bool isTemplate = false;
    bool notesModule = false;       // ModuleActiveNotes
    bool rightNotesView = false;    // "Notizen anzeigen"
    bool documentsModule = false;   // ModuleActiveDMS
    bool hasEmailDocument = false;  // KLTodoEmailDocument found one
    bool outlookReachable = false;  // CheckOutlookAvailable without message (never on this platform)
};
// The facts of the surroundings (modules, the right, the Outlook check);
// isTemplate and hasEmailDocument stay for the caller.
TKLTodoPageFacts KLCurrentTodoPageFacts();

struct TKLTodoPageStates {
    std::array<bool, KLTodoEditPageCount> Visible{};
    bool visible(TKLTodoEditPage p) const { return Visible[std::size_t(p)]; }
};
// A template hides notes, attachments and times; the notes page needs the
// notes module and "Notizen anzeigen", the attachments page the documents
// module; the e-mail page needs an e-mail document and Outlook. Text and the
// user-defined fields are always shown.
TKLTodoPageStates KLTodoPageStates(const TKLTodoPageFacts &facts);

// The page to open for a stored or requested index: that page when it is
// shown (a hidden e-mail page gives 0), else the first shown page.
int KLTodoEditUsablePage(const TKLTodoPageStates &states, int requested);
// The page to show when the active page was hidden: the page itself while
// shown, else 0.
int KLTodoEditPageAfterHide(const TKLTodoPageStates &states, int active);

// The lists read when the task is displayed (the others when their page opens).
struct TKLTodoListsAtDisplay {
    bool notes = false;             // notes page shown and notecount > 0
    bool documents = false;         // attachments page shown and attachmentcount > 0
    bool times = false;             // times page shown and MinutesNeeded > 0
};
TKLTodoListsAtDisplay KLTodoListsReadAtDisplay(const TKLTodoPageStates &states, int notecount, int attachmentcount,
                                               int minutesNeeded);

// How a list of the pages is bound to the task before it reads (the
// visibility mode is always all).
struct TKLTodoListBinding {
    QString MasterProject_Nr;       // notes and documents: the task's project; times: empty
    QString MasterTodo_Nr;          // the task
};
enum class TKLTodoPageList { Notes, Documents, Times };
TKLTodoListBinding KLTodoListBinding(TKLTodoPageList list, const QString &todo_nr, const QString &project_nr);

// ---- commands that need a saved task

// The commands of the lists that are cancelled while the task was never
// saved: New (0) of the notes and times lists; 18 (new document), 20 (scan)
// and 24 (add menu) of the documents list.
bool KLTodoCommandNeedsSavedTask(TKLTodoPageList list, int command);
// True when the command is cancelled and the save question asked instead.
bool KLTodoCommandCancelledUnsaved(TKLTodoPageList list, int command, bool saved);

struct TKLTodoQuestion {
    QString text;
    QString caption;
    QString icon;
    QString dontAskKey;             // the do-not-ask-again key
};
// "Sie müssen die Aufgabe erst speichern bevor Sie %s anhängen können. ..."
// with "Notizen" for the notes list and "Anhänge" for the others; caption
// "Änderungen speichern", icon "icoSave", key {F637CB31-...}.
TKLTodoQuestion KLTodoNeedsSavedQuestion(TKLTodoPageList list);
inline constexpr char16_t KLTodoNeedsSavedDontAskKey[] = u"{F637CB31-6996-483E-8282-65C61EE1C3FC}";
// The step before a command of the notes, documents or times list runs:
// true when the command goes on. A command that needs a saved task on a
// task never saved is cancelled (false); the save question is asked through
// the notifier and on Yes `save` runs (an exception it raises is shown as an
// error box with its text). The command itself is not repeated.
bool KLTodoListCommandMayRun(void *owner, TKLTodoPageList list, int command, bool saved,
                             const std::function<void()> &save);

// ---- the e-mail document

// (TKLTodoStatement: the statement text with its bound values, tasksquery.h)
// The live document links of the task, first one first.
TKLTodoStatement KLTodoDocumentLinksSQL(const QString &todo_nr);
// The live document's file name when it ends in ".msg" in any case (no row otherwise).
TKLTodoStatement KLTodoMsgFilenameSQL(const QString &document_nr);
// The task's e-mail document: its first live document link when that
// document is a ".msg" file; empty otherwise, for a task without
// attachments and for a key that is no GUID (no statement then).
QString KLTodoEmailDocument(const QString &todo_nr, int attachmentcount, TKLADConnection *adc = nullptr);

// ---- the combo boxes' lists and a new task package

// The live, active categories by name (todocategory_nr, categoryname, color).
TKLTodoStatement KLTodoCategoryListSQL();
// The live task packages by name (todogroup_nr, groupname).
TKLTodoStatement KLTodoGroupListSQL();

// The input box of "Neues Aufgabenpaket anlegen".
struct TKLTodoInputBox {
    QString title;                  // "Neues Aufgabenpaket"
    QString prompt;                 // "Paketname:"
    QString defaultText;            // "Neues Aufgabenpaket"
};
TKLTodoInputBox KLTodoGroupNewInputBox();
// Whether the signed-in user may create a task package: "Aufgabenvorlage
// anlegen" or "Aufgabenvorlage bearbeiten".
bool KLTodoGroupNewAllowed();
// Writes a new task package with a new key, the name (trimmed, at most 80
// characters, bound) and lastchange = UTC now. Returns the new key; empty
// without the right, for an empty name, and after a database error (its box
// shown).
QString KLInsertTodoGroup(const QString &name, TKLADConnection *adc = nullptr);
// "Neues Aufgabenpaket anlegen": without the right nothing is asked; else
// the name is asked through the notifier's text input (KLTodoGroupNewInputBox)
// and, on OK, written by KLInsertTodoGroup. The new key, empty when cancelled
// or not written.
QString KLTodoGroupNewByInput(void *owner, TKLADConnection *adc = nullptr);

} // namespace kl
