// The catalog manager and the catalog item picker of kl-viewhost.
#include "viewhost_catalog.h"

#include "viewhost_printpdf.h"

#include "catalogmanager.h"
#include "catalogselect.h"
#include "catalogtree.h"

#include <QPointer>
#include <QTextStream>

namespace kl::viewhost {

// The raw manager pointer is captured in guarded pointers before ownership moves into view.window.
// The callbacks run later and test these pointers, since a QPointer turns null once its widget is
// destroyed.
TViewhostView CreateCatalogView(const TViewhostContext &context)
{
    auto manager = std::make_unique<TfrmCatalogItemManager>(nullptr);
    const QSize size = context.size.isValid() ? context.size : QSize(1200, 700);
    QPointer<TfrmCatalogItemManager> shown(manager.get());
    QPointer<TqvKLTreeCatalogItems> tree(manager->vtvCatalogitems);
    TViewhostView view;
    view.window = std::move(manager);
    // the manager reads as it shows; the view is ready once that has read rows
    view.start = [shown, size](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the manager is gone"));
        // the size asked for, over the size the window restores as it shows
        shown->resize(size);
        // Rows that arrived while the window was showing are kept. ReadTree runs only on an empty
        // list, and the view fails only if that read returns false as well.
        if (shown->vtvCatalogitems->Count() == 0 && !shown->ReadTree())
            return fail(QStringLiteral("the list read nothing"));
        ready();
    };
    view.printPdf = ListPrintPdf(tree);
    view.openMenu = [tree]() -> QWidget * {
        QMenu *menu = tree ? tree->PopupMenu() : nullptr;
        PVirtualNode item = tree ? tree->FindItemNode(tree->SelectedCatalogItem_Nr()) : nullptr;
        // Without a findable selected item the menu falls back to the first key of the list; an
        // empty list leaves item null and opens no menu.
        if (!item && tree && !tree->ItemKeys().isEmpty())
            item = tree->FindItemNode(tree->ItemKeys().front());
        if (!menu || !item)
            return nullptr;
        // Any earlier selection is dropped first, so that this one row is both focused and
        // selected when the menu is prepared and shown.
        tree->ClearSelection();
        tree->SetFocusedNode(item);
        tree->SetSelected(item, true);
        tree->PopupmenuPopup(menu);
        const QRect row = tree->visualRect(tree->IndexOfNode(item, vtcciItemname));
        menu->popup(tree->viewport()->mapToGlobal(row.center()));
        return menu;
    };
    return view;
}

QWidget *OpenCatalogSelectDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLCatalogItemsSelectArgs args;
    args.owner = owner;
    args.catalogitem_nr = context.key;
    args.multiSelect = true;
    const bool chosen = ShowCatalogItemsSelect(args);
    // The call has returned by now, so the field that carried the preset key in is read back as
    // the result. No window remains to hand out, hence the nullptr.
    QTextStream(stdout) << (chosen ? args.catalogitem_nr : QStringLiteral("(abgebrochen)")) << '\n';
    return nullptr;
}

} // namespace kl::viewhost
