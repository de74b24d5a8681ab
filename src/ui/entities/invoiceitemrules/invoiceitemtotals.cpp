#include "invoiceitemtotals.h"

namespace kl {

double KLInvoiceItemBillingHours(int, int) { return 0; }
Currency KLInvoiceItemLineAmount(const TInvoiceItemRec &, int) { return 0; }
QString KLInvoiceSkontoText(double, int) { return {}; }
TKLInvoiceItemTotals RecalcInvoiceItemSums(std::vector<TKLInvoiceItemLine> &, const TKLInvoiceItemTotalsOptions &)
{
    return {};
}

} // namespace kl
