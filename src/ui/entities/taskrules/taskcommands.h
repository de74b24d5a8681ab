#pragma once
// What the commands of the task tree do, without widgets: the view-setting
// commands (filters, grouping, chart, options) as pure changes of the tree's
// settings with what the tree must do afterwards, the small rules of the
// data texts, the e-mail to a task's contact, the statements of the task
// packages, and the dispatcher (ExecutePopupmenuCommand) over a host that
// stands for the tree. The dialogs, the running entry and the setters of the
// selection are reached through the host and the services, so every path is
// tested without a window.
//
// The dispatcher asks the command's rule with the key it runs on, when it
// runs: a toolbar key or a stale menu never runs a disabled command.

#include "klitemchanged.h"
#include "taskenabling.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

// ---- the data texts

// The data text as a whole number; 0 when it is none.
int KLTaskTreeDataInt(const QString &data);
// The data text as a date (days as floating-point text); 0 when it is none.
TDateTime KLTaskTreeDataDate(const QString &data);

// ---- the view-setting commands

// What a view-setting command asks of the tree besides changing its settings.
struct TKLTaskTreeViewEffect {
    bool handled = false;          // the command is a view-setting command
    bool reread = false;
    bool displayStatus = false;
    bool calcChart = false;        // the chart is computed again when shown
    bool collapseAll = false;
    bool expandAll = false;
    bool setRecordLimit = false;   // the base's record limit becomes recordLimit
    int recordLimit = 0;
    bool setPreview = false;       // the preview hint becomes previewOn
    bool previewOn = false;
    bool openFilterMenu = false;   // open the drop-down of the command's button on the filter toolbar
    bool openMainMenu = false;     // the same on the main toolbar
};

// Changes the settings for the commands of filters, grouping, chart, options
// and preview (data: the command's argument); handled is false for any other
// command. The record limit and the preview hint are the tree's to set.
TKLTaskTreeViewEffect KLTaskTreeViewCommand(TKLTodoFilter &filter, TKLChartMode &chartMode,
                                            TqvKLChartOptions &chartOptions, TqvKLTreeTodoPopupmenuCommand command,
                                            const QString &data);

// The category filter with the key added when it is not in it, else taken
// out (a case-insensitive replacement with nothing; the separators stay); an
// empty key clears the filter.
QString KLTaskTreeToggleCategoryFilter(const QString &filter, const QString &key);
// The priority filter with priority n (0..7 taken, anything else ignored)
// added or taken out; an empty data text clears it.
TKLPriorities KLTaskTreeTogglePriorityFilter(TKLPriorities filter, const QString &data);
// The state filter with state n added or taken out; "30" clears it, numbers
// above 111 are ignored.
TFilterTaskStates KLTaskTreeToggleStateFilter(TFilterTaskStates filter, const QString &data);
// The task-pool toggle: only the pool from off, else off.
TklFilterTaskPool KLTaskTreeToggleTaskPool(TklFilterTaskPool pool);
// The grouping a grouping command sets (97: user field n of the data, 1..5);
// none for another command or a field out of range.
std::optional<TqvKLTreeTodoGroupBy> KLTaskTreeGroupByOfCommand(TqvKLTreeTodoPopupmenuCommand command,
                                                               const QString &data);
// The commands after which the view settings are written: 41..68, 81..96, 135..137.
bool KLTaskTreeCommandWritesSettings(TqvKLTreeTodoPopupmenuCommand command);

// ---- e-mail

// The subject of the e-mail about a task: the project number in square
// brackets, a blank and the subject.
QString KLTaskTreeMailSubject(const QString &projectnumber, const QString &subject);

// ---- task packages (table todogroups), each value bound

// Renames the package; false when the key is none or the update failed.
bool KLTaskTreeRenamePackage(const QString &todogroup_nr, const QString &name);
// Cancels the package and, only when that succeeded, its task templates, in
// one transaction; false when either failed.
bool KLTaskTreeDeletePackage(const QString &todogroup_nr);
// A new package with the name; its key, empty when the insert failed.
QString KLTaskTreeNewPackage(const QString &name);

// ---- the dispatcher

// The tree the dispatcher runs its commands on. The tree implements it; the
// tests implement it over a look and a few records.
class TKLTaskTreeCommandHost {
public:
    virtual ~TKLTaskTreeCommandHost() = default;

    virtual void *Owner() { return nullptr; }
    // The tree's settings the view commands change.
    virtual TKLTodoFilter &State() = 0;
    virtual TKLChartMode &ChartMode() = 0;
    virtual TqvKLChartOptions &ChartOptions() = 0;
    // The tree as it is now, for the command rules.
    virtual TKLTaskTreeLook Look() const = 0;
    // SelectedListTodo_Nr: the keys of the selected tasks, in tree order.
    virtual QStringList SelectedTodoKeys() const = 0;
    // The name of the focused package node.
    virtual QString FocusedTodogroupName() const { return QString(); }
    // OnBeforeExecuteCommand: false cancels; may change the key.
    virtual bool BeforeCommand(TqvKLTreeTodoPopupmenuCommand, QString &) { return true; }
    virtual void AfterCommand(TqvKLTreeTodoPopupmenuCommand, const QString &) {}
    virtual void WriteViewSettings() = 0;
    virtual void Read(const QString &todo_nr) = 0;
    virtual void Repaint() {}
    virtual void DisplayStatus() {}
    virtual void CalcChart() {}
    virtual void CollapseAll() {}
    virtual void ExpandAll() {}
    virtual void SetRecordLimit(int) {}
    // The preview hint on or off; on shows the focused task's preview.
    virtual void SetShowPreviewHint(bool) {}
    // The parents of the task's node are expanded (after a start).
    virtual void ExpandParentsOf(const QString &) {}
    // OnAfterTodoStarted, OnAfterTodoStopped.
    virtual void TodoStarted(const QString &) {}
    virtual void TodoStopped(const QString &) {}
    // Opens the drop-down menu of the toolbar button with the command as its tag.
    virtual void OpenToolbarMenu(TqvKLTreeTodoPopupmenuCommand, bool /*filterToolbar*/) {}
    // The setter of the command on every selected task (each task checked as it
    // is changed): priority, progress, estimate, category, package, worker,
    // person in charge, dates, state comment, state, read date. False when
    // nothing was changed.
    virtual bool SetForSelected(TqvKLTreeTodoPopupmenuCommand, const QString & /*value*/) { return false; }
    // The selected templates copied into the package; false when nothing was copied.
    virtual bool CopySelectedToPackage(const QString & /*todogroup_nr*/) { return false; }
    // The Excel export of the list; the file written, empty when none.
    virtual QString ExportToExcel() { return QString(); }
    // The action entry points of the tree (new, edit, delete, print).
    virtual bool ActionNew(QString &todo_nr) = 0;
    virtual bool ActionEdit(const QString &todo_nr) = 0;
    virtual bool ActionDelete(const QString &todo_nr) = 0;
    virtual bool ActionPrint(const QString &todo_nr, const QString &data) = 0;
};

// What the dispatcher hands to other parts of the program. An unset service
// does nothing (logged) and answers false or empty.
struct TKLTaskTreeCommandServices {
    // The done dialog for the ";"-separated keys with the date.
    std::function<bool(void *owner, const QString &keys, TDateTime date)> MarkDone;
    // A date asked of the user (caption, label); true on OK.
    std::function<bool(void *owner, const QString &caption, const QString &label, TDateTime &date)> AskDate;
    // A text with recent entries of the section; true on OK (the entry is
    // then added to the section's list, at most 20 kept).
    std::function<bool(void *owner, const QString &caption, const QString &label, const QString &section,
                       QString &text)>
        AskRecentText;
    // A line of text (caption, prompt, preset); true on OK.
    std::function<bool(void *owner, const QString &caption, const QString &prompt, QString &text)> AskText;
    // A comment (caption, label, the settings name its text is kept under); true on OK.
    std::function<bool(void *owner, const QString &caption, const QString &label, const QString &settingsName,
                       QString &text)>
        AskMemo;
    // A yes/no question with its do-not-ask-again key; true for yes.
    std::function<bool(void *owner, const QString &text, const QString &caption, const QString &dontAskKey)> AskYesNo;
    // A note with its do-not-show-again key.
    std::function<void(void *owner, const QString &text, const QString &caption, const QString &dontShowKey)> Tell;
    // Documents and notes of a task.
    std::function<bool(void *owner, const QString &document_nr)> OpenDocument;
    std::function<bool(void *owner, const QString &todo_nr)> AttachDocument;  // true when a document was saved
    std::function<bool(void *owner, const QString &note_nr, const QString &todo_nr)> NoteEdit; // true when saved
    std::function<int(const QString &todo_nr)> UpdateNoteCount;                  // recounted with broadcast
    std::function<int(const QString &todo_nr)> UpdateAttachmentCount;
    // Prints the one task.
    std::function<bool(void *owner, const QString &todo_nr)> PrintTodo;
    // Copies the task with its project and worker; the copy's key, empty when none.
    std::function<QString(const QString &todo_nr)> Duplicate;
    // The e-mail: the task's project and client, the main contact of a project
    // or a client, the contact's addresses, the project number, the desktop.
    std::function<QString(const QString &todo_nr, QString &client_nr)> TodoProject; // the project; the client out
    std::function<QString(const QString &todo_nr)> TodoSubject;
    std::function<QString(const QString &project_nr)> ProjectContact;
    std::function<QString(const QString &client_nr)> ClientContact;
    std::function<QStringList(const QString &contact_nr)> ContactEmails;
    std::function<QString(const QString &project_nr)> Projectnumber;
    std::function<bool(const QString &url)> OpenUrl;
    std::function<bool(const QString &file)> OpenFile;
    // The packages.
    std::function<bool(const QString &todogroup_nr, const QString &name)> RenamePackage;
    std::function<bool(const QString &todogroup_nr)> DeletePackage;
    std::function<QString(const QString &name)> NewPackage;
    // The running entry of the signed-in user: a start on the task (with the
    // comment, retroactively), stop, discard, rebook, shorten and split.
    std::function<bool(void *owner, const QString &project_nr, const QString &todo_nr, const QString &comment,
                       bool retroactive)>
        StartEntry;
    std::function<bool(void *owner)> StopEntry, DiscardEntry, RebookEntry, CutEntry, SplitEntry;
    // The broadcast to all trees (what, how, the key).
    std::function<void(TKLItemType kind, TKLItemChangedState state, const QString &key)> ItemChanged;
};
// The services of the program: the dialogs, the business procedures and the
// desktop; the note dialog and the print of one task stay unset until their
// parts fill them.
TKLTaskTreeCommandServices &KLTaskTreeCommandServices();

// Runs one command on the tree: nothing when the command's rule
// (KLTaskTreeCheckEnabled with the key) does not allow it; an empty key is the
// focused task's. Afterwards the view settings are written for the filter,
// grouping and preview commands, and the tree reads again (keeping the key
// focused) when the command asked it. True when the command ran.
bool KLExecuteTaskTreeCommand(TKLTaskTreeCommandHost &host, TqvKLTreeTodoPopupmenuCommand command,
                              const QString &todo_nr, const QString &data,
                              const TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices());

} // namespace kl
