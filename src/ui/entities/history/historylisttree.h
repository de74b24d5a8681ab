#pragma once
// TqvKLTreeHistory: the activity history of a client, of a project with its
// sub-projects (or of the current user), always as a tree of days, under
// each day the projects of that day and under each project its entries.
// What it reads, what its nodes hold and how they are grouped are the
// headless rules of historyrules; the client and project dialogs host the
// list TqvKLTreeHistoryExt, which opens the history dialog for new and
// edited entries and prints the "Tätigkeitshistorie".
//
// Implemented in these files:
//   historylisttree.cpp          construction, settings, header, masters and
//                                filters, reading, single entries, selection,
//                                status, cells and the broadcast
//   historycommandstree.cpp      toolbar, menus, the toolbar's status, the
//                                commands, deleting, the export, moves and
//                                drops, keys and double click
//   historylisttreeext.cpp       the dialog actions of the hosted list
//   historyreportprint.cpp       the printed list
//   historylistpages.cpp         the list on the client and project dialogs

#include "historylistnodes.h"
#include "historylistquery.h"
#include "historylisttypes.h"

#include "klcustomtree.h"

#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace kl {

namespace report {
class TKLReportEngine;
}
class TKLExportOptions;
struct TKLHistoryLook;
struct TKLHistoryMove;
struct TKLPrintOptions;
struct TKLReportOptions;

class TqvKLTreeHistory : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeHistory(QWidget *parent = nullptr);
    ~TqvKLTreeHistory() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeHistory"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- masters, filters and options (they take effect at the next Read)
    TKLHistoryListFilter View;
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    // A changed value is stored and, with RereadOnMasterChanged, read keeping the selected entry.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    QString FilterUser_Nr() const { return View.FilterUser_Nr; }
    void SetFilterUser_Nr(const QString &value) { View.FilterUser_Nr = value; }
    QString FilterWorkgroup_Nr() const { return View.FilterWorkgroup_Nr; }
    void SetFilterWorkgroup_Nr(const QString &value) { View.FilterWorkgroup_Nr = value; }
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &value) { View.FilterText = value; }
    TqvKLTreeHistoryFilterState FilterState() const { return View.FilterState; }
    void SetFilterState(TqvKLTreeHistoryFilterState value) { View.FilterState = value; }
    // A changed kind is stored with its range; nothing is read.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    TDateTime FilterDateFrom() const { return View.FilterDateFrom; }
    TDateTime FilterDateTill() const { return View.FilterDateTill; }
    void SetFilterDateFrom(TDateTime value) { View.FilterDateFrom = value; }
    void SetFilterDateTill(TDateTime value) { View.FilterDateTill = value; }
    QString FilterDateText() const;
    QStringList FilterProjectGUIDS() const { return View.FilterProjectGUIDS; }
    void SetFilterProjectGUIDS(const QStringList &value) { View.FilterProjectGUIDS = value; }
    QString FilterProjectsSQL() const { return View.FilterProjectsSQL; }
    void SetFilterProjectsSQL(const QString &value) { View.FilterProjectsSQL = value; }
    bool FilterShowAllProjects() const { return View.FilterShowAllProjects; }
    void SetFilterShowAllProjects(bool value) { View.FilterShowAllProjects = value; }
    TqvKLTreeHistoryGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeHistoryGroupBy value) { View.GroupBy = value; }
    QString GroupByText() const { return KLHistoryGroupByText(View.GroupBy); }
    TqvKLTreeIgnoreMaster IgnoreMaster() const { return View.IgnoreMaster; }
    void SetIgnoreMaster(const TqvKLTreeIgnoreMaster &value) { View.IgnoreMaster = value; }
    TqvKLTreeHistoryOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeHistoryOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeHistoryColumns ColumnsAvailable() const { return View.ColumnsAvailable; }
    // A changed set is stored and the header made again.
    void SetColumnsAvailable(const TqvKLTreeHistoryColumns &value);
    // Read-only when set so or while the list shows the archived projects.
    bool GetReadOnly() const override;
    bool MasterKeySet() const override;
    bool HasFilter() override;

    // ---- what the tree hands out
    static const THistoryRec *Rec(const TVirtualNode *node);
    static THistoryRec *Rec(TVirtualNode *node);
    // All nodes of the list.
    int Count() const;
    // The selected entries.
    int SelectedItemsCount() const;
    const THistoryRec *SelectedData() const;
    // The focused entry's key (empty for day and project nodes).
    QString SelectedHistory_Nr() const;
    // Focuses and selects the entry (unless focused already); refreshes the
    // status and fires OnSelectionChanged.
    void SetSelectedHistory_Nr(const QString &history_nr);
    // The keys of the selected entries in tree order, joined by ";".
    QString SelectedListHistory_Nr() const;
    QString SelectedProject_Nr() const override;
    QString SelectedUser_Nr() const override;
    const THistoryRec *FindByNr(const QString &history_nr) const;
    PVirtualNode FindNodeByNr(const QString &history_nr) const;
    // Removes the entry's node and prunes emptied parents; true when found.
    bool DeleteNodeByNr(const QString &history_nr);
    // Removes every entry of the project from the view; true when any was.
    bool DeleteNodeByProjectNr(const QString &project_nr);

    // ---- reading
    TKLHistoryListFilter StatementFilter() const;
    TKLHistoryListStatement Statement(const QString &history_nr = QString()) const;
    QString BuildSQL() override { return Statement().sql; }
    // The session the statement reads for (default: the signed-in user's).
    std::function<TKLHistoryListSession()> SessionProvider;
    TKLHistoryListSession Session() const;
    bool Read(const QString &history_nr = QString()) override;
    // Reads the entry again and adds, moves or removes its node; the entry's
    // node, nullptr when the entry is gone or has no text.
    PVirtualNode AddHistoryEntry(const QString &history_nr, bool ReSort, bool SelectItem, bool ClearSel);
    // Fired by the filter commands.
    std::function<void()> OnFilterDateChanged;
    void CreateHeader() override;
    // The cell text as the tree shows it.
    QString CellText(const TVirtualNode *node, int column) const;
    // The focused node's text to the clipboard (Ctrl+C, not while editing);
    // false without a focused node.
    bool CopyFocusedText();

    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void DisplayStatus() override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- toolbar, menus, commands, deleting, export, moves and drops
    // ---- (historycommandstree.cpp)
    // The facts the command rules decide on.
    TKLHistoryLook Look() const;
    void Initialize(int settingsid = 0) override;
    TqvKLTreeHistoryPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool CheckEnabled(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // The toolbar's part of the status (DisplayStatus calls it).
    void DisplayToolbarStatus();
    void ExecutePopupmenuCommand(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr,
                                 QString &result);
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNr(const QString &history_nr, bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteSelected(bool ask);
    // The Excel export of the listed entries; the written file in fileName.
    bool ExportList(QString &fileName);
    // The export options dialog (empty: the program's).
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    // Moves the selected entries (of another user only with the right) when
    // "Historie bearbeiten" is held and the list is writable; true when the
    // move ran.
    bool MoveSelectedNodesToAnotherProject(const QString &project_nr);
    bool MoveSelectedNodesToAnotherDate(TDateTime itemdate);
    // Entries from dropped tasks or time entries (their lists' own data);
    // false for data the list does not take or when it may not add rows.
    bool DropMimeData(const QMimeData *data);
    // Does nothing in this class (the hosted list prints).
    bool Print(const QString &guid_nr, bool Preview) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    PVirtualNode AddRecordNode(PVirtualNode parent, THistoryRec rec);
    TKLHistoryListNaming Naming() const;

    TqvKLTreeHistoryPopupmenuCommands FAvailableToolbarCommands;

private:
    bool moveSelected(const TKLHistoryMove &move);
    // What a drag over the list would do at the point: a move onto a day or
    // project node, new entries from tasks or time entries, or nothing.
    bool dropTaken(const QDropEvent *event) const;
};

// The hosted list: new and edited entries in the history dialog, a copy of
// itself for a window of its own and the printed "Tätigkeitshistorie".
class TqvKLTreeHistoryExt : public TqvKLTreeHistory {
    Q_OBJECT
public:
    explicit TqvKLTreeHistoryExt(QWidget *parent = nullptr);
    ~TqvKLTreeHistoryExt() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeHistoryExt"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    // The print dialog's result; false when nothing was printed.
    bool Print(const QString &guid_nr, bool Preview) override;

    // The printed list into the engine's report; false with *error.
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error);
    // The dialogs the print opens (empty: the program's).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
};

// Registers the list on the "Historie" pages of the client and the project
// dialog.
void KLInstallHistoryListPages();
// The list a host places: the tree with its toolbars in one widget.
QWidget *KLCreateHistoryListPane(QWidget *parent);
TqvKLTreeHistoryExt *KLHistoryListTreeOf(QWidget *pane);

} // namespace kl
