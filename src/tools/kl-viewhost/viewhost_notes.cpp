// The view "notes" of kl-viewhost.
#include "viewhost_notes.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "guidkeys.h"
#include "notelisttree.h"

#include <QPointer>

namespace kl::viewhost {

// Builds the window at once but leaves the reading to view.start, which ends in either ready or
// fail. The key is copied into that function, so it does not depend on the context later.
TViewhostView CreateNotesView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateNoteListPane(nullptr));
    window->setWindowTitle(QStringLiteral("Notizen"));
    window->resize(context.size.isValid() ? context.size : QSize(1100, 600));
    // The tree belongs to the window and start runs later, so a guarded pointer tells whether it
    // still exists. It is fetched before the window moves into the view.
    QPointer<TqvKLTreeNotes> shown(KLNoteListTreeOf(window.get()));
    const QString key = context.key;
    TViewhostView view;
    view.window = std::move(window);
    // by day and category with every group open, for the picture
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        if (!KLIsGuidKeyText(key))
            return fail(QStringLiteral("--key names no client, project or task"));
        if (KeyInTable("clients", "client_nr", key)) {
            shown->SetMasterClient_Nr(key);
        } else if (KeyInTable("projects", "project_nr", key)) {
            shown->AddForObject = klobjProject;
            shown->SetMasterParentProject_Nr(key);
        } else if (KeyInTable("todo", "todo_nr", key)) {
            shown->AddForObject = klobjTodo;
            shown->SetMasterTodo_Nr(key);
        } else {
            return fail(QStringLiteral("--key names no client, project or task"));
        }
        shown->Initialize(0);
        shown->SetColumnsAvailable(KLNoteListDefaultColumns() + TqvKLTreeNotesColumns{klncCategory});
        shown->SetVisibilitymode(klvmAll);
        shown->SetGroupBy(klgbnDate);
        shown->SetGroupByCategory(true);
        // Master, columns, visibility and grouping are all set before this read. When it returns
        // false, nothing is expanded and ready is not called.
        if (!shown->Read())
            return fail(QStringLiteral("the list read nothing"));
        shown->FullExpand();
        shown->DisplayStatus();
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
