#pragma once
// What a user can do with the history list, without widgets: the facts the
// commands are decided on (rights, options, masters, the focused node, the
// state of the list), whether each command is enabled and visible, the
// toolbar held as a table, the popup menu and the drop-down menus held as
// data, what the user and date filter commands set, the delete question, and
// the writes: cancelling entries, moving entries to another project or day,
// new entries from dropped tasks and time entries, and the export of the
// listed entries.

#include "historylisttypes.h"

#include "dateranges.h"
#include "kl_datetime.h"
#include "kltreemenuitems.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class QMimeData;

namespace kl {

class TKLExportOptions;

struct TKLHistoryLook {
    // rights
    bool mayCreate = false, mayEdit = false, mayDelete = false, mayView = false, mayExport = false;
    bool maySeeOthers = false;    // "Historie anderer Mitarbeiter sehen" or any right to see others' entries
    bool mayEditOthers = false;   // "Historie anderer Mitarbeiter bearbeiten"
    // the tree
    bool readOnly = false;
    bool enabled = true;          // the tree and all its parents
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false,
         disabledExport = false;
    bool toolbarShowsCaptions = true;
    bool hasStatement = false;    // the last list statement is set
    int nodeCount = 0;
    bool rootHasChildren = false;
    bool someExpanded = false;
    // the installation and the user's settings
    bool singleUser = false;
    bool workgroupModeActive = false;
    bool useExcel = false;
    bool showTime = false, showLocation = false;
    // the list
    TqvKLVisibilityMode visibilitymode = klvmOwn;
    QString masterClient_Nr, masterProject_Nr;
    QString focusedProject_Nr;    // the focused node's project (any kind of node)
    TqvKLTreeHistoryOptionsExt optionsExt{};
    TqvKLTreeHistoryFilterState filterState = klfshOwn;
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    QString currentUser_Nr;
};

// The signed-in user's rights, the installation and the user's settings into the look.
void KLFillHistoryRights(TKLHistoryLook &look);

// Whether the command is enabled now (the key: an entry is meant).
bool KLHistoryCheckEnabled(TqvKLTreeHistoryPopupmenuCommand command, const TKLHistoryLook &look, bool haveKey);
// Whether the command is offered now.
bool KLHistoryCheckVisible(TqvKLTreeHistoryPopupmenuCommand command, const TKLHistoryLook &look);
// The commands a user may put on the toolbar.
TqvKLTreeHistoryPopupmenuCommands KLHistoryAvailableToolbarCommands(const TKLHistoryLook &look);
// Whether a new user sees the button (edit starts hidden).
bool KLHistoryButtonShownByDefault(TqvKLTreeHistoryPopupmenuCommand command);
// Whether the entry of the user may be changed, moved or deleted by the
// signed-in user: his own, or anyone's with the right for others' entries.
bool KLHistoryMayChangeEntryOf(const TKLHistoryLook &look, const QString &user_nr);

// One button of the toolbar table.
struct TKLHistoryToolbutton {
    bool filterBar = false;
    bool separator = false;
    QString name;                // separators
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    bool dropDown = false;
};
inline constexpr int KLHistoryVisibilityButtonTag = kKLTreeVisibilityButtonTag;
// The buttons in the order they show, left to right on each bar.
std::vector<TKLHistoryToolbutton> KLHistoryToolbuttons();
// The pictures the status sets.
int KLHistoryDateButtonImage(TqvKLTreeFilterDate date);
int KLHistoryUserButtonImage(TqvKLTreeHistoryFilterState state);

// ---- menus

// The names of the keys the popup menu shows after its captions.
struct TKLHistoryShortcutNames {
    QString insert = QStringLiteral("Einfg");
    QString del = QStringLiteral("Entf");
    QString print = QStringLiteral("Strg+P");
};
TKLTreeMenu KLHistoryPopupMenu(const TKLHistoryLook &look, const TKLHistoryShortcutNames &keys = {});
// The drop-down menu of the button with the tag (the user or the date filter).
TKLTreeMenu KLHistoryDropDownMenu(int tag, const TKLHistoryLook &look);

// ---- what the commands set

bool KLHistoryFilterDateOfCommand(TqvKLTreeHistoryPopupmenuCommand command, TqvKLTreeFilterDate &date);
bool KLHistoryFilterStateOfCommand(TqvKLTreeHistoryPopupmenuCommand command, TqvKLTreeHistoryFilterState &state);

// The question before deleting: one entry by the first 80 characters of its
// text, more by their number.
QString KLHistoryDeleteQuestion(const QString &text, int selectedCount);

// ---- writing

// Cancels the entry; false when the key is refused or the write fails.
bool KLHistoryDeleteInDB(const QString &history_nr, bool showError = true);

enum class TKLHistoryMoveKind : quint8 { Project, Date };
struct TKLHistoryMove {
    TKLHistoryMoveKind kind = TKLHistoryMoveKind::Project;
    QString project_nr;
    TDateTime itemdate = 0;      // the day node's date and time
};
// The statement of the move for one entry; false when a key is refused, the
// project is not set or the date is 0.
bool KLHistoryMoveStatement(const TKLHistoryMove &move, const QString &history_nr, QString &sql,
                            QVariantList &values);
// Whether the user is assigned to the project (a live row of userprojects).
bool KLHistoryUserAssignedToProject(const QString &project_nr, const QString &user_nr);

// One entry to move: its key and its user.
struct TKLHistoryMoveEntry {
    QString history_nr;
    QString user_nr;
};
struct TKLHistoryMoveResult {
    bool ran = false;            // the move was allowed and had entries
    QStringList moved;           // in the order given
    int skippedOthers = 0;       // another user's entry without the right
    int notAssigned = 0;         // the user is not assigned to the project (a beep each)
    int failed = 0;
    bool canceled = false;
};
// Whether moves may change rows now: "Historie bearbeiten" on a writable tree.
bool KLHistoryMoveMayRun(const TKLHistoryLook &look);
// Whether the assignment of the entry's user to the target project is tested.
bool KLHistoryMoveChecksAssignments();
// Runs the move for each entry, one statement each: refused as a whole
// unless KLHistoryMoveMayRun; another user's entry without the right is
// skipped; with the assignment test an unassigned user's entry is refused;
// a failing write leaves its entry and the others go on. `step` hears of
// each entry before it is moved (its number from 1 and the total) and stops
// the loop by answering false.
TKLHistoryMoveResult KLHistoryExecuteMove(const TKLHistoryLook &look, const TKLHistoryMove &move,
                                          const std::vector<TKLHistoryMoveEntry> &entries,
                                          const std::function<bool(int, int)> &step = {}, bool showError = true);
// A move of more entries than this shows a progress window.
inline constexpr int KLHistoryMoveProgressLimit = 10;
// Up to this many moved entries the tree puts them back one by one, more
// make it read the list again.
inline constexpr int KLHistoryMovePatchLimit = 9;
// The progress window's text for the entry.
QString KLHistoryMoveProgressText(int position, int total);

// The MIME type of dragged history entries: their keys, one a line.
inline constexpr char KLHistoryMimeType[] = "application/x-kl-history";
// The MIME data of the entries' keys (keys that are not GUID text are left out).
std::unique_ptr<QMimeData> KLHistoryMimeData(const QStringList &history_nrs);
// The keys of dragged entries; empty for data of another type.
QStringList KLHistoryFromMimeData(const QMimeData *data);
// Whether dragged entries are taken on the node: a day or a project node.
bool KLHistoryMoveDropAccepted(const THistoryRec *target);
// The move a drop onto the node makes: to its day (its date and time) or to
// its project; false for any other node.
bool KLHistoryMoveOfTarget(const THistoryRec *target, TKLHistoryMove &move);

// ---- new entries from dropped tasks and time entries

enum class TKLHistoryDropSource : quint8 { None, Tasks, TimeEntries };
struct TKLHistoryDrop {
    TKLHistoryDropSource source = TKLHistoryDropSource::None;
    QStringList keys;
};
// The dragged tasks (of a task list, not of a template list) or time
// entries; none for data of any other kind.
TKLHistoryDrop KLHistoryDropOf(const QMimeData *data);
// Whether a drop may add rows now: "Historie anlegen" on a writable tree.
bool KLHistoryDropMayWrite(const TKLHistoryLook &look);
// Appends one entry per dropped task with a subject (dated at its done date,
// else its creation) or time entry with a comment (dated at its start), in
// one transaction; the new keys in order. Nothing when the drop may not
// write, and nothing of a failed drop stays.
QStringList KLHistoryAddFromDrop(const TKLHistoryLook &look, const TKLHistoryDrop &drop);

// ---- the export of the listed entries (its statement: KLHistoryExportSQL)

// The export's title, file name, kind and columns.
void KLHistoryExportOptions(TKLExportOptions &options, const QString &sql, const QString &treeGuid,
                            bool clientsModule, bool withUser);

} // namespace kl
