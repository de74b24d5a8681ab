// The dialog "invoice-edit" of kl-viewhost.
#include "viewhost_invoiceedit.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "invoiceedit.h"
#include "invoiceeditrules.h"
#include "kl_notifier.h"
#include "kladquery.h"

namespace kl::viewhost {

namespace {

// The first live client by name (not the "none" row); empty when there is none.
QString firstInvoiceClient()
{
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select client_nr from clients where storniert is null and client_nr <> :p_none "
                       "order by clientname"),
        {{QStringLiteral("p_none"), kNoneGuid.toString()}}, false);
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    q->First();
    return q->Fields(0).AsString();
}

} // namespace

QWidget *OpenInvoiceEditDialog(const TViewhostContext &context, QWidget *owner)
{
    QString invoice_nr = context.key;
    TfrmInvoiceEdit *form = nullptr;
    if (invoice_nr.isEmpty()) {
        // A new invoice for the first client, with its recipient when it has one
        // (the opener would ask for a client or an address first).
        const QString client_nr = firstInvoiceClient();
        form = new TfrmInvoiceEdit(owner);
        form->InitNewInvoice(NewGuidString(), client_nr, QString(), KLInvoiceEditRecipient(client_nr, false), false);
    } else if (!KeyInTable("invoices", "invoice_nr", invoice_nr)) {
        ShowMessageOwner(owner, QStringLiteral("Keine Rechnung zu diesem Schlüssel."), QStringLiteral("Rechnung"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    } else {
        form = KLCreateInvoiceEdit(owner, invoice_nr, TKLInvoiceEditOpen{});
        if (!form)
            return nullptr;
    }
    if (context.size.isValid())
        form->resize(context.size);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
