// The dialog "history-edit" of kl-viewhost.
#include "viewhost_historyedit.h"

#include "viewhost_treeform.h"

#include "guidtext.h"
#include "historyeditdialog.h"
#include "kl_notifier.h"

namespace kl::viewhost {

QWidget *OpenHistoryEditDialog(const TViewhostContext &context, QWidget *owner)
{
    // True only for a key found in projects. It decides the form's start mode, the preset project
    // and whether the project can be changed.
    const bool ofProject = !context.key.isEmpty() && KeyInTable("projects", "project_nr", context.key);
    // Built before the key is fully checked, since LoadHistory is a method of the form. The
    // failing branch below therefore has to delete it.
    auto *form = new TFrmHistoryEdit(owner, ofProject ? acpStart : acpNone);
    if (context.key.isEmpty() || ofProject) {
        TKLHistoryEditPresets presets;
        if (ofProject)
            presets.project_nr = context.key;
        form->SetProjectSelectable(!ofProject);
        form->NewHistory(NewGuidString(), presets);
    } else if (!KeyInTable("history", "history_nr", context.key) || !form->LoadHistory(context.key)) {
        delete form;
        ShowMessageOwner(owner, QStringLiteral("Kein Historieneintrag und kein Projekt zu diesem Schlüssel."),
                         QStringLiteral("Historie"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    // show() returns at once and nobody here waits for the dialog, so it must free itself when
    // closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

} // namespace kl::viewhost
