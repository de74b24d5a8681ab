// The view "documents" of kl-viewhost.
#include "viewhost_documents.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "documentlisttree.h"
#include "guidkeys.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateDocumentsView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateDocumentListPane(nullptr, true));
    window->setWindowTitle(QStringLiteral("Dokumente"));
    // A size given by the caller wins; without a valid one the window opens at 1200 x 600.
    window->resize(context.size.isValid() ? context.size : QSize(1200, 600));
    // start may run after the window is gone. This pointer then turns null, whereas a raw one
    // would dangle.
    QPointer<TqvKLTreeDocuments> shown(KLDocumentListTreeOf(window.get()));
    const QString key = context.key;
    TViewhostView view;
    view.window = std::move(window);
    // under the categories with every group open and the first document in
    // the preview, for the picture
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        // Every path through start ends in exactly one call, fail or ready.
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        shown->Initialize(0);
        // Without a key there is no master record, so the list is told to show its data without
        // one and is grouped by client.
        if (key.isEmpty()) {
            shown->SetDisplayDataWithoutMaster(true);
            shown->SetGroupBy(klgbdClient);
        } else if (!KLIsGuidKeyText(key)) {
            return fail(QStringLiteral("--key names no client, project or task"));
        } else if (KeyInTable("clients", "client_nr", key)) {
            shown->SetMasterClient_Nr(key);
        } else if (KeyInTable("projects", "project_nr", key)) {
            shown->SetMasterProject_Nr(key);
        } else if (KeyInTable("todo", "todo_nr", key)) {
            shown->SetMasterTodo_Nr(key);
        } else {
            return fail(QStringLiteral("--key names no client, project or task"));
        }
        // Columns, visibility, grouping and preview are all set before Read, so the list is read
        // once with its final settings.
        TqvKLTreeDocumentsColumns columns = KLDocumentListDefaultColumns();
        columns.include(kldDocumentNumber);
        columns.include(kldComment);
        shown->SetColumnsAvailable(columns);
        shown->SetVisibilitymode(klvmAll);
        shown->SetGroupByFolder(true);
        shown->SetShowPreview(true);
        if (!shown->Read())
            return fail(QStringLiteral("the list read nothing"));
        shown->FullExpand();
        // the first document stored in the data safe, for the preview
        for (PVirtualNode node = shown->GetFirst(); node; node = shown->GetNext(node))
            if (const TDocumentRec *rec = TqvKLTreeDocuments::Rec(node);
                rec && rec->Nodetype == ntdDocument && !KLDocumentIsLinkType(rec->documenttype)) {
                shown->ClearSelection();
                shown->SetSelectedDocument_Nr(rec->document_nr);
                break;
            }
        shown->DisplayStatus();
        ready();
    };
    // Gets the guarded pointer too, as printing happens later than this function.
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
