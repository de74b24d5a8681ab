// The dialog "quote" of kl-viewhost.
#include "viewhost_quote.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "quotedialog.h"

namespace kl::viewhost {

namespace {

// The first live client by name (not the "none" row); empty when there is none.
QString firstLiveClient()
{
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select client_nr from clients where storniert is null and client_nr <> :p_none "
                       "order by clientname"),
        {{QStringLiteral("p_none"), QStringLiteral("{11111111-1111-1111-1111-111111111111}")}}, false);
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    q->First();
    return q->Fields(0).AsString();
}

} // namespace

QWidget *OpenQuoteDialog(const TViewhostContext &context, QWidget *owner)
{
    QString quote_nr = context.key;
    TfrmQuoteEdit *form = nullptr;
    if (quote_nr.isEmpty()) {
        // A new quote for the first client, with its recipient when it has one
        // (the opener would ask for a client or an address first).
        const QString client_nr = firstLiveClient();
        form = new TfrmQuoteEdit(owner);
        form->InitNewQuote(NewGuidString(), client_nr, KLQuoteDialogRecipient(client_nr, false), QString());
    } else if (!KeyInTable("quotes", "quote_nr", quote_nr)) {
        ShowMessageOwner(owner, QStringLiteral("Kein Angebot zu diesem Schlüssel."), QStringLiteral("Angebot"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    } else {
        form = KLCreateQuoteEdit(owner, quote_nr);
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
