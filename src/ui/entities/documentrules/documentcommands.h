#pragma once
// What a user can do with the document list, without widgets: the facts the
// commands are decided on (rights, the list's state and options, masters,
// the focused document), whether each command is enabled and visible, the
// toolbar held as a table, the popup menu and the drop-down menus held as
// data, what the grouping, date and storage-type commands set, the
// questions, and the writes: cancelling documents (with the attachment count
// of their task), moving documents to another category, client, project or
// task, and the rights a move asks for when it runs.

#include "documenteditrules.h"
#include "documentlisttypes.h"

#include "kl_hook.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

struct TKLDocumentLook {
    // rights
    bool mayView = false, mayCreate = false, mayEdit = false, mayDelete = false;
    bool mayFolderCreate = false, mayFolderEdit = false, mayFolderDelete = false;
    bool mayTasksCreate = false, mayReminder = false;
    // the tree
    bool readOnly = false;
    bool enabled = true;               // the tree itself
    bool controlChainEnabled = true;   // the tree and all its parents
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool showRefreshButton = false, showHelpButton = false;
    bool showWithoutMaster = false;
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    bool filterBarIsMain = true;       // no filter toolbar of its own
    bool viewsToolbarShown = false;    // the saved views have a toolbar of their own
    bool visibilityButtonShown = false;
    bool hasStatement = false;
    int nodeCount = 0;
    int selectedDocumentCount = 0;
    bool rootHasChildren = false;
    bool someExpanded = false;
    bool previewAttached = false, previewShown = false;
    bool clipboardHasText = false;
    bool outlookButtonShown = false;   // the toolbar shows the e-mail import
    // the installation
    bool clientsModule = true, remindersModule = true, outlookModule = false;
    bool centralStoreSet = false, projectStructureStoreSet = false;
    // the list
    QString masterClient_Nr, masterProject_Nr, masterTodo_Nr, masterTablename, masterObject_Nr;
    TqvKLTreeDocumentsGroupBy groupBy = klgbdNone;
    bool groupByFolder = true;
    TqvKLTreeDocumentsOptionsExt optionsExt{kloedShowDateFilter, kloedFollowServerFileLinks};
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    TqvKLTreeDocumentsFilterFileType filterFiletype = kldsAll;
    QString currentUser_Nr;
    // the focused node's record; reachable: a link whose path exists
    std::optional<TDocumentRec> focused;
    bool reachable = false;
};

// The signed-in user's rights, the installation's modules and store folders into the look.
void KLFillDocumentRights(TKLDocumentLook &look);

// Whether the command is enabled now (haveKey: a document is meant).
bool KLDocumentsCheckEnabled(TqvKLTreeDocumentsPopupmenuCommand command, const TKLDocumentLook &look, bool haveKey);
// Whether the command is offered now (the tree adds its map of allowed buttons).
bool KLDocumentsCheckVisible(TqvKLTreeDocumentsPopupmenuCommand command, const TKLDocumentLook &look);
// The commands a user may put on the toolbar.
TqvKLTreeDocumentsPopupmenuCommands KLDocumentsAvailableToolbarCommands(const TKLDocumentLook &look);
// Whether a new user sees the button (edit and the e-mail import start hidden).
bool KLDocumentsButtonShownByDefault(TqvKLTreeDocumentsPopupmenuCommand command);
// Whether the focused document's title may be edited in place.
bool KLDocumentsMayEditTitle(const TKLDocumentLook &look, bool titleColumnVisible);

// One button of the toolbar table.
struct TKLDocumentToolbutton {
    bool filterBar = false;
    bool separator = false;
    QString name;                // separators
    std::vector<int> shownWith;  // separators: the tags they stand beside
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    bool dropDown = false;
    bool check = false;
};
// The buttons in the order they show, left to right.
std::vector<TKLDocumentToolbutton> KLDocumentsToolbuttons(const TKLDocumentLook &look);
// The captions and pictures the status sets.
QString KLDocumentsGroupButtonCaption(TqvKLTreeDocumentsGroupBy groupBy, bool groupByFolder);
int KLDocumentsGroupButtonImage(TqvKLTreeDocumentsGroupBy groupBy);
int KLDocumentsTypeButtonImage(TqvKLTreeDocumentsFilterFileType filter);
int KLDocumentsDateButtonImage(TqvKLTreeFilterDate date);
// The buttons the status shows or hides by the visible rule.
const std::vector<TqvKLTreeDocumentsPopupmenuCommand> &KLDocumentsStatusShownButtons();

// ---- menus

TKLTreeMenu KLDocumentsPopupMenu(const TKLDocumentLook &look);
// The drop-down menu of the button with the tag (24, 33, 36, 55, 56).
TKLTreeMenu KLDocumentsDropDownMenu(int tag, const TKLDocumentLook &look);
TKLTreeMenu KLDocumentsNewMenu(const TKLDocumentLook &look);
TKLTreeMenu KLDocumentsOptionsMenu(const TKLDocumentLook &look);
TKLTreeMenu KLDocumentsGroupByMenu(const TKLDocumentLook &look);
TKLTreeMenu KLDocumentsDateFilterMenu(const TKLDocumentLook &look);
TKLTreeMenu KLDocumentsTypeFilterMenu(const TKLDocumentLook &look);

// ---- what the commands set

bool KLDocumentsGroupByOfCommand(TqvKLTreeDocumentsPopupmenuCommand command, TqvKLTreeDocumentsGroupBy &groupBy);
bool KLDocumentsFilterDateOfCommand(TqvKLTreeDocumentsPopupmenuCommand command, TqvKLTreeFilterDate &date);
// The template filter sets nothing (false).
bool KLDocumentsFiletypeOfCommand(TqvKLTreeDocumentsPopupmenuCommand command,
                                  TqvKLTreeDocumentsFilterFileType &filter);
// Commands after which the per-user view settings are written.
bool KLDocumentsCommandWritesSettings(TqvKLTreeDocumentsPopupmenuCommand command);

// ---- questions and texts

QString KLDocumentsDeleteQuestion(const QString &title, int selectedCount);
QString KLDocumentsMoveToStoreQuestion(bool projectStructure, int count);
QString KLDocumentsRepairQuestion(int count);
// Why a document cannot move to another client (linked to a project) or
// project (linked to a task), with the project's name or the task's text.
QString KLDocumentsProjectLinkedText(const QString &projectname);
QString KLDocumentsTaskLinkedText(const QString &todotext);
QString KLDocumentsMoveRefusedCaption();

// ---- reading and writing

// Cancels the document and then its project links, in one transaction;
// false for a refused key or a failed write.
bool KLDocumentsDeleteInDB(const QString &document_nr);
// Stores the number of the task's live links as its attachment count; true
// when the count changed.
bool KLDocumentsUpdateTaskAttachmentCount(const QString &todo_nr);

// Where documents are moved to.
enum class TKLDocumentMoveKind : quint8 { Category, Client, Project, Task };
struct TKLDocumentMove {
    TKLDocumentMoveKind kind = TKLDocumentMoveKind::Category;
    QString documentfolder_nr;
    QString client_nr, project_nr, todo_nr;
};
// A move of documents runs only with "Dokumente bearbeiten" on a writable list
// (asked when it runs, for drags inside the list, onto a project tree and the
// moves into the stores alike).
bool KLDocumentsMayMove(const TKLDocumentLook &look);
bool KLDocumentsMayMoveNow(bool readOnly);
// Why the document of the link cannot go there (empty: it can): a client
// move of a project-linked document, a project move of a task-linked one.
QString KLDocumentsMoveRefusal(const TKLDocumentMove &move, const TDocumentRec &rec);
// Runs the move for the document of the record (the category on the
// document, the links on its project link); false for refused keys or a
// failed write.
bool KLDocumentsExecuteMove(const TKLDocumentMove &move, const TDocumentRec &rec);
// The number of moved documents up to which the tree puts them back one by
// one rather than reading the list again.
inline constexpr int KLDocumentsMovePatchLimit = 10;

// Whether a document dragged from a document list may be dropped onto a node
// of the type.
bool KLDocumentsDropTargetTakes(std::optional<TKLDocumentNodeType> target);

// ---- dialogs of other parts the commands open

// The import of e-mails from the mail program for the project and task,
// assign mode and import type: true when something was imported. Without an
// installed import it says "nicht verfügbar" and answers false.
using TKLShowImportOutlookEmails = std::function<bool(void *owner, const QString &project_nr, const QString &todo_nr,
                                                      TKLOutlookAssignMode assignMode, TKLOutlookImportType type)>;
THookSlot<TKLShowImportOutlookEmails> &KLShowImportOutlookEmailsHook();
bool ShowImportOutlookEmails(void *owner, const QString &project_nr, const QString &todo_nr,
                             TKLOutlookAssignMode assignMode, TKLOutlookImportType type);
// The text shown while no import is installed.
QString KLImportEmailsNotAvailableText();

} // namespace kl
