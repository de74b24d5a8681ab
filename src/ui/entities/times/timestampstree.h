#pragma once
// TqvKLTreeTimestamps: the list of time entries of a project, client, task,
// invoice, user or of everything the user may see. The rows are read, grouped,
// priced and summed without widgets (timestampsreader.h); the tree mirrors the
// node vector into its model, shows the cells through the formatters of
// timestampscells.h and timestampslook.h, fills its pie and rereads single
// entries. What the commands do (new, edit, start, bulk changes, the comment
// typed into a cell) goes through KLTimestampsExecutorHook.

#include "timestampsblink.h"
#include "timestampscells.h"
#include "timestampscommands.h"
#include "timestampsmarks.h"
#include "timestampsmenus.h"
#include "timestampsreader.h"
#include "timestampssums.h"
#include "timestampstoolbar.h"
#include "timestampsviewsettings.h"
#include "timestampslistprintreport.h"

#include "kl_hook.h"
#include "kl_listreport.h"
#include "printoptions.h"
#include "kl_toolbuttons.h"
#include "klcustomtree.h"

#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

namespace kl {

class TqvKLChart3D;
class TqvKLTreeTimestamps;
class TqvHintwindow;

// What runs the commands of the time-entry list and writes what is typed into
// its cells. Unset, a command or an edited comment does nothing and is logged.
struct TKLTimestampsExecutor {
    std::function<bool(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                       const QString &times_nr, const QString &data)>
        ExecuteCommand;
    // The first line of a comment typed into the comment cell of the entry.
    std::function<bool(TqvKLTreeTimestamps &tree, const QString &times_nr, const QString &comment)> WriteComment;
    // A click on an item of the comment menu (a phrase or a free text).
    std::function<bool(TqvKLTreeTimestamps &tree, const TKLExtendedValues &item)> CommentMenuClick;
};
TKLTimestampsExecutor &KLTimestampsExecutorHook();

// Fills the start/stop menu of a row's start/stop column: the stop items
// when the row is on the running project or task (stop), else the start items.
// Unset, the tree fills it with its own start or stop menu (FillStartMenu,
// FillStopMenu).
using TKLTimestampsStartStopMenuHook =
    std::function<void(TqvKLTreeTimestamps &tree, QMenu &menu, bool stop, const QString &times_nr)>;
TTestHookSlot<TKLTimestampsStartStopMenuHook> &KLTimestampsStartStopMenuHook();
// Puts the lines of the selected entries on the clipboard (Ctrl+C released).
// Unset, the comment the key press put there stays.
using TKLTimestampsCopyToClipboardHook = std::function<void(TqvKLTreeTimestamps &tree)>;
THookSlot<TKLTimestampsCopyToClipboardHook> &KLTimestampsCopyToClipboardHook();
// Gives the selected entries the comment (Ctrl+V with text on the clipboard),
// asking first when ask is set. Unset: nothing is changed.
using TKLTimestampsSetCommentOfSelectedHook =
    std::function<void(TqvKLTreeTimestamps &tree, const QString &comment, bool ask)>;
THookSlot<TKLTimestampsSetCommentOfSelectedHook> &KLTimestampsSetCommentOfSelectedHook();
// Whether a command of the list can run (its button enabled) and whether its
// toolbar button shows, for the entry (empty: the selected one), as rules over
// one look at the tree (the facts gathered once for a whole toolbar or menu).
// The command rules fill it; unset, every command is enabled while the list is
// not reading and every button shows (the button map still applies).
struct TKLTimestampsCommandChecks {
    std::function<TKLTimestampsCommandEnabled(const TqvKLTreeTimestamps &tree)> EnablingOf;
    std::function<TKLTimestampsCommandEnabled(const TqvKLTreeTimestamps &tree)> VisibilityOf;
};
THookSlot<TKLTimestampsCommandChecks> &KLTimestampsCommandChecksHook();

// Fills the drop-down menu of a toolbar button of the list (date, state,
// account mode, booking archive, project type, record limit, grouping,
// options, chart) when it opens. Unset, the list fills it with its own menu
// of the button's command (ClearMenu).
using TKLTimestampsToolbarMenuFiller =
    std::function<void(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command, QMenu *menu)>;
TTestHookSlot<TKLTimestampsToolbarMenuFiller> &KLTimestampsToolbarMenuHook();

class TqvKLTreeTimestamps : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeTimestamps(QWidget *parent = nullptr);
    ~TqvKLTreeTimestamps() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- filters, grouping, options and the chart's settings (stored per user)
    TKLTimestampsView View;
    TKLTimestampsFilter &Filter() { return View.filter; }
    const TKLTimestampsFilter &Filter() const { return View.filter; }
    TqvKLTreeTimestampsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    void SetColumnsAvailable(const TqvKLTreeTimestampsColumns &value);

    // The chart pane the list fills after each read (not owned).
    TqvKLChart3D *Chart() const;
    void SetChart(TqvKLChart3D *chart);

    // The session the statement is built for (default: the signed-in user).
    std::function<TKLTimestampsSession()> SessionProvider;

    // ---- reading (on a worker thread with a connection of its own while
    // ---- IsThread is set, as it is by default: the tree is disabled meanwhile,
    // ---- Escape or the progress handler's abort flag stops it, the rows read
    // ---- so far stay)
    // Fixes the commands offered as toolbar buttons and the button map of a
    // new user, then reads the user's settings and builds header and toolbars.
    void Initialize(int settingsid = 0) override;
    TqvKLTreeTimestampsPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool Read(const QString &times_nr = QString()) override;
    // Rereads one entry: its row is updated and moved into its group, or
    // removed (the next row focused) when it no longer belongs to the list.
    PVirtualNode AddTimeStamp(const QString &times_nr, bool ReSort, bool ClearSel, bool SelectItem);
    bool MasterKeySet() const override;

    // ---- the list read
    const TKLTimestampsList &List() const { return m_list; }
    // The record of a node (nullptr for none).
    const TTimestampRec *Rec(const TVirtualNode *node) const;
    PVirtualNode FindByNr(const QString &times_nr) const;
    QString SelectedTimes_Nr() const;
    // The text of the focused user, client or project node (KLTimestampsObjecttext).
    QString SelectedObjecttext() const;
    void SetSelectedTimes_Nr(const QString &times_nr);
    TDateTime MinTimestamp() const { return m_list.MinTimestamp; }
    TDateTime MaxTimestamp() const { return m_list.MaxTimestamp; }
    bool IsBookingArchiveAvailable() const { return m_bookingArchiveAvailable; }

    // ---- display
    TKLTimestampCellContext CellContext() const;
    QString CellText(const TVirtualNode *node, int column) const;
    QString StaticText(const TVirtualNode *node, int column) const;
    QString Hint(const TVirtualNode *node, int column) const;
    // Fills the pie from the group nodes (nothing without a visible chart).
    void CalcChart();
    // The picture of a cell at the tick count of now (none while reading).
    TKLTimestampImage CellImage(const TVirtualNode *node, int column) const;
    // The row height of a node (the comment of a multi-line row measured in
    // the tree's font).
    int RowHeight(const TVirtualNode *node) const;
    // Comments wrap over several lines (the option), the rows take their height.
    bool MultilineActive() const;
    void SetMultiline(bool on);
    // Repaints the row of the running entry (its picture blinks); true while
    // one runs.
    bool CheckItems() override;
    // The clock of the blinking (milliseconds; default: since the program began).
    std::function<qint64()> TickCount;
    // The row under the mouse (nullptr: none).
    const TVirtualNode *HotNode() const;
    // The menu the start/stop column opens (owned by the tree).
    QMenu *PopupMenuStartStop() const { return m_popupMenuStartStop; }
    // Opens the start/stop menu of the focused row at the global position;
    // false when it is no own row or nothing filled the menu.
    bool OpenStartStopMenu(const QPoint &globalPos);

    // ---- the selection
    const TKLTimestampSelectionSums &SumSelected() const { return m_sumSelected; }
    void ReCalcSumSelected();
    // The floating note with the sums of a selection of several rows (nullptr: none).
    TqvHintwindow *SelectionHintWindow() const;

    // ---- commands and the toolbars
    // CheckEnabled and CheckVisible over one look at the tree (a whole toolbar or menu).
    TKLTimestampsCommandEnabled EnablingNow() const;
    TKLTimestampsCommandEnabled VisibilityNow() const;
    bool CheckEnabled(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr = QString()) const;
    bool CheckVisible(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr = QString()) const;

    // ---- the tree
    void HeaderColumnChange(QObject *Sender, int column, bool visible) override;
    void CreateHeader() override;
    void CreateToolbar() override;
    void DisplayStatus() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    void ToolbuttonClick(QObject *Sender) override;
    // Runs the command (with its argument) through the executor hook; false when nothing ran it.
    virtual bool ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr,
                                         const QString &data = QString());
    // The action entry points: each runs only when its command is enabled
    // (timestampsexecutor.cpp).
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    // After a command changed the date filter.
    std::function<void()> OnFilterDateChanged;

    // ---- menus (timestampstreemenus.cpp)
    // What the menus ask and run beyond the list itself. Unset: every command
    // is enabled; a command item runs ExecutePopupmenuCommand without its
    // data; a comment item does nothing (logged).
    struct TKLMenuSeams {
        TKLTimestampsCommandEnabled checkEnabled;
        std::function<bool(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                           const QString &data)>
            runCommand;
        std::function<bool(TqvKLTreeTimestamps &tree, const TKLExtendedValues &item)> commentItemClicked;
    };
    TKLMenuSeams MenuSeams;
    // The facts the menus are built from, taken now (the column under the mouse
    // is PopupmenuColumn).
    TKLTimestampsMenuContext MenuContext() const;
    void PopupmenuPopup(QObject *Sender) override;
    // Empties the menu; a drop-down menu of a toolbar button is filled anew by its tag.
    void ClearMenu(QMenu *menu) override;
    void PopupmenuClick(QObject *Sender) override;
    // The menu of the start/stop cell of the focused entry.
    void FillStartMenu(QMenu *menu);
    void FillStopMenu(QMenu *menu);
    // Opens the context menu over the focused row (the first row when none is
    // focused) at the column; the menu, or nullptr without one.
    QMenu *OpenPopupmenuAtFocusedRow(int column);

    // ---- printing
    // The listed entries as a list report: the visible columns in header
    // order, every row in list order, the group captions as group lines.
    TKLTreeListReport PrintList() const;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // Set, the list prints its visible columns as a plain list report there;
    // unset, the print is "Erfasste Zeiten" (Print).
    std::function<bool(QWidget *owner, const TKLTreeListReport &list)> ReportOpener;
    // The printed list "Erfasste Zeiten" of what the list shows, after the
    // report options; the print dialog's result, false when nothing printed
    // (timestampslistprinttree.cpp). The preview flag has no effect.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The print model and the header texts of the list under the options.
    std::shared_ptr<TKLTimestampsPrintModel> PrintModel(const TKLReportOptions &options) const;
    TKLTimestampsPrintHeader PrintHeader(const TKLReportOptions &options);
    // The options dialog and the print and output dialog (empty: the program's).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

    // ---- bulk changes and drag and drop (timestampsbulktree.cpp)
    // The nodes the bulk changes work on and set in place.
    TKLTimestampNodes &MutableNodes() { return m_list.nodes; }
    // Rows may be dragged onto the group nodes of a time-entry list.
    void SetupDragAndDrop();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TKLTimestampsToolbarInput ToolbarInput() const;
    void AddToolbuttons(QToolBar *main, QToolBar *filter);
    void ToolbarMenuPopup(QObject *sender);
    void DisplayToolbarStatus();
    void DisplaySelectionHint();
    // The rows of the statement: on the worker thread (IsThread) or on the
    // main connection; false when the query failed (its error shown).
    bool ReadRows(const TKLTimestampsStatement &statement, std::vector<TKLTimestampRow> &rows);
    void ShowSlowReadHint(qint64 seconds, const TKLTimestampsStatement &statement);
    void MirrorNodes();
    PVirtualNode AddMirrorNode(PVirtualNode parent, int index);
    void ExpandAfterRead(bool allExpandedBefore);
    bool ColumnShown(int column) const;
    void ReadBookingArchiveAvailable();

    TKLTimestampsList m_list;
    // the tree node of each node of the list (by its index)
    std::vector<PVirtualNode> m_treeNodeOf;
    TqvKLTreeTimestampsColumns fColumnsAvailable;
    QPointer<TqvKLChart3D> fchart;
    bool m_pricesVisible = false;
    bool m_bookingArchiveAvailable = false;
    // ---- display (timestampsdisplay.cpp)
    void InstallDisplay();
    void ApplyRowHeights();
    void SetHotIndex(const QModelIndex &index);
    TKLTimestampBlinker m_blinker;
    QPersistentModelIndex m_hotIndex;
    QMenu *m_popupMenuStartStop = nullptr;
    TqvKLTreeTimestampsPopupmenuCommands FAvailableToolbarCommands;
    TKLTimestampSelectionSums m_sumSelected;
    QPointer<TqvHintwindow> hwSumSelected;
};

// Registers the time-entry list as the list of the client dialog's page
// "Zeiten": the client's entries, the project filter as master project or
// master parent project, the comment searched, the range and the user filter.
void KLInstallClientPageTimes();

} // namespace kl
