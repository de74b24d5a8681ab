// The view "contact-details" and the dialog "pickerdialog-client" of kl-viewhost.
#include "viewhost_contactdetails.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "contactdetailstree.h"
#include "kl_pickerregistry.h"
#include "sysconfiguration.h"

#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateContactDetailsView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new TqvKLTreeContactDetails(window.get());
    tree->setObjectName(QStringLiteral("vtvContacts"));
    // The toolbar is made with the layout before the tree is added, which puts it above the list;
    // the stretch of 1 gives the tree the remaining height.
    tree->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    layout->addWidget(tree, 1);
    // The key is set while the view is built, because the read in view.start is given no client of
    // its own.
    tree->SetMasterClient_Nr(context.key);
    tree->Loaded();
    window->resize(900, 600);

    TViewhostView view;
    view.window = std::move(window);
    // The window owns the tree and may be gone when a callback runs; the guarded pointer is then
    // null, and the callbacks below test for it.
    QPointer<TqvKLTreeContactDetails> shown(tree);
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the contact details are gone"));
        // A false result becomes a failure with a hint at the key, and ready is not called in that
        // case.
        if (!shown->Read())
            return fail(QStringLiteral("the contact details read nothing (--key a client?)"));
        ready();
    };
    view.printPdf = ListPrintPdf(shown);
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuPopup(menu);
        // Opens at a fixed point of the viewport, not at a row, so the menu needs no selected
        // contact and also appears over an empty list.
        menu->popup(shown->viewport()->mapToGlobal(QPoint(60, 20)));
        return menu;
    };
    return view;
}

QWidget *OpenClientPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    // the dialog is what this entry shows: the clients module counts as on for the run
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveClients = true;
    // The key presets the client. The picker's outcome is not read back from args, and nullptr
    // tells the caller that there is no window to take over.
    TKLClientPickerArgs args;
    args.owner = owner;
    args.client_nr = context.key;
    ShowClientPicker(args);
    return nullptr;
}

} // namespace kl::viewhost
