// The view "invoice-items" of kl-viewhost.
#include "viewhost_invoiceitemlist.h"

#include "viewhost_treeform.h"

#include "guidkeys.h"
#include "invoiceitemlisttree.h"
#include "kladquery.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kl::viewhost {

TViewhostView CreateInvoiceItemsView(const TViewhostContext &context)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // A child of window, so the view's window owns the tree; start only watches it through a
    // QPointer.
    auto *tree = new TqvKLTreeInvoiceItems(window.get());
    tree->setObjectName(QStringLiteral("vtvInvoiceItems"));
    layout->addWidget(tree, 1);
    window->resize(1200, 500);

    TViewhostView view;
    view.window = std::move(window);
    QPointer<TqvKLTreeInvoiceItems> shown(tree);
    const QString key = context.key;
    // Runs later than this function, so it captures copies and no reference to context. Each path
    // ends in exactly one call, either fail with a reason or ready.
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &fail) {
        if (!shown)
            return fail(QStringLiteral("the invoice item list is gone"));
        if (!KLIsGuidKeyText(key) || !KeyInTable("invoices", "invoice_nr", key))
            return fail(QStringLiteral("no invoice with the key --key"));
        // the context the invoice dialog gives the list
        try {
            // The fields are read by position below: 0 client, 1 project, 2 discount, 3 and 4
            // skonto percentage and days, 5 VAT flag, 6 currency, 7 output type. A change to the
            // column order must be carried through to those indexes.
            const auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr, project_nr, discountpercentage, "
                                                            "skontopercentage, skontodays, hasvat, currency_lcid, "
                                                            "invoiceoutputtype from invoices where invoice_nr = :vh_key"),
                                             {{QStringLiteral("vh_key"), key}}, false);
            if (!q->Eof()) {
                shown->SetMasterClient_Nr(q->Fields(0).AsString());
                shown->SetMasterProject_Nr(q->Fields(1).AsString());
                // A missing flag counts as with VAT: null and 1 show it, 0 hides it.
                shown->SetShowVAT(q->Fields(5).IsNull() || q->Fields(5).AsInteger() != 0);
                shown->Setcurrency_lcid(q->Fields(6).AsInteger());
                const int output = q->Fields(7).AsInteger();
                // Only a number that belongs to the enum is cast and set; with any other the list
                // keeps the output type it had.
                if (EnumInRange<TKLInvoiceOutputType>(output))
                    shown->Setinvoiceoutputtype(TKLInvoiceOutputType(output));
                // The invoice key comes after client, project, VAT flag, currency and output type,
                // and directly before Read, so these are in place when the lines are loaded.
                shown->SetMasterInvoice_Nr(key);
                shown->Read();
                // The discount and skonto values are handed over after Read, to a list that has
                // been loaded already.
                shown->SetDiscountPercentage(q->Fields(2).AsFloat());
                shown->SetSkontoPercentage(q->Fields(3).AsFloat());
                shown->SetSkontoDays(q->Fields(4).AsInteger());
            }
        } catch (const std::exception &e) {
            // A database error becomes the view's failure text. The return keeps ready from being
            // called as well.
            return fail(QString::fromUtf8(e.what()));
        }
        ready();
    };
    return view;
}

} // namespace kl::viewhost
