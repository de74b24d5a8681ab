// The dialog "catalog-item" of kl-viewhost.
#include "viewhost_catalogitem.h"

#include "viewhost_treeform.h"

#include "catalogitemdialog.h"
#include "guidtext.h"
#include "kl_notifier.h"

namespace kl::viewhost {

QWidget *OpenCatalogItemDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TFrmCatalogItemEdit(owner);
    if (context.key.isEmpty()) {
        form->NewItem(NewGuidString());
    } else if (!KeyInTable("catalogitems", "catalogitem_nr", context.key) || !form->LoadItem(context.key)) {
        // The form was never shown, so WA_DeleteOnClose could not free it; it is deleted here, and
        // the message hangs on the owner instead.
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Keine Leistungsvorlage zu diesem Schlüssel."),
                         QStringLiteral("Leistungsvorlage"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    // From here the form frees itself when it closes, so the returned pointer is good only until
    // then.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowCatalogItemEdit runs it
    form->show();
    return form;
}

} // namespace kl::viewhost
