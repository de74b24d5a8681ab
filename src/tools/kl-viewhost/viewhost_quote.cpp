// The dialog "quote" of kl-viewhost.
#include "viewhost_quote.h"

#include "viewhost_treeform.h"

#include "kl_notifier.h"
#include "kladquery.h"
#include "quotedialog.h"

namespace kl::viewhost {

namespace {

// The first live client by name; empty when there is none.
QString firstLiveClient()
{
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select client_nr from clients where storniert is null order by clientname"), {}, false);
    if (!q || !q->Active() || q->IsEmpty())
        return QString();
    q->First();
    return q->Fields(0).AsString();
}

} // namespace

QWidget *OpenQuoteDialog(const TViewhostContext &context, QWidget *owner)
{
    QString quote_nr = context.key;
    QString client_nr;
    if (quote_nr.isEmpty()) {
        client_nr = firstLiveClient();
    } else if (!KeyInTable("quotes", "quote_nr", quote_nr)) {
        ShowMessageOwner(owner, QStringLiteral("Kein Angebot zu diesem Schlüssel."), QStringLiteral("Angebot"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    }
    TfrmQuoteEdit *form = KLCreateQuoteEdit(owner, quote_nr, client_nr);
    if (!form)
        return nullptr;
    if (context.size.isValid())
        form->resize(context.size);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
