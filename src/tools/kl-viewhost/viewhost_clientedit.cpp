// The dialog "client" of kl-viewhost.
#include "viewhost_clientedit.h"

#include "viewhost_treeform.h"

#include "clientdialog.h"
#include "kl_notifier.h"

namespace kl::viewhost {

QWidget *OpenClientEditDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TfrmClientEdit(owner);
    if (context.key.isEmpty()) {
        QString key;
        form->InitNewClient(key);
    } else if (!KeyInTable("clients", "client_nr", context.key) || !form->LoadClient(context.key)) {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Kein Kunde zu diesem Schlüssel."), QStringLiteral("Kunde"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    }
    if (context.page >= 0)
        form->SetRequestedPage(context.page);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // a new client is always edited modally; a stored one as the settings say
    form->setModal(context.key.isEmpty());
    form->show();
    return form;
}

} // namespace kl::viewhost
