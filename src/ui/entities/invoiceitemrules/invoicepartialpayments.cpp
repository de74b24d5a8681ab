/*
 * Carries the earlier partial invoices of a chain into the final invoice as negative lines.
 * ReadPartialPayments loads them from the database, and AddInvoiceitemsForPartialPayments sets
 * them between the subtotals "Zwischensumme" and "Summe Abschlag". The payment lines are
 * recognised by their invoice number and the subtotals by their exact text, so a repeated call
 * finds what is already there. Changes to payment lines end in RecalcGroupSum, which leaves their
 * preset amounts alone.
 */
#include "invoicepartialpayments.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "invoiceitemadd.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <algorithm>

namespace kl {

// The chain is the first invoice plus those naming it as predecessor. For position 3 it yields
// positions below 3, dated no later than invoicedate and not cancelled; a row without a position
// fails the SQL comparison and is left out. True with an empty list means there are no earlier
// payments, false means the key was unusable or the read failed.
bool ReadPartialPayments(TKLADConnection &adc, const QString &invoice_nr, const QString &predecessor_nr, int position,
                         TDateTime invoicedate, QList<TKLInvoicePartialPayment> &payments)
{
    payments.clear();
    if (IsGUIDEmpty(predecessor_nr) || !KLIsGuidKeyText(predecessor_nr))
        return false;
    // An invoice without a usable key still needs a value for the "not itself" condition.
    const QString self = KLIsGuidKeyText(invoice_nr) ? invoice_nr : QString::fromUtf16(KLInvoiceItemNoneKey);
    try {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select invoice_nr, invoicenumber, invoicedate, predecessor_orderpos, total, vat, "
                           "discountpercentage, vatpercentage from invoices where (invoicedate <= :pp_date) and "
                           "(predecessor_orderpos < :pp_pos) and (invoice_nr <> :pp_self) and "
                           "(predecessor_invoice_nr = :pp_first or invoice_nr = :pp_first2) and storniert is null "
                           "order by predecessor_orderpos, invoicedate, invoicenumber"),
            {{QStringLiteral("pp_date"), invoicedate.toQDateTime()},
             {QStringLiteral("pp_pos"), position},
             {QStringLiteral("pp_self"), self},
             {QStringLiteral("pp_first"), predecessor_nr},
             {QStringLiteral("pp_first2"), predecessor_nr}},
            true, &adc);
        if (!q)
            return false;
        for (; !q->Eof(); q->Next()) {
            TKLInvoicePartialPayment p;
            p.invoice_nr = q->Fields(0).AsString();
            p.invoicenumber = q->Fields(1).AsString();
            p.invoicedate = q->Fields(2).AsDateTime();
            p.predecessor_orderpos = q->Fields(3).AsInteger();
            // Negated here once, so that the payments are deducted by plain addition everywhere
            // later.
            p.total = -q->Fields(4).AsCurrency();
            p.vat = -q->Fields(5).AsCurrency();
            p.discountpercentage = q->Fields(6).AsFloat();
            p.vatpercentage = q->Fields(7).AsFloat();
            payments << p;
        }
    } catch (const std::exception &) {
        // Rows read before the error are dropped, since a partial list would deduct too little.
        payments.clear();
        return false;
    }
    return true;
}

QString KLPartialPaymentText(int position, const QString &invoicenumber)
{
    return QStringLiteral("abzgl. %1. Abschlagszahlung ReNr.: %2").arg(position).arg(invoicenumber);
}

namespace {

// Also finds a line marked deleted, unlike rootOfSubtotal, so that adding the payment again
// revives that line instead of creating a second one.
int rootOfNumber(const TKLInvoiceItemListModel &model, const QString &number)
{
    const auto &lines = model.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TInvoiceItemRec &r = lines[i].rec;
        if (r.Nodetype == ntiiInvoiceItem && r.itemtype == kliiElementPartialPayment
            && r.partialpaymentinvoicenumber == number)
            return int(i);
    }
    return -1;
}

int rootOfSubtotal(const TKLInvoiceItemListModel &model, const QString &text)
{
    const auto &lines = model.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const TInvoiceItemRec &r = lines[i].rec;
        if (r.Nodetype == ntiiInvoiceItem && r.itemtype == kliiElementSubTotal && !r.nodedeleted
            && r.invoiceitemname == text)
            return int(i);
    }
    return -1;
}

} // namespace

// An existing line for the invoice number is refreshed in place and keeps its key and position;
// `after` counts only for a new one.
int AddPartialPaymentNodeItem(TKLInvoiceItemListModel &model, const TKLInvoicePartialPayment &payment, int after)
{
    int index = rootOfNumber(model, payment.invoicenumber);
    if (index < 0) {
        TKLInvoiceItemWhere where;
        where.after = after;
        index = KLInvoiceItemInsertIndex(model, kliiElementPartialPayment, where);
        auto &lines = model.Lines();
        index = std::clamp(index, 0, int(lines.size()));
        lines.insert(lines.begin() + index, TKLInvoiceItemLine());
        lines[size_t(index)].rec.invoiceitem_nr = NewGuidString();
    }
    // Taken after the insertion, which can move the lines in memory, and not used again after the
    // recalculation.
    TInvoiceItemRec &r = model.Lines()[size_t(index)].rec;
    r.guid_nr = r.invoiceitem_nr;
    r.Nodetype = ntiiInvoiceItem;
    r.itemtype = kliiElementPartialPayment;
    r.nodedeleted = false;
    r.invoice_nr = model.MasterInvoice_Nr;
    r.client_nr = model.MasterClient_Nr;
    r.project_nr = model.MasterProject_Nr;
    r.itemdate = payment.invoicedate;
    r.partialpaymentinvoicenumber = payment.invoicenumber;
    r.orderpos_intern = payment.predecessor_orderpos;
    r.itemunit_nr = QString::fromUtf16(KLInvoiceItemNoneKey);
    // The amounts have to be complete here, because the recalculation computes neither amount nor
    // VAT for this item type.
    r.total.value = payment.total;
    r.pricesingle.value = payment.total;
    r.pricesum.value = payment.total;
    r.vat.value = payment.vat;
    r.discountpercentage = float(payment.discountpercentage);
    r.vatpercentage = float(payment.vatpercentage);
    r.quantity = 1;
    r.downpaymentpercentage = 100;
    r.invoiceitemname = KLPartialPaymentText(payment.predecessor_orderpos, payment.invoicenumber);
    r.nodetext = r.invoiceitemname;
    model.RecalcGroupSum(true);
    return index;
}

void AddInvoiceitemsForPartialPayments(TKLInvoiceItemListModel &model, const QList<TKLInvoicePartialPayment> &payments)
{
    if (!model.IsFinalPartial) {
        ClearPartialPayments(model);
        return;
    }
    // An existing "Summe Abschlag" that is not marked deleted means the block is in place, so a
    // second call adds nothing.
    if (payments.isEmpty() || rootOfSubtotal(model, QStringLiteral("Summe Abschlag")) >= 0)
        return;
    int anchor = rootOfSubtotal(model, QStringLiteral("Zwischensumme"));
    if (anchor < 0) {
        TKLInvoiceItemWhere where;
        where.after = model.FindNodeBeforeFooter().root;
        anchor = AddElementNodeItem(model, where, kliiElementSubTotal, QString(), QString(),
                                    QStringLiteral("Zwischensumme"));
    }
    // Each returned index becomes the next anchor, which keeps new payments in the order of the
    // list.
    for (const TKLInvoicePartialPayment &payment : payments)
        anchor = AddPartialPaymentNodeItem(model, payment, anchor);
    // Has to follow the last payment. "Zwischensumme" emptied the block, so with payments of
    // -200.00 and -300.00 this line shows -500.00 and not the items above.
    TKLInvoiceItemWhere where;
    where.after = anchor;
    AddElementNodeItem(model, where, kliiElementSubTotal, QString(), QString(), QStringLiteral("Summe Abschlag"));
}

// Lines already marked deleted stay in the list, where the cancelling of stored rows looks for
// them. The two subtotal lines stay as well.
void ClearPartialPayments(TKLInvoiceItemListModel &model)
{
    auto &lines = model.Lines();
    const auto removed = std::remove_if(lines.begin(), lines.end(), [](const TKLInvoiceItemLine &line) {
        return (line.rec.Nodetype == ntiiPartialPayment || line.rec.itemtype == kliiElementPartialPayment)
               && !line.rec.nodedeleted;
    });
    if (removed == lines.end())
        return;
    lines.erase(removed, lines.end());
    model.RecalcGroupSum(true);
}

} // namespace kl
