#pragma once
// What a user can do with the notes list, without widgets: the facts the
// commands are decided on (rights, options, masters, the focused note, the
// state of the list), whether each command is enabled and visible, the
// toolbar held as a table, the popup menu and the drop-down menus held as
// data, what the grouping, date and category commands set, the delete
// question, and the writes: cancelling a note, moving notes to another
// category, project or day, and the contacts offered for a note's client.

#include "notelisttypes.h"

#include "klfuncs_misc.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include "kl_datetime.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace kl {

// One category of table notecategory as the menus offer it.
struct TKLNoteCategoryItem {
    QString notecategory_nr;
    QString categoryname;
    TKLNodeColor color = 0;
};

struct TKLNoteLook {
    // rights
    bool mayCreate = false, mayEdit = false, mayDelete = false, mayView = false;
    bool mayExport = false, mayReminder = false, mayTasksView = false;
    // the tree
    bool readOnly = false;
    bool enabled = true;               // the tree itself
    bool controlChainEnabled = true;   // the tree and all its parents
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false,
         disabledExport = false;
    bool showRefreshButton = false;
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    bool hasStatement = false;
    int nodeCount = 0;
    int noteCount = 0;
    int selectedNoteCount = 0;
    bool rootHasChildren = false;
    bool someExpanded = false;
    // the installation
    bool singleUser = false;
    bool clientsModule = true, taskModule = true, remindersModule = true;
    bool useExcel = false;
    // the list
    QString masterClient_Nr, masterProject_Nr, masterParentProject_Nr, masterTodo_Nr;
    TqvKLTreeNotesObject addForObject = klobjAll;
    TqvKLTreeNotesGroupBy groupBy = klgbnNone;
    bool groupByCategory = true;
    TqvKLTreeNotesOptionsExt optionsExt{};
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    QString filterNoteCategory_Nr;
    QString currentUser_Nr;
    // the focused node's record
    std::optional<TNoteRec> focused;
};

// The signed-in user's rights and the installation's modules into the look.
void KLFillNoteRights(TKLNoteLook &look);

// Whether the command is enabled now (the key: a note is meant).
bool KLNotesCheckEnabled(TqvKLTreeNotesPopupmenuCommand command, const TKLNoteLook &look, bool haveKey);
// Whether the command is offered now.
bool KLNotesCheckVisible(TqvKLTreeNotesPopupmenuCommand command, const TKLNoteLook &look);
// The commands a user may put on the toolbar.
TqvKLTreeNotesPopupmenuCommands KLNotesAvailableToolbarCommands(const TKLNoteLook &look);
// Whether a new user sees the button (edit starts hidden).
bool KLNotesButtonShownByDefault(TqvKLTreeNotesPopupmenuCommand command);
// Whether the subject of the focused note may be edited in place.
bool KLNotesMayEditSubject(const TKLNoteLook &look, bool subjectColumnVisible);
// Editing from the popup menu: a focused note, a writable tree, the edit right.
bool KLNotesEditingAllowed(const TKLNoteLook &look);

// One button of the toolbar table.
struct TKLNoteToolbutton {
    bool filterBar = false;
    bool separator = false;
    QString name;                // separators
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    bool dropDown = false;
    bool dropDownChecks = false;
};
// The buttons in the order they show, left to right.
std::vector<TKLNoteToolbutton> KLNotesToolbuttons(const TKLNoteLook &look);
// The captions and pictures the status sets.
QString KLNotesGroupButtonCaption(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory);
int KLNotesGroupButtonImage(TqvKLTreeNotesGroupBy groupBy);
int KLNotesCategoryButtonImage(const QString &filterNoteCategory_Nr);
int KLNotesDateButtonImage(TqvKLTreeFilterDate date);

// ---- menus

// The popup menu for a right-click in the column (-1: none).
TKLTreeMenu KLNotesPopupMenu(const TKLNoteLook &look, int column, const std::vector<TKLNoteCategoryItem> &categories,
                             const QStringList &contacts);
// The drop-down menu of the button with the tag (11, 13, 24, 28).
TKLTreeMenu KLNotesDropDownMenu(int tag, const TKLNoteLook &look, const std::vector<TKLNoteCategoryItem> &categories);
TKLTreeMenu KLNotesGroupByMenu(const TKLNoteLook &look);
TKLTreeMenu KLNotesDateFilterMenu(const TKLNoteLook &look);
TKLTreeMenu KLNotesOptionsMenu(const TKLNoteLook &look);
TKLTreeMenu KLNotesCategoryFilterMenu(const TKLNoteLook &look, const std::vector<TKLNoteCategoryItem> &categories);
// The categories to set, the focused note's checked and disabled (active ones only: the caller's list).
TKLTreeMenu KLNotesSetCategoryMenu(const TKLNoteLook &look, const std::vector<TKLNoteCategoryItem> &categories);
// The contacts of the focused note's client, its own contact checked.
TKLTreeMenu KLNotesContactMenu(const TKLNoteLook &look, const QStringList &contacts);
// The category menus' items show the colour squares of the categories they
// were built from, in that list's order (KLNotesCategoryImages draws them):
// the set-category menu of the category column, the category button's menu
// and the two category sub-menus of the popup menu.
TKLTreeMenuImages KLNotesPopupMenuImages(const TKLNoteLook &look, int column);
TKLTreeMenuImages KLNotesDropDownImages(int tag);
TKLCategoryImageList KLNotesCategoryImages(const std::vector<TKLNoteCategoryItem> &categories);

// ---- what the commands set

bool KLNotesGroupByOfCommand(TqvKLTreeNotesPopupmenuCommand command, TqvKLTreeNotesGroupBy &groupBy);
bool KLNotesFilterDateOfCommand(TqvKLTreeNotesPopupmenuCommand command, TqvKLTreeFilterDate &date);
// The category filter after a click on the category with the key (empty:
// "Alle Anzeigen", the filter cleared).
QString KLNotesToggleCategoryFilter(const QString &filter, const QString &notecategory_nr);

// The question before deleting: one note by its subject, more by their number.
QString KLNotesDeleteQuestion(const QString &subject, int selectedCount);

// ---- reading and writing

// The categories not cancelled, by name; only the active ones on request.
std::vector<TKLNoteCategoryItem> KLNotesReadCategories(bool activeOnly);
// The short names of the active contacts of the client (empty names left out).
QStringList KLNotesClientContactNames(const QString &client_nr);
// Stores the first line of the text as the note's subject; false for an
// empty first line, a refused key or a failed write.
bool KLNotesUpdateSubject(const QString &note_nr, const QString &text);
// Cancels the note; false when the key is refused or the write fails.
bool KLNotesDeleteInDB(const QString &note_nr);

// Where notes are moved to.
enum class TKLNoteMoveKind : quint8 { Category, Project, Day };
struct TKLNoteMove {
    TKLNoteMoveKind kind = TKLNoteMoveKind::Category;
    QString key;                 // the category or project
    TDateTime dateCreated = 0;   // the day group's time stamp
};
// The statement of a move for one note: it changes the row only when the
// value differs (the day: when the note lies on another calendar day); a
// project move gives the note the project's client too. False when a key is
// refused.
bool KLNotesMoveStatement(const TKLNoteMove &move, const QString &note_nr, QString &sql, QVariantList &values);
// Runs the move for each note, one statement each (no message boxes when
// showError is off): the notes whose statement ran; a failing one is left out
// and the others go on.
QStringList KLNotesExecuteMove(const TKLNoteMove &move, const QStringList &note_nrs, bool showError = true);
// The number of moved notes up to which the tree puts them back one by one
// rather than reading the list again.
inline constexpr int KLNotesMovePatchLimit = 10;

// Whether a drop of notes from a notes tree onto a node of the type is taken.
bool KLNotesDropAccepted(TqvKLTreeNotesGroupBy groupBy, bool groupByCategory, bool onNode,
                         std::optional<TKLNoteNodeType> target, bool ctrlHeld);
// Whether a drop may change rows now: the edit right on a writable tree.
bool KLNotesDropMayWrite(const TKLNoteLook &look);

} // namespace kl
