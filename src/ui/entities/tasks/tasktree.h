#pragma once
// TqvKLTreeTodo: the list of tasks (and, in the template variant, of task
// templates by task package), grouped, filtered, with sums. Its types,
// statement, groups, settings, enabling and menus are the headless rules of
// taskrules; the tree wraps them. One section of this declaration per part
// of the tree, each implemented in the files its heading names.

#include "taskscolumns.h"
#include "taskcommands.h"
#include "taskmenus.h"
#include "tasksfiltertexts.h"
#include "tasksnodes.h"
#include "tasksviewsettings.h"
#include "tasktreetypes.h"
#include "taskcells.h"
#include "taskcopymove.h"
#include "todolistprintreport.h"

#include "kl_pickertrees.h"
#include "klcustomtree.h"
#include "kl_hintwindow.h"
#include "kl_hook.h"
#include "printoptions.h"

#include <QPointer>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLExportOptions;
struct TKLTaskBulkTask;
struct TKLTaskTreeLook;
struct TKLTodoVisibleFacts;
class TKLExportRows;
class TqvKLChart3D;
class TqvKLPopupMenu;
class TqvKLRichViewEdit;
class TqvKLTreeTodo;

// The task dialog behind the list's new and edit actions while the host sets
// no handler of its own (OnActionNewClicked, OnActionEditClicked): a new
// task (its key written back) or the task of the key; true when it was
// saved. The task dialog installs it.
using TKLTaskTreeDialog = std::function<bool(TqvKLTreeTodo &tree, QString &todo_nr, bool isNew)>;
THookSlot<TKLTaskTreeDialog> &KLTaskTreeDialogHook();

class TqvKLTreeTodo : public TqvKLCustomTree, public TKLTodoTreeIntf {
    Q_OBJECT
public:
    // ---- class, settings and columns (tasktree.cpp)

    explicit TqvKLTreeTodo(QWidget *parent = nullptr);
    ~TqvKLTreeTodo() override;

    // The name other lists and the drop table know this class by.
    QString ClassName() const override { return QStringLiteral("TqvKLTreeTodo"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // Masters, filters, grouping, options and the header's state, as the
    // statement reads them. (TKLTodoTreeIntf::FilterCategory_Nr and
    // ::FilterTaskPool are the picker's inputs: the read takes them over into
    // View when the picker changed them, see DoBeforeRead.)
    TKLTodoFilter View;

    TqvKLTreeTodoOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeTodoOptionsExt &value) { View.OptionsExt = value; }
    bool HasOptionExt(TqvKLTreeTodoOptionExt option) const { return View.OptionsExt.contains(option); }
    // Plain stores: a change takes effect at the next read.
    TqvKLTreeTodoGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeTodoGroupBy value) { View.GroupBy = value; }
    bool GroupByCategory() const { return View.GroupByCategory; }
    void SetGroupByCategory(bool value) { View.GroupByCategory = value; }
    TqvKLTreeTodoFilterState FilterState() const { return View.FilterState; }
    void SetFilterState(TqvKLTreeTodoFilterState value) { View.FilterState = value; }
    // The columns the list may show; setting them makes the header again.
    TqvKLTreeTodoColumns ColumnsAvailable() const { return fColumnsAvailable; }
    void SetColumnsAvailable(const TqvKLTreeTodoColumns &value);
    // Masters: a changed value is stored and, with RereadOnMasterChanged, the
    // list reads again keeping the selected task.
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    void SetMasterClient_Nr(const QString &value);
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    void SetMasterProject_Nr(const QString &project_nr) override;
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    void SetMasterParentProject_Nr(const QString &value);
    // The list of task templates: nt false (the task list: true).
    bool nt() const { return View.nt; }
    // The base's read-only flag, or the list of archived projects.
    bool GetReadOnly() const override;
    bool UseSelectedProjectFromProjectManager = false;
    // The optional panes that show the focused task (not owned).
    QPointer<TqvKLRichViewEdit> PreviewControl;
    QPointer<QWidget> PreviewControlEmail;
    // The optional chart of the list (not owned).
    QPointer<TqvKLChart3D> Chart;
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    // Fills the chart with the needed hours of the tasks, or of the
    // categories while the list groups by them; nothing without a chart.
    void CalcChart();
    // Places the chart; a toolbar made before gets the chart's button.
    void SetChart(TqvKLChart3D *chart);
    // The captions of the five task user fields (one a line), as last read.
    QStringList slUserdef;
    // Totals of the sum row (copied by the group sums).
    int TotalMinutesNeeded() const { return FTotalMinutesNeeded; }
    int TotalMinutesEstimated() const { return FTotalMinutesEstimated; }
    // The commands offered as toolbar buttons (computed by Initialize).
    TqvKLTreeTodoPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }

    // Events.
    std::function<void(QObject *Sender, QPoint &point, QString &text)> OnBeforePreviewHintShow;
    std::function<void(QObject *Sender, const QString &todo_nr)> OnAfterTodoStarted;
    std::function<void(QObject *Sender, const QString &todo_nr)> OnAfterTodoStopped;
    std::function<void(QObject *Sender, const QString &todo_nr, int kind)> OnAfterAdd;
    std::function<void(QObject *Sender)> OnBeforeAdd;
    std::function<void(QObject *Sender)> OnAfterRecalcGroupSum;

    // The tree's parts that the base runs.
    void Initialize(int settingsid = 0) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void CreateHeader() override;
    // After the base's reaction: the text column reads the list again, the
    // start/stop column shows the status, any other makes the group sums.
    void HeaderColumnChange(QObject *Sender, int column, bool visible) override;
    // What the column chooser offers (the rights' and the list's rules).
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    // Empty here; the task tree with actions sets up its drop target.
    virtual void InitializeOLEDragAndDrop();
    // Reads the task user-field captions again (UserfieldCaptionsReader) into
    // slUserdef and retitles the five user-field columns.
    void RefreshUserfieldCaptions();
    // Reads the captions of the task user fields (default: KLReadUserfields
    // of the tasks' list, the list as loaded when there is no connection).
    std::function<QStringList()> UserfieldCaptionsReader;
    // What the columns depend on (default: the signed-in user's,
    // KLCurrentTodosEnv); the user-field captions are those of slUserdef.
    std::function<TKLTodosEnv()> EnvProvider;
    TKLTodosEnv Env() const;
    // The rights and settings the toolbar's commands depend on (default:
    // KLCurrentTodoToolbarInput); the tree adds its own state.
    std::function<TKLTodoToolbarInput()> ToolbarInputProvider;
    // Makes this the list of task templates: nt false, only templates,
    // grouped by task package with categories below, no preview hint, the
    // template columns, settings of its own and no preset views; the header
    // is made again.
    void SetTemplateMode();

    // ---- the picker's view of the list (tasktree.cpp). The setters of the
    // picker first initialise the tree (its settings read), so that what the
    // picker sets is not overwritten by the stored settings at the first read.
    TqvKLCustomTree *Tree() override { return this; }
    int GetCount() const override;
    QString GetSelectedTodo_Nr() const override;
    void SetShowPreviewHint(bool on) override;
    void SetFilterState(TKLTodoStateFilter state) override;
    void SetFilterText(const QString &text) override;
    // Takes the picker's filter inputs over when they changed, then the base's.
    void DoBeforeRead() override;

    // --- reading (A2: tasktreeread.cpp, tasktreeselection.cpp)

    // Rebuilds the whole list from the database and focuses the task (the
    // selected one when empty). False when nothing was read: no current
    // user, a read running, no master key without DisplayDataWithoutMaster
    // (the list is then emptied), or the query failed.
    bool Read(const QString &Todo_Nr = QString()) override;
    // Reads one task again and inserts, moves or removes its node (a task
    // that no longer passes the filters or is gone loses its node and the
    // groups left empty); the group sums follow. The task node or nullptr.
    virtual PVirtualNode AddTodoEntry(const QString &todo_nr, bool ReSort = true, bool ClearSel = true,
                                      bool SelectItem = false);
    // The statement of the list, or of the one task, and its order; the
    // filter they are built from (View with the tree's visibility, record
    // limit, sort column and visible columns).
    TKLTodoStatement Statement(const QString &todo_nr = QString()) const;
    QString BuildSQL() override { return Statement().sql; }
    QString GetSQLSortOrder() const;
    TKLTodoFilter TodoStatementFilter() const;
    // The footer and the sums of the groups: a footer only while "Benötigt"
    // or "Geschätzt" is shown and a task is listed; fires OnAfterRecalcGroupSum.
    void RecalcGroupSum();
    // The defaults a new task takes from the filters and the focused node.
    void GetFilterBeforeAdd(QString &client_nr, QString &project_nr, QString &user_nr, QString &todocategory_nr,
                            TKLPriority &priority, QString &todogroup_nr);
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // The record of a node, of the focused node (nullptr: none).
    const TTodoRec *Rec(const TVirtualNode *node) const;
    TTodoRec *Rec(PVirtualNode node);
    TTodoRec *SelectedData() const;
    // The focused task's key; writing it focuses and selects the task's node.
    QString SelectedTodo_Nr() const { return GetSelectedTodo_Nr(); }
    void SetSelectedTodo_Nr(const QString &todo_nr);
    // The focused task package (template list); writing it focuses that package.
    QString SelectedTodogroup_Nr() const;
    void SetSelectedTodogroup_Nr(const QString &todogroup_nr);
    // The keys of all selected tasks, joined with ";".
    QString SelectedListTodo_Nr() const;
    // The caption of the focused node: "[n] subject (project)", a person, a project or a client.
    QString SelectedObjecttext() const;
    QString SelectedProject_Nr() const override;
    QString SelectedClient_Nr() const override;
    QString SelectedUser_Nr() const override;
    // The nodes with a task key.
    int Count() const { return GetCount(); }
    bool FilterTaskPoolOnly() const { return View.filterTaskPoolOnly(); }
    // The task node of the key, the first node of the kind (nullptr: none).
    PVirtualNode FindTodoNode(const QString &todo_nr) const;
    PVirtualNode FindTodoNodeByType(TKLTodoNodeType type) const;

    // Some filter narrows the list; the short text of the filters; the
    // status line's fragments; the state filter's caption; the grouping's caption.
    bool HasFilter() override;
    QString GetFilterTextSimple() override;
    QString FilterTextHtml() const;
    QString FilterStatusText() const { return KLTodoFilterStatusText(View); }
    QString GroupByText() const { return KLTodoGroupByText(View, slUserdef); }

    // Who reads and the nodes' environment; tests put their own in.
    std::function<TKLTodoSession()> SessionProvider;
    std::function<TKLTodoNodeEnv()> NodeEnvProvider;
    std::function<TKLTodoAddEnv()> AddEnvProvider;
    // Reads the rows of a statement instead of the database (tests); false:
    // the statement could not be opened.
    std::function<bool(const TKLTodoStatement &statement, std::vector<TKLTodoRow> &rows)> RowsReader;
    // Shows the notice after a slow read (default: the information message).
    std::function<void(const QString &text)> SlowReadNotice;
    // Whether the last read stopped early (Escape or the progress handler).
    bool ReadingAborted = false;

    // --- cells, sorting, editing, preview (B: tasktreecells.cpp)
    // The delegate (looks, backgrounds, pictures, hints) and the model's text,
    // sort and in-place editing hooks; the constructor sets them.
    void InstallCells();
    // What the cells depend on besides their node, as the tree stands now.
    TKLTodoCellContext CellContext() const;
    QString CellText(const TVirtualNode *node, int column) const;
    // The rights and switches the row decisions take for the row.
    TKLTodoRowFacts RowFacts(const TTodoRec &rec) const;
    // The preview of the task in the attached controls (empty key: none).
    void UpdatePreview(const QString &todo_nr);
    // Whether the task's mail is shown in the e-mail panel (its key goes to
    // the node's emaildocument_nr).
    bool CheckEmailPreview(const QString &todo_nr);
    // Shows the stored mail in the e-mail panel; false when it cannot be read.
    bool ShowEmailPreview(const QString &document_nr);
    void HidePreviewHintwindow();
    bool ShowPreviewHint() const { return View.ShowPreviewHint; }
    // The hints of the note and attachment columns.
    QString GetNotesHint(const QString &todo_nr) const;
    QString GetAttachmentsHint(const QString &todo_nr) const;
    // The running task's blinking, polled by the base.
    bool CheckItems() override;
    // Groups that are open by their grouping key (or category key).
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    // The tick in a task's box: done with the completion dialog, or open again
    // after the question; refused or cancelled, the box springs back.
    void DoChecked(PVirtualNode node) override;
    // What the cells ask of the commands and menus (unset: nothing enabled,
    // nothing run, no quick menu).
    std::function<bool(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr)> CellCommandEnabled;
    std::function<void(TqvKLTreeTodoPopupmenuCommand command, const QString &data)> CellCommandRun;
    std::function<void(QMenu *menu, TKLTodoClickMenu kind, const TTodoRec &rec)> FillCellQuickMenu;
    // The completion dialog of a ticked task (unset: SetTodoDoneWithDialog);
    // true with the date chosen.
    std::function<bool(const QString &todo_nr, TDateTime &date, const QString &comment)> DoneDialog;
    // Whether the signed-in user holds the right (unset: KLHasRight).
    std::function<bool(const QString &right)> RightCheck;
    // The state of the task's project (unset: read from the database).
    std::function<int(const QString &project_nr)> ProjectStateOf;
    // The task of the signed-in user's running entry and whether it is paused
    // (unset: the user's status).
    std::function<QString()> RunningTodo;
    std::function<bool()> RunningPaused;
    // The time in ms the blinking is measured in (unset: the program's ticks).
    std::function<qint64()> TickCount;
    // The hover window of the focused task's preview (none: closed).
    QPointer<TqvHintwindow> hwPreview;

    // --- copy and move (B: tasktreecopymove.cpp)
    // The selected tasks, copied or moved (taskcopymove.h); each answers as
    // the operation there, and the moves refresh the list.
    bool CopySelectedTemplateNodesToProject(const QString &project_nr, const QString &user_nr);
    bool CopySelectedNodesToTemplates(const QString &todogroup_nr);
    bool CopySelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr);
    bool MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr);
    bool MoveSelectedNodesToAnotherUser(const QString &user_nr);
    bool MoveSelectedNodesToAnotherPriority(TKLPriority priority);
    bool MoveSelectedNodesToAnotherTaskstate(int taskstate);
    bool MoveSelectedNodesToAnotherTaskstateComment(const QString &taskstatecomment);
    bool MoveSelectedNodesToAnotherTodogroup(const QString &todogroup_nr);
    bool MoveSelectedNodesToAnotherCategory(const QString &todocategory_nr, const TTodoRec *parentnodedata);
    bool MoveSelectedNodesToAnotherDate(TDateTime datum, const QString &feld);
    // The selected task rows in tree order.
    std::vector<const TTodoRec *> SelectedTodoRecs() const;
    // The progress window of a walk of more than ten tasks (unset: the kit's).
    std::function<std::unique_ptr<TKLProgressWindow>()> CopyMoveProgressFactory;
    // The rights the walks check (unset: the signed-in user's).
    std::function<TKLTodoCopyMoveRights()> CopyMoveRights;
    // Time entries dropped on a task row: the time-entry list moves its
    // selected entries to the task's project and task. Unset: the list
    // dragged from does so itself.
    std::function<bool(QObject *source, const QMimeData &data, const TTodoRec &target)> TimestampsDropHandler;
    // Handles a drop of dragged data onto the row (none: empty space) as the
    // drop event does; true when something changed. (Tests call it directly.)
    bool DropTodos(QObject *source, const QMimeData &data, PVirtualNode target);

    // --- menus (C: tasktreemenus.cpp)
    // The context menu, filled each time it opens (the column's quick menu or the general menu).
    void PopupmenuPopup(QObject *Sender) override;
    // A toolbar button's drop-down menu, by the button's tag.
    void ClearMenu(QMenu *menu) override;
    // The new button's menu: cleared, then the new entries.
    void FillNewButtonMenu(QMenu *menu);
    // Fills PopupMenuStartStop for a click into the column's cell of the task
    // (start/stop, status, priority); false when the cell offers nothing.
    bool FillPopupMenuStartStop(int column, const TTodoRec &rec);
    // Fills the menu with the quick menu of the clicked cell's kind.
    void FillCellMenu(QMenu *menu, TKLTodoClickMenu kind, const TTodoRec &rec);
    // Everything the menus are built from, now.
    TKLTaskTreeMenuContext MenuContext() const;
    // The rows the menus list and the count corrections (default: read from
    // the database, KLSetTaskTreeMenuReaders); tests put their own in.
    std::function<void(TKLTaskTreeMenuContext &)> MenuReadersProvider;

    // --- commands and enabling (C: tasktreecommands.cpp)
    // The look at the tree the command rules and menus take: the signed-in
    // user's part (UserLookProvider, default KLCurrentTaskTreeLook) with the
    // tree's settings, selection and focused record.
    TKLTaskTreeLook Look() const;
    std::function<TKLTaskTreeLook()> UserLookProvider;
    // Whether the command can run on the key and record (none: the focused task's).
    bool CheckEnabled(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr = QString(),
                      const TTodoRec *rec = nullptr) const;
    // Runs the command on the key (empty: the focused task) with the data text;
    // true when it ran.
    virtual bool ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr = QString(),
                                         const QString &data = QString());
    // The services the commands reach (default: the program's with the
    // desktop's dialogs); tests put their own in.
    std::function<TKLTaskTreeCommandServices()> ServicesProvider;
    TKLTaskTreeCommandServices Services() const;
    // Hands the cells their command rule, their commands and their quick menus.
    void InstallCommands();
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    // The four standard actions of the tree base.
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The printed list "Aufgaben" of what the list shows, after the report
    // options; the print dialog's result, false when nothing printed
    // (todolistprinttree.cpp). The preview flag has no effect.
    bool Print(const QString &guid_nr, bool Preview) override;
    std::shared_ptr<TKLTodoPrintModel> PrintModel(const TKLReportOptions &options) const;
    // The options dialog and the print and output dialog (empty: the program's).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

    // --- toolbar and status (D: tasktreetoolbar.cpp)
    // The base's toolbars, then the task list's buttons; then DisplayStatus.
    void CreateToolbar() override;
    // The base's status, then the columns' layout, the chart and the buttons.
    void DisplayStatus() override;
    // Whether the command's toolbar button is shown (an empty key: the focused task's).
    bool CheckVisible(TqvKLTreeTodoPopupmenuCommand command, const QString &key = QString()) const;
    // Whether any task template exists; keeps kloeUseNewFromTemplate and the New button up to date.
    bool CheckTemplatesExist();
    // In the task list: the New button's hint names what a new task would
    // take from the filters and the focused row (project, worker, category,
    // priority); run when the mouse reaches the button.
    virtual void UpdateNewButtonHint();

    // --- lookup, deletion, bulk, export (D: tasktreebulk.cpp, tasktreeexport.cpp)
    // The record of the first node in tree order with the task key; none for an empty key.
    TTodoRec *FindByNr(const QString &todo_nr) const;
    // The record of the first task-package node with the key; none for an empty key.
    TTodoRec *FindByTodogroupNr(const QString &todogroup_nr) const;
    // The first node of the kind, or none; the number of nodes of the kind.
    PVirtualNode FindByNodeType(TKLTodoNodeType type) const;
    int CountByNodeType(TKLTodoNodeType type) const;
    // The number of tasks with a done date.
    int CountItemsDone() const;
    // The number of selected task nodes.
    int SelectedTodosCount() const;
    // Removes the task's node from the view (the next one focused); true when found.
    bool DeleteNodeByNr(const QString &todo_nr);
    // Removes every task node of the project from the view, then the group
    // sums are recomputed; true when any was removed.
    bool DeleteNodeByProjectNr(const QString &project_nr);
    // Cancels the task in the database (DeleteTask, the tree's form as owner).
    bool DeleteByNrInDB(const QString &todo_nr);
    // Cancels the selected tasks the user may delete, after the question with
    // `ask`; the others are named in one notice. False when nothing was deleted
    // or the node of the key is no task.
    bool DeleteByNr(const QString &todo_nr, bool ask);
    // DeleteByNr for the focused task; the template list then counts its templates again.
    bool DeleteSelected(bool ask);
    // One value for every selected task the user may change (taskbulk.h); the
    // result of the last change, false when none ran.
    bool SetTaskstateForSelectedItems(int state);
    bool SetPriorityForSelectedItems(int priority);
    bool SetReadDateForSelectedItems(TDateTime date);
    bool SetCategoryForSelectedItems(const QString &todocategory_nr);
    bool SetTodoGroupForSelectedItems(const QString &todogroup_nr);
    bool SetProgressForSelectedItems(int percent);
    bool SetMinutesEstimatedForSelectedItems(int minutes);
    bool SetUserForSelectedItems(const QString &user_nr);
    bool SetInchargeForSelectedItems(const QString &user_nr);
    bool SetDateDoneForSelectedItems(TDateTime date);
    bool SetDateDueForSelectedItems(TDateTime date);
    bool SetDateStartForSelectedItems(TDateTime date);
    bool SetTaskstateCommentForSelectedItems(const QString &comment);
    // The selected task nodes as the bulk runs check them, in tree order.
    std::vector<TKLTaskBulkTask> SelectedBulkTasks() const;
    // Asks the comment of a new state; unset: the dialog with the state's
    // recent entries. (Tests.)
    std::function<std::optional<QString>(int state, const QString &proposed)> StateCommentAsker;
    // The rows for printing and export (taskexport.h): every task in tree
    // order, or the selected ones when two or more are selected.
    std::unique_ptr<TKLExportRows> CreateTodoDataset() const;
    // Writes the dataset's tasks as CSV, XML or Excel (after the options
    // dialog); fileName receives the file written.
    bool ExportToFile(TKLExportmode mode, QString &fileName, bool exportKeys);
    // The options dialog of the Excel export; unset: the desktop's dialog. (Tests.)
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;

protected:
    // ---- class, settings and columns (tasktree.cpp)
    int FTotalMinutesNeeded = 0;
    int FTotalMinutesEstimated = 0;
    TqvKLTreeTodoPopupmenuCommands FAvailableToolbarCommands;
    // The commands the toolbar may offer now (a chart placed later adds its own).
    void SeedToolbarCommands();
    // The quick menu of the status, priority and start/stop cells (owned).
    TqvKLPopupMenu *PopupMenuStartStop = nullptr;

    // --- protected: reading (A2)
    // The node of the row below its group and category, the grouping state
    // carried by the builder from row to row.
    PVirtualNode AddItem(const TKLTodoRow &row, TKLTodoNodeBuilder &builder, bool SingleItem);
    TKLTodoSession Session() const;
    TKLTodoNodeEnv NodeEnv() const;

    // --- protected: cells, sorting, editing, preview (B)
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    // --- protected: copy and move (B)
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // --- protected: menus (C)

    // --- protected: commands and enabling (C)

    // --- protected: toolbar and status (D)

    // --- protected: lookup, deletion, bulk, export (D)

private:
    // ---- class, settings and columns (tasktree.cpp)
    TqvKLTreeTodoColumns fColumnsAvailable;
    // the picker's inputs as last taken over
    QString m_pickerCategorySeen;
    TKLTodoPoolFilter m_pickerPoolSeen = kltpfOwn;
    void SetMaster(QString &master, const QString &value);
    bool m_initializing = false;
    void InitializeBeforePickerInput();
    // The six views of a new user, each saved with its columns, filter state,
    // grouping, priorities and sort column.
    void CreatePresetViews();
    // After a column was shown or hidden: the group sums made again.
    void RecalcSumsAfterColumnChange();

    // --- private: reading (A2)
    // The rows of the statement (with progress and Escape on a full read).
    std::vector<TKLTodoRow> FetchTodoRows(const TKLTodoStatement &statement, bool progress, bool &ok);
    void ShowTodoSlowReadNotice(qint64 seconds);
    bool MasterKeyGiven() const;
    TKLTodoFilterTexts FilterTexts() const;

    // --- private: cells, sorting, editing, preview (B)
    friend class TTodoCellsDelegate;
    QPersistentModelIndex m_hotIndex;
    // The row the hover window was last shown for.
    const TVirtualNode *m_previewNode = nullptr;
    QString TodoStoreNewText(TVirtualNode *node, int column, const QString &text);
    bool TodoMayEditCell(const TVirtualNode *node, int column) const;
    void ShowPreviewHintFor(const TVirtualNode *node);
    bool CellCommandOn(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr) const;
    void RunCellCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &data = QString());
    // The rows a check change removes after marking done.
    void RemoveDoneNode(PVirtualNode node);

    // --- private: copy and move (B)
    // Runs a walk with the tree's events off and painting suspended, then
    // refreshes the list as the result says and names the refused tasks.
    TKLTodoCopyMoveResult RunCopyMove(const std::function<TKLTodoCopyMoveResult(TKLTodoCopyMove &)> &operation);
    void ApplyCopyMoveResult(const TKLTodoCopyMoveResult &result);
    TKLTodoDropSource DropSourceOf(const QMimeData *data) const;

    // --- private: menus (C)

    // --- private: commands and enabling (C)

    // --- private: toolbar and status (D)
    // The look the command rules see, taken once for all buttons.
    // What the buttons' visibility is decided by (key: the task asked for; empty: the focused one).
    TKLTodoVisibleFacts VisibleFacts(const QString &key) const;
    // Fills a button's drop-down menu: the base's shared menus, else the tree's menu of the tag.
    void TodoToolbarMenuPopup(QObject *sender);
    void DisplayColumnLayout(bool grouped);
    void DisplayToolbarStatus();
    void DisplayNewButton();

    // --- private: lookup, deletion, bulk, export (D)
};

// Makes the task tree the one the task picker dialog shows.
void KLRegisterTodoPickerTree();

// Registers the task list as the list of the client dialog's page
// "Aufgaben": the client's tasks, the search text and the creation range.
void KLInstallClientPageTodos();

} // namespace kl
