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
#include "timestampsviewsettings.h"

#include "kl_listreport.h"
#include "klcustomtree.h"

#include <QPointer>

#include <functional>

namespace kl {

class TqvKLChart3D;
class TqvKLTreeTimestamps;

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

    // ---- reading
    void Initialize(int settingsid = 0) override;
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

    // ---- the tree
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
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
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
};

} // namespace kl
