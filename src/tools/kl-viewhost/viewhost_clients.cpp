// The view "clients" of kl-viewhost.
#include "viewhost_clients.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "clientdialog.h"
#include "clientstree.h"
#include "kl_searchpicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateClientsView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new TqvKLTreeClients(window.get());
    tree->setObjectName(QStringLiteral("vtvClients"));
    tree->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    tree->SetToolbarFilter(TreeWindowToolbar(layout, window.get(), "tbFilter"));
    // the search row between the toolbars and the list, as the client window has it
    auto *searchRow = new QWidget(window.get());
    auto *row = new QHBoxLayout(searchRow);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("Suchen:"), searchRow));
    auto *search = new TKLSearchEdit(searchRow);
    search->setObjectName(QStringLiteral("edSearch"));
    row->addWidget(search, 1);
    layout->addWidget(searchRow);
    layout->addWidget(tree, 1);
    // the main window's list: the selections, the distribution list, the currency and status filters,
    // several clients selected at once (a delete, a main contact)
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeClientsOptionsExt{kloeclMultiSelect,
                                                                        kloeclShowItemClientselection,
                                                                        kloeclShowItemEmaillist,
                                                                        kloeclShowFilterCurrency,
                                                                        kloeclShowFilterStatus,
                                                                        kloeclShowItemShowInMap,
                                                                        kloeclShowItemWriteEmail,
                                                                        kloeclShowItemPhoneCall,
                                                                        kloeclShowDateFilterUserdefined});
    tree->SetOption(klopShowButtonRefresh, true);
    // double click and "Bearbeiten" open the client dialog
    tree->ClientEditOpener = [](QWidget *owner, const QString &client_nr) { return OpenClientEdit(owner, client_nr); };
    tree->AttachSearchField(search);
    tree->Loaded();
    window->resize(1000, 600);

    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeClients> shown(tree);
    const QString key = context.key;
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the client list is gone"));
        if (!shown->Read(key))
            return fail(QStringLiteral("the client list read nothing (no user signed in?)"));
        ready();
    };
    // --print-pdf: the printed list "Kunden" of the shown columns, in list order
    view.printPdf = ListPrintPdf(shown);
    // the context menu over the client name, as a right click there opens it
    view.openMenu = [shown]() -> QWidget * {
        QMenu *menu = shown ? shown->PopupMenu() : nullptr;
        if (!menu)
            return nullptr;
        shown->PopupmenuColumn = int(klclClientname);
        shown->PopupmenuPopup(menu);
        menu->popup(shown->viewport()->mapToGlobal(QPoint(60, 20)));
        return menu;
    };
    return view;
}

} // namespace kl::viewhost
