#pragma once
// TqvKLTreeClients: the list of clients, flat or under group rows, with a
// check box on every client row (the ticked clients are the current client
// selection), its toolbars, its search field and its context menu. What it
// reads, how it groups, what its cells show, which commands it offers and
// what they may do are the headless rules of clientrules (statement, nodes,
// columns, view settings, enabling, menus, selections and output); the tree
// hangs their records into its nodes, paints them and runs the commands.
//
// The tree is implemented in three files:
//   clientstree.cpp          construction, filters, header, view settings,
//                            reading, single-client refresh, broadcast, keys
//   clientstreedisplay.cpp   the row delegate, sort, hints, check boxes,
//                            double click, dropped files
//   clientstreecommands.cpp  toolbars, menus, status, the commands

#include "clientenabling.h"
#include "clientmenus.h"
#include "clientprint.h"
#include "clientscolumns.h"
#include "clientsnodes.h"
#include "clientsquery.h"
#include "clienttreetypes.h"

#include "kl_pickertrees.h"
#include "klcustomtree.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QSet>
#include <QStringList>

#include <functional>

class QMimeData;

namespace kl {

namespace report {
class TKLReportEngine;
}

class TqvKLTreeClients : public TqvKLCustomTree, public TKLClientsTreeIntf {
    Q_OBJECT
public:
    explicit TqvKLTreeClients(QWidget *parent = nullptr);
    ~TqvKLTreeClients() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString ClassName() const override { return QStringLiteral("TqvKLTreeClients"); }
    TKLTreeClass treeClass() const override { return TKLTreeClass::Clients; }

    // ---- filters, grouping, options (the statement reads them)
    TKLClientsFilter View;
    const TKLClientsFilter &Filter() const { return View; }
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &text) override { View.FilterText = text; }
    void SetFilterSearchField(TqvKLTreeClientsSearchfield field) { View.FilterSearchField = field; }
    void SetFilterState(TqvKLTreeClientsFilterState state) { View.FilterState = state; }
    void SetFilterClientId(const QString &text) override { View.FilterClientId = text; }
    void SetFilterAlphabet(int letter) { View.FilterAlphabet = letter; }
    void SetFilterCategory_Nr(const QString &keys) override { View.FilterCategory_Nr = keys; }
    void SetFilterCurrency(int lcid) { View.FilterCurrency = lcid; }
    // A value other than the user-defined one sets the range of its period from today.
    void SetFilterDate(TqvKLTreeFilterDate value);
    // By workgroup only in the workgroup variant of the statement, else no grouping.
    void SetGroupBy(TqvKLTreeClientsGroupBy value);
    TqvKLTreeClientsGroupBy GroupBy() const { return View.GroupBy; }
    QString GroupByText() const;
    TqvKLTreeClientsOptionsExt OptionsExt() const { return View.OptionsExt; }
    // Several rows can be selected with kloeclMultiSelect.
    void SetOptionsExt(const TqvKLTreeClientsOptionsExt &value);
    TqvKLTreeClientsColumns ColumnsAvailable() const { return View.ColumnsAvailable; }
    // Stores and builds the header again.
    void SetColumnsAvailable(const TqvKLTreeClientsColumns &value);

    // ---- the selection list (the ticked clients) and the saved selection
    const QStringList &FilterGUIDS() const { return View.FilterGUIDS; }
    void SetFilterGUIDS(const QStringList &keys) { View.FilterGUIDS = keys; }
    void CheckedListClear() { View.FilterGUIDS.clear(); }
    QString ClientSelection_Nr() const { return View.ClientSelection_Nr; }
    // Loads the saved selection of the key (empty: none) and reads again.
    void SetClientSelection_Nr(const QString &key);
    QString ClientSelectionname() const { return m_selectionName; }
    // Saves the ticked clients under a name the user gives; the stored row's key.
    QString ClientSelectionSave();
    bool ClientSelectionDelete(const QString &selection_nr);
    // Forgets the loaded selection and reads again.
    void ClientSelectionClear();

    // ---- what the list hands out
    int Count() const;
    QString CheckedListClient_Nr() const { return KLClientCheckedList(View.FilterGUIDS); }
    QString AllClientsListClient_Nr() const;
    QString SelectedListClient_Nr() const;
    int SelectedClientsCount() const;
    // The focused client's key; the zero key for the all-clients row, empty for a group row.
    QString SelectedClient_Nr() const override;
    // Focuses and selects the client's row, then tells OnSelectionChanged.
    void SetSelectedClient_Nr(const QString &client_nr) override;
    const TClientRec *SelectedData() const { return Rec(FocusedNode()); }
    QString SelectedObjecttext() const;
    static const TClientRec *Rec(const TVirtualNode *node);
    PVirtualNode FindByNr(const QString &client_nr) const;
    bool DeleteNodeByNr(const QString &client_nr);

    // ---- the client picker's view of the list
    TqvKLCustomTree *Tree() override { return this; }
    int GetCount() const override { return Count(); }
    QString GetSelectedClient_Nr() const override { return SelectedClient_Nr(); }
    void SetFilterStateNumber(int state) override;

    // ---- where the tree gets who reads and the texts of other parts
    // (defaults: the signed-in user's session and the program's texts)
    std::function<TKLClientsSession()> SessionProvider;
    std::function<TKLClientNodeContext()> NodeContextProvider;
    // The rights, modules and settings the command rules take (default: the signed-in user's).
    std::function<void(TKLClientTreeLook &look)> LookFiller;
    TKLClientsSession Session() const;

    // ---- the statement and reading
    // The filter as the statement reads it: the view with the header's sort and visible columns.
    TKLClientsFilter StatementFilter() const;
    TKLClientsStatement Statement(const QString &client_nr = QString()) const;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    bool Read(const QString &client_nr = QString()) override;
    // Reads one client again and adds, moves or removes its row.
    PVirtualNode AddClientEntry(const QString &client_nr, bool ReSort, bool ClearSel, bool selectitem);
    const TKLClientsStatement &LastStatement() const { return m_lastStatement; }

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
    // The captions of the user-field columns from the "userfields" setting.
    void UpdateColumnHeaderUserdefs();
    QStringList UserfieldCaptions() const;

    // ---- the commands, the toolbar and the menus (clientstreecommands.cpp)
    TKLClientTreeLook Look() const;
    bool CheckEnabled(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr = QString()) const;
    bool CheckVisible(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr = QString()) const;
    TKLClientMenuContext MenuContext() const;
    // Runs the command on the key (empty: the focused client) when its rule allows it now.
    bool ExecutePopupmenuCommand(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr = QString(),
                                 const QString &data = QString());
    void CreateToolbar() override;
    void DisplayStatus() override;
    void ToolbuttonClick(QObject *Sender) override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // The search field above the list: Enter or its button reads with its text.
    void AttachSearchField(TKLSearchEdit *edit);

    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    // The host's delete when it has one, else DeleteSelected with its question.
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;

    // ---- deleting and the value choices (clientstreecommands.cpp)
    // Deletes the selected clients (none selected: the key's) after the
    // questions; the cancelled rows go, the row after the last one handled
    // is focused. True only when every selected client was cancelled.
    bool DeleteByNr(const QString &client_nr, bool ask);
    bool DeleteSelected(bool ask) { return DeleteByNr(SelectedClient_Nr(), ask); }
    // One client, in the database (its rows stay).
    bool DeleteByNrInDB(const QString &guid_nr) override;
    // Sets the main contact or the main workgroup of the selected clients;
    // the rows of those where it was stored show the new one. True when it
    // was stored for one at least.
    bool SetMainContactForSelectedItems(const QString &contact_nr);
    bool SetMainWorkgroupForSelectedItems(const QString &workgroup_nr);
    // The status report of the checked clients; the host or a derived list fills it.
    virtual bool SendEmailReport() { return true; }

    // ---- the printed list (clientstreecommands.cpp)
    // The shown columns of the listed clients in list order, after the report
    // options, into the print and output dialog.
    bool Print(const QString &guid_nr, bool Preview) override;
    // The shown columns by position, and the rows the report reads from them
    // (every client row in list order with its group's caption).
    QList<TKLClientPrintColumn> PrintColumns() const;
    std::shared_ptr<TKLExportRows> PrintRows(const QList<TKLClientPrintColumn> &columns) const;
    // Builds the printed list into the engine; false with *error.
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error);
    // What other parts of the desktop do (defaults: the program's dialogs).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

    // Opens the client's dialog (the client dialog of the client views fills
    // it); empty: the edit command only logs.
    std::function<bool(QWidget *owner, const QString &client_nr)> ClientEditOpener;
    // Offers a dropped file to the new-document dialog for the client; the
    // default is NewDocumentFromFileDialog. True when a document was stored.
    std::function<bool(QWidget *owner, const QString &fileName, const QString &client_nr)> DocumentFromFileOpener;
    // Shows the note when a file is dropped with no client selected (default: the information box).
    std::function<void(const QString &text, const QString &caption)> InfoNotice;
    // The commands that went to the default branch, each logged once.
    const QSet<int> &CommandsLogged() const { return m_loggedCommands; }

    // ---- renaming in place (clientstreedisplay.cpp)
    // Column 1 of a client row, when the rules allow it now (the focused row).
    bool CanRename(const TVirtualNode *node, int column) const;
    // Writes the first line of the typed text as the client's name; the row
    // shows it and the broadcast goes out. False when nothing was written.
    bool StoreNewName(TVirtualNode *node, const QString &text);
    using TqvKLCustomTree::edit;

    // ---- projects dragged from the project list (clientstreedisplay.cpp)
    // Accepted only onto a client row, from the project list, not read-only.
    bool ProjectDropAccepted(QObject *source, const QMimeData &data, const TVirtualNode *target) const;
    // Moves (Shift) or copies (Ctrl) the projects to the row's client, else
    // asks; the project list then reads again. True when one was moved or copied.
    bool DropProjects(QObject *source, const QMimeData &data, PVirtualNode target, Qt::KeyboardModifiers keys);

    // ---- dropped files (clientstreedisplay.cpp)
    // The files of a drop onto the row (nullptr: none) go to DocumentFromFileOpener
    // for its client; the number of files offered.
    int DropFiles(const QStringList &files, PVirtualNode target);

Q_SIGNALS:
    // After a command of the date filter.
    void OnFilterDateChanged();
    // The telephony's state changed (its line, a call): the host's telephony buttons follow.
    void OnTelephonyStateChanged();

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class TClientsDelegate;
    void InstallDisplay();
    void AddRecords(const std::vector<TKLClientNodeStep> &steps);
    PVirtualNode AddClientNode(PVirtualNode parent, TClientRec rec, bool checked);
    PVirtualNode FindGroupNode(const QString &groupKey) const;
    void DoCheckedClient(PVirtualNode node);
    void RunDefaultCommand(TqvKLTreeClientsPopupmenuCommand command);
    void ToolbarMenuPopup(QObject *sender);
    void DisplayToolbarStatus();
    void FillMenuFromData(QMenu *menu, const TKLTreeMenu &items);
    void DoChecked(PVirtualNode node) override;
    // The telephony's broadcasts: a jump to a client, a phone-number search.
    void TelephonyItemChanged(TKLItemType itemtype, const QString &guid_nr, const QString &data);
    bool OpenHook(TqvKLTreeClientsPopupmenuCommand command, const std::function<bool()> &open, bool filled);
    // Updates the records of the clients' rows and repaints.
    void UpdateClientRows(const QStringList &clients, const std::function<void(TClientRec &)> &update);
    // What the cells show besides the records, taken once per read and header
    // (the cells are painted far more often than the settings change).
    const TKLClientCellContext &CellContext() const { return m_cellContext; }
    void RefreshCellContext();
    TKLClientCellContext m_cellContext;

    TKLClientsStatement m_lastStatement;
    QString m_selectionName;
    QSet<int> m_loggedCommands;
    bool m_editOpenerLogged = false;
    QStringList m_userfieldCaptions;
};

// Registers the client list as the tree of the client picker.
void KLRegisterClientPickerTree();

} // namespace kl
