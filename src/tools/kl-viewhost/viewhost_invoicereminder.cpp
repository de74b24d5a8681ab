// The dialog "invoice-reminder" of kl-viewhost.
#include "viewhost_invoicereminder.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "invoicereminderdialog.h"
#include "kl_notifier.h"

namespace kl::viewhost {

QWidget *OpenInvoiceReminderDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TfrmInvoiceReminderEdit(owner);
    // Runs before the key is examined, so it happens for every key, even one that is refused
    // below.
    form->ReportMissingTemplates();
    const bool ofInvoice = !context.key.isEmpty() && KeyInTable("invoices", "invoice_nr", context.key);
    // No key and an invoice's key both start a new reminder under a fresh GUID; the first passes
    // an empty invoice key. Any other key must name a stored reminder that loads.
    if (context.key.isEmpty() || ofInvoice) {
        form->NewReminder(NewGuidString(), ofInvoice ? context.key : QString());
    } else if (!KeyInTable("invoicereminders", "invoicereminder_nr", context.key) || !form->LoadReminder(context.key)) {
        // The form has not been shown and is not yet set to delete itself on closing, so it is
        // freed by hand.
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Keine Zahlungserinnerung und keine Rechnung zu diesem Schlüssel."),
                         kInvoiceReminderCaption, TMsgDlgType::mtInformation);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

} // namespace kl::viewhost
