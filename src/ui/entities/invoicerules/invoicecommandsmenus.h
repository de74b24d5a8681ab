#pragma once
// The context menu and the toolbar drop-down menus of the invoice list as
// data (kltreemenuitems.h): every entry enabled by the command rules, the
// radio groups of grouping, status, date and template filter checked at the
// current value.

#include "invoicecommandsstate.h"
#include "kltreemenuitems.h"

#include <QStringList>

namespace kl {

struct TKLInvoiceMenuContext {
    TKLInvoiceTreeLook look;
    bool hasToolbar = true;
    bool toolbarShowsCaptions = true;
    QStringList userfieldCaptions;   // user fields 1..9 ("" for an inactive one)
    QString insertKeyName = QStringLiteral("Einfg");
    QString deleteKeyName = QStringLiteral("Entf");
};

TKLTreeMenu KLInvoiceGroupByMenu(const TKLInvoiceMenuContext &context);
TKLTreeMenu KLInvoiceStatusMenu(const TKLInvoiceMenuContext &context);
TKLTreeMenu KLInvoiceDateFilterMenu(const TKLInvoiceMenuContext &context);
TKLTreeMenu KLInvoiceTemplateFilterMenu(const TKLInvoiceMenuContext &context);
TKLTreeMenu KLInvoiceExportMenu(const TKLInvoiceMenuContext &context);
TKLTreeMenu KLInvoiceNewMenu(const TKLInvoiceMenuContext &context);
// The drop-down of the toolbar button with the tag (20, 33, 52, 53, 60, 65),
// with its caption on top when the toolbar shows no captions; empty for others.
TKLTreeMenu KLInvoiceDropdownMenu(int tag, const TKLInvoiceMenuContext &context);
// The context menu of the focused node.
TKLTreeMenu KLInvoicePopupMenu(const TKLInvoiceMenuContext &context);

} // namespace kl
