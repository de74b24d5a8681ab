// Payment, cancellation, print date and comment of invoices, and the order of
// the partial invoices of a chain.

#include "invoiceops.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klincludes.h"
#include "kltransaction.h"
#include "modelsql.h"

#include <QVariant>

namespace kl {

namespace {

// Changes single invoices by key and reorders the partial invoices that share a first invoice.
// Each public function tests its keys before a statement runs, directly or through setCancelDate
// and countInChain, and each update also stamps lastchange. Where two updates belong together, as
// with amount and payment date or the two halves of a swap, they run inside a TKLTransaction and
// commit is reached only when both succeeded. MovePartialInvoice is built from such swaps of
// neighbouring positions.
bool invoiceKeyUsable(const QString &invoiceNr, QStringView context)
{
    return KLKeyUsable(invoiceNr, context, TKLKeyUse::MustBeSet);
}

// A statement on the main connection; a database error shows its box.
bool execShown(const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, true);
}

// Day value 0 stands for no date and is stored as null, so passing 0 to SetInvoicePrinted empties
// date_printed.
QVariant dateValue(TDateTime value)
{
    return value.days() == 0.0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
}

// The confirmation of a cancellation or its reversal: yes or no, no by default.
bool confirmed(void *owner, const QString &text, const QString &caption)
{
    return AskYesNoQuestion(owner, text, caption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo);
}

// Sets date_canceled to the SQL value (today's date or null); with `ask` only
// after the question was answered yes.
bool setCancelDate(void *owner, const QString &invoiceNr, bool ask, QStringView context, const QString &question,
                   const QString &caption, const QString &dateSql)
{
    // The key is tested first, so an unusable one never brings up the question. With ask false the
    // right-hand side is skipped and no dialog appears.
    if (!invoiceKeyUsable(invoiceNr, context) || (ask && !confirmed(owner, question, caption)))
        return false;
    // dateSql is spliced into the text rather than bound, because it is SQL (:today or null) and
    // not a value. It must remain fixed text from the callers, never user input.
    return execShown(
        QStringLiteral("update invoices set date_canceled = %1,lastchange = :utcnow where invoice_nr = ?").arg(dateSql),
        {invoiceNr});
}

// The number of live invoices of the chain of the first invoice (the first
// one included) other than the invoice, of the type, that also meet the
// further condition (bound to :extra).
int countInChain(const QString &firstInvoiceNr, const QString &invoiceNr, int invoicetype, const QString &condition,
                 const QVariant &extra)
{
    // An unusable key counts as 0, which the two Has functions turn into false.
    if (!invoiceKeyUsable(firstInvoiceNr, u"countInChain") || !invoiceKeyUsable(invoiceNr, u"countInChain"))
        return 0;
    // The first invoice's key is bound under two names because the statement compares it with two
    // columns: the predecessor and the invoice's own key.
    TKLBoundValues values{{QStringLiteral("inv"), invoiceNr},
                          {QStringLiteral("first"), firstInvoiceNr},
                          {QStringLiteral("firstself"), firstInvoiceNr},
                          {QStringLiteral("ivtype"), invoicetype}};
    QString sql = QStringLiteral("select count(*) from invoices where invoice_nr <> :inv and (predecessor_invoice_nr = "
                                 ":first or invoice_nr = :firstself) and storniert is null and invoicetype = :ivtype ");
    if (!condition.isEmpty()) {
        // The statement so far ends in a blank, which the appended "and" relies on. The extra
        // value is bound only together with its condition, so no value is left without a
        // placeholder.
        sql += QStringLiteral("and ") + condition;
        values.append({QStringLiteral("extra"), extra});
    }
    return int(KLModelFirstNumber(nullptr, sql, values));
}

} // namespace

bool SetInvoicePaymentReceived(void *owner, const QString &invoiceNr, int currencyLocale, TDateTime proposedDate,
                               Currency total)
{
    if (!invoiceKeyUsable(invoiceNr, u"SetInvoicePaymentReceived"))
        return false;
    // The proposal and the later comparison both use the rounded total. With a total of 100.456
    // the dialog proposes 100.46; compared with the unrounded total, accepting that proposal would
    // count as more than the total and skip the date question.
    const Currency roundedTotal = RoundCurrency(2, total);
    Currency amount = roundedTotal;
    if (!InputCurrencyDialog(owner, QStringLiteral("Rechnung bezahlt"), QStringLiteral("Betrag bezahlt"), amount,
                             currencyLocale))
        return false;
    // The date is asked before anything is written, so that amount and date
    // are stored together.
    TDateTime payedOn = proposedDate;
    // The date is asked only for amounts up to the total. If it is not asked or the dialog is
    // dismissed, the amount is still stored and date_payed keeps its old value.
    const bool withDate = amount <= roundedTotal
                          && InputDateTimeDialog(owner, QStringLiteral("Rechnung bezahlt"),
                                                 QStringLiteral("Bezahlt am"), QString(), payedOn);
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;
    TKLTransaction txn(*adc);
    // Currency is a scaled number, so it is divided by its scale; converting to double first keeps
    // the decimal places.
    if (!execShown(QStringLiteral("update invoices set payment_received = ?,lastchange = :utcnow where invoice_nr = ?"),
                   {double(amount) / double(CurrencyScale), invoiceNr}))
        return false;
    if (withDate
        && !execShown(QStringLiteral("update invoices set date_payed = ?,lastchange = :utcnow where invoice_nr = ?"),
                      {dateValue(payedOn), invoiceNr}))
        return false;
    txn.commit();
    return true;
}

bool ClearInvoicePayment(void *, const QString &invoiceNr)
{
    if (!invoiceKeyUsable(invoiceNr, u"ClearInvoicePayment"))
        return false;
    // One statement resets both columns, so no transaction is needed; the amount becomes 0 while
    // the date becomes null.
    return execShown(QStringLiteral("update invoices set date_payed = null,payment_received = 0,lastchange = :utcnow "
                                    "where invoice_nr = ?"),
                     {invoiceNr});
}

bool CancelInvoice(void *owner, const QString &invoiceNr, bool ask)
{
    return setCancelDate(owner, invoiceNr, ask, u"CancelInvoice",
                         QStringLiteral("Wollen Sie die Rechnung wirklich stornieren?"),
                         QStringLiteral("Rechnung stornieren"), QStringLiteral(":today"));
}

bool UncancelInvoice(void *owner, const QString &invoiceNr, bool ask)
{
    return setCancelDate(owner, invoiceNr, ask, u"UncancelInvoice",
                         QStringLiteral("Wollen Sie die Stornierung für die Rechnung wirklich aufheben?"),
                         QStringLiteral("Storniertung aufheben"), QStringLiteral("null"));
}

bool SetInvoicePrinted(const QString &invoiceNr, TDateTime printDate)
{
    if (!invoiceKeyUsable(invoiceNr, u"SetInvoicePrinted"))
        return false;
    return execShown(QStringLiteral("update invoices set date_printed = ?,lastchange = :utcnow where invoice_nr = ?"),
                     {dateValue(printDate), invoiceNr});
}

bool SetInvoiceComment(void *, const QString &invoiceNr, const QString &comment)
{
    if (!invoiceKeyUsable(invoiceNr, u"SetInvoiceComment"))
        return false;
    // Success here means that a row was changed, so a well-formed key without an invoice gives
    // false. The functions using execShown report whether the statement ran.
    return KLModelExecRows(nullptr, QStringLiteral("update invoices set comment = ?,LastChange = :utcnow where invoice_nr = ?"),
                           {comment, invoiceNr})
           > 0;
}

bool HasFinalInvoice(const QString &firstInvoiceNr, const QString &invoiceNr, TDateTime date)
{
    // With a date, only final invoices dated up to and including it count; without one, the
    // invoice date plays no part.
    if (date.days() > 0.0)
        return countInChain(firstInvoiceNr, invoiceNr, klivtFinal, QStringLiteral("invoicedate <= :extra"),
                            date.toQDateTime())
               > 0;
    return countInChain(firstInvoiceNr, invoiceNr, klivtFinal, QString(), QVariant()) > 0;
}

bool HasPartialInvoiceAtPosition(const QString &firstInvoiceNr, const QString &invoiceNr, int position)
{
    return countInChain(firstInvoiceNr, invoiceNr, klivtPartial, QStringLiteral("predecessor_orderpos = :extra"),
                        position)
           > 0;
}

bool SwapPartialInvoicePosition(const QString &firstInvoiceNr, const QString &invoiceNr, int currentPosition,
                                int newPosition)
{
    if (!invoiceKeyUsable(firstInvoiceNr, u"SwapPartialInvoicePosition")
        || !invoiceKeyUsable(invoiceNr, u"SwapPartialInvoicePosition"))
        return false;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;
    // Finds the invoice now holding the target position among those whose predecessor is the first
    // invoice. If nobody holds it there is nothing to swap with, and no position is changed.
    const QString other = KLModelFirstValue(
        adc,
        QStringLiteral("select invoice_nr from invoices where predecessor_invoice_nr = :first and predecessor_orderpos "
                       "= :pos and storniert is null and invoicetype = :ivtype "),
        {{QStringLiteral("first"), firstInvoiceNr},
         {QStringLiteral("pos"), newPosition},
         {QStringLiteral("ivtype"), int(klivtPartial)}});
    if (other.isEmpty())
        return false;
    const QString update =
        QStringLiteral("update invoices set predecessor_orderpos = ?,lastchange = :utcnow where invoice_nr = ?");
    TKLTransaction txn(*adc);
    // The other invoice takes the vacated position first, then this one takes the target, so
    // between the two updates both hold currentPosition. The commit below is reached only when
    // both have run.
    if (!execShown(update, {currentPosition, other}) || !execShown(update, {newPosition, invoiceNr}))
        return false;
    txn.commit();
    return true;
}

bool MovePartialInvoice(const QString &firstInvoiceNr, const QString &invoiceNr, int fromPosition, int toPosition)
{
    if (!invoiceKeyUsable(firstInvoiceNr, u"MovePartialInvoice") || !invoiceKeyUsable(invoiceNr, u"MovePartialInvoice"))
        return false;
    const KLModelWaitCursor wait;
    const int step = fromPosition < toPosition ? 1 : -1;
    // Moving from 2 to 5 swaps 2 with 3, 3 with 4 and 4 with 5, so the invoices formerly at 3, 4
    // and 5 end at 2, 3 and 4. Moving from 4 to 2 runs downwards in the same way. Equal positions
    // skip the loop and give true. Each swap commits by itself, so when a later one fails, the
    // earlier ones remain stored.
    for (int position = fromPosition; position != toPosition; position += step) {
        if (!SwapPartialInvoicePosition(firstInvoiceNr, invoiceNr, position, position + step))
            return false;
    }
    return true;
}

} // namespace kl
