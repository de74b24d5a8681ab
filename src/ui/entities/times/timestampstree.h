#pragma once
// TqvKLTreeTimestamps: the list of time entries of a project, client, task,
// invoice, user or of everything the user may see. The rows are read, grouped,
// priced and summed without widgets (timestampsreader.h); the tree mirrors the
// node vector into its model, shows the cells through the formatters of
// timestampscells.h and timestampslook.h, fills its pie and rereads single
// entries. What the commands do (new, edit, start, bulk changes, the comment
// typed into a cell) goes through KLTimestampsExecutorHook.

#include "timestampscells.h"
#include "timestampscommands.h"
#include "timestampsreader.h"
#include "timestampssums.h"
#include "timestampstoolbar.h"
#include "timestampsviewsettings.h"

#include "kl_hook.h"
#include "kl_listreport.h"
#include "klcustomtree.h"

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
                       const QString &times_nr)>
        ExecuteCommand;
    // The first line of a comment typed into the comment cell of the entry.
    std::function<bool(TqvKLTreeTimestamps &tree, const QString &times_nr, const QString &comment)> WriteComment;
};
TKLTimestampsExecutor &KLTimestampsExecutorHook();

// Whether a command of the list can run (its button enabled) and whether its
// toolbar button shows, for the entry (empty: the selected one). The command
// rules fill it; unset, every command is enabled while the list is not
// reading and every button shows (the button map still applies).
struct TKLTimestampsCommandChecks {
    std::function<bool(const TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                       const QString &times_nr)>
        CheckEnabled;
    std::function<bool(const TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                       const QString &times_nr)>
        CheckVisible;
};
THookSlot<TKLTimestampsCommandChecks> &KLTimestampsCommandChecksHook();

// Fills the drop-down menu of a toolbar button of the list (date, state,
// account mode, booking archive, project type, record limit, grouping,
// options, chart) when it opens. Unset, the menu stays empty and its opening
// is logged.
using TKLTimestampsToolbarMenuFiller =
    std::function<void(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command, QMenu *menu)>;
THookSlot<TKLTimestampsToolbarMenuFiller> &KLTimestampsToolbarMenuHook();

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

    // ---- the selection
    const TKLTimestampSelectionSums &SumSelected() const { return m_sumSelected; }
    void ReCalcSumSelected();
    // The floating note with the sums of a selection of several rows (nullptr: none).
    TqvHintwindow *SelectionHintWindow() const;

    // ---- commands and the toolbars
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
    // Runs the command through the executor hook; false when nothing ran it.
    bool ExecutePopupmenuCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &times_nr);

    // ---- printing
    // The listed entries as a list report: the visible columns in header
    // order, every row in list order, the group captions as group lines.
    TKLTreeListReport PrintList() const;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    // The print and output dialog (default BuildTreeListReport).
    std::function<bool(QWidget *owner, const TKLTreeListReport &list)> ReportOpener;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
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
    TqvKLTreeTimestampsPopupmenuCommands FAvailableToolbarCommands;
    TKLTimestampSelectionSums m_sumSelected;
    QPointer<TqvHintwindow> hwSumSelected;
};

} // namespace kl
