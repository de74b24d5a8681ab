// The dialog "document-edit" of kl-viewhost.

#include "viewhost_documentedit.h"

#include "viewhost_treeform.h"

#include "documentedit.h"
#include "guidtext.h"
#include "kl_notifier.h"

namespace kl::viewhost {

QWidget *OpenDocumentEditDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TfrmDocumentEdit(owner);
    QString client, project, todo;
    // The tables are tried in turn and the first hit wins, so at most one of the three keys is set
    // here.
    if (KeyInTable("clients", "client_nr", context.key))
        client = context.key;
    else if (KeyInTable("projects", "project_nr", context.key))
        project = context.key;
    else if (KeyInTable("todo", "todo_nr", context.key))
        todo = context.key;
    // A key that names no owner has to be a document. An empty key skips this branch and leads to
    // a new document without owner.
    if (!context.key.isEmpty() && client.isEmpty() && project.isEmpty() && todo.isEmpty()) {
        if (!KeyInTable("documents", "document_nr", context.key)
            || !form->LoadDocument(context.key, QString(), QString(), QString())) {
            // Freed before the message, so the unused form does not linger under the owner.
            delete form;
            ShowMessageOwner(owner, QStringLiteral("Kein Dokument und kein Kunde, Projekt oder Aufgabe zu diesem "
                                                   "Schlüssel."),
                             QStringLiteral("Dokument"), TMsgDlgType::mtInformation);
            return nullptr;
        }
    } else {
        KLDocumentEditCompleteLinks(client, project, todo);
        // Only a new document uses context.file; for a loaded one --file has no effect.
        form->NewDocument(NewGuidString(), context.file, TKLDocumentEditPresets(), false, client, project, todo,
                          QString(), QString());
    }
    // Both settings come before show(). The form deletes itself on closing, so the returned
    // pointer ends with it.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

} // namespace kl::viewhost
