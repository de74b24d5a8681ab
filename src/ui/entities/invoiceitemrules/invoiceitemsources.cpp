/*
 * Forwards the invoice list's requests for two dialogs to whichever opener is installed in the
 * matching slot. An empty slot returns false and leaves the caller's output arguments untouched,
 * so callers see the same result as for a dialog that was not confirmed.
 */
#include "invoiceitemsources.h"

#include <QLoggingCategory>

namespace kl {

namespace {
Q_LOGGING_CATEGORY(klInvoiceItemSourcesLog, "kl.invoiceitems.sources")
} // namespace

KL_DEFINE_SLOT(KLProjectItemsSelectHook)

KL_DEFINE_SLOT(KLDateRangeEditHook)

bool KLOpenProjectItemsSelect(void *owner, const QString &client_nr, const QString &project_nr, TDateTime till,
                              TDateTime from, const QString &searchText, QString &keys, const QString &user_nr)
{
    const TKLProjectItemsSelectOpener open = KLProjectItemsSelectHook().get();
    if (!open) {
        qCInfo(klInvoiceItemSourcesLog) << "no project item selection installed";
        return false;
    }
    return open(owner, client_nr, project_nr, till, from, searchText, keys, user_nr);
}

bool KLOpenDateRangeEdit(void *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved)
{
    // The opener is copied out of the slot, so changing the slot while the dialog runs does not
    // touch the running call.
    const TKLDateRangeEditOpener open = KLDateRangeEditHook().get();
    if (!open) {
        qCInfo(klInvoiceItemSourcesLog) << "no billing-period item dialog installed";
        return false;
    }
    return open(owner, rec, saved);
}

} // namespace kl
