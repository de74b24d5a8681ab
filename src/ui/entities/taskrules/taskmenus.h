#pragma once
// The menus of the task tree as data: the context menu, built anew each time
// it opens for the focused node and the column under the mouse (a column's
// quick menu or the general menu), the drop-down menus of the toolbar
// buttons and the quick menu of the status, priority and start/stop cells.
// Each item carries its caption, command, data, check mark, radio group,
// bold, image, enabled and visible state; the widgets only turn the list into
// a QMenu. An item is enabled as the command's rule says (the same rule the
// toolbar and the dispatcher ask) and, for a value list, as the value allows.

#include "taskenabling.h"
#include "kltreemenuitems.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// A row a menu lists: a category, a package, a user, a document or a note.
struct TKLTaskTreeMenuRow {
    QString key, caption;
};
// A task user field: its caption and whether it is marked shown.
struct TKLTaskTreeUserfield {
    QString caption;
    bool shown = false;
};

// Everything the menus are built from, taken when the menu opens. The rows
// are read only when a menu lists them.
struct TKLTaskTreeMenuContext {
    TKLTaskTreeLook look;                    // the same look the command rules take
    int popupColumn = -1;                    // the header column under the mouse
    bool hasToolbar = false;
    bool toolbarShowsCaptions = true;
    QSet<int> buttonsShown;                  // the commands whose buttons the main or filter toolbar shows
    QList<int> activeStates;                 // the active states of the task-state cache, 0..11 and 100..104
    bool cacheHoldsStates = false;           // the task-state cache holds states
    QList<int> statesByOrder;                // the states at the order positions 0..30 (none skipped)
    std::vector<TKLTaskTreeUserfield> userfields; // fields 1..5
    QStringList recentComments;              // the recent comments of the focused task's state
    std::function<std::vector<TKLTaskTreeMenuRow>()> categories;         // active categories by name
    std::function<std::vector<TKLTaskTreeMenuRow>()> packages;           // live packages by name
    std::function<std::vector<TKLTaskTreeMenuRow>()> users;              // for the focused task
    std::function<std::vector<TKLTaskTreeMenuRow>(const QString &)> attachments; // of the task, newest first
    std::function<std::vector<TKLTaskTreeMenuRow>(const QString &)> notes;       // of the task, newest first
    // Stores the task's recounted attachment or note count (with broadcast).
    std::function<void(const QString &todo_nr)> correctAttachmentCount;
    std::function<void(const QString &todo_nr)> correctNoteCount;

    bool enabled(TqvKLTreeTodoPopupmenuCommand command) const;
    bool buttonShown(TqvKLTreeTodoPopupmenuCommand command) const { return buttonsShown.contains(int(command)); }
};

// The most rows the attachment and note menus list.
inline constexpr int KLTaskTreeMenuRowLimit = 20;

// The context menu for the focused node and the column under the mouse: the
// column's quick menu for an editable task, else the general menu, tidied.
TKLTreeMenu KLTaskTreePopupMenu(const TKLTaskTreeMenuContext &context);
// The picture list of the context menu's items (the category colours for the category column).
TKLTreeMenuImages KLTaskTreePopupMenuImages(const TKLTaskTreeMenuContext &context);
// The drop-down menu of a toolbar button (its tag); empty for a tag that has none.
TKLTreeMenu KLTaskTreeDropdownMenu(int tag, const TKLTaskTreeMenuContext &context);
// The picture list of a toolbar button's drop-down menu.
TKLTreeMenuImages KLTaskTreeDropdownImages(int tag);
// The quick menu of a click into the cell of the column (status, priority,
// start/stop) of the task; empty when the cell offers none.
TKLTreeMenu KLTaskTreeCellMenu(int column, const TTodoRec &rec, const TKLTaskTreeMenuContext &context);

// Whether the task under the mouse may be changed: a task, the tree not
// read-only, "Aufgaben bearbeiten" held and editing not switched off, and
// the task the user's own or the right to edit others' held.
bool KLTaskTreeTaskEditable(const TKLTaskTreeLook &look);

// ---- the fillers
TKLTreeMenu KLTaskTreeNewMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeFilterStateMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeGroupByMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeCategoryFilterMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreePriorityFilterMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeStatusFilterMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeTaskPoolMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeRecordLimitMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeChartMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeStartMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeStopMenu(const TKLTaskTreeMenuContext &context);
TKLTreeMenu KLTaskTreeSetCategoryMenu(const TKLTaskTreeMenuContext &context, const QString &current);
TKLTreeMenu KLTaskTreeSetTodoGroupMenu(const TKLTaskTreeMenuContext &context, const QString &current);
TKLTreeMenu KLTaskTreeSetUserMenu(const TKLTaskTreeMenuContext &context, const QString &current);
TKLTreeMenu KLTaskTreeSetInchargeMenu(const TKLTaskTreeMenuContext &context, const QString &current);
// The task's documents (the stored count corrected when the rows found differ).
TKLTreeMenu KLTaskTreeAttachmentsMenu(const TKLTaskTreeMenuContext &context, const QString &todo_nr);
// The task's notes (likewise).
TKLTreeMenu KLTaskTreeNotesMenu(const TKLTaskTreeMenuContext &context, const QString &todo_nr);
TKLTreeMenu KLTaskTreeQuickTaskstateMenu(const TKLTaskTreeMenuContext &context, const TTodoRec *rec);
TKLTreeMenu KLTaskTreeQuickPriorityMenu(const TKLTaskTreeMenuContext &context, const TTodoRec *rec);
// The state submenu of the general menu: "Erledigt" first, "Kann begonnen
// werden" third, a separator before state 7, then the user-defined states.
TKLTreeMenu KLTaskTreeSetTaskstateMenu(const TKLTaskTreeMenuContext &context);

// Whether a task's stored count differs from the rows a menu found (the
// stored count compared capped at the menu's limit).
bool KLTaskTreeCountDiffers(int stored, int found);

// ---- the rows, read from the main connection (a failed read gives none)
std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeCategories();
std::vector<TKLTaskTreeMenuRow> KLReadTaskTreePackages();
// The users a task can be handed to: active, live, not the built-in
// administrator, narrowed to the workgroups in workgroup mode and, with
// project assignments in use, to those assigned to the task's project.
std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeUsers(const QString &project_nr, bool useProjectAssignments);
// The task's documents with their titles shortened to 60 characters, newest first, at most 20.
std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeAttachments(const QString &todo_nr);
// The task's notes: date and time, subject and (unless single-user) the creator, newest first, at most 20.
std::vector<TKLTaskTreeMenuRow> KLReadTaskTreeNotes(const QString &todo_nr, bool singleUser);
// The context's row readers and count corrections of the program.
void KLSetTaskTreeMenuReaders(TKLTaskTreeMenuContext &context);

} // namespace kl
