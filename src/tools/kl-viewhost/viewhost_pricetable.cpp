// The dialog "pricetable" of kl-viewhost.
#include "viewhost_pricetable.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "kl_notifier.h"
#include "pricetabledialog.h"

#include <QTabWidget>

namespace kl::viewhost {

// Fills a price table dialog before showing it, either as a new table under a fresh GUID or from
// the stored row of the key, and returns it while it is still open.
QWidget *OpenPricetableDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TFrmPricetableEdit(owner);
    if (context.key.isEmpty()) {
        form->NewTable(NewGuidString());
    } else if (!KeyInTable("pricetables", "pricetable_nr", context.key) || !form->LoadTable(context.key)) {
        // The form was never shown, so no close event would free it; it is deleted by hand before
        // the message.
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Keine Preisliste zu diesem Schlüssel."), QStringLiteral("Preisliste"),
                         TMsgDlgType::mtInformation);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowPricetableEdit runs it
    form->show();
    // A negative page means that none was asked for.
    if (context.page >= 0)
        form->ActivatePage(context.page);
    return form;
}

} // namespace kl::viewhost
