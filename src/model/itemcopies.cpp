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

// A template belongs to no client, project or contact.
template <typename Rec>
void belongToNobody(Rec &r)
{
    r.client_nr = KLNoneKeyText();
    r.project_nr = KLNoneKeyText();
    r.contact_nr = KLNoneKeyText();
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

// The copy procedure every copy shares: the key test, then, under the wait
// cursor on the main connection, the source read into a new row, `prepare`
// (which may refuse: false), the write and `after` (given the new key; false
// ends the copy without key). The new key, or empty.
template <typename ObjectDB, typename Prepare, typename After>
QString copyRow(const QString &key, QStringView context, Prepare prepare, After after)
{
    if (!KLKeyUsable(key, context, TKLKeyUse::MustBeSet))
        return QString();
    const KLModelWaitCursor wait;
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    ObjectDB object(adc);
    if (!readAsNewRow(object, key) || !prepare(object.fields, adc) || object.WriteToDB() != KLObjResultOk)
        return QString();
    const QString copyNr = object.ReadUUID();
    return after(copyNr, adc) ? copyNr : QString();
}

// An `after` of copyRow with nothing to do.
bool nothingAfter(const QString &, TKLADConnection *)
{
    return true;
}

} // namespace

QString KLCopyName(const QString &sourceName)
{
    return sourceName + QStringLiteral(" - Kopie");
}

int KLNextCatalogItemNumber(TKLADConnection *adc)
{
    return int(KLModelFirstNumber(adc ? adc : KLDBMainConnection(),
                                  QStringLiteral("select (max(itemnumber)+1) as itemnumber from catalogitems"), {}, 1));
}

QString CopyCatalogItem(const QString &catalogitemNr, const QString &newName)
{
    return copyRow<TKLObjectCatalogitemDB>(
        catalogitemNr, u"CopyCatalogItem",
        [&](TKLCatalogitemData &r, TKLADConnection *adc) {
            r.itemname = newName.isEmpty() ? KLCopyName(r.itemname) : newName;
            r.itemnumber = KLNextCatalogItemNumber(adc);
            return true;
        },
        nothingAfter);
}

QString CopyProjectItem(const QString &projectitemNr, const QString &targetProjectNr, const QString &newName)
{
    if (!KLKeyUsable(targetProjectNr.isEmpty() ? KLNoneKeyText() : targetProjectNr, u"CopyProjectItem"))
        return QString();
    return copyRow<TKLObjectProjectItemDB>(
        projectitemNr, u"CopyProjectItem",
        [&](TKLProjectItemData &r, TKLADConnection *) {
            r.date_accounted = 0;
            r.projectitemname = newName.isEmpty() ? KLCopyName(r.projectitemname) : newName;
            if (IsGUIDSet(targetProjectNr))
                r.project_nr = targetProjectNr;
            return true;
        },
        nothingAfter);
}

QString CopyInvoice(const QString &invoiceNr, const QString &newName, bool asPartial,
                    const QString &predecessorInvoiceNr, bool asTemplate)
{
    if (asPartial && !KLKeyUsable(predecessorInvoiceNr, u"CopyInvoice", TKLKeyUse::MustBeSet))
        return QString();
    const auto prepare = [&](TKLInvoiceData &r, TKLADConnection *adc) {
        const QString sourceName = r.invoicename;
        const QString predecessorNumber =
            r.predecessor_invoicenumber.isEmpty() ? r.invoicenumber : r.predecessor_invoicenumber;
        const TDateTime sourceDate = r.invoicedate;
        const TDateTime sourceDue = r.date_due;

        r.istemplate = asTemplate;
        if (asTemplate) {
            r.invoicenumber.clear();
            belongToNobody(r);
            r.invoicetype = klivtStandard;
            r.invoicedate = 0;
        } else {
            r.invoicedate = Today();
            // Taken now, so that no other client can give the number away meanwhile.
            r.invoicenumber = KLReserveNextInvoicenumber(nullptr, adc);
            if (r.invoicenumber.isEmpty())
                return false;
        }
        KLResetInvoiceProcessing(r);
        // The due date keeps its distance to the invoice date; without a due
        // date (or a date to measure from) the copy has none either.
        r.date_due =
            sourceDue != 0 && sourceDate != 0 ? TDateTime(Today() + (sourceDue - sourceDate)) : TDateTime(0);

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
        return true;
    };
    return copyRow<TKLObjectInvoiceDB>(invoiceNr, u"CopyInvoice", prepare,
                                       [&](const QString &copyNr, TKLADConnection *adc) {
                                           return copyLiveItems<TKLObjectInvoiceitemDB>(
                                               adc, QStringLiteral("invoiceitems"), QStringLiteral("invoice_nr"),
                                               invoiceNr, [&](TKLInvoiceItemData &item) {
                                                   item.invoice_nr = copyNr;
                                                   item.projectitem_nr = KLNoneKeyText();
                                               });
                                       });
}

QString CopyQuote(const QString &quoteNr, const QString &newName, bool asTemplate)
{
    const auto prepare = [&](TKLQuoteData &r, TKLADConnection *adc) {
        r.istemplate = asTemplate;
        if (asTemplate) {
            r.quotenumber.clear();
            belongToNobody(r);
            r.quotedate = 0;
        } else {
            r.quotedate = Today();
            r.quotenumber = KLReserveNextQuotenumber(nullptr, adc);
            if (r.quotenumber.isEmpty())
                return false;
        }
        KLResetQuoteProcessing(r);
        r.quotename = documentCopyName(newName, r.quotename);
        return true;
    };
    return copyRow<TKLObjectQuoteDB>(quoteNr, u"CopyQuote", prepare, [&](const QString &copyNr, TKLADConnection *adc) {
        return copyLiveItems<TKLObjectQuoteitemDB>(adc, QStringLiteral("quoteitems"), QStringLiteral("quote_nr"),
                                                   quoteNr, [&](TKLQuoteItemData &item) { item.quote_nr = copyNr; });
    });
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
