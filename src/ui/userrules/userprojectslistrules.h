#pragma once
// The list of a project's employees without widgets: its read statement with
// the state, text, personnel-number and key filters and the record
// visibility (all values bound), the sort order, the grouping, which of its
// commands are enabled and shown, its context menu and how its rows are
// painted.

#include "klincludes.h"
#include "klitemchanged.h"
#include "kltreemenuitems.h"
#include "userprojectsrules.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kl {

enum TqvKLTreeUserProjectsFilterState : quint8 { klfsupAll, klfsupActive, klfsupInactive };
enum TqvKLTreeUserProjectsGroupBy : quint8 { klgbupNone, klgbupProject };

// The commands of the list (menu and toolbar tags).
enum TUserProjectsCommand : int {
    pmcupNew = 0,
    pmcupEdit = 1,
    pmcupDelete = 2,
    pmcupPrint = 3,
    pmcupExpandAll = 4,
    pmcupCollapseAll = 5,
    pmcupManualEntry = 6,
    pmcupNewTodo = 7,
    pmcupAddPlanUnit = 8,
    pmcupToggleShowPlanUnits = 9,
    pmcupSetMainWorkgroup = 10,
    pmcupSetPricegroup = 11,
    pmcupGroupByOpenPopupmenu = 12,
    pmcupGroupByNone = 13,
    pmcupGroupByProject = 14
};

struct TUserProjectsListFilter {
    QString projectNr;                 // FilterProject_Nr; empty: every project
    TqvKLTreeUserProjectsFilterState state = klfsupAll;
    QString text;                      // first name, last name or nickname contains it
    int persnr = 0;                    // at least 1: only this number (text, state and project ignored)
    bool useFilterGUIDs = false;       // only these employees (none for an empty list)
    QStringList filterGUIDs;
    QString userNr;                    // one employee's row (AddUserEntry)
    TqvKLTreeUserProjectsGroupBy groupBy = klgbupNone;
    int sortColumn = -1;
    bool descending = false;
};

// What the record visibility depends on.
struct TUserProjectsVisibility {
    TqvKLVisibilityMode mode = klvmAll;
    bool rightAll = false;             // "Alle Mitarbeiter des Unternehmens sehen"
    bool rightWorkgroup = false;       // "... der zugewiesenen Arbeitsgruppen sehen"
    bool rightInChargeOfProject = false;
    bool rightWorkgroupLeader = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString currentUserNr;
    QString mainWorkgroupNr;           // the current user's
};
// The visibility of the signed-in user for the mode.
TUserProjectsVisibility UserProjectsCurrentVisibility(TqvKLVisibilityMode mode);

struct TUserProjectsListSQL {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
// The live assignments of live employees to live projects, filtered, limited
// by the visibility and ordered.
TUserProjectsListSQL UserProjectsListSQL(const TUserProjectsListFilter &filter,
                                         const TUserProjectsVisibility &visibility);
// The ORDER BY list: by the sort column (0 "u.persnr" .. 13
// "u.mainworkgroup_nr"; others by project and name), the project first while
// grouping by project.
QString UserProjectsSortOrder(TqvKLTreeUserProjectsGroupBy groupBy, int sortColumn, bool descending);
// A text, a personnel number of at least 1, a state or a project filter.
bool UserProjectsHasFilter(const TUserProjectsListFilter &filter);
// The rows of the statement (main connection); empty after a database error.
QList<TUserProjectsRow> UserProjectsReadList(const TUserProjectsListSQL &sql);

// ---- assigning employees (command 0)

// Assigns each employee of the list to the project, asking for the price
// group when the project takes its prices from the price table; an employee
// assigned to a subproject is also assigned to its main project (without the
// question). Needs "Projekt zu Mitarbeiter zuweisen" when it runs; nothing
// for a project key that is no GUID key or names no live project. The
// number of employees assigned.
int UserProjectsAssignEmployees(void *owner, const QString &projectNr, const QStringList &userNrs, bool notify);
// The picker's condition on the employees (alias u) a project may be given:
// with the workgroup module on, in the multi-workgroup mode the live members
// of a workgroup the project is assigned to (live), in the single-workgroup
// mode the employees whose main workgroup is the project's creating
// workgroup; otherwise none (every employee). A key that is no GUID key
// narrows to nobody; only keys that pass that test reach the condition.
QString UserProjectsPickerFilter(bool workgroupModule, TKLWorkgroupMode mode, const QString &projectNr,
                                 const QString &createdWorkgroupNr);
// The same for the stored project under the installation's workgroup settings.
QString UserProjectsPickerFilterOf(const QString &projectNr);

// ---- price groups (command 11)

struct TUserProjectsPricegroup {
    QString pricegroup_nr;
    QString name;
};
// The active price groups the project's price table (its own, else through
// its hierarchy) offers in a version valid on the day, by name (main
// connection); empty after an error.
QList<TUserProjectsPricegroup> UserProjectsPricegroups(const QString &projectNr, TDateTime validOn);

// ---- commands

struct TUserProjectsCommandState {
    bool rightAssign = false;          // "Projekt zu Mitarbeiter zuweisen"
    bool rightEditUser = false;        // "Mitarbeiter bearbeiten"
    bool rightViewUser = false;        // "Mitarbeiter anzeigen"
    bool rightTodo = false;            // "Aufgaben anlegen"
    bool rightTimeAdd = false;         // "Zeitstempel nachtragen"
    bool todoModule = true;
    bool rightsLoaded = true;
    bool readOnly = false;
    bool treeEnabled = true;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool hasKey = false;               // a key given or a focused assignment row
    bool rowExists = false;
    bool systemUser = false;           // the row's employee is a built-in system user
    int selectedCount = 0;
    bool hasSQL = false;
    int rowCount = 0;
    bool rootHasChildren = false;      // grouping rows with children
    bool anyExpanded = false;
    TqvKLTreeUserProjectsGroupBy groupBy = klgbupNone;
};
bool UserProjectsCheckEnabled(const TUserProjectsCommandState &s, int command);
// The rights a command needs when it runs (the menus' enabling aside):
// assigning, withdrawing and the price group "Projekt zu Mitarbeiter
// zuweisen", opening an employee "Mitarbeiter bearbeiten", the time entry
// "Zeitstempel nachtragen", the task "Aufgaben anlegen"; and not read-only.
bool UserProjectsMayRun(const TUserProjectsCommandState &s, int command);

// The menus are made of the items every list's menus share (kltreemenuitems.h).
// The context menu: open, assign, withdraw, time entry, task, collapse and
// expand, with separators only between shown groups.
TKLTreeMenu UserProjectsPopupMenu(const TUserProjectsCommandState &s);
// The grouping drop-down: "&Keine" and "Projekt" (the current one checked),
// with the title first when the toolbar shows no captions.
TKLTreeMenu UserProjectsGroupMenu(TqvKLTreeUserProjectsGroupBy current, bool withTitle);
// Whether a toolbar button shows.
bool UserProjectsToolbuttonVisible(const TUserProjectsCommandState &s, int command);

// ---- painting

struct TUserProjectsCellStyle {
    int rgb = -1;                      // 0xRRGGBB; -1: the default text colour
    bool bold = false;
};
// Group rows navy and bold; rows of inactive employees and of the built-in
// system users silver; in "Hauptarbeitsgruppe" an employee without main
// workgroup red while the workgroup mode is active.
TUserProjectsCellStyle UserProjectsCellStyle(bool groupRow, bool active, bool systemUser, bool hasMainWorkgroup,
                                             bool workgroupModeActive, int column);

// The column of the price group, whose context menu sets it.
inline constexpr int kUserProjectsPricegroupColumn = 5;
struct TUserProjectsCellMarks {
    bool comment = false;              // the corner mark of a row with a comment
    bool pricegroupArrow = false;      // the drop-down arrow of the price-group menu
};
// A row with a comment marks "Pers.Nr." and "Nachname"; the focused row's
// price-group cell shows the arrow while the list may change it and opens
// context menus.
TUserProjectsCellMarks UserProjectsCellMarks(const TUserProjectsRow &row, int column, bool focused, bool readOnly,
                                             bool popupMenus);
// The corner mark's colour (stored form, #DDACAC).
inline constexpr quint32 KLUserProjectsCommentMarkColor = 0xACACDD;
// The row's hint: its comment, cut to 1000 characters.
QString UserProjectsRowHint(const TUserProjectsRow &row);

// ---- the item-changed broadcast

enum class TUserProjectsItemChange : quint8 { None, Reread, Goto, Delete, DisplayStatus, Refresh, RefreshAndSelect };
// What a change of an employee does to the list: re-read it, go to his row,
// remove it, refresh the status, or read his row again (and select it).
// Other item types and a handled broadcast change nothing.
TUserProjectsItemChange UserProjectsItemChangeOf(TKLItemType type, TKLItemChangedState state);

} // namespace kl
