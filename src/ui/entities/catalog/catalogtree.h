#pragma once
// TqvKLTreeCatalogItems: the list of catalog items ("Leistungsvorlagen"),
// grouped by currency and by category with the sums of each group, with the
// commands new, edit, duplicate, delete and print. Its statement, nodes,
// cells, command rules, menus and writes are the headless rules of
// catalogrules; the tree draws and wires them.

#include "catalogcommands.h"
#include "catalogenabling.h"
#include "catalogmenus.h"
#include "catalognodes.h"
#include "catalogprint.h"
#include "catalogsquery.h"
#include "catalogtypes.h"

#include "klcustomtree.h"

#include <functional>
#include <memory>

namespace kl {

struct TKLPrintOptions;
struct TKLReportOptions;
namespace report {
class TKLReportEngine;
}

class TqvKLTreeCatalogItems : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeCatalogItems(QWidget *parent = nullptr);
    ~TqvKLTreeCatalogItems() override;

    // ---- the view: filters, grouping, extra options, masters
    TKLCatalogItemsFilter View;
    QString MasterClient_Nr() const { return m_masterClient; }
    QString MasterProject_Nr() const { return m_masterProject; }
    // A changed master is kept; with RereadOnMasterChanged the list reads again.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    TqvKLTreeCatalogItemsColumns ColumnsAvailable() const { return m_columnsAvailable; }
    // A changed set rebuilds the header.
    void SetColumnsAvailable(const TqvKLTreeCatalogItemsColumns &value);
    TqvKLTreeCatalogItemsOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeCatalogItemsOptionsExt &value) { View.OptionsExt = value; }

    // Fired after a status-filter command and after the group sums.
    std::function<void()> OnFilterStatusChanged;
    std::function<void()> OnOnAfterRecalcGroupSum;
    // Fired when the check box of an item node changed (by click or command).
    std::function<void(PVirtualNode node)> OnItemChecked;

    // ---- nodes and selection
    const TKLCatalogNodeRec *Rec(const TVirtualNode *node) const;
    // The record of the item node with the key (group nodes never match), or nullptr.
    const TKLCatalogNodeRec *FindByNr(const QString &catalogitem_nr) const;
    PVirtualNode FindItemNode(const QString &catalogitem_nr) const;
    // The focused item's key (empty for a group node or none); setting it
    // focuses and selects that item.
    QString SelectedCatalogItem_Nr() const;
    void SetSelectedCatalogItem_Nr(const QString &value);
    // The keys of the selected item nodes in tree order, joined by ";".
    QString SelectedListCatalogItem_Nr() const;
    const TKLCatalogNodeRec *SelectedData() const;
    // The number of item nodes.
    int Count() const;
    // The item nodes' keys in tree order.
    QStringList ItemKeys() const;

    // ---- the header, the reading
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // The statement as it stands (with a key: of that one item).
    TKLCatalogStatement Statement(const QString &catalogitem_nr = QString()) const;
    QString BuildSQL() override;
    bool Read(const QString &CatalogItem_Nr = QString()) override;
    bool MasterKeySet() const override;
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override;
    void DoAfterRead() override;
    void SelectKeyAfterRead(const QString &guid_nr) override;
    // The group sums of every group node; fires OnOnAfterRecalcGroupSum.
    void RecalcGroupSum();
    bool HasFilter() override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

    // ---- cells
    TKLCatalogCellContext CellContext() const;
    QString CellText(const TVirtualNode *node, int column) const;

    // ---- commands
    TKLCatalogCommandFacts CommandFacts() const;
    bool CheckEnabled(TqvKLTreeCatalogItemsPopupmenuCommand command) const;
    // Runs the command (its rule asked again now) on the focused item.
    bool ExecutePopupmenuCommand(TqvKLTreeCatalogItemsPopupmenuCommand command, const QString &guid_nr = QString(),
                                 const QString &data = QString());
    TKLCatalogMenuContext MenuContext() const;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void CreateToolbar() override;
    void DisplayStatus() override;
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // Deletes the selected items (after the question with ask); true when any was deleted.
    bool DeleteSelected(bool ask);
    // Asks for the duplicate's name and copies the focused item; the new key or empty.
    QString DuplicateFocused();
    // The name a duplicate gets (default: the one-line input dialog "Duplizieren").
    std::function<bool(QString &name)> DuplicateNameAsker;
    // Moves the selected items into the category; true when any moved.
    bool MoveSelectedNodesToAnotherItemCategory(const QString &itemcategory_nr);
    void DoChecked(PVirtualNode node) override;

    // ---- printing
    // The tree's columns in header order as the print takes them.
    QList<TKLCatalogTreeColumn> PrintTreeColumns() const;
    bool Print(const QString &guid_nr, bool Preview) override;
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // The selected items are dragged (their keys, one a line); dropped on a
    // category group they move there, with Ctrl the focused one is duplicated.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void ToolbarMenuPopup(QObject *sender);
    TKLCatalogDropTarget DropTarget(const QDropEvent &event) const;
    TKLCatalogNodeRec *MutableRec(TVirtualNode *node);

    QString m_masterClient;
    QString m_masterProject;
    TqvKLTreeCatalogItemsColumns m_columnsAvailable;
    bool m_pricesVisible = false;
    double m_defaultVat = 0;
    // the read in progress: its rows placed by the builder, and the tree
    // node of each placed node
    std::unique_ptr<TKLCatalogNodeBuilder> m_builder;
    std::unique_ptr<TKLCatalogRowReader> m_reader;
    std::vector<PVirtualNode> m_placed;
    TKLADQuery *m_readerQuery = nullptr;
    int m_itemsRead = 0;
};

} // namespace kl
