/*
 * Holds the rules of the invoice dialog without its widgets: the presets for opening, the reaction
 * to changed fields, the state of the controls, the checks and the save. Most functions take the
 * invoice record and either fill it or answer a question about it, so the dialog only passes
 * values in and shows what comes out. A new invoice goes through KLInvoiceEditResolvePresets and
 * KLInvoiceEditInitNew. KLInvoiceEditSave ties the rest together: it runs the checks and questions
 * first, then the save rules, and writes invoice, items and number in one transaction.
 */
#include "invoiceeditrules.h"

#include "conversions.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "invoiceops.h"
#include "invoiceterms.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "lookups.h"
#include "numberseries.h"
#include "objectnames.h"
#include "rights.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"

#include <cmath>

namespace kl {

namespace {

const QString kInputCheck = QStringLiteral("Eingabeprüfung");

// A key is usable only when it is set and also has the form of a key; the lookups below rely on
// this before running SQL.
bool setKey(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }

// The first value of a read on one key; invalid when the key is unusable,
// nothing was found or the value is null.
QVariant valueOf(const QString &sql, const QString &key, TKLADConnection *adc)
{
    if (!setKey(key))
        return {};
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}}, true, adc);
    if (!q || !q->Active() || q->IsEmpty())
        return {};
    q->First();
    return q->Fields(0).IsNull() ? QVariant() : q->Fields(0).Value();
}

// A stored value that is no usable key comes back as an empty string, so callers need to test only
// for empty.
QString keyOf(const QString &sql, const QString &key, TKLADConnection *adc)
{
    const QString found = valueOf(sql, key, adc).toString();
    return setKey(found) ? found : QString();
}

// The raw value has four decimals, so dividing by 100 leaves whole cents: 123456 stands for
// 12.3456 and gives 1235. Comparing in cents keeps fractions of a cent from deciding whether
// something is paid.
qint64 cents(TKLCurrency value) { return std::llround(double(value.value) / 100.0); }

} // namespace

// The order must match the stored invoice type, as the queries below use it: 1 is the base of a
// down-payment chain, 2 a further part, 3 the final invoice.
QStringList KLInvoiceEditTypeTexts()
{
    return {QStringLiteral("Standardrechnung"), QStringLiteral("Abschlagsrechnung - Basis"),
            QStringLiteral("Weitere Abschlagsrechnung"), QStringLiteral("Schlussrechnung")};
}

// The order must match the output type values, because the dialog compares the index of its box
// with them.
QStringList KLInvoiceEditOutputTexts()
{
    return {QStringLiteral("Druck bzw. PDF"), QStringLiteral("QR-Rechnung"), QStringLiteral("GiroCode"),
            QStringLiteral("XRechnung"), QStringLiteral("ZUGFeRD")};
}

QStringList KLInvoiceEditXRechnungTypeTexts()
{
    return {QStringLiteral("Schlussrechnung"), QStringLiteral("Teilrechnung")};
}

QStringList KLInvoiceEditXRechnungVersionTexts()
{
    return {QStringLiteral("1.2.2"), QStringLiteral("2.3.1"), QStringLiteral("3.0.2")};
}

// ---- opening

TKLInvoiceEditPresets KLInvoiceEditResolvePresets(const QString &invoice_nr, const QString &client_nr,
                                                  const QString &project_nr, const QString &quote_nr,
                                                  TKLADConnection *adc)
{
    // Sources for the client are tried in a fixed order: the key passed in, the invoice, the
    // quote, the project. The first that gives a usable key wins.
    TKLInvoiceEditPresets p;
    p.isTemplate = setKey(invoice_nr) && KLIsInvoiceTemplate(invoice_nr, adc);
    p.client_nr = setKey(client_nr) ? client_nr : QString();
    p.project_nr = setKey(project_nr) && project_nr != kKLZeroGuid.toString() ? project_nr : QString();
    // A template needs no client, so nothing is looked up for it and only the keys passed in are
    // kept.
    if (p.isTemplate)
        return p;
    if (p.client_nr.isEmpty())
        p.client_nr = keyOf(QStringLiteral("select client_nr from invoices where invoice_nr = :p_key "), invoice_nr, adc);
    if (p.client_nr.isEmpty())
        p.client_nr = keyOf(QStringLiteral("select client_nr from quotes where quote_nr = :p_key "), quote_nr, adc);
    if (p.client_nr.isEmpty())
        p.client_nr = keyOf(QStringLiteral("select client_nr from projects where project_nr = :p_key "), p.project_nr,
                            adc);
    // The project's main contact becomes the recipient only if its contact type is 1; otherwise
    // contact_nr stays empty and the caller can tell that none was found.
    const QString main =
        keyOf(QStringLiteral("select maincontact_nr from projects where project_nr = :p_key "), p.project_nr, adc);
    if (!main.isEmpty()
        && valueOf(QStringLiteral("select contacttype from contacts where contact_nr = :p_key "), main, adc).toInt()
               == 1)
        p.contact_nr = main;
    return p;
}

// Searches twice: first for an active contact of type 1, then for an active contact of whatever
// type, lowest type first. With withName both searches skip contacts whose name is null.
QString KLInvoiceEditRecipient(const QString &client_nr, bool withName, TKLADConnection *adc)
{
    const QString named = withName ? QStringLiteral("and name is not null ") : QString();
    QString found = keyOf(QStringLiteral("select contact_nr from contacts where client_nr = :p_key %1and storniert "
                                         "is null and contacttype = 1 and active = 1")
                              .arg(named),
                          client_nr, adc);
    if (found.isEmpty())
        found = keyOf(QStringLiteral("select contact_nr from contacts where client_nr = :p_key and storniert is null "
                                     "%1and active = 1 order by contacttype")
                          .arg(named),
                      client_nr, adc);
    return found;
}

void KLInvoiceEditInitNew(TKLInvoiceData &r, const QString &invoice_nr, const QString &client_nr,
                          const QString &project_nr, const QString &contact_nr, bool newDownPayment,
                          TKLADConnection *adc)
{
    r.invoice_nr = invoice_nr;
    r.client_nr = client_nr;
    // No project is stored as the none key, not as an empty string.
    r.project_nr = setKey(project_nr) ? project_nr : KLNoneKeyText();
    r.contact_nr = contact_nr;
    // Only a proposal: the number is not reserved here but during the save, so it can still change
    // until then.
    r.invoicenumber = KLGetNextInvoicenumber(adc);
    r.invoicedate = Today();
    r.datecreated = Now();
    const QString user = KLCurrentUserNr();
    if (setKey(user))
        r.creator_nr = user;
    // Template and VAT rate start with fixed values, which the system configuration replaces only
    // where it has a value of its own. A configured rate of 0 therefore leaves 19.
    r.templatename = QStringLiteral("KL_INVOICE");
    r.vatpercentage = 19.0;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        // With 14 days configured the invoice is due 14 days after its date. Zero or less leaves
        // the due date unset at this point.
        if (sys->invoicereminder_days_level1 > 0)
            r.date_due = TDateTime(r.invoicedate.days() + sys->invoicereminder_days_level1);
        if (!sys->invoice_template.isEmpty())
            r.templatename = sys->invoice_template;
        if (sys->invoice_default_vat != 0)
            r.vatpercentage = sys->invoice_default_vat;
    }
    if (setKey(client_nr)) {
        const QVariant vat =
            valueOf(QStringLiteral("select hasvat from clients where client_nr = :p_key "), client_nr, adc);
        // A missing or null value counts as liable to VAT; only a stored 0 switches it off.
        r.hasvat = !vat.isValid() || vat.toInt() != 0;
        r.paymentterms =
            valueOf(QStringLiteral("select paymentterms from clients where client_nr = :p_key "), client_nr, adc)
                .toString();
        r.discountpercentage =
            valueOf(QStringLiteral("select discountpercentage from clients where client_nr = :p_key "), client_nr, adc)
                .toDouble();
        // Comes after the configured days on purpose: payment terms of the client replace the due
        // date worked out above.
        if (!r.paymentterms.isEmpty())
            r.date_due = DueDateFromTerms(r.invoicedate, r.paymentterms);
    }
    r.xrechnungversion = klxv3_x;
    r.invoicetype = newDownPayment ? klivtFirstPartial : klivtStandard;
    // The first invoice of a chain takes position 1, as KLInvoiceEditApplyChain also sets it.
    if (newDownPayment)
        r.predecessor_orderpos = 1;
}

// The invoice's own key is passed along so that it does not count as the other final invoice of
// its chain.
bool KLInvoiceEditHasFinalPartial(const TKLInvoiceData &r, TKLADConnection *)
{
    return setKey(r.predecessor_invoice_nr) && HasFinalInvoice(r.predecessor_invoice_nr, r.invoice_nr);
}

QList<TKLInvoiceEditBase> KLInvoiceEditOpenBases(const QString &client_nr, const QString &self_nr, TKLADConnection *adc)
{
    QList<TKLInvoiceEditBase> bases;
    if (!setKey(client_nr))
        return bases;
    // For a new invoice without a usable key the none key is put into the query in its place.
    const QString self = KLIsGuidKeyText(self_nr) ? self_nr : KLNoneKeyText();
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select invoicenumber, invoice_nr from invoices as iv where iv.storniert is null and "
                       "iv.client_nr = :p_client and iv.invoicenumber <> '' and iv.invoicetype = 1 and invoice_nr not "
                       "in (select predecessor_invoice_nr from invoices as i where i.client_nr = :p_client2 and "
                       "i.invoice_nr <> :p_self and i.invoicetype = 3 and i.storniert is null and iv.invoicedate >= "
                       "i.invoicedate) order by invoicenumber"),
        {{QStringLiteral("p_client"), client_nr}, {QStringLiteral("p_client2"), client_nr}, {QStringLiteral("p_self"), self}},
        true, adc);
    // A failed query skips the loop, so the caller gets an empty list and no error.
    for (; q && q->Active() && !q->Eof(); q->Next())
        bases.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
    return bases;
}

QStringList KLInvoiceEditQuoteItemKeys(const QString &quote_nr, TKLADConnection *adc)
{
    QStringList keys;
    if (!KLIsGuidKeyText(quote_nr))
        return keys;
    // Cancelled items are left out, and sorting by position keeps the order of the quote.
    const auto items = KLDBOpenSQLParams(
        QStringLiteral("select quoteitem_nr from quoteitems where quote_nr = :p_key and storniert is null order by orderpos"),
        {{QStringLiteral("p_key"), quote_nr}}, true, adc);
    for (; items && items->Active() && !items->Eof(); items->Next())
        keys << items->Fields(0).AsString();
    return keys;
}

// ---- change handling

void KLInvoiceEditTypeChosen(int &invoicetype, int &xrechnungtype)
{
    // The final invoice wins over the e-invoice type: final together with partial becomes final
    // with commercial.
    if (xrechnungtype != klxrtCommercialInvoice && invoicetype == klivtFinal)
        xrechnungtype = klxrtCommercialInvoice;
    // Runs after the rule above. A partial e-invoice type with a standard invoice turns the
    // invoice into the first of a chain.
    if (xrechnungtype == klxrtPartialInvoice && (invoicetype == klivtStandard || invoicetype == klivtFinal))
        invoicetype = klivtFirstPartial;
}

void KLInvoiceEditApplyChain(TKLInvoiceData &r, const QString &base_nr, const QString &base_number, int position)
{
    // A locked invoice keeps the chain it was stored with, whatever the controls show.
    if (r.isreadonly)
        return;
    switch (r.invoicetype) {
    case klivtFirstPartial:
        // The first invoice of a chain is its own predecessor. The sum in KLInvoiceEditPrepaid
        // depends on this, since it finds the base by the same key as the later parts.
        r.predecessor_invoice_nr = r.invoice_nr;
        r.predecessor_invoicenumber = r.invoicenumber;
        r.predecessor_orderpos = 1;
        break;
    case klivtPartial:
    case klivtFinal:
        r.predecessor_invoice_nr = base_nr;
        if (!base_nr.isEmpty())
            r.predecessor_invoicenumber = base_number;
        // Positions start at 1, so a position of 0 becomes 1.
        r.predecessor_orderpos = qMax(1, position);
        break;
    default:
        r.predecessor_invoice_nr.clear();
        r.predecessor_invoicenumber.clear();
        break;
    }
}

QString KLInvoiceEditPrepaidAlreadyListed()
{
    return QStringLiteral("Die Abschlagszahlungen sind bereits als Positionen dieser Schlussrechnung abgezogen. "
                          "Die Vorauszahlungen wurden nicht geändert.");
}

QString KLInvoiceEditPrepaidCaption() { return QStringLiteral("Abschlagszahlungen berechnen"); }

// No value means that the prepaid field must be left alone; a value, even zero, is meant to be
// written. Only a final invoice with a client and a base gets one.
std::optional<TKLCurrency> KLInvoiceEditPrepaid(const TKLInvoiceData &r, bool listHasPartialPayments,
                                               TKLADConnection *adc)
{
    if (r.invoicetype != klivtFinal || !setKey(r.predecessor_invoice_nr) || !setKey(r.client_nr))
        return std::nullopt;
    // The partial payments are already deducted as items, so adding them as prepaid too would
    // deduct them twice.
    if (listHasPartialPayments) {
        ShowMessageOwner(nullptr, KLInvoiceEditPrepaidAlreadyListed(), KLInvoiceEditPrepaidCaption(),
                         TMsgDlgType::mtWarning);
        return std::nullopt;
    }
    // Adds up the base and the further parts of the chain, without cancelled ones. The final
    // invoice has type 3 and so does not count itself.
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select sum(total) from invoices where storniert is null and client_nr = :p_client and "
                       "predecessor_invoice_nr = :p_base and (invoicetype = 1 or invoicetype = 2)"),
        {{QStringLiteral("p_client"), r.client_nr}, {QStringLiteral("p_base"), r.predecessor_invoice_nr}}, true, adc);
    TKLCurrency sum;
    if (q && q->Active() && !q->IsEmpty()) {
        q->First();
        // A sum over no rows is null in SQL and leaves the amount at its initial value.
        if (!q->Fields(0).IsNull())
            sum.value = q->Fields(0).AsCurrency();
    }
    return sum;
}

// Paid in full means not even one cent short: 100.00 received for 100.00 counts, 99.99 does not,
// an overpayment does. Nothing received never counts, so an invoice with a total of zero is not
// marked as paid by itself.
bool KLInvoiceEditPaidInFull(TKLCurrency received, TKLCurrency total)
{
    return received.value > 0 && cents(received) - cents(total) > -1;
}

// The counterpart for the same amounts: something was received and at least one cent is missing,
// as with 99.99 of 100.00.
bool KLInvoiceEditPartlyPaid(TKLCurrency received, TKLCurrency total)
{
    return received.value > 0 && cents(total) - cents(received) >= 1;
}

// ---- the e-invoice fields

void KLInvoiceEditFillERechnung(const TKLInvoiceData &r, TKLERechnungData &e, TKLADConnection *adc)
{
    // Only empty fields are filled, so entries already made in the e-invoice data are kept and the
    // function can run repeatedly.
    const auto text = [](QString &field, const QString &value) {
        if (field.isEmpty())
            field = value;
    };
    // For dates, day 0 plays the part of the empty text.
    const auto date = [](TDateTime &field, TDateTime value) {
        if (field.days() == 0.0)
            field = value;
    };
    text(e.invoice_number_BT1, r.invoicenumber);
    date(e.invoice_issue_date_BT2, r.invoicedate);
    date(e.invoice_due_date_BT9, r.date_due);
    if (setKey(r.project_nr)) {
        text(e.project_number_BT11, KLGetProjectnumber(r.project_nr, false));
        text(e.project_name_BT11_0, KLGetProjectname(r.project_nr, false, false, adc));
    }
    text(e.contract_number_BT12, r.framecontractnumber);
    text(e.order_number_BT13, r.ordernumber);
    text(e.buyer_reference_BT10,
         valueOf(QStringLiteral("select leitwegid from clients where client_nr = :p_key "), r.client_nr, adc).toString());
    if (setKey(r.contact_nr)) {
        text(e.buyer_trading_name_BT45, KLGetContactname(r.contact_nr, false, false, false, false, adc));
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select phone1, phone2, mobile, email1, email2 from contacts where contact_nr = :p_key"),
            {{QStringLiteral("p_key"), r.contact_nr}}, true, adc);
        if (q && q->Active() && !q->IsEmpty()) {
            q->First();
            // Joins the columns that hold text: with a first phone, no second one and a mobile
            // number, the result is the two numbers separated by a comma.
            const auto joined = [&q](std::initializer_list<int> columns) {
                QStringList parts;
                for (const int c : columns)
                    if (const QString v = q->Fields(c).AsString().trimmed(); !v.isEmpty())
                        parts << v;
                return parts.join(QStringLiteral(", "));
            };
            text(e.buyer_phone_number_BT57, joined({0, 1, 2}));
            text(e.buyer_contact_email_BT58, joined({3, 4}));
        }
    }
    date(e.invoice_period_start_date_BT73, r.date_invoiceperiod_start);
    date(e.invoice_period_end_date_BT74, r.date_invoiceperiod_end);
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        text(e.seller_trading_name_BT28, sys->company_name);
        text(e.seller_id_BT32, sys->company_vatid);
        text(e.payment_account_id_BT84, sys->company_iban);
        text(e.payment_account_name_BT85, sys->company_name);
        text(e.bic_BT86, sys->company_bic);
    }
}

// ---- the control state

TKLInvoiceEditState KLInvoiceEditControlState(const TKLInvoiceEditStateInput &in)
{
    // Works from the input alone, without a database. The order of the assignments counts, because
    // later lines for templates and locked invoices override earlier ones.
    const TKLInvoiceData &r = in.r;
    TKLInvoiceEditState s;
    const bool edit = in.rightEdit;
    const bool tmpl = in.isTemplate;
    s.lockEnabled = edit;
    s.templateLabelVisible = tmpl;
    // mandatory fields
    s.numberMissing = !tmpl && r.invoicenumber.trimmed().isEmpty();
    s.dateMissing = !tmpl && r.invoicedate.days() == 0.0;
    s.recipientMissing = !tmpl && !IsGUIDSet(r.contact_nr);
    s.clientMissing = !tmpl && !IsGUIDSet(r.client_nr);
    // colours of the dates and the received amount
    s.dueOverdue = r.date_payed.days() == 0.0 && r.date_due.days() != 0.0
                   && DayNumberOf(in.today) >= DayNumberOf(r.date_due) && r.date_printed.days() != 0.0;
    s.receivedShort = KLInvoiceEditPartlyPaid(r.payment_received, in.itemsTotal);
    // the down-payment chain
    s.predecessorVisible = r.invoicetype == klivtPartial || r.invoicetype == klivtFinal;
    // A further or final part without a chosen base has nothing to refer to, which the dialog
    // marks.
    s.predecessorWarn = s.predecessorVisible && !in.baseChosen;
    s.loadFromPredecessorEnabled = in.baseChosen;
    // Loading the items of the base is offered only while the list is empty, so it cannot mix with
    // items already there.
    s.loadFromPredecessorVisible = in.baseChosen && in.itemsEmpty;
    // the output type
    s.xrechnungTypeVisible = r.invoiceoutputtype == kliotXRechnung || r.invoiceoutputtype == kliotZugferd;
    s.xrechnungVersionVisible = r.invoiceoutputtype == kliotXRechnung;
    s.referenceVisible = r.invoiceoutputtype == kliotSwissInvoice;
    // the main panel: with the right unless locked
    s.mainEnabled = edit && !in.locked;
    s.lockHint = in.locked ? QStringLiteral("Rechnung ist schreibgeschützt")
                           : QStringLiteral("Rechnung ist nicht schreibgeschützt");
    s.attachmentsVisible = in.moduleDMS && in.rightDocuments;
    s.clientOpenEnabled = IsGUIDSet(r.client_nr) && in.rightClients;
    s.projectOpenEnabled = IsGUIDSet(r.project_nr) && in.rightProjects;
    s.contactOpenEnabled = !tmpl;
    s.reminderVisible = in.rightReminder && in.moduleReminders;
    s.reminderEnabled = r.date_due.days() != 0.0 && !in.locked && edit;
    s.templateEditEnabled = !r.templatename.isEmpty();
    s.getPrepaidEnabled = r.invoicetype == klivtFinal && IsGUIDSet(r.predecessor_invoice_nr) && IsGUIDSet(r.client_nr);
    // Items follow the lock as well as the right, whereas the notes below depend only on the right
    // and stay editable on a locked invoice.
    s.itemsReadOnly = in.locked || !edit;
    s.notesReadOnly = !edit;
    s.eInvoicePageVisible = s.xrechnungTypeVisible && in.eInvoiceFields;
    // a closed chain: base and position fixed, the type stays selectable
    s.predecessorEnabled = !in.hasFinalPartial && s.mainEnabled;
    // Once the chain has another final invoice these controls are closed, even if the main panel
    // is open.
    s.typeLabelEnabled = !in.hasFinalPartial && s.mainEnabled;
    // templates; the head dates stay editable while locked
    s.zuordnungVisible = !tmpl;
    s.recipientEnabled = !tmpl && edit;
    s.headDatesEnabled = !tmpl && edit;
    s.lockVisible = !tmpl;
    s.printOnCloseVisible = !tmpl;
    // Overrides the value set above from right and module: a template has no reminder.
    if (tmpl)
        s.reminderVisible = false;
    s.typePanelEnabled = !tmpl && edit;
    // The lock has just closed the choice of the base through mainEnabled; it is opened again here
    // as long as the chain has no final invoice and the head dates are editable.
    if (in.locked && !in.hasFinalPartial && s.headDatesEnabled)
        s.predecessorEnabled = true;
    // Offered as long as at least one cent is open, also when nothing was received yet.
    s.markAsPaidEnabled = cents(TKLCurrency{in.itemsTotal.value}) - cents(r.payment_received) >= 1;
    // The due day itself already counts: due today is enough, due tomorrow is not.
    s.sendReminderEnabled = r.date_due.days() != 0.0 && DayNumberOf(in.today) >= DayNumberOf(r.date_due) && edit;
    // A normal invoice needs a change, the right, a number and a date. For a template a name is
    // enough, even without a change.
    s.okEnabled = (in.modified && edit && !r.invoicenumber.trimmed().isEmpty() && r.invoicedate.days() != 0.0)
                  || (!r.invoicename.trimmed().isEmpty() && tmpl);
    // Stricter than OK for templates, because saving always needs a change.
    s.saveEnabled = in.modified && s.okEnabled;
    return s;
}

QString KLInvoiceEditTitle(const QString &title, bool locked, bool modified)
{
    const QString lockMark = QStringLiteral(" - (Rechnung ist schreibgeschützt)");
    const QString modifiedMark = QStringLiteral(" (*)");
    QString t = title;
    // Removes marks from an earlier call, in whatever order they end the title, so repeated calls
    // do not pile them up. A title ending in the modified mark, now locked and modified, ends with
    // one lock mark followed by one modified mark.
    while (t.endsWith(modifiedMark) || t.endsWith(lockMark))
        t.chop(t.endsWith(modifiedMark) ? modifiedMark.size() : lockMark.size());
    if (locked)
        t += lockMark;
    if (modified)
        t += modifiedMark;
    return t;
}

// ---- checks

QString KLInvoiceEditXRechnungMismatch(const TKLInvoiceData &r)
{
    // Other output types carry no e-invoice type, so there is nothing to compare.
    if (r.invoiceoutputtype != kliotXRechnung && r.invoiceoutputtype != kliotZugferd)
        return QString();
    const bool commercial = r.xrechnungtype == klxrtCommercialInvoice;
    const bool partialType = r.invoicetype == klivtFirstPartial || r.invoicetype == klivtPartial;
    // Commercial fits only a standard or final invoice, and a final invoice fits only commercial.
    // The answer is the word that goes into the message; empty means that the two types agree.
    if ((commercial && r.invoicetype != klivtStandard && r.invoicetype != klivtFinal)
        || (!commercial && r.invoicetype == klivtFinal))
        return QStringLiteral("Schlusssrechnung");
    const bool partial = r.xrechnungtype == klxrtPartialInvoice;
    // Reached only if the final invoice rule holds. Partial together with a standard invoice ends
    // here, for example.
    if ((partial && !partialType) || (!partial && partialType))
        return QStringLiteral("Teilrechnung");
    return QString();
}

// Returns the first failed check, or a passed one. The numbers steer the save: KLInvoiceEditSave
// reports those below 5 before the question about the position and the others after it. The field
// name tells the dialog which control is concerned.
TKLInvoiceSaveCheck KLInvoiceEditCheckSave(const TKLInvoiceData &r, TKLADConnection *adc)
{
    // Templates have neither client nor number to check and always pass.
    if (r.istemplate)
        return {};
    if (!IsGUIDSet(r.client_nr))
        return {1, QStringLiteral("cbClient"), kInputCheck, QStringLiteral("Bitte geben Sie erst noch einen Kunden an.")};
    if (!IsGUIDSet(r.contact_nr))
        return {2, QStringLiteral("cbRecepient"), kInputCheck,
                QStringLiteral("Bitte geben Sie erst noch einen Empfänger an.")};
    const QString mismatch = KLInvoiceEditXRechnungMismatch(r);
    if (!mismatch.isEmpty())
        return {3, QStringLiteral("cbXRechnungType"), kInputCheck,
                QStringLiteral("Die Rechnungsart und der XRechnungs-Typ muss übereinstimmen. (%1)").arg(mismatch), true};
    // A standard invoice belongs to no chain, so only the other types can collide with an existing
    // final invoice.
    if (r.invoicetype != klivtStandard && setKey(r.predecessor_invoice_nr)
        && HasFinalInvoice(r.predecessor_invoice_nr, r.invoice_nr, r.invoicedate))
        return {5, QStringLiteral("cbInvoicetype"), QStringLiteral("Abschlagsrechnung bereits abgeschlossen"),
                QStringLiteral("Es gibt bereits eine Schlussrechnung für diese Abschlagsrechnung."), true};
    // The invoice's own key is passed so that saving it again does not report its own number as
    // taken.
    if (KLInvoicenumberExists(r.invoicenumber, r.invoice_nr, adc))
        return {6, QStringLiteral("edInvoiceNumber"), QStringLiteral("Rechnungsnummer bereits vergeben"),
                QStringLiteral("Die Rechnungsnummer \"%1\" wurde bereits vergeben. Bitte wählen Sie eine andere.")
                    .arg(r.invoicenumber.trimmed())};
    return {};
}

// Returns the question to ask, or an empty string if the position is free or the invoice is no
// further part of a chain. Loaded with position 3 and now set to 1, the text asks whether to
// insert the invoice from position 3 at 1.
QString KLInvoiceEditPositionQuestion(const TKLInvoiceData &r, int loadedPosition, TKLADConnection *)
{
    if (r.istemplate || r.invoicetype != klivtPartial || !setKey(r.predecessor_invoice_nr)
        || !HasPartialInvoiceAtPosition(r.predecessor_invoice_nr, r.invoice_nr, r.predecessor_orderpos))
        return QString();
    return QStringLiteral("Es gibt bereits eine Position %1 in der Abschlagsrechnung. \r\n\r\nWollen Sie diese "
                          "Abschlagsrechnung von Position %2 an der Stelle %1 einfügen?")
        .arg(r.predecessor_orderpos)
        .arg(loadedPosition);
}

// ---- rules of the save

QString KLInvoiceEditSubjectFromItem(const QString &itemText)
{
    return QString(itemText).remove(QStringLiteral("\\r")).trimmed();
}

// The total is the price after discount; the sum before it is kept in a field of its own.
void KLInvoiceEditTakeItemTotals(TKLInvoiceData &r, const TKLInvoiceItemListModel &items)
{
    r.totalbeforediscount.value = items.TotalPrice();
    r.total.value = items.TotalPriceWithDiscount();
    r.vat.value = items.TotalVAT();
}

// Compares the record with its stored state: the invoice is locked at the moment a print or paid
// date is first added. If the stored invoice already had that date, saving does not lock it again,
// so a lock that was removed stays removed.
void KLInvoiceEditApplySaveRules(TKLInvoiceData &r, const TKLInvoiceData &stored, TKLCurrency itemsTotal,
                                 TDateTime today)
{
    if (!stored.isreadonly) {
        if (stored.date_printed.days() == 0.0 && r.date_printed.days() != 0.0)
            r.isreadonly = true;
        else if (stored.date_payed.days() == 0.0 && r.date_payed.days() != 0.0)
            r.isreadonly = true;
    }
    // Runs after the lock decision, so a paid date set here from the received amount does not lock
    // the invoice in this save. Only the whole day is stored, without a time.
    if (r.date_payed.days() == 0.0 && KLInvoiceEditPaidInFull(r.payment_received, itemsTotal))
        r.date_payed = TDateTime(double(DayNumberOf(today)));
}

QString KLInvoiceEditReminderText(const TKLInvoiceData &r, TKLADConnection *adc)
{
    // The four values are put in by a single call, so a percent sign with a digit in an invoice
    // name is not taken for a placeholder.
    return QStringLiteral("[%1] %2 %3 (%4)")
        .arg(r.invoicenumber, DateToStr(r.invoicedate), r.invoicename, KLGetClientname(r.client_nr, false, adc));
}

// ---- the save

TKLInvoiceSaveResult KLInvoiceEditSave(TKLObjectInvoiceDB &invoice, const TKLInvoiceSaveRequest &request)
{
    // The result starts as not saved; each early return leaves ok unset and tells the reason
    // through its other fields.
    TKLInvoiceSaveResult result;
    TKLInvoiceData &r = invoice.fields;
    if (!KLHasRight(QString::fromUtf16(KLRightInvoiceEdit))) {
        result.refused = true;
        return result;
    }
    TKLADConnection *adc = KLDBConnectionOrMain(invoice.adc);
    // Without a connection nothing has been asked or changed yet.
    if (!adc)
        return result;
    const auto showCheck = [&](const TKLInvoiceSaveCheck &check) {
        ShowMessageOwner(request.owner, check.message, check.caption,
                         check.error ? TMsgDlgType::mtError : TMsgDlgType::mtInformation,
                         check.error ? QString() : QStringLiteral("icoInfo"));
    };

    // ---- every question first
    result.check = KLInvoiceEditCheckSave(r, adc);
    // Missing client, missing recipient and unfitting types are reported at once; there is no
    // point in asking about the position before they are settled.
    if (!result.check.passed() && result.check.check < 5) {
        showCheck(result.check);
        return result;
    }
    const QString move = KLInvoiceEditPositionQuestion(r, request.loadedPosition, adc);
    // No is the preset answer. Declining puts back the loaded position and ends the save, so the
    // user can look at the invoice again.
    if (!move.isEmpty()
        && !AskYesNoQuestion(request.owner, move, kInputCheck, TMsgDlgType::mtConfirmation, QString(), mrNo)) {
        r.predecessor_orderpos = request.loadedPosition;
        result.positionDeclined = true;
        return result;
    }
    if (!result.check.passed()) {
        // The chain is already closed, so the type goes back to the one last stored before the
        // message appears.
        if (result.check.check == 5)
            r.invoicetype = invoice.fields_unmodified.invoicetype;
        showCheck(result.check);
        return result;
    }

    // A failed save leaves the object as the dialog handed it over.
    const TKLInvoiceData before = r;
    const TKLInvoiceData beforeUnmodified = invoice.fields_unmodified;
    const QString beforeSnapshot = invoice.UnmodifiedData;
    // The record r refers to the fields inside the invoice object, so this puts back the object
    // itself, together with its stored state and its snapshot.
    const auto restore = [&] {
        r = before;
        invoice.fields_unmodified = beforeUnmodified;
        invoice.UnmodifiedData = beforeSnapshot;
    };

    // A record without a time of last change has never been written. Templates take no number from
    // the series.
    const bool firstSave = r.lastchange.days() == 0.0 && !r.istemplate;
    // The series is used only if the user left the proposed number as it was; a number typed by
    // hand is kept.
    const bool takeFromSeries = firstSave && !request.proposedNumber.isEmpty()
                                && r.invoicenumber.trimmed() == request.proposedNumber.trimmed();
    // An empty subject is filled from the first item, but a subject that was entered is never
    // replaced.
    if (r.invoicename.trimmed().isEmpty() && !request.firstItemText.isEmpty())
        r.invoicename = KLInvoiceEditSubjectFromItem(request.firstItemText);
    r.invoicename = r.invoicename.trimmed();
    r.invoicenumber = r.invoicenumber.trimmed();
    KLInvoiceEditApplySaveRules(r, invoice.fields_unmodified, request.itemsTotal, Today());
    // Runs before the transaction starts, so a failure here needs only the object put back.
    if (request.prepareItems && !request.prepareItems(*adc, r.invoice_nr)) {
        restore();
        return result;
    }

    TKLInvoiceData written;
    const bool committed = KLDBRunInTransaction(
        *adc,
        [&] {
            if (takeFromSeries) {
                // The proposal may have been used by someone else since the dialog opened, so the
                // number is reserved now and can differ from the one shown.
                const QString number = KLReserveNextInvoicenumber(nullptr, adc);
                if (number.isEmpty())
                    return false;
                r.invoicenumber = number;
                // The first part is its own predecessor, so its new number must also go into the
                // chain fields, which still hold the proposal.
                if (r.invoicetype == klivtFirstPartial)
                    r.predecessor_invoicenumber = number;
                result.numberTaken = true;
            } else if (firstSave && !KLUpdateInvoiceNextNumber(adc)) {
                return false;
            }
            // A text in move at this point means that the question was answered with yes. The
            // other parts are moved before this invoice is written at its new position.
            if (!move.isEmpty()
                && !MovePartialInvoice(r.predecessor_invoice_nr, r.invoice_nr, request.loadedPosition,
                                       r.predecessor_orderpos))
                return false;
            result.writeResult = KLWriteKeepingStampOnFailure(invoice);
            if (result.writeResult != KLObjResultOk)
                return false;
            // Keeps the record as it was written, with the number and whatever the write changed
            // in it, before the item callback runs.
            written = r;
            // Set in advance and cleared after success, so a failure in between leaves it set and
            // the caller can tell an item error from others.
            result.itemsFailed = true;
            if (request.postItems && !request.postItems(*adc, r.invoice_nr))
                return false;
            result.itemsFailed = false;
            // The quote the invoice was made from is closed and locked in the same transaction, so
            // it does not stay closed if the invoice fails.
            if (!r.istemplate && setKey(request.source_quote_nr)
                && !KLDBExecSQLParamsAdc(adc,
                                         QStringLiteral("update quotes set state = 3, isreadonly = 1, lastchange = ? "
                                                        "where quote_nr = ?"),
                                         {KLDBUtcNowValue(), request.source_quote_nr}))
                return false;
            return true;
        },
        true);
    // Undoes the changes in memory to match the database. The number no longer counts as taken,
    // while writeResult and itemsFailed keep the cause for the caller.
    if (!committed) {
        restore();
        result.numberTaken = false;
        return result;
    }
    // From here on the written record is both the current and the stored state, so the next save
    // compares against it.
    r = written;
    invoice.fields_unmodified = written;
    invoice.TakeSnapshot();
    // Reminder and change notice come after the commit, so neither refers to an invoice that was
    // rolled back.
    if (!r.istemplate && request.writeReminder)
        request.writeReminder(KLInvoiceEditReminderText(r, adc));
    KLItemChanged(klitInvoice, klicsUpdateAndKeepSelection, r.invoice_nr, QString(), request.sender);
    result.ok = true;
    return result;
}

} // namespace kl
