#pragma once
// TqvKLTreeQuotes: the list of quotes and quote templates, flat or under
// groups (client, month written, state, user field) and template sections,
// with the sums of each group and a footer row with the sums of the whole
// list. What it reads, how it groups and sums and what its cells show are
// the headless rules of quoterules (statement, nodes, sums, cells); the tree
// hangs their records into its nodes and paints them.
//
// The tree is implemented in several files:
//   quotelisttree.cpp          construction, filters, header, view settings,
//                              reading, single-quote refresh, broadcast
//   quotelisttreedisplay.cpp   the row delegate, sort, hints, double click
// and the commands (CheckEnabled, CheckVisible, ExecutePopupmenuCommand, the
// toolbars, menus, status, the standard actions, delete, print and export)
// in the commands' own files.

#include "quotelistcells.h"
#include "quotelistnodes.h"
#include "quotelistquery.h"
#include "quotelisttypes.h"

#include "klcustomtree.h"

#include <QStringList>

#include <functional>

class QUrl;

namespace kl {

class TKLExportOptions;
struct TKLPrintOptions;
struct TKLReportOptions;
namespace report {
class TKLReportEngine;
}

// What the quote dialog is opened with (new or existing quote).
struct TKLQuoteEditRequest {
    QString client_nr;                // the recipient (empty: the dialog asks)
    QString project_nr;
    bool fromProject = false;         // start by adding items from a project
    bool modal = false;               // forced modal
};

class TqvKLTreeQuotes : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeQuotes(QWidget *parent = nullptr);
    ~TqvKLTreeQuotes() override;

    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;
    QString ClassName() const override { return QStringLiteral("TqvKLTreeQuotes"); }
    TKLTreeClass treeClass() const override { return TKLTreeClass::Quotes; }

    // ---- filters, masters, grouping, options (the statement reads them)
    TKLQuotesFilter View;
    const TKLQuotesFilter &Filter() const { return View; }
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    // A changed master is kept; with RereadOnMasterChanged the list reads
    // again, keeping the selected quote.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterParentProject_Nr(const QString &value);
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &text) { View.FilterText = text; }
    QString FilterQuotenumber() const { return View.FilterQuotenumber; }
    void SetFilterQuotenumber(const QString &text) { View.FilterQuotenumber = text; }
    TqvKLTreeQuoteFilterState FilterQuoteState() const { return View.FilterQuoteState; }
    void SetFilterQuoteState(TqvKLTreeQuoteFilterState state) { View.FilterQuoteState = state; }
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    // A value other than the user-defined one sets the range of its period from today.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TDateTime FilterDateFrom() const { return View.FilterDateFrom; }
    TDateTime FilterDateTill() const { return View.FilterDateTill; }
    void SetFilterDateFrom(TDateTime value) { View.FilterDateFrom = value; }
    void SetFilterDateTill(TDateTime value) { View.FilterDateTill = value; }
    QString FilterDateText() const;
    TqvKLTreeQuoteFilterDatefield FilterDatefield() const { return View.FilterDatefield; }
    void SetFilterDatefield(TqvKLTreeQuoteFilterDatefield value) { View.FilterDatefield = value; }
    int FilterUserField() const { return View.FilterUserField; }
    void SetFilterUserField(int n) { View.FilterUserField = n; }
    TqvKLTreeFilterTemplate FilterTemplate() const { return View.FilterTemplate; }
    void SetFilterTemplate(TqvKLTreeFilterTemplate value) { View.FilterTemplate = value; }
    TqvKLTreeQuoteGroupBy GroupBy() const { return View.GroupBy; }
    // Only stores the grouping; the caller reads again.
    void SetGroupBy(TqvKLTreeQuoteGroupBy value) { View.GroupBy = value; }
    // The template sections follow FilterTemplate; the stored flag is kept
    // for the settings and the "Vorlage" commands.
    bool GroupByTemplate() const { return View.GroupByTemplate(); }
    void SetGroupByTemplate(bool on) { View.StoredGroupByTemplate = on; }
    QString GroupByText() const;
    TqvKLTreeQuotesOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeQuotesOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeQuotesColumns ColumnsAvailable() const { return m_columnsAvailable; }
    // A changed set rebuilds the header.
    void SetColumnsAvailable(const TqvKLTreeQuotesColumns &value);
    bool HasFilter() override;

    // Fired after a status or date filter command and after the group sums.
    std::function<void()> OnFilterStatusChanged;
    std::function<void()> OnFilterDateChanged;
    std::function<void()> OnOnAfterRecalcGroupSum;

    // ---- nodes and selection
    static const TQuoteRec *Rec(const TVirtualNode *node);
    static TQuoteRec *Rec(TVirtualNode *node);
    // The first node in tree order whose quote_nr equals the key, or nullptr.
    const TQuoteRec *FindByNr(const QString &quote_nr) const;
    PVirtualNode FindQuoteNode(const QString &quote_nr) const;
    // Removes the quote's node (and emptied groups); true when found.
    bool DeleteNodeByNr(const QString &quote_nr);
    // The focused quote's key (empty for group nodes); setting it focuses
    // and selects that quote, then tells OnSelectionChanged and refreshes
    // the status; an empty key changes nothing; a key not in the list is
    // selected by the next read.
    QString SelectedQuote_Nr() const;
    void SetSelectedQuote_Nr(const QString &quote_nr);
    // The keys of the selected quote nodes in selection order, joined by ";".
    QString SelectedListQuote_Nr() const;
    const TQuoteRec *SelectedData() const { return Rec(FocusedNode()); }
    QString SelectedObjecttext() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    // Quote nodes selected (group, template and footer nodes do not count).
    int SelectedQuoteCount() const;
    // The selected quote nodes in selection order.
    QList<PVirtualNode> SelectedQuoteNodes() const;
    // Quote nodes that have a key.
    int Count() const;
    // All nodes of the list (groups and footer included).
    int NodeCount() const;
    // The quote nodes' keys in tree order.
    QStringList QuoteKeys() const;
    // The footer's record, nullptr when the list has none.
    const TQuoteRec *FooterRec() const;

    // ---- where the tree gets who reads and the texts of other parts
    // (defaults: the signed-in user's session and the program's texts)
    std::function<TKLQuotesSession()> SessionProvider;
    std::function<TKLQuoteNodeContext()> NodeContextProvider;
    TKLQuotesSession Session() const;

    // ---- the statement and reading
    // The filter as the statement reads it: the view with the header's sort.
    TKLQuotesFilter StatementFilter() const;
    TKLQuotesStatement Statement(const QString &quote_nr = QString()) const;
    QString BuildSQL() override;
    QString GetSQLSortOrder() const;
    bool Read(const QString &quote_nr = QString()) override;
    // Reads one quote again and adds, moves or removes its node.
    PVirtualNode AddQuoteEntry(const QString &quote_nr, bool ReSort, bool ClearSel);
    void RecalcGroupSum();
    // The statement of the last full read (export and list print use it).
    const TKLQuotesStatement &LastStatement() const { return m_lastStatement; }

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
    // The captions of the user-field columns from "userfields_quotes".
    void RefreshUserColumnCaptions();
    QStringList UserfieldCaptions() const { return m_userfieldCaptions; }
    // The user holds "Preise sichtbar" (the amount columns).
    bool PricesVisible() const;

    // ---- the commands, the toolbar and the menus
    // The commands offered to the user's toolbar configuration.
    TqvKLTreeQuotePopupmenuCommands FAvailableToolbarCommands;
    bool CheckEnabled(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr = QString()) const;
    bool CheckVisible(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr = QString()) const;
    // Runs the command on the key (empty: the focused quote); the data text
    // carries the user field number of pmcqGroupByUserdef.
    bool ExecutePopupmenuCommand(TqvKLTreeQuotePopupmenuCommand command, const QString &quote_nr,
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
    // Deletes the quote (asking first with `ask`); true when the database part succeeded.
    bool DeleteByNr(const QString &quote_nr, bool ask);
    // Deletes the selected quotes (asking once with `ask`).
    bool DeleteSelected(bool ask);
    // Prints every selected quote with its template; true when all succeeded.
    bool PrintSelectedQuotes();

    // ---- openers of other parts of the suite (empty: the program's own
    // where there is one; the commands log the others)
    // The quote dialog: an empty key opens a new quote and gets its key
    // back; true when a modal dialog was confirmed.
    std::function<bool(QWidget *owner, QString &quote_nr, const TKLQuoteEditRequest &request)> QuoteEditOpener;
    // The invoice dialog for a new invoice made from the quote.
    std::function<bool(QWidget *owner, QString &invoice_nr, const QString &quote_nr)> InvoiceEditOpener;
    // The project dialog (the project structure made from a quote, a project group).
    std::function<bool(QWidget *owner, QString &project_nr)> ProjectEditOpener;
    // The client dialog of a client group.
    std::function<bool(QWidget *owner, QString &client_nr)> ClientEditOpener;
    // The template picker ("Neu aus Vorlage"); true when a template was chosen.
    std::function<bool(QWidget *owner, QString &quote_nr)> TemplatePickerOpener;

    // ---- the list report and the export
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
    friend class TQuotesDelegate;
    void InstallDisplay();
    PVirtualNode AddRecordNode(PVirtualNode parent, TQuoteRec rec);
    // What the cells are drawn with besides the records.
    TKLQuoteCellContext CellContext() const;
    PVirtualNode FindGroupNode(const QString &key) const;
    PVirtualNode FindTemplateNode(const QString &key, PVirtualNode parent) const;
    void ApplyPriceColumnRule();
    // The commands offered to the user's toolbar configuration join the
    // base's map of shown buttons (those stored stay as they are).
    void AllowDefaultToolbarButtons();

    TqvKLTreeQuotesColumns m_columnsAvailable;
    TKLQuotesStatement m_lastStatement;
    QStringList m_userfieldCaptions;
    // A key to select that was not in the list yet: the next read without a key selects it.
    QString m_wantedQuote_Nr;
};

// Puts the client's quotes on the client dialog's page "Angebote" (once; the
// desktop and the view host call it at start).
void KLInstallClientPageQuotes();

// "Neu aus Vorlage" of the client list: the picked template copied as a new
// quote, opened in the quote dialog for the client; true after OK. The picker
// and the dialog are the template picker and ShowQuoteEdit unless given.
using TKLQuoteTemplatePick = std::function<bool(QWidget *owner, QString &template_nr)>;
using TKLQuoteForClientEdit = std::function<bool(QWidget *owner, QString &quote_nr, const QString &client_nr)>;
bool KLNewQuoteFromTemplateForClient(QWidget *owner, const QString &client_nr,
                                     const TKLQuoteTemplatePick &pick = {}, const TKLQuoteForClientEdit &edit = {});
// Fills the client list's two quote openers (once; the desktop and the view
// host call it at start).
void KLInstallClientListQuoteOpeners();

} // namespace kl
