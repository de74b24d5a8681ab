// The dialog "task-edit" of kl-viewhost.

#include "viewhost_taskedit.h"

#include "viewhost_treeform.h"

#include "kl_notifier.h"
#include "taskeditdialog.h"

namespace kl::viewhost {

// The key is looked up among the tasks first and only then among the projects, so a value found in
// both tables opens the task.
QWidget *OpenTaskEditDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TFrmTodoEdit(owner);
    QString key;
    TKLTodoEditPresets presets;
    if (!context.key.isEmpty()) {
        if (KeyInTable("todo", "todo_nr", context.key))
            key = context.key;
        else if (KeyInTable("projects", "project_nr", context.key))
            presets.project_nr = context.key;
    }
    // A key found in neither table leaves key and presets.project_nr empty and is refused before
    // OpenTask runs. Without --key both are empty as well, but the first test is false, so
    // OpenTask gets the empty key. The form has no delete-on-close yet, so it is deleted by hand.
    if ((!context.key.isEmpty() && key.isEmpty() && presets.project_nr.isEmpty()) || !form->OpenTask(key, presets)) {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Keine Aufgabe und kein Projekt zu diesem Schlüssel."),
                         QStringLiteral("Aufgabe"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(form->WantsModal());
    if (context.page >= 0)
        form->SetRequestedPage(context.page);
    form->show();
    return form;
}

} // namespace kl::viewhost
