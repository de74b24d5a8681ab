#pragma once
// TqvKLTreeProjects: the tree of projects under their clients, optionally
// grouped, with the assigned users, filters and a pie. Its columns, view
// settings and statement are the headless rules of projectrules; the tree
// makes the header from them, keeps the settings per user (creating the five
// views of a new user once) and builds its statement. The rows themselves
// are read through KLProjectsReadHook; unset, the list stays empty.

#include "projectscolumns.h"
#include "projectsquery.h"
#include "projectsviewsettings.h"
#include "projectsnodes.h"
#include "projectsrefresh.h"
#include "projecttreecells.h"
#include "projecttreecommandsrun.h"
#include "projecttreeedit.h"
#include "projecttreekeys.h"
#include "projecttreelook.h"
#include "projecttreemenus.h"
#include "projecttreeselection.h"
#include "projecttreetypes.h"

#include "kl_hook.h"
#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "klcustomtree.h"

#include <QPointer>

#include <functional>

namespace kl {

class TKLExportOptions;
class TqvKLChart3D;
class TqvKLTreeProjects;

// Reads the rows of the statement into the tree (the key: the one project
// read again, empty for the whole list); false when the read failed. The
// slot starts with the reader through the database layer (ReadRows).
using TKLProjectsReadHook =
    std::function<bool(TqvKLTreeProjects &tree, const TKLProjectsStatement &statement, const QString &project_nr)>;
TTestHookSlot<TKLProjectsReadHook> &KLProjectsReadHook();

// Fills the lists the column menus offer that the tree does not read itself
// (persons in charge, contacts, workgroups, price tables, quick access).
// The slot starts with the readers through the database layer
// (KLProjectsDefaultMenuRows); tests stand in for them.
using TKLProjectsMenuRowsHook = std::function<void(const TqvKLTreeProjects &tree, TKLProjectTreeMenuContext &context)>;
TTestHookSlot<TKLProjectsMenuRowsHook> &KLProjectsMenuRowsHook();
// The readers of those lists for the focused node: the quick-access projects
// of the signed-in user, the possible persons in charge (the project's
// assigned employees when assignments are used), the contacts of the node's
// client, the workgroups and the price tables valid today.
void KLProjectsDefaultMenuRows(const TqvKLTreeProjects &tree, TKLProjectTreeMenuContext &context);

class TqvKLTreeProjects : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeProjects(QWidget *parent = nullptr);
    ~TqvKLTreeProjects() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- masters, filters, grouping, options and the chart's settings
    TKLProjectsFilter View;
    TKLProjectsFilter &Filter() { return View; }
    const TKLProjectsFilter &Filter() const { return View; }
    TqvKLTreeProjectsOptionsExt OptionsExt() const { return View.OptionsExt; }
    // Without project assignments or in a single-user installation the
    // assigned users are not shown.
    void SetOptionsExt(const TqvKLTreeProjectsOptionsExt &value);
    TqvKLTreeProjectsGroupBy GroupBy() const { return View.GroupBy; }
    // Grouping by assigned user is ignored without project assignments.
    void SetGroupBy(TqvKLTreeProjectsGroupBy value);
    TqvKLTreeProjectsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // Without project assignments the quick access and the user's time are
    // dropped; the header is made again.
    void SetColumnsAvailable(const TqvKLTreeProjectsColumns &value);
    TqvKLTreeProjectsUserdefColumns ColumnsAvailableUserdefs() const { return fColumnsAvailableUserdefs; }
    void SetColumnsAvailableUserdefs(const TqvKLTreeProjectsUserdefColumns &value);

    // ---- what the list is for and what it allows
    TqvKLCheckboxMode CheckboxMode = klcbmNone;
    TqvKLTreeProjectsPrintMode printmode = klpmStandard;
    bool DropAllowedExternal = true;
    bool DropAllowedInternal = true;
    // whether the master user, client or main project may be edited from this list
    bool CanEditMasterClient = true;
    bool CanEditMasterProject = true;
    bool CanEditMasterUser = true;
    // counted while reading (by the reader of the rows)
    int TotalUserCount = 0;
    int TotalSubProjectCount = 0;
    int TotalParentProjectCount = 0;
    int TotalProjectCount = 0;
    int TotalClientCount = 0;
    int TotalClientNoProjectsCount = 0;
    bool ReadingAborted = false;

    // The pie the list feeds (not owned; forgotten when it is deleted).
    TqvKLChart3D *Chart() const;
    void SetChart(TqvKLChart3D *chart);

    // What the columns depend on (default: the signed-in user's, KLCurrentProjectsEnv).
    std::function<TKLProjectsEnv()> EnvProvider;
    // The session the statement is built for (default: KLCurrentProjectsSession).
    std::function<TKLProjectsSession()> SessionProvider;
    TKLProjectsEnv Env() const;

    // ---- the statement
    // The filter as the statement reads it: the settings with the header's
    // sort column and direction and its visible columns.
    TKLProjectsFilter StatementFilter() const;
    // The statement of the list, or of the one project of the key.
    TKLProjectsStatement Statement(const QString &project_nr = QString()) const;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    // Builds the statement and reads its rows through KLProjectsReadHook
    // (unset: the list stays empty); false without a signed-in user or when
    // the read failed.
    bool Read(const QString &project_nr = QString()) override;
    // The statement of the last read.
    const TKLProjectsStatement &LastStatement() const { return m_lastStatement; }

    // ---- what the command rules read: the settings, the tree and the selection
    TKLProjectsTreeState TreeState() const;
    // The record of a node (nullptr for none).
    const TProjectRec *Rec(const TVirtualNode *node) const;

    // ---- the commands, the toolbar and the menus
    // The look the command rules take (default: KLCurrentProjectTreeLook of TreeState()).
    std::function<TKLProjectTreeLook(const TqvKLTreeProjects &)> LookProvider;
    TKLProjectTreeLook Look() const;
    bool CheckEnabled(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    // The services the commands reach (default: KLProjectTreeCommandServices()).
    std::function<const TKLProjectTreeCommandServices &()> ServicesProvider;
    // Runs the command on the key (empty: the focused node's) through the
    // dispatcher, which asks the command's rule again.
    // Menu items and toolbar buttons run their command through it.
    virtual bool ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr = QString(),
                                         const QString &data = QString());
    // The services the dispatcher runs with: the provider's; the dialogs of
    // other entities go to the actions below when the provider leaves them
    // unset, and, on a tree that opens the dialogs of other parts itself,
    // always, together with the assignment of users and of a client.
    TKLProjectTreeCommandServices CommandServices();
    // Whether the actions below open the dialogs of other parts (the tree with actions).
    virtual bool OpensOtherDialogs() const { return false; }
    TqvKLTreeProjectsPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    // Everything the context menu and the drop-down menus are built from, now.
    TKLProjectTreeMenuContext MenuContext() const;
    // The key of the focused node a command works on.
    QString SelectedKey() const;

    void CreateToolbar() override;
    void DisplayStatus() override;
    void ToolbuttonClick(QObject *Sender) override;
    void PopupmenuPopup(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void PopupmenuClick(QObject *Sender) override;
    // An entry of "Reports": prints its report for the selection.
    void ReportMenuItemClick(QObject *sender);

    // ---- the tree
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void HeaderColumnChange(QObject *Sender, int column, bool visible) override;
    // Asked when a column that needs the list read again was switched on;
    // default: the yes/no question with its suppress key. True reads again.
    std::function<bool()> AskReread;

    // ---- actions, deletion, export and finding nodes (projectstreeactions.cpp)
    // New, edit and delete need their right and no blocking option; the
    // tree's event handles them when assigned (the tree then reads again),
    // else the project dialog (KLProjectsDialogHook) or the deletion of the
    // selected projects.
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // The actions that need the dialogs of other parts of the program: here
    // they do nothing and answer false; the tree with actions
    // (TqvKLTreeProjectsExt) opens the dialogs. The keys passed by reference
    // come back as the keys of what was made.
    virtual bool ExecuteActionEditClient(const QString &client_nr);
    virtual bool ExecuteActionEditUser(const QString &user_nr);
    virtual bool ExecuteActionAssignUser(const QString &project_nr);
    virtual bool ExecuteActionAssignClient(const QString &project_nr);
    virtual bool ExecuteActionNewClient(QString &client_nr);
    virtual bool ExecuteActionNewProjectitem(QString &projectitem_nr);
    virtual bool ExecuteActionNewDocument(QString &document_nr);
    virtual bool ExecuteActionNewNote(QString &note_nr);
    virtual bool ExecuteActionNewTodo(QString &todo_nr);
    virtual bool ExecuteActionNewHistory(QString &history_nr);
    // Only while the print command is enabled; data "list" prints the list.
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The project list (KLPrintProjectList) unless a printing tree has set
    // KLProjectsPrintHook; the key narrows it to a project or client.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The dialogs of the print; a host or a test may answer in their place
    // (unset: the options dialog, the print and output dialog, the e-mail report).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<bool(QWidget *owner, TKLPrintOptions &options)> EmailReportOpener;
    // Cancels the project with everything on it (needs "Projekt löschen").
    bool DeleteByNrInDB(const QString &guid_nr) override;
    virtual bool DeleteClientByNrInDB(const QString &client_nr);
    virtual bool DeleteUserProjectByNrInDB(const QString &userproject_nr);
    // Deletes the project of the key after the question (ask); its node leaves the view.
    bool DeleteByNr(const QString &project_nr, bool ask);
    // Deletes the selected projects (KLProjectTreeDeleteSelected).
    bool DeleteSelected(bool ask);
    // Takes the selected users off their projects (KLProjectTreeDeleteSelectedUsers).
    bool DeleteSelectedUsers(bool ask);
    // Writes the projects read to a file (mode CSV, XML or Excel); false
    // before the first read, without projects or when cancelled.
    bool ExportToFile(TKLExportmode mode, QString &fileName, bool exportKeys);
    // The status report of the project (empty: the selected one, else the
    // selected client) by e-mail: the print in the e-mail mode (KLProjectsPrintHook).
    bool SendEmailReport(const QString &guid_nr);
    // The options dialog of the Excel export (default: ShowExportOptions).
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    // The first project-level node of the project, client node of the client,
    // user node of the assignment; nullptr for none (and for an empty key).
    PVirtualNode FindByNr(const QString &project_nr) const;
    PVirtualNode FindByClientNr(const QString &client_nr) const;
    PVirtualNode FindByUserProjectNr(const QString &userproject_nr) const;
    // Removes the project's node from the view only; true when there was one.
    bool DeleteNodeByNr(const QString &project_nr);
    // The writable record of a node (nullptr for none).
    TProjectRec *MutableRec(TVirtualNode *node);
    // Runs the operation of the selection on the tree as the dispatcher's host sees it.
    bool RunOnNodes(const std::function<bool(TKLProjectTreeNodeHost &host)> &run);

    // ---- the selection and the masters (projectstreeselection.cpp)
    // The focused node's record (nullptr without focus) and what it stands
    // for; the setters focus and select the one node of the key (an empty key
    // takes focus and selection away), show the status and tell
    // OnSelectionChanged (the client setter only with no project selected).
    const TProjectRec *SelectedData() const;
    QString SelectedProject_Nr() const;
    void SetSelectedProject_Nr(const QString &project_nr);
    // The none key without focus.
    QString SelectedClient_Nr() const;
    void SetSelectedClient_Nr(const QString &client_nr);
    // The user node's user; grouped by user or person in charge the group's; else the master user.
    QString SelectedUser_Nr() const;
    void SetSelectedUser_Nr(const QString &user_nr);
    QString SelectedWorkgroup_Nr() const;
    void SetSelectedWorkgroup_Nr(const QString &workgroup_nr);
    QString SelectedUserProject_Nr() const;
    void SetSelectedUserProject_Nr(const QString &userproject_nr);
    // The selected projects and subprojects (not main projects), joined by ";".
    QString SelectedListProject_Nr() const;
    QString SelectedParentProject_Nr() const;
    QString SelectedProjectname() const;
    QString SelectedObjecttext() const;
    // The client key last set through SetSelectedClient_Nr.
    QString StoredSelectedClient_Nr() const { return m_selectedClient_Nr; }
    // User field n (1..10) of the project's node; empty without one.
    QString GetProjectUserdefValue(const QString &project_nr, int n) const;
    // The nodes of the types whose key (client, project or user) is the key.
    int CountNodesByKeyInTypes(const QString &key, const QSet<TProjectNodeType> &types) const;
    int CountNodesByKey(const QString &key, TProjectNodeType type) const;
    // The first project or main-project node is focused and selected alone.
    void FocusFirstProject();
    // A changed master is kept; with RereadOnMasterChanged the list reads again keeping the selected project.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterParentProject_Nr(const QString &value);
    void SetMasterUser_Nr(const QString &value);
    void SetMasterWorkgroup_Nr(const QString &value);

    // ---- drag and drop (projectstreeactions.cpp): the selected projects are
    // dragged; projects dropped are moved or copied (KLProjectTreeDropProjects),
    // users of a user list assigned to the row's project (KLProjectTreeDropUsers),
    // other rows go to KLProjectsForeignDropHook.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Whether a drop from the source with the data may land on the row
    // (nullptr: empty space); Drop carries it out (copy: Ctrl held, move: Shift held).
    bool DropAccepted(QObject *source, const QMimeData &data, const TProjectRec *target) const;
    bool Drop(QObject *source, const QMimeData &data, const TProjectRec *target, Qt::KeyboardModifiers keys);

    // ---- reading the rows and refreshing single items (projectstreeread.cpp)
    // The nodes' environment (default: the signed-in user's, KLCurrentProjectsNodeEnv).
    std::function<TKLProjectsNodeEnv()> NodeEnvProvider;
    TKLProjectsNodeEnv NodeEnv() const;
    // What the last full read counted, with the project keys read.
    TKLProjectsReadCounts Counts;
    const QStringList &GUIDList() const { return Counts.GUIDList; }
    bool ProgressReadingClients = false;
    // Set by every read: the user holds a right to see the times of other users.
    bool SeetimesOfOtherUsers = false;
    // The assignment variant of the list expands its first root node only after a read.
    bool IsAssignVariant = false;
    // The reader through the database layer: the whole list into fresh
    // nodes (with the clients without projects, the footer, the sums and
    // the sort), or the rows of the one project of the key into the
    // existing nodes.
    bool ReadRows(const TKLProjectsStatement &statement, const QString &project_nr);
    // The nodes of rows read: a whole list (the tree cleared first), or the
    // rows of the one project of the key into the existing nodes.
    void BuildNodes(const std::vector<TKLProjectRow> &rows, const QString &project_nr, bool aborted = false);
    // Reads one project again and inserts, moves or removes its node.
    PVirtualNode AddProjectEntry(const QString &project_nr, bool ReSort, bool SelectItem, bool ClearSel);
    // Reads one client again: its node refreshed, added or removed.
    PVirtualNode AddClientEntry(const QString &client_nr, bool ReSort, bool SelectItem, bool ClearSel);
    void RecalcFooterTotal(bool refresh);
    std::function<void()> OnAfterRecalcGroupSum;
    QString ProgressObjectname() const;
    int ProjectsCount() const;
    int SelectedProjectsCount() const;
    int SelectedUsersCount() const;
    int CheckedProjectsCount() const;
    int CountItemsFinished() const;

    // ---- broadcast, expansion, check marks, blinking and texts (projectstreerefresh.cpp)
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool CheckItems() override;
    void ReadCheckBoxesProjectManager();
    // The user-field captions of the header as they are now.
    void UpdateColumnHeaderUserdefs();
    bool HasFilter() const;
    QString FilterStatusText() const;
    QString FilterAccountmodeText() const;
    QString FilterLastTimestampAfterText() const;
    QString FilterDateNoTimestampAfterText() const { return QString(); }
    QString FilterTextSimple() const;
    QString FilterPriorityText() const;
    QString FilterProjecttypeText() const;
    QString GroupByText() const;
    // The texts of the projects below a node, each made once per node until
    // the next read, refresh or recomputation of the sums.
    QString GetProjectStatesTextFromChildNotes(const TVirtualNode *node);
    QString GetContactnamesTextFromChildNotes(const TVirtualNode *node);
    QString GetInChargeTextFromChildNotes(const TVirtualNode *node);
    // Shows the notice after a slow read (default: the information box with its suppress key).
    std::function<void(const QString &text)> SlowReadNotice;
    // The running project's key (default: the signed-in user's running entry).
    std::function<QString()> RunningProjectProvider;

    // ---- cells, painting and editing in place (projectstreedisplay.cpp)
    // The texts a row takes from the rows below it; unset: blank.
    std::function<QString(const TVirtualNode *node, TKLProjectsChildText which)> ChildNotesText;
    // What renaming in place writes through (default: KLProjectsRenameServices()).
    std::function<const TKLProjectsRenameServices &()> RenameServicesProvider;
    // Milliseconds for the blinking of the running project (default: the program's ticks).
    std::function<qint64()> TickCount;
    // What the cells depend on now; `editing`: for the cell being edited.
    TKLProjectsCellContext CellContext(bool editing = false) const;
    QString CellText(const TVirtualNode *node, int column) const;
    QString SecondaryText(const TVirtualNode *node, int column) const;
    QString Hint(const TVirtualNode *node, int column) const;
    TKLProjectsImage CellImage(const TVirtualNode *node, int column) const;
    // Whether the cell opens its editor (withCommandRule: the rule of the
    // edit command is asked too, as when the editor opens; without it the
    // answer is cheap enough for every look at the cell's flags), and the
    // store of the edited name (the row keeps its name unless it was stored).
    bool CanEditInPlace(const TVirtualNode *node, int column, bool withCommandRule = true) const;
    TKLProjectsRenameResult StoreNewText(TVirtualNode *node, int column, const QString &text);
    using TqvKLCustomTree::edit;
    // After sorting by another column than the name while grouped, the notice
    // that the groups step aside.
    void HeaderClick(int column) override;

    // The command of a released key on the focused row, as the rules say now.
    std::optional<TqvKLTreeProjectsPopupmenuCommand> KeyCommand(int key, Qt::KeyboardModifiers modifiers) const;
    // The tree sits on the project manager (its double click may start projects).
    bool OnProjectManager() const;
    // The menu a click on the start/stop column of the row opens (the stop
    // menu while its project runs, else the start menu); nullptr where the
    // row cannot be started from there. Filled anew each time.
    QMenu *StartStopMenu(const TVirtualNode *node);
    // Fills a menu with the items of the rules' menu.
    void AddMenuItems(QMenu *menu, const TKLProjectTreeMenu &items);
    // After the toolbar's state: the first column at least 80 pixels wide, the
    // pie shown or hidden, the grouping button's caption and the pictures of
    // the filter buttons as the settings are now.
    void DisplayStatusLook();

protected:
    // F2 starts renaming the focused row.
    void keyPressEvent(QKeyEvent *event) override;
    // After the base's keys: starting and stopping, and the Ctrl shortcuts.
    void keyReleaseEvent(QKeyEvent *event) override;
    // The row's own edit command, or the start of the project on the project manager.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A press on no row empties the selection; on the start/stop column of a
    // project the start or stop menu opens.
    void mousePressEvent(QMouseEvent *event) override;
    // The hand over the start/stop column of a project.
    void mouseMoveEvent(QMouseEvent *event) override;
    // No row stays hot once the mouse has left.
    void leaveEvent(QEvent *event) override;
    // An editor opens only where CanEditInPlace says so now.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    std::vector<TKLProjectRow> FetchRows(const TKLProjectsStatement &statement, bool &ok, bool &aborted, bool progress);
    void ReadClientsWithoutProjects(TKLProjectNodeStore &store, const TKLProjectsNodeEnv &env);
    void SyncCounters();
    void ShowSlowReadNotice(qint64 seconds);
    PVirtualNode FindProjectNode(const QString &project_nr) const;
    PVirtualNode FindClientNode(const QString &client_nr) const;
    void SelectProjectNode(const QString &project_nr);
    QString RunningProject() const;
    QHash<QString, QString> ProjectTypeNames() const;
    TKLProjectsChildTexts m_childTexts;
    // The delegate, the sort and the editing hooks of the model.
    void InstallDisplay();
    QPointer<QMenu> m_startStopMenu;
    // the row under the mouse (its start/stop picture is the hot one)
    QPersistentModelIndex m_hotIndex;

    // The five views of a new user, each saved with its columns, filters,
    // grouping and sort column; afterwards the filters are those of a new list.
    void CreatePresetViews(const TKLProjectsEnv &env);

    void AddToolbuttons(QToolBar *main, QToolBar *filter);
    void ToolbarMenuPopup(QObject *sender);
    void DisplayToolbarStatus();

    TqvKLTreeProjectsPopupmenuCommands FAvailableToolbarCommands;
    TqvKLTreeProjectsColumns fColumnsAvailable;
    TqvKLTreeProjectsUserdefColumns fColumnsAvailableUserdefs = TqvKLTreeProjectsUserdefColumns::all();
    TKLProjectsStatement m_lastStatement;
    QPointer<TqvKLChart3D> fchart;
    // the selection's helpers (projectstreeselection.cpp)
    void FocusAndSelectOnly(PVirtualNode node);
    void SelectionPropertyChanged(bool signal);
    void SetMaster(QString &master, const QString &value);
    QString m_selectedClient_Nr;
};

// Registers the project list as the list of the client dialog's page
// "Projekte": the client's projects, searched by name.
void KLInstallClientPageProjects();

} // namespace kl
