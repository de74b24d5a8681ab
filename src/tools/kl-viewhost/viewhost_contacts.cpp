// The view "contacts" of kl-viewhost.
#include "viewhost_contacts.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "contactlisttree.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateContactsView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new TqvKLTreeContactList(window.get());
    tree->setObjectName(QStringLiteral("vtvContacts"));
    tree->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    tree->SetToolbarFilter(TreeWindowToolbar(layout, window.get(), "tbFilter"));
    layout->addWidget(tree, 1);
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetOption(klopShowButtonRefresh, true);
    tree->Loaded();
    tree->Initialize(0);
    // the contacts of every client under their client, as the contact window opens;
    // contacts dragged onto another client's group go to that client
    tree->SetGroupBy(klgbctClient);
    KLContactListDropMovesToClient(tree);
    window->resize(1200, 600);

    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeContactList> shown(tree);
    const QString key = context.key;
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the contact list is gone"));
        if (!shown->Read(key))
            return fail(QStringLiteral("the contact list read nothing (no user signed in?)"));
        // every client's contacts shown, as after "Alles aufklappen"
        shown->ExecutePopupmenuCommand(pmcctExpandAll);
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuPopup(menu);
        menu->popup(shown->viewport()->mapToGlobal(QPoint(60, 40)));
        return menu;
    };
    return view;
}

} // namespace kl::viewhost
