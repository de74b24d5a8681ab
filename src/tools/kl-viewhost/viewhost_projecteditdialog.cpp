// The dialog "project-edit" of kl-viewhost.

#include "viewhost_projecteditdialog.h"

#include "viewhost_workgroupedit.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "kl_notifier.h"
#include "projecteditdialog.h"

namespace kl::viewhost {

// Decides from the key what the project dialog is filled with, and shows it only if that worked.
// The key is looked up among the projects first and then among the clients; no key at all starts a
// blank project. The caller gets the open dialog, or nullptr after a message.
QWidget *OpenProjectEditDialog(const TViewhostContext &context, QWidget *owner)
{
    ApplyDemoWorkgroupMode();
    auto *form = new TfrmProjectEdit(owner);
    bool ok = false;
    if (context.key.isEmpty()) {
        ok = form->InitNewProject(NewGuidString(), QString(), QString(), QString());
    } else if (KeyInTable("projects", "project_nr", context.key)) {
        ok = form->LoadProject(context.key);
    } else if (KeyInTable("clients", "client_nr", context.key)) {
        ok = form->InitNewProject(NewGuidString(), context.key, QString(), QString());
    }
    // ok is still false when the key is in neither table, and also when loading or initialising
    // failed, so all these cases share one message.
    if (!ok) {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Kein Projekt und kein Kunde zu diesem Schlüssel."),
                         QStringLiteral("Projekteigenschaften"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    if (context.page >= 0)
        form->SetRequestedPage(context.page);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowProjectEdit runs a new project, and with UseModalDialogs
    form->show();
    return form;
}

} // namespace kl::viewhost
