#pragma once
// Which commands of the invoice list are shown and which can be used: pure
// functions of one look at the list (its settings, the focused node's
// record, the selection, the rights, the installation), so the toolbar, the
// menus and the dispatcher ask the same rules, and the dispatcher asks again
// when a command runs. A payment reminder goes only to an open invoice (not
// cancelled, and not paid by the amount due received, as the list's state);
// marking paid and unpaid follow the payment date.

#include "invoicelisttypes.h"
#include "treerecords_clients.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace kl {

// Everything the command rules decide on.
struct TKLInvoiceTreeLook {
    TKLInvoicesFilter filter;
    TqvKLTreeOptions treeOptions;
    bool readOnly = false;
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool hasStatement = false;         // a read set the current statement
    int nodeCount = 0;                 // all nodes
    int invoiceCount = 0;              // invoice nodes with a key (Count)
    int selectedInvoiceCount = 0;      // SelectedInvoiceCount
    int selectedNodeCount = 0;         // nodes selected, of any kind
    bool someExpanded = false;
    bool rootHasChildren = false;
    bool displayDataWithoutMaster = false;
    std::optional<TInvoiceRec> focused; // the focused node's record
    QDate today;

    QSet<QString> rights;              // keys of invoicetreerights held
    bool datevEmailSet = false;        // system setting company_datev_email
    bool invoiceTemplateSet = false;   // system setting invoice_template
    bool useExcel = false;             // user setting UseExcel
    bool moduleClients = true;
    bool moduleProjectItems = false;
    bool moduleReminders = false;
    // The base's choice of toolbar buttons; unset: every tag allowed.
    std::function<bool(int tag)> baseAllows;

    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
    bool has(TqvKLTreeInvoicesOptionExt option) const { return filter.OptionsExt.contains(option); }
    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
    bool focusedIsInvoice() const { return focused && focused->Nodetype == ntivInvoice; }
};

// The rights, settings and modules of the signed-in user into the look.
void KLFillInvoiceTreeLookFromSession(TKLInvoiceTreeLook &look);

// Whether the command is offered (shown) and whether it can run; an empty
// key means the focused invoice. Both are false while the tree or a parent
// is disabled.
bool KLInvoiceTreeCheckVisible(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                               const TKLInvoiceTreeLook &look);
bool KLInvoiceTreeCheckEnabled(TqvKLTreeInvoicePopupmenuCommand command, const QString &invoice_nr,
                               const TKLInvoiceTreeLook &look);

// The commands Initialize offers to the user's toolbar configuration.
TqvKLTreeInvoicePopupmenuCommands KLInvoiceTreeDefaultToolbarCommands(const TKLInvoiceTreeLook &look);

} // namespace kl
