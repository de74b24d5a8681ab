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
#include "projecttreecommandsrun.h"
#include "projecttreemenus.h"
#include "projecttreetypes.h"

#include "kl_hook.h"
#include "klcustomtree.h"

#include <QPointer>

#include <functional>

namespace kl {

class TqvKLChart3D;
class TqvKLTreeProjects;

// Reads the rows of the statement into the tree (the key: the one project
// read again, empty for the whole list); false when the read failed. The
// slot starts with the reader through the database layer (ReadRows).
using TKLProjectsReadHook =
    std::function<bool(TqvKLTreeProjects &tree, const TKLProjectsStatement &statement, const QString &project_nr)>;
THookSlot<TKLProjectsReadHook> &KLProjectsReadHook();

// Fills the lists the column menus offer that the tree does not read itself
// (persons in charge, contacts, workgroups, price tables, quick access).
using TKLProjectsMenuRowsHook = std::function<void(const TqvKLTreeProjects &tree, TKLProjectTreeMenuContext &context)>;
THookSlot<TKLProjectsMenuRowsHook> &KLProjectsMenuRowsHook();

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
    bool ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr = QString(),
                                 const QString &data = QString());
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

    // ---- reading the rows and refreshing single items (projectstreeread.cpp)
    // The nodes' environment (default: the signed-in user's, KLCurrentProjectsNodeEnv).
    std::function<TKLProjectsNodeEnv()> NodeEnvProvider;
    TKLProjectsNodeEnv NodeEnv() const;
    // What the last full read counted, with the project keys read.
    TKLProjectsReadCounts Counts;
    const QStringList &GUIDList() const { return Counts.GUIDList; }
    bool ProgressReadingClients = false;
    // The assignment variant of the list expands its first root node only after a read.
    bool IsAssignVariant = false;
    // The reader through the database layer: the whole list into fresh
    // nodes (with the clients without projects, the footer, the sums and
    // the sort), or the rows of the one project of the key into the
    // existing nodes.
    bool ReadRows(const TKLProjectsStatement &statement, const QString &project_nr);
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
    // The running project's key (default: the signed-in user's running entry).
    std::function<QString()> RunningProjectProvider;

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
};

} // namespace kl
