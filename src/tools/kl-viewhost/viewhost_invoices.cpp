// The view "invoices" of kl-viewhost.
#include "viewhost_invoices.h"

#include "viewhost_printpdf.h"
#include "viewhost_treeform.h"

#include "invoiceedit.h"
#include "invoicelisttree.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateInvoicesView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new TqvKLTreeInvoices(window.get());
    tree->setObjectName(QStringLiteral("vtvInvoices"));
    tree->SetToolbar(TreeWindowToolbar(layout, window.get(), "tbMain"));
    tree->SetToolbarFilter(TreeWindowToolbar(layout, window.get(), "tbFilter"));
    layout->addWidget(tree, 1);
    // the invoice management list: every client's invoices, by client
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetOptionsExt(tree->OptionsExt() + TqvKLTreeInvoicesOptionsExt{kloeivShowExport, kloeivShowEditTemplate,
                                                                         kloeivShowDateFilterUserdefined});
    tree->SetOption(klopShowButtonRefresh, true);
    // "Neu", "Bearbeiten" and the new-invoice commands open the invoice dialog
    tree->InvoiceEditOpener = KLInvoiceListEditOpener();
    tree->Loaded();
    // by client (after the user's stored view, which Loaded read)
    tree->SetGroupBy(klgbivClient);
    window->resize(1200, 600);

    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeInvoices> shown(tree);
    const QString key = context.key;
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the invoice list is gone"));
        if (!shown->Read(key))
            return fail(QStringLiteral("the invoice list read nothing (no user signed in?)"));
        shown->FullExpand();
        // the toolbar follows the expansion ("Zu" on, "Auf" off)
        shown->DisplayStatus();
        if (PVirtualNode focused = shown->FocusedNode())
            shown->scrollTo(shown->IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
        ready();
    };
    // --print-pdf: the list report "Rechnungen"
    view.printPdf = ListPrintPdf(shown);
    return view;
}

} // namespace kl::viewhost
