// Copies of catalog items, project items, invoices and quotes.

#include "itemcopies.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentities.h"
#include "klincludes.h"
#include "modelsql.h"
#include "numberseries.h"

namespace kl {

namespace {

// What every copy resets: the creator (the write fills in the signed-in
// user), the creation, change and cancel stamps. The caller gives the copy
// its new key.
template <typename Rec>
void resetStamps(Rec &r)
{
    r.creator_nr.clear();
    r.datecreated = 0;
    r.lastchange = 0;
    r.canceled = 0;
    if constexpr (requires { r.canceledby_nr; })
        r.canceledby_nr = KLNoneKeyText();
}

// Reads the source row into the object and gives the object a new key; false
// when the row cannot be read.
template <typename Object>
bool readAsNewRow(Object &object, const QString &key)
{
    if (object.ReadFromDB(key) != KLObjResultOk)
        return false;
    object.WriteUUID(NewGuidString());
    resetStamps(object.fields);
    return true;
}

// The name of an invoice or quote copy: the given name; else, for a source
// with a name, that name + " - Kopie"; an empty name stays empty.
QString documentCopyName(const QString &newName, const QString &sourceName)
{
    if (!newName.isEmpty())
        return newName;
    return sourceName.isEmpty() ? QString() : KLCopyName(sourceName);
}

// Copies the live items of the source document (rows of `table` whose
// `parentColumn` holds sourceNr) to the new one: new keys, fresh stamps,
// dated today; `adjust` sets the item's parent and what else the copy
// changes. False as soon as an item cannot be read or written.
template <typename ItemDB, typename Adjust>
bool copyLiveItems(TKLADConnection *adc, const QString &table, const QString &parentColumn, const QString &sourceNr,
                   Adjust adjust)
{
    const QString keyColumn = RttiGetPrimaryKeyName(ItemDB::Record::FieldTable());
    const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 where %3 = :src and storniert is null")
                                         .arg(keyColumn, table, parentColumn),
                                     {{QStringLiteral("src"), sourceNr}}, false, adc);
    QStringList keys;
    for (q->First(); !q->Eof(); q->Next())
        keys << q->Fields(0).AsString();
    for (const QString &key : keys) {
        ItemDB item(adc);
        if (!readAsNewRow(item, key))
            return false;
        item.fields.itemdate = Today();
        adjust(item.fields);
        if (item.WriteToDB() != KLObjResultOk)
            return false;
    }
    return true;
}

} // namespace

QString KLCopyName(const QString &sourceName)
{
    return sourceName + QStringLiteral(" - Kopie");
}

QString CopyCatalogItem(const QString &catalogitemNr, const QString &newName)
{
    if (!KLKeyUsable(catalogitemNr, u"CopyCatalogItem", TKLKeyUse::MustBeSet))
        return QString();
    const KLModelWaitCursor wait;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    TKLObjectCatalogitemDB item(adc);
    if (!readAsNewRow(item, catalogitemNr))
        return QString();
    item.fields.itemname = newName.isEmpty() ? KLCopyName(item.fields.itemname) : newName;
    item.fields.itemnumber = int(KLModelFirstNumber(
        adc, QStringLiteral("select (max(itemnumber)+1) as itemnumber from catalogitems"), {}, 1));
    return item.WriteToDB() == KLObjResultOk ? item.ReadUUID() : QString();
}

QString CopyProjectItem(const QString &projectitemNr, const QString &targetProjectNr, const QString &newName)
{
    if (!KLKeyUsable(projectitemNr, u"CopyProjectItem", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(targetProjectNr.isEmpty() ? KLNoneKeyText() : targetProjectNr, u"CopyProjectItem"))
        return QString();
    const KLModelWaitCursor wait;
    TKLObjectProjectItemDB item(KLDBConnectionOrMain(nullptr));
    if (!readAsNewRow(item, projectitemNr))
        return QString();
    item.fields.date_accounted = 0;
    item.fields.projectitemname = newName.isEmpty() ? KLCopyName(item.fields.projectitemname) : newName;
    if (IsGUIDSet(targetProjectNr))
        item.fields.project_nr = targetProjectNr;
    return item.WriteToDB() == KLObjResultOk ? item.ReadUUID() : QString();
}

QString CopyInvoice(const QString &invoiceNr, const QString &newName, bool asPartial,
                    const QString &predecessorInvoiceNr, bool asTemplate)
{
    if (!KLKeyUsable(invoiceNr, u"CopyInvoice", TKLKeyUse::MustBeSet)
        || (asPartial && !KLKeyUsable(predecessorInvoiceNr, u"CopyInvoice", TKLKeyUse::MustBeSet)))
        return QString();
    const KLModelWaitCursor wait;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    TKLObjectInvoiceDB invoice(adc);
    if (!readAsNewRow(invoice, invoiceNr))
        return QString();
    TKLInvoiceData &r = invoice.fields;
    const QString sourceName = r.invoicename;
    const QString predecessorNumber =
        r.predecessor_invoicenumber.isEmpty() ? r.invoicenumber : r.predecessor_invoicenumber;
    const TDateTime sourceDate = r.invoicedate;
    const TDateTime sourceDue = r.date_due;

    r.istemplate = asTemplate;
    if (asTemplate) {
        r.invoicenumber.clear();
        r.client_nr = KLNoneKeyText();
        r.project_nr = KLNoneKeyText();
        r.contact_nr = KLNoneKeyText();
        r.invoicetype = klivtStandard;
        r.invoicedate = 0;
    } else {
        r.invoicedate = Today();
        // Taken now, so that no other client can give the number away meanwhile.
        r.invoicenumber = KLReserveNextInvoicenumber(nullptr, adc);
        if (r.invoicenumber.isEmpty())
            return QString();
    }
    r.ordernumber.clear();
    r.isreadonly = false;
    r.date_printed = 0;
    r.date_payed = 0;
    r.date_reminder = 0;
    r.date_datev_upload = 0;
    r.date_canceled = 0;
    r.payment_received = {};
    r.payment_prepaid = {};
    r.referencenumber.clear();
    r.date_invoiceperiod_start = 0;
    r.date_invoiceperiod_end = 0;
    r.predecessor_invoicenumber.clear();
    r.predecessor_orderpos = 0;
    // The due date keeps its distance to the invoice date; without a due date
    // (or a date to measure from) the copy has none either.
    r.date_due = sourceDue != 0 && sourceDate != 0 ? TDateTime(Today() + (sourceDue - sourceDate)) : TDateTime(0);

    if (asPartial) {
        r.predecessor_invoicenumber = predecessorNumber;
        r.predecessor_invoice_nr = predecessorInvoiceNr;
        r.invoicetype = klivtPartial;
        r.predecessor_orderpos = KLCountInvoiceChain(predecessorInvoiceNr, adc) + 1;
        r.invoicename = sourceName;
    } else {
        r.predecessor_invoice_nr = KLNoneKeyText();
        r.invoicetype = klivtStandard;
        r.invoicename = documentCopyName(newName, sourceName);
    }

    if (invoice.WriteToDB() != KLObjResultOk)
        return QString();
    const QString copyNr = invoice.ReadUUID();
    const bool itemsCopied = copyLiveItems<TKLObjectInvoiceitemDB>(
        adc, QStringLiteral("invoiceitems"), QStringLiteral("invoice_nr"), invoiceNr, [&](TKLInvoiceItemData &item) {
            item.invoice_nr = copyNr;
            item.projectitem_nr = KLNoneKeyText();
        });
    return itemsCopied ? copyNr : QString();
}

QString CopyQuote(const QString &quoteNr, const QString &newName, bool asTemplate)
{
    if (!KLKeyUsable(quoteNr, u"CopyQuote", TKLKeyUse::MustBeSet))
        return QString();
    const KLModelWaitCursor wait;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    TKLObjectQuoteDB quote(adc);
    if (!readAsNewRow(quote, quoteNr))
        return QString();
    TKLQuoteData &r = quote.fields;

    r.istemplate = asTemplate;
    if (asTemplate) {
        r.quotenumber.clear();
        r.client_nr = KLNoneKeyText();
        r.project_nr = KLNoneKeyText();
        r.contact_nr = KLNoneKeyText();
        r.quotedate = 0;
    } else {
        r.quotedate = Today();
        r.quotenumber = KLReserveNextQuotenumber(nullptr, adc);
        if (r.quotenumber.isEmpty())
            return QString();
    }
    r.date_accepted = 0;
    r.date_declined = 0;
    r.date_printed = 0;
    r.date_reminder = 0;
    r.date_scheduled_delivery = 0;
    r.date_tobedonefrom = 0;
    r.date_tobedonetill = 0;
    r.isreadonly = false;
    r.state = 4;
    r.quotename = documentCopyName(newName, r.quotename);

    if (quote.WriteToDB() != KLObjResultOk)
        return QString();
    const QString copyNr = quote.ReadUUID();
    const bool itemsCopied =
        copyLiveItems<TKLObjectQuoteitemDB>(adc, QStringLiteral("quoteitems"), QStringLiteral("quote_nr"), quoteNr,
                                            [&](TKLQuoteItemData &item) { item.quote_nr = copyNr; });
    return itemsCopied ? copyNr : QString();
}

bool SetQuoteState(const QString &quoteNr, int state)
{
    if (!KLKeyUsable(quoteNr, u"SetQuoteState", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(
        QStringLiteral("update quotes set state = ?,isreadonly = ?, lastchange = :utcnow where quote_nr = ?"),
        {state, state == 3 ? 1 : 0, quoteNr});
}

} // namespace kl
