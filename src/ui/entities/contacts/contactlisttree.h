#pragma once
// TqvKLTreeContactList: the contacts of all clients or of one, flat or under
// group rows (client, city, country, a user field, or possible duplicates),
// with its toolbars and its context menu. What it reads, how it groups, what
// its cells show, which commands it offers and what they may do are the
// headless rules of contactrules (statement, nodes, columns, enabling, menus,
// print and export data); the tree hangs their records into its nodes, paints
// them and runs the commands.
//
// The tree is implemented in two files:
//   contactlisttree.cpp          construction, filters, header, view settings,
//                                reading, single-contact refresh, broadcast, display
//   contactlisttreecommands.cpp  toolbars, menus, status, the commands, deleting,
//                                moving, the print and the export

#include "contactlistcommands.h"
#include "contactlistquery.h"
#include "contactlisttypes.h"
#include "treerecords_clients.h"

#include "kl_pickertrees.h"
#include "klcustomtree.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QStringList>

#include <QUrl>

#include <functional>

namespace kl {

namespace report {
class TKLReportEngine;
}
class TKLExportOptions;

class TqvKLTreeContactList : public TqvKLCustomTree, public TKLContactListTreeIntf {
    Q_OBJECT
public:
    explicit TqvKLTreeContactList(QWidget *parent = nullptr);
    ~TqvKLTreeContactList() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString ClassName() const override { return QStringLiteral("TqvKLTreeContactList"); }
    TKLTreeClass treeClass() const override { return TKLTreeClass::ContactList; }

    // ---- filters and grouping (the statement reads them; the caller reads again)
    TKLContactListFilter View;
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    // Stores a changed key and, with RereadOnMasterChanged, reads again keeping the selection.
    void SetMasterClient_Nr(const QString &client_nr) override;
    void SetFilterText(const QString &text) override { View.FilterText = text; }
    TqvKLTreeContactListGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeContactListGroupBy value) { View.GroupBy = value; }
    QString GroupByText() const;
    QString DuplicatesCriteriasText() const;
    bool HasFilter() override;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    TqvKLTreeContactListColumns ColumnsAvailable() const { return m_columnsAvailable; }
    // Stores and builds the header again.
    void SetColumnsAvailable(const TqvKLTreeContactListColumns &value);
    TqvKLTreeContactListPopupmenuCommands AvailableToolbarCommands() const { return m_availableToolbarCommands; }

    // ---- what the list hands out
    int Count() const;
    static const TContactListRec *Rec(const TVirtualNode *node);
    const TContactListRec *SelectedData() const { return Rec(FocusedNode()); }
    const TContactListRec *FindByNr(const QString &contact_nr) const;
    PVirtualNode FindNodeByNr(const QString &contact_nr) const;
    PVirtualNode FindByNodeType(TKLContactListNodeType type) const;
    int CountByNodeType(TKLContactListNodeType type) const;
    QString SelectedContact_Nr() const;
    // Focuses and selects the contact's row (when not focused yet), then tells
    // OnSelectionChanged and refreshes the status, found or not.
    void SetSelectedContact_Nr(const QString &contact_nr);
    QString SelectedListContact_Nr() const;
    QString SelectedClient_Nr() const override;
    bool MasterKeySet() const override { return !View.MasterClient_Nr.isEmpty(); }
    QString SelectedObjecttext() const;
    int SelectedContactCount() const override;
    QString BuildContactText(const QString &contact_nr = QString()) const;

    // ---- the contact picker's view of the list
    TqvKLCustomTree *Tree() override { return this; }
    int GetCount() const override { return Count(); }
    QString GetSelectedContact_Nr() const override { return SelectedContact_Nr(); }

    // ---- who reads (default: the signed-in user) and the user-field captions
    std::function<TKLClientsSession()> SessionProvider;
    std::function<void(TKLContactListLook &look)> LookFiller;
    QStringList UserfieldCaptions() const { return m_userfieldCaptions; }

    // ---- the statement and reading
    TKLContactListFilter StatementFilter() const;
    TKLContactListStatement Statement(const QString &contact_nr = QString()) const;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    bool Read(const QString &contact_nr = QString()) override;
    PVirtualNode AddContactEntry(const QString &contact_nr, bool ReSort, bool ClearSel, bool SelectItem);
    const TKLContactListStatement &LastStatement() const { return m_lastStatement; }

    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;

    // ---- header and view settings
    void Initialize(int settingsid = 0) override;
    void CreateHeader() override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    void UpdateColumnHeaderUserdefs();

    // ---- commands, toolbar and menus (contactlisttreecommands.cpp)
    TKLContactListLook Look() const;
    bool CheckEnabled(TqvKLTreeContactListPopupmenuCommand command, const QString &contact_nr = QString()) const;
    bool ExecutePopupmenuCommand(TqvKLTreeContactListPopupmenuCommand command, const QString &contact_nr = QString(),
                                 const QString &data = QString());
    void CreateToolbar() override;
    void DisplayStatus() override;
    void ToolbuttonClick(QObject *Sender) override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;

    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;

    bool DeleteSelected(bool ask);
    bool DeleteByNr(const QString &contact_nr, bool ask);
    bool DeleteByNrInDB(const QString &contact_nr) override;
    bool DeleteNodeByNr(const QString &contact_nr);
    bool DeleteNodeByClientNr(const QString &client_nr);
    // Moves the selected contacts to the client (a host's operation: no command runs it).
    bool MoveSelectedNodesToAnotherClient(const QString &client_nr);

    // ---- dragging contacts (the list itself changes nothing on a drop)
    // Contact rows can be dragged; a drop of another contact list's rows is
    // taken as KLContactListDropAccepted says (grouped by client: onto a
    // group row; else only with Ctrl held).
    bool DropAccepted(QObject *source, PVirtualNode target, TKLContactListDropPlace place,
                      Qt::KeyboardModifiers keys) const;
    // The drop: tells OnDragDrop, then, dropped onto a row, selects again the
    // contact that was selected before. False when the drop is not taken.
    bool Drop(QObject *source, PVirtualNode target, TKLContactListDropPlace place, Qt::KeyboardModifiers keys);
    // The host hears each drop taken: the list the rows came from, the row
    // dropped onto (nullptr: none) and the keys held.
    std::function<void(TqvKLTreeContactList *source, PVirtualNode target, Qt::KeyboardModifiers keys)> OnDragDrop;

    // ---- print and export
    // The printed list as the options leave it, built into the engine (false: nothing to print).
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options,
                          const QString &headerClient, QString *error = nullptr);
    TKLReportOptions PrintOptions() const;
    bool Print(const QString &guid_nr, bool Preview) override;
    // Exports the listed contacts (exExcel after the options dialog, exCSV); true when a file was written.
    bool ExportToFile(TKLExportmode mode, QString &fileName, bool exportGuids = false);

    // ---- what other parts of the desktop do (defaults: the program's dialogs)
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    // Dials the number of the contact (default: the desktop's "tel:" handler through the shell launcher).
    std::function<void(QWidget *owner, const QString &client_nr, const QString &contact_nr, const QString &number)>
        Dialer;

Q_SIGNALS:
    // After the status filter was reset by its command.
    void OnFilterStatusChanged();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TContactListDelegate;
    void InstallDisplay();
    PVirtualNode AddRecordNode(PVirtualNode parent, TContactListRec rec);
    PVirtualNode FindGroupNode(const QString &key) const;
    void RemoveWithEmptyParents(PVirtualNode node);
    void DisplayToolbarStatus();
    void ToolbarMenuPopup(QObject *sender);
    void FillMenuFromData(QMenu *menu, const TKLTreeMenu &items);
    TKLClientsSession Session() const;
    void OpenWithShell(const QUrl &url);
    void CopyToClipboard(const QString &text);
    bool CopyContact(const QString &contact_nr);
    // The row and the place a drag at the point of the view points to.
    PVirtualNode DropTarget(const QPoint &pos, TKLContactListDropPlace &place) const;

    TKLContactListStatement m_lastStatement;
    TqvKLTreeContactListColumns m_columnsAvailable;
    TqvKLTreeContactListPopupmenuCommands m_availableToolbarCommands;
    QStringList m_userfieldCaptions;
};

// Registers the contact list as the tree of the contact picker.
void KLRegisterContactListPickerTree();

// The host's answer to a drop on a client group of the list: the contacts
// dragged go to that client (MoveSelectedNodesToAnotherClient of the list
// they came from, which shows them under their new client); other drops
// change nothing. Sets the list's OnDragDrop.
void KLContactListDropMovesToClient(TqvKLTreeContactList *tree);

} // namespace kl
