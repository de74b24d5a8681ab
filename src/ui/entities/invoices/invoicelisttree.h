#pragma once
// TqvKLTreeInvoices: the list of invoices and invoice templates, flat or
// under template sections, groups (client, month written, due or paid, user
// field) and base-invoice groups, with the sums of each group and a footer
// row with the sums of the whole list. What it reads, how it groups and sums
// and what its cells show are the headless rules of invoicerules (statement,
// nodes, sums, cells); the tree hangs their records into its nodes and paints
// them.
//
// The tree is implemented in several files:
//   invoicelisttree.cpp          construction, filters, header, view settings,
//                                reading, single-invoice refresh, broadcast
//   invoicelisttreedisplay.cpp   the row delegate, sort, hints, double click
// and the commands (CheckEnabled, CheckVisible, ExecutePopupmenuCommand, the
// toolbars, menus, status, the standard actions, delete, print and export)
// in their own file.

#include "kl_hook.h"
#include "invoicelistcells.h"
#include "invoicelistnodes.h"
#include "invoicelistquery.h"
#include "invoicelisttypes.h"

#include "kl_pickertrees.h"
#include "klcustomtree.h"
#include "kl_hook.h"

#include "printoptions.h"
#include "reportoptions.h"

#include <QSet>
#include <QStringList>

#include <functional>

class QUrl;

namespace kl {

namespace report {
class TKLReportEngine;
}
class TKLExportOptions;

// What the invoice dialog is opened with (new or existing invoice).
struct TKLInvoiceEditRequest {
    QString client_nr;                // the recipient (empty: the dialog asks)
    QString project_nr;
    bool modal = false;
    bool firstPartialInvoice = false; // a new first partial invoice
    QString predecessor_invoice_nr;   // a further partial or the final invoice of this base invoice
    QString quote_nr;
    bool fromBillingPeriod = false;   // start by adding a billing period
    bool fromProjectItems = false;    // start by adding the open project items
};

// The invoice dialog of every invoice list that names no opener of its own;
// the invoice dialog's library installs it.
using TKLInvoiceListEditOpener =
    std::function<bool(QWidget *owner, QString &invoice_nr, const TKLInvoiceEditRequest &request)>;
THookSlot<TKLInvoiceListEditOpener> &KLInvoiceListEditOpenerHook();

class TqvKLTreeInvoices : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeInvoices(QWidget *parent = nullptr);
    ~TqvKLTreeInvoices() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString ClassName() const override { return QStringLiteral("TqvKLTreeInvoices"); }
    TKLTreeClass treeClass() const override { return TKLTreeClass::Invoices; }

    // ---- filters, masters, grouping, options (the statement reads them)
    TKLInvoicesFilter View;
    const TKLInvoicesFilter &Filter() const { return View; }
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    // A changed master is kept; with RereadOnMasterChanged the list reads
    // again, keeping the selected invoice.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterParentProject_Nr(const QString &value);
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &text) { View.FilterText = text; }
    QString FilterInvoicenumber() const { return View.FilterInvoicenumber; }
    void SetFilterInvoicenumber(const QString &text) { View.FilterInvoicenumber = text; }
    TqvKLTreeInvoiceFilterState FilterInvoiceState() const { return View.FilterInvoiceState; }
    void SetFilterInvoiceState(TqvKLTreeInvoiceFilterState state) { View.FilterInvoiceState = state; }
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    // A value other than the user-defined one sets the range of its period from today.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TDateTime FilterDateFrom() const { return View.FilterDateFrom; }
    TDateTime FilterDateTill() const { return View.FilterDateTill; }
    void SetFilterDateFrom(TDateTime value) { View.FilterDateFrom = value; }
    void SetFilterDateTill(TDateTime value) { View.FilterDateTill = value; }
    QString FilterDateText() const;
    TqvKLTreeInvoiceFilterDatefield FilterDatefield() const { return View.FilterDatefield; }
    void SetFilterDatefield(TqvKLTreeInvoiceFilterDatefield value) { View.FilterDatefield = value; }
    int FilterUserField() const { return View.FilterUserField; }
    void SetFilterUserField(int n) { View.FilterUserField = n; }
    TqvKLTreeFilterTemplate FilterTemplate() const { return View.FilterTemplate; }
    void SetFilterTemplate(TqvKLTreeFilterTemplate value) { View.FilterTemplate = value; }
    TqvKLTreeInvoiceGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeInvoiceGroupBy value) { View.GroupBy = value; }
    bool GroupByPredecessor() const { return View.GroupByPredecessor; }
    void SetGroupByPredecessor(bool on) { View.GroupByPredecessor = on; }
    bool GroupByTemplate() const { return View.GroupByTemplate(); }
    QString GroupByText() const;
    TqvKLTreeInvoicesOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeInvoicesOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeInvoicesColumns ColumnsAvailable() const { return m_columnsAvailable; }
    // A changed set rebuilds the header.
    void SetColumnsAvailable(const TqvKLTreeInvoicesColumns &value);
    bool HasFilter() override;

    // Fired after a status or date filter command and after the group sums.
    std::function<void()> OnFilterStatusChanged;
    std::function<void()> OnFilterDateChanged;
    std::function<void()> OnOnAfterRecalcGroupSum;

    // ---- nodes and selection
    static const TInvoiceRec *Rec(const TVirtualNode *node);
    static TInvoiceRec *Rec(TVirtualNode *node);
    // The first node in tree order whose invoice_nr equals the key, or nullptr.
    const TInvoiceRec *FindByNr(const QString &invoice_nr) const;
    PVirtualNode FindInvoiceNode(const QString &invoice_nr) const;
    // Removes the invoice's node (and emptied groups); true when found.
    bool DeleteNodeByNr(const QString &invoice_nr);
    // The focused invoice's key (empty for group nodes); setting it focuses
    // and selects that invoice, then tells OnSelectionChanged and refreshes
    // the status; a key not in the list is selected by the next read.
    QString SelectedInvoice_Nr() const;
    void SetSelectedInvoice_Nr(const QString &invoice_nr);
    // The keys of the selected invoice nodes in tree order, joined by ";".
    QString SelectedListInvoice_Nr() const;
    const TInvoiceRec *SelectedData() const { return Rec(FocusedNode()); }
    QString SelectedObjecttext() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    // Invoice nodes selected (group, template and footer nodes do not count).
    int SelectedInvoiceCount() const;
    // Invoice nodes that have a key.
    int Count() const;
    // The invoice nodes' keys in tree order.
    QStringList InvoiceKeys() const;
    // The footer's record, nullptr when the list has none.
    const TInvoiceRec *FooterRec() const;

    // ---- where the tree gets who reads and the texts of other parts
    // (defaults: the signed-in user's session and the program's texts)
    std::function<TKLInvoicesSession()> SessionProvider;
    std::function<TKLInvoiceNodeContext()> NodeContextProvider;
    TKLInvoicesSession Session() const;
    // Runs at the start of every read (the picker hands its filters in here).
    std::function<void(TKLInvoicesFilter &view)> BeforeReadFilter;

    // ---- the statement and reading
    // The filter as the statement reads it: the view with the header's sort.
    TKLInvoicesFilter StatementFilter() const;
    TKLInvoicesStatement Statement(const QString &invoice_nr = QString()) const;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    bool Read(const QString &invoice_nr = QString()) override;
    // Reads one invoice again and adds, moves or removes its node.
    PVirtualNode AddInvoiceEntry(const QString &invoice_nr, bool ReSort, bool ClearSel);
    void RecalcGroupSum();
    // The statement of the last full read (export and list print use it).
    const TKLInvoicesStatement &LastStatement() const { return m_lastStatement; }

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
    // The captions of the user-field columns from "userfields_invoices".
    void RefreshUserColumnCaptions();
    QStringList UserfieldCaptions() const { return m_userfieldCaptions; }
    // The user holds "Preise sichtbar" (the amount columns).
    bool PricesVisible() const;

    // ---- the commands, the toolbar and the menus
    bool CheckEnabled(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr = QString()) const;
    bool CheckVisible(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr = QString()) const;
    // Runs the command on the key (empty: the selected invoice); the data
    // text carries the user field number of pmciGroupByUserdef.
    bool ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                                 QString &resultText, const QString &data = QString());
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
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool GetReadOnly() const override;

    // ---- openers of other parts of the suite
    // The invoice dialog ("Neu", "Bearbeiten" and the new-invoice commands):
    // an empty key opens a new invoice and gets its key back; true when a
    // modal dialog was confirmed. Empty: the commands only log.
    // Empty: the program's (KLInvoiceListEditOpenerHook).
    std::function<bool(QWidget *owner, QString &invoice_nr, const TKLInvoiceEditRequest &request)>
        InvoiceEditOpener;

    // ---- the list report and the export (invoicecommandstree.cpp)
    bool Print(const QString &guid_nr, bool Preview) override;
    // Exports what the last read listed; true when a file was written.
    bool ExportToFile(TKLExportmode mode, QString &fileName);
    // Stand-ins of the dialogs (empty: the program's): report options, the
    // print and output dialog, the Excel export options, the shell.
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    std::function<bool(const QUrl &url)> ShellOpener;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend class TInvoicesDelegate;
    // InvoiceEditOpener, else the program's.
    TKLInvoiceListEditOpener editOpener() const;
    void InstallDisplay();
    PVirtualNode AddRecordNode(PVirtualNode parent, TInvoiceRec rec);
    // What the cells are drawn with besides the records.
    TKLInvoiceCellContext CellContext() const;
    PVirtualNode FindGroupNode(TKLInvoiceNodeType kind, const QString &key, PVirtualNode parent = nullptr) const;
    void ApplyPriceColumnRule();
    // The commands offered to the user's toolbar configuration join the
    // base's map of shown buttons (those stored stay as they are).
    void AllowDefaultToolbarButtons();

    TqvKLTreeInvoicesColumns m_columnsAvailable;
    TKLInvoicesStatement m_lastStatement;
    QStringList m_userfieldCaptions;
    bool m_editOpenerLogged = false;
    // A key to select that was not in the list yet: the next read without a key selects it.
    QString m_wantedInvoice_Nr;
};

// The invoice-template picker "Neu aus Vorlage" asks (owner, the chosen
// template's key out; true on OK); the invoice dialog's library installs it.
// Empty: the invoice picker with templates only.
using TKLInvoiceTemplatePick = std::function<bool(QWidget *owner, QString &invoice_nr)>;
THookSlot<TKLInvoiceTemplatePick> &KLInvoiceTemplatePickHook();

// The invoice list as the tree of the invoice picker: fills
// KLPickerTreeFactories().Invoices.
void KLRegisterInvoicePickerTree();

// Registers the invoice list as the list of the client dialog's page
// "Rechnungen": the client's invoices, read-only, with the project filter,
// the state, the text or number and the range.
void KLInstallClientPageInvoices();

} // namespace kl
