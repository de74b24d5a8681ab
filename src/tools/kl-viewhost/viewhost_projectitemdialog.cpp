// The dialog "project-item" of kl-viewhost.
#include "viewhost_projectitemdialog.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "kl_notifier.h"
#include "projectitemeditdialog.h"

namespace kl::viewhost {

// Opens the item dialog on a stored item, or on a new item when the key names a project instead. A
// key found in neither table ends in a message and nullptr. The returned dialog is already visible
// and deletes itself when it is closed.
QWidget *OpenProjectItemDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TFrmProjectItemEdit(owner);
    if (KeyInTable("projectitems", "projectitem_nr", context.key)) {
        if (!form->LoadObject(context.key)) {
            delete form;
            return nullptr;
        }
        form->ShowAsStored();
    } else if (KeyInTable("projects", "project_nr", context.key)) {
        // Just the new item's own GUID and its project are preset; the other presets keep their
        // defaults.
        TKLProjectItemPresets presets;
        presets.projectitem_nr = NewGuidString();
        presets.project_nr = context.key;
        form->InitNewProjectItem(presets);
    } else {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Keine Leistung und kein Projekt zu diesem Schlüssel."),
                         QStringLiteral("Leistung"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowProjectItemEdit runs it
    form->show();
    return form;
}

} // namespace kl::viewhost
