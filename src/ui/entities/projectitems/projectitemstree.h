#pragma once
// TqvKLTreeProjectItems: the tree of the items (services, material, billing
// periods) of a client, a project with its sub-projects, a workgroup or a
// booking archive, grouped, summed per group and in a footer, optionally
// with the time entries not yet posted as items. Its types, view settings,
// columns and toolbar are the headless rules of projectitemrules; the tree
// makes the header and the toolbar from them and keeps the settings per
// user. The reading, the sums and the open times (projectitemstreeread.cpp,
// projectitemstreesums.cpp), the nodes, cells and keys
// (projectitemstreedisplay.cpp) each live in a file of their own.

#include "projectitembulk.h"
#include "projectitemcells.h"
#include "projectitemcommands.h"
#include "projectitemdataset.h"
#include "projectitemedit.h"
#include "projectitemmenus.h"
#include "projectitemprint.h"
#include "projectitemnodestore.h"
#include "projectitemsnodes.h"
#include "projectitemsquery.h"
#include "projectitemtypes.h"

#include "klcustomtree.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class TKLADQuery;
class TKLExportOptions;
class TKLOpenTimesSource;
struct TKLPrintOptions;
namespace report {
class TKLReportEngine;
}
class TqvKLChart3D;
class TqvKLDatePropertyEditLink;
class TqvKLDurationPropertyEditLink;
class TqvKLNumberPropertyEditLink;
class TqvKLSQLComboboxPropertyEditLink;

// Fills the dispatcher's hook of marking items accounted, when it is unset,
// with the list's SetItemsAccounted and SetItemsNotAccounted.
void KLInstallProjectItemsAccountedHook();

class TqvKLTreeProjectItems : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeProjectItems(QWidget *parent = nullptr);
    ~TqvKLTreeProjectItems() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // =========================================================================
    // ==== model, view settings, header and toolbar (projectitemstree.cpp) ====
    // =========================================================================

    // ---- masters, filters, grouping, options, open times and the chart's settings
    TKLProjectItemsFilter View;
    TKLProjectItemsFilter &Filter() { return View; }
    const TKLProjectItemsFilter &Filter() const { return View; }

    TqvKLTreeProjectItemsColumns ColumnsAvailable() const { return fColumnsAvailable; }
    // A changed set is stored and the header made again (not while loading).
    void SetColumnsAvailable(const TqvKLTreeProjectItemsColumns &value);
    TqvKLTreeProjectItemsOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeProjectItemsOptionsExt &value);
    TqvKLTreeProjectItemsGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeProjectItemsGroupBy value);
    bool GroupByCategory() const { return View.GroupByCategory; }
    void SetGroupByCategory(bool value);
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    // A changed kind is stored with its range; nothing is read.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TKLChartMode ChartMode() const { return View.ChartMode; }
    // Without the chart button the chart stays off.
    void SetChartMode(TKLChartMode value);
    void SetFilterProjectGUIDS(const QStringList &value) { View.FilterProjectGUIDS = value; }
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterWorkgroup_Nr() const { return View.MasterWorkgroup_Nr; }
    // A changed master is kept; with RereadOnMasterChanged the list reads
    // again keeping the focused item.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterWorkgroup_Nr(const QString &value);

    // The commands whose buttons the toolbar may show (set by Initialize).
    TqvKLTreeProjectItemsPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    // The captions of the five item user fields, one line each.
    const QStringList &Userdef() const { return slUserdef; }

    // The footer's totals when all items share one currency, else 0.
    TKLCurrency TotalPricePayable() const { return FTotalPricePayable; }
    TKLCurrency TotalPriceAccountable() const { return FTotalPriceAccountable; }
    // Set by the sums when the items do not share one unit.
    bool DontShowQuantityInFooter = false;

    // The chart pane of the group sums (not owned; forgotten when it is deleted).
    TqvKLChart3D *Chart() const;
    void SetChart(TqvKLChart3D *chart);

    // Fired after a status-filter command, a date-filter command and every
    // recalculation of the sums.
    std::function<void()> OnFilterStatusChanged;
    std::function<void()> OnFilterDateChanged;
    std::function<void()> OnOnAfterRecalcGroupSum;

    // What the list depends on (default: the signed-in user's, KLCurrentProjectItemsEnv).
    std::function<TKLProjectItemsEnv()> EnvProvider;
    TKLProjectItemsEnv Env() const;
    // Whether some live item is in another currency than the company's
    // (default: asked of the database).
    std::function<bool(int companyCurrency)> ForeignCurrencyProvider;

    // The state the toolbar and the command rules decide on.
    TKLProjectItemsTreeState TreeState() const;
    // The record of a node (nullptr for none).
    const TProjectItemRec *Rec(const TVirtualNode *node) const;
    TProjectItemRec *MutableRec(TVirtualNode *node);

    void Initialize(int settingsid = 0) override;
    // After the settings were streamed in: the kind column is never offered.
    void Loaded();
    void CreateHeader() override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    // Loads the captions of the item user fields and sets them on columns 16 to 20.
    void ReloadUserfieldCaptions();
    void CreateToolbar() override;
    void DisplayStatus() override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;

    // ---- commands and menus (projectitemstreecommands.cpp, projectitemstreemenus.cpp)
    // The look the command rules and the menus take (default: the tree as it
    // is now for the signed-in user); a test may answer in its place.
    TKLProjectItemsCommandContext CommandContext() const;
    std::function<TKLProjectItemsCommandContext(const TqvKLTreeProjectItems &)> ContextProvider;
    // Whether a command may run now and whether its button and menu item show.
    bool CheckEnabled(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    // Runs the command (its rule asked again now) on the selected item.
    bool ExecutePopupmenuCommand(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr = QString(),
                                 const QString &data = QString());
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    virtual bool ExecuteActionNewFromCatalog(QString &guid_nr);
    // What the menus are built from now.
    TKLProjectItemsMenuContext MenuContext() const;
    // Turns menu data into items of the menu (the top level).
    void AddMenuItems(QMenu *menu, const TKLTreeMenu &items);

    // =========================================================================
    // ==== query, reading, open times and sums ================================
    // =========================================================================

    // ---- the statement and the reading (projectitemstreeread.cpp)
    // The reading query; with a key, the query of that one item.
    virtual QString BuildSQL(const QString &guid_nr);
    QString BuildSQL() override { return BuildSQL(QString()); }
    virtual QString GetSQLSortOrder();
    // Reads the whole list and selects the given item (or the one selected before).
    bool Read(const QString &ProjectItem_nr = QString()) override;
    // Re-reads one item into the tree.
    PVirtualNode AddProjectItemEntry(const QString &projectitem_nr, bool ReSort, bool ClearSel, bool SelectItem);
    // The first node of that kind in tree order, or nullptr; the number of them.
    PVirtualNode FindByNodeType(TKLProjectItemNodeType nodetype) const;
    int CountByNodeType(TKLProjectItemNodeType nodetype) const;
    // The record of the item node with that key, or nullptr (only item nodes count).
    TProjectItemRec *FindByNr(const QString &ProjectItem_nr) const;
    // Removes the item's node from the view only and recomputes the sums.
    bool DeleteNodeByNr(const QString &ProjectItem_nr);
    // Removes all item nodes of the project from the view; true when any was removed.
    bool DeleteNodeByProjectNr(const QString &project_nr);
    // The statement of the list as it stands (with a key: of that one item),
    // for the session of SessionProvider (default: the signed-in user's).
    TKLProjectItemsStatement Statement(const QString &projectitem_nr = QString()) const;
    // The settings as the statement reads them (the tree's visibility, the header's sort).
    TKLProjectItemsFilter StatementFilter() const;
    std::function<TKLProjectItemsSession()> SessionProvider;

    // ---- open times, posting, deleting, sums and chart (projectitemstreesums.cpp)
    // Where the open times come from (unset: the SQL stand-in of the reporting tree).
    std::function<std::unique_ptr<TKLOpenTimesSource>()> OpenTimesSourceProvider;
    // (Re)builds the open-times block; the result is always false.
    bool ReadOpenTimes();
    // Posts open-time rows as project items (node nullptr: the question decides).
    bool PostOpenTimesAsItems(const QString &leadText, PVirtualNode node);
    // Cancels one item in the database.
    bool DeleteByNrInDB(const QString &ProjectItem_nr) override;
    // Deletes the selected items after a question.
    bool DeleteByNr(const QString &ProjectItem_nr, bool ask);
    bool DeleteSelected(bool ask);

    // ---- bulk changes and export (projectitemstreebulk.cpp)
    // The records of the selected item nodes in tree order.
    std::vector<TProjectItemRec> SelectedItemRecords() const;
    // Move the selected items; false for a read-only list, without a target or
    // for a project that takes no more items. The moved items are read back (more than ten: the
    // whole list) and selected again.
    bool MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr = QString());
    bool MoveSelectedNodesToAnotherUser(const QString &user_nr);
    bool MoveSelectedNodesToAnotherItemCategory(const QString &itemcategory_nr);
    bool MoveSelectedNodes(const TKLProjectItemsMove &move);
    // Merges the selected items into the first after the question (not in a read-only list).
    bool MergeSelectedItems();
    // Writes the item data set (only the keys', when keys are given) as CSV or
    // Excel; true when the file was written.
    bool ExportToFile(TKLExportmode exportmode, QString &filename, bool ExportGUIDS,
                      const QStringList &keys = QStringList());
    // The options dialog of the Excel export (unset: ShowExportOptions).
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    // Recomputes all sums; fires OnOnAfterRecalcGroupSum.
    void RecalcGroupSum();
    // Fills the chart pane from the group sums.
    void CalcChart();
    // The record's quantity, a hundredth of it in the percent unit; 0 without a record.
    static double QuantityFactor(const TProjectItemRec *rec);

    // =========================================================================
    // ==== nodes, cell display and keys (projectitemstreedisplay.cpp) =========
    // =========================================================================

    // Builds or updates the node of the query's row and its group nodes; the
    // group variables are handed from row to row.
    PVirtualNode AddItem(TKLADQuery &ads, QString &sGroupBy, PVirtualNode &groupnode, PVirtualNode &categorynode,
                         PVirtualNode &parent_rootnode, QString &CurrentProject_Nr, QString &CurrentParentProject_Nr,
                         QString &sgroupbycategory, bool SingleItem);
    // The caption of the current grouping.
    QString GroupByText() const;
    int SelectedProjectItemCount() const;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    bool HasFilter() override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    // The base flag or kloepiShowArchivedProjectsOnly.
    bool GetReadOnly() const override;

    // The number of nodes whose record carries an item key.
    int Count() const;
    QString SelectedProjectItem_Nr() const;
    void SetSelectedProjectItem_Nr(const QString &value);
    QString SelectedListProjectItem_Nr() const;
    const TProjectItemRec *SelectedData() const;
    QString SelectedObjecttext() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    QString SelectedUser_Nr() const override;
    QString FilterDateText() const;
    QString FilterBookingArchiveText() const;

    // ---- the display's share (projectitemstreedisplay.cpp)
    // What the node builder depends on now (asked once per read; it also
    // refreshes whether the cells show prices).
    TKLProjectItemsNodeEnv NodeEnv() const;
    // Builds or updates the node of a row read already (AddItem reads the
    // query's current row into one and comes here).
    PVirtualNode AddItemRow(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env,
                            TKLProjectItemsGroupState &state, bool SingleItem);
    // The tree's nodes as the headless rules change them.
    TKLProjectItemNodeStore &NodeStore();
    // What the cells depend on now.
    TKLProjectItemsCellContext CellContext() const;
    QString CellText(const TVirtualNode *node, int column) const;
    QString StaticText(const TVirtualNode *node, int column) const;
    QString Hint(const TVirtualNode *node) const;

    // ---- editing in place and marking accounted (projectitemstreeedit.cpp)
    // What the cell rules depend on now (default: the signed-in user's).
    std::function<TKLProjectItemsEditFacts()> EditFactsProvider;
    TKLProjectItemsEditFacts EditFacts() const;
    // Whether the cell opens its editor now.
    bool CanEditCell(const TVirtualNode *node, int column) const;
    // A new text of a cell: checked and written, the node shows what was
    // written; a text that does not read sets the input message and the
    // editor of the cell opens again.
    void NewCellText(TVirtualNode *node, int column, const QString &text);
    // Marks the selected items accounted or not accounted (asking first with ask).
    bool SetItemsAccounted(bool ask);
    bool SetItemsNotAccounted(bool ask);
    // The editor link of the cell being edited, else the row delegate.
    QAbstractItemDelegate *itemDelegateForIndex(const QModelIndex &index) const override;
    using TqvKLCustomTree::edit;
    // ---- printing (projectitemstreeprint.cpp)
    // What the item data set is built from: the nodes, the selection, the grouping.
    TKLProjectItemsDatasetSource DatasetSource() const;
    // The item data set of the list (all items, or the selected ones when two
    // or more nodes are selected), owned by the caller.
    std::unique_ptr<TKLExportRows> CreateProjectItemsDataset() const;
    // Prints the list after the report options; both arguments are those of
    // the common tree interface and change nothing. False when there is
    // nothing to print or the options were cancelled, else the print dialog's result.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The report options dialog and the print dialog (default: ShowReportOptions
    // and ShowPrintDialog), and the names the header reads (default: the database).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<TKLProjectItemsPrintLookups()> PrintLookupsProvider;
    // The tree's columns in the header's order, as the print takes them.
    QList<TKLProjectItemsTreeColumn> PrintTreeColumns() const;

protected:
    // An editor opens only where CanEditCell says so now, set to the cell's value.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Ctrl+D, Ctrl+P and Ctrl+R after the base's keys.
    void keyReleaseEvent(QKeyEvent *event) override;
    // A double click on an item's row edits it.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A new focused item row is the selected item.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // The selected items are dragged (their keys, one a line); items dropped
    // on a row move or, with Ctrl, are duplicated.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The editors and the model's hooks of the cells (editable: the header's columns may open).
    void SetupCellEditing(bool editable);
    // A new column clears the input message; the status follows the focus.
    void FocusChanging(const QModelIndex &current, const QModelIndex &previous);
    QPointer<TqvKLSQLComboboxPropertyEditLink> m_categoryLink;
    QPointer<TqvKLDatePropertyEditLink> m_dateLink;
    QPointer<TqvKLNumberPropertyEditLink> m_numberLink;
    QPointer<TqvKLDurationPropertyEditLink> m_durationLink;
    QAbstractItemDelegate *m_editLink = nullptr;
    QPersistentModelIndex m_editIndex;

    // The delegate and the model's hooks of the cells and the sort.
    void InstallDisplay();
    std::unique_ptr<TKLProjectItemNodeStore> m_store;
    mutable std::optional<bool> m_pricesVisible;   // "Preise sichtbar", as the last NodeEnv found it

    // The buttons of the toolbar table on the main and the filter bar.
    void AddToolbuttons(QToolBar *main, QToolBar *filter);
    void ToolbarMenuPopup(QObject *sender);
    // Hides the header columns the rules no longer allow.
    void ApplyColumnNarrowing();
    // The rows of the statement into item nodes (progress, Escape); the number of rows read.
    int ReadItemRows(const TKLProjectItemsStatement &statement, bool &abortreading);
    // Marks the item nodes that are on a live invoice (the invoice lines of the statement's items).
    void ReadInvoicedState(const TKLProjectItemsStatement &statement);
    PVirtualNode AddFooterNode();

    TKLCurrency FTotalPricePayable;
    TKLCurrency FTotalPriceAccountable;
    QStringList slUserdef;
    TqvKLTreeProjectItemsColumns fColumnsAvailable;
    TqvKLTreeProjectItemsPopupmenuCommands FAvailableToolbarCommands;
    QPointer<TqvKLChart3D> fchart;
    bool m_loading = false;

    friend class TKLProjectItemsTreeAccess;
};

// Fills the hooks of the commands that are still unset: the print (the
// tree's Print), the catalog and project pickers, the reminder dialog, and
// the project and employee dialogs of the time-entry dialog's open buttons.
void KLInstallProjectItemsCommandDialogs();

// Registers the project item list as the list of the client dialog's page
// "Leistungen": the client's items, the project filter, text, state, user and
// range.
void KLInstallClientPageProjectItems();

} // namespace kl
