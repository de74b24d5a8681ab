// The commands of the invoice list that change what it shows: refresh,
// collapse and expand, the grouping, the date, state and template filters.
// The invoice commands (new, edit, delete, payment, cancelling, copies,
// reminders, printing, mail and export) are not offered yet: their rules
// say no and the dispatcher refuses them. "Neu" and "Bearbeiten" reach the
// invoice dialog's opener.
#include "invoicelisttree.h"

#include <QKeyEvent>
#include <QLoggingCategory>

namespace kl {

// Turns a list command into a change of View followed by a new read. viewCommand is the one gate:
// both checks ask it, and ExecutePopupmenuCommand returns early when CheckEnabled says no. A
// command that passes is matched against the grouping, date, state and template rules in turn,
// then against a short switch. Read comes last so that it sees the changed View; only collapsing
// and expanding do without it. New and edit go through InvoiceEditOpener instead and touch the
// list only after it returned true.
Q_DECLARE_LOGGING_CATEGORY(klInvoicesTreeLog)

namespace {

bool viewCommand(TqvKLTreeInvoicePopupmenuCommand command)
{
    switch (command) {
    case pmciRefresh:
    case pmciCollapseAll:
    case pmciExpandAll:
    case pmciGroupByPredecessorOn:
    case pmciGroupByPredecessorOff:
    case pmciGroupByTemplateOn:
    case pmciGroupByTemplateOff:
        return true;
    default:
        // The ranges include both ends and rest on the order of the enumerators: a command
        // inserted between two bounds is offered at once, and moving a bound changes what is
        // offered.
        return (command >= pmciGroupByNone && command <= pmciFilterDateUserdefined)
               || (command >= pmciFilterByTemplateToggle && command <= pmciFilterTemplateOnlyTemplates)
               || (command >= pmciFilterStatusShowAll && command <= pmciFilterStatusWithoutInvoicereminder);
    }
}

} // namespace

bool TqvKLTreeInvoices::CheckEnabled(TqvKLTreeInvoicePopupmenuCommand command, const QString &) const
{
    // The invoice key plays no part; a disabled tree refuses every command, while CheckVisible
    // still shows it.
    return isEnabled() && viewCommand(command);
}

bool TqvKLTreeInvoices::CheckVisible(TqvKLTreeInvoicePopupmenuCommand command, const QString &) const
{
    return viewCommand(command);
}

bool TqvKLTreeInvoices::ExecutePopupmenuCommand(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                                                QString &resultText, const QString &data)
{
    resultText.clear();
    if (!CheckEnabled(command, invoice_nr))
        return false;
    // Taken before View changes, so that the read at the end can go back to the invoice that was
    // selected when the command came.
    const QString key = invoice_nr.isEmpty() ? SelectedInvoice_Nr() : invoice_nr;
    TqvKLTreeInvoiceGroupBy groupBy{};
    TqvKLTreeFilterDate filterDate{};
    TqvKLTreeInvoiceFilterState state{};
    TqvKLTreeFilterTemplate filterTemplate{};
    // Each helper both tests whether the command is its own and fills its out value, so the values
    // above count only in the branch whose helper returned true.
    if (KLInvoiceGroupByOfCommand(command, data, groupBy)) {
        View.GroupBy = groupBy;
    } else if (KLInvoiceFilterDateOfCommand(command, filterDate)) {
        // Goes through the setter, not the field, because the setter also works out the from and
        // till dates of the period.
        SetFilterDate(filterDate);
        if (OnFilterDateChanged)
            OnFilterDateChanged();
    } else if (KLInvoiceFilterStateOfCommand(command, state)) {
        View.FilterInvoiceState = state;
        if (OnFilterStatusChanged)
            OnFilterStatusChanged();
    } else if (KLInvoiceFilterTemplateOfCommand(command, View.FilterTemplate, filterTemplate)) {
        View.FilterTemplate = filterTemplate;
    } else {
        switch (command) {
        // Folding changes no filter, so these two return here and spare the read.
        case pmciCollapseAll: FullCollapse(); DisplayStatus(); return true;
        case pmciExpandAll: FullExpand(); DisplayStatus(); return true;
        case pmciGroupByPredecessorOn: View.GroupByPredecessor = true; break;
        case pmciGroupByPredecessorOff: View.GroupByPredecessor = false; break;
        case pmciRefresh:
        case pmciGroupByTemplateOn:
        case pmciGroupByTemplateOff: break;
        default: return false;
        }
    }
    return Read(key);
}

void TqvKLTreeInvoices::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvKLTreeInvoices::DisplayStatus() { TqvKLCustomTree::DisplayStatus(); }
void TqvKLTreeInvoices::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
void TqvKLTreeInvoices::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvKLTreeInvoices::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvKLTreeInvoices::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }

bool TqvKLTreeInvoices::ExecuteActionNew(QString &guid_nr)
{
    if (!InvoiceEditOpener) {
        qCInfo(klInvoicesTreeLog) << "no invoice dialog to open a new invoice in";
        return false;
    }
    TKLInvoiceEditRequest request;
    request.client_nr = MasterClient_Nr();
    request.project_nr = MasterProject_Nr();
    // An empty key is what asks the opener for a new invoice; the new key comes back in the same
    // variable and is the one Read receives.
    guid_nr.clear();
    if (!InvoiceEditOpener(this, guid_nr, request))
        return false;
    return Read(guid_nr);
}

bool TqvKLTreeInvoices::ExecuteActionEdit(const QString &guid_nr)
{
    const QString key = guid_nr.isEmpty() ? SelectedInvoice_Nr() : guid_nr;
    if (key.isEmpty())
        return false;
    if (!InvoiceEditOpener) {
        if (!m_editOpenerLogged)
            qCInfo(klInvoicesTreeLog) << "no invoice dialog to open" << key << "in";
        // Logged once for each tree, so that repeated double clicks do not fill the log.
        m_editOpenerLogged = true;
        return false;
    }
    // The opener takes the key by reference and may change it, so it works on a copy.
    QString k = key;
    TKLInvoiceEditRequest request;
    if (const TInvoiceRec *rec = FindByNr(key)) {
        request.client_nr = rec->client_nr;
        request.project_nr = rec->project_nr;
    }
    if (!InvoiceEditOpener(this, k, request))
        return false;
    // One invoice is read again instead of the whole list: sorted in anew, with the selection not
    // cleared.
    AddInvoiceEntry(k, true, false);
    return true;
}

bool TqvKLTreeInvoices::ExecuteActionDelete(const QString &) { return false; }
bool TqvKLTreeInvoices::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvKLTreeInvoices::DeleteByNrInDB(const QString &) { return false; }
bool TqvKLTreeInvoices::GetReadOnly() const { return TqvKLCustomTree::GetReadOnly(); }
void TqvKLTreeInvoices::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }

} // namespace kl
