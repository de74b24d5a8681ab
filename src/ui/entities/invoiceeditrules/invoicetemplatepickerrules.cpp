/*
 * Sets up the columns and filters of the template list and decides whether the focused node is a
 * usable choice.
 */
#include "invoicetemplatepickerrules.h"

#include "guidtext.h"

namespace kl {

TqvKLTreeInvoicesColumns KLInvoiceTemplatePickerColumns()
{
    return {klicInvoicename, klicInvoicenumber, klicClientname, klicTotal, klicVAT, klicTotalVAT, klicDateCreated};
}

void KLApplyInvoiceTemplatePickerFilters(TKLInvoicesFilter &view, const QString &searchText)
{
    const QString search = searchText.trimmed();
    // Both filters are emptied first because the view keeps its values between reads; otherwise an
    // earlier number would still narrow a later text search.
    view.FilterInvoicenumber.clear();
    view.FilterText.clear();
    if (IsNumericText(search))
        view.FilterInvoicenumber = search;
    else
        view.FilterText = searchText;
    view.FilterInvoiceState = klisAll;
    view.FilterTemplate = klftOnlytemplates;
}

bool KLInvoiceTemplatePickerChoiceMade(const TInvoiceRec *focused)
{
    return focused && focused->Nodetype == ntivInvoice && !focused->invoice_nr.isEmpty();
}

} // namespace kl
