// The view "history" of kl-viewhost.
#include "viewhost_historylist.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "guidkeys.h"
#include "historylisttree.h"

#include <QPointer>

namespace kl::viewhost {

TViewhostView CreateHistoryListView(const TViewhostContext &context)
{
    auto window = std::unique_ptr<QWidget>(KLCreateHistoryListPane(nullptr));
    window->setWindowTitle(QStringLiteral("Historie"));
    window->resize(context.size.isValid() ? context.size : QSize(1000, 600));
    // Taken while window still owns the pane, because window is empty after the move below. The
    // QPointer turns null when the tree is destroyed, which start checks first.
    QPointer<TqvKLTreeHistoryExt> shown(KLHistoryListTreeOf(window.get()));
    // Copied by value because start runs after this function has returned, when the context
    // reference may no longer be valid.
    const QString key = context.key;
    TViewhostView view;
    view.window = std::move(window);
    // every user's entries with every node open, for the picture
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the tree is gone"));
        if (!KLIsGuidKeyText(key))
            return fail(QStringLiteral("--key names no client or project"));
        shown->Initialize(0);
        // A client is tried before a project. The key decides which master is set, and a key in
        // neither table ends in fail without reading.
        if (KeyInTable("clients", "client_nr", key))
            shown->SetMasterClient_Nr(key);
        else if (KeyInTable("projects", "project_nr", key))
            shown->SetMasterProject_Nr(key);
        else
            return fail(QStringLiteral("--key names no client or project"));
        // State, user, date and text filters are all set before Read, so that it loads by these
        // values and not by whatever the tree held before.
        shown->SetFilterState(klfshAll);
        shown->SetFilterUser_Nr(QString());
        shown->SetFilterDate(klfdDateAll);
        shown->SetFilterText(QString());
        if (!shown->Read())
            return fail(QStringLiteral("the list read nothing"));
        shown->DisplayStatus();
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
