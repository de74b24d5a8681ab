/*
 * Deletes invoices, sends them out by print, mail, file or DATEV, and words the questions asked
 * before it. KLInvoiceRunBatch turns a selection into one request per invoice and hands it to
 * KLPrintOrExportInvoice, which chooses between the XRechnung file and the installed print
 * routine. Both routes store the DATEV upload time after a successful send. Deleting runs from
 * KLInvoiceDeleteSelected through KLInvoiceDeleteInDB to a fixed list of SQL statements. Two hook
 * slots are the shared state: the print routine and the file opener have to be installed there
 * before the code can use them.
 */
#include "invoicecommands.h"

#include "dbexec.h"
#include "documentlistcommands.h"
#include "einvoiceexport.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "lookups.h"
#include "modelsql.h"
#include "numberseries.h"
#include "projectstate.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kl {

namespace {

bool cmdHas(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// A key must have the form of a GUID and also count as set. Trimming happens here for the two
// tests alone, so callers trim their own copy before they use the key.
bool cmdUsableKey(const QString &key) { return KLIsGuidKeyText(key.trimmed()) && IsGUIDSet(key.trimmed()); }

// The invoice as the questions name it: its number, " - " and its name.
QString cmdObjectText(const TInvoiceRec &r)
{
    // The dash appears just between two filled parts: number 4711 and name Wartung give "4711 -
    // Wartung", the number alone gives "4711", and with both empty the text is empty.
    if (r.invoicenumber.isEmpty())
        return r.invoicename;
    return r.invoicename.isEmpty() ? r.invoicenumber : r.invoicenumber + QStringLiteral(" - ") + r.invoicename;
}

// The statements of a delete, in their order; each takes the invoice key once.
// The follow-ups of the payment reminders go before the payment reminders, so
// the inner select still finds them live.
const char *const kDeleteStatements[] = {
    "update invoices set storniert = :now , LastChange = :utcnow  , storniertvon_nr = :kluser_nr "
    "where invoice_nr = ? and storniert is null",
    "update invoiceitems set storniert = :now, lastchange = :utcnow where invoice_nr = ? and storniert is null",
    "update times set state = 0, invoiceitem_nr = null, LastChange = :utcnow where state = 2 and invoiceitem_nr "
    "in (select invoiceitem_nr from invoiceitems where invoice_nr = ?) and storniert is null ",
    "update times set invoiceitem_nr = null, LastChange = :utcnow where invoiceitem_nr in (select invoiceitem_nr "
    "from invoiceitems where invoice_nr = ?) and storniert is null",
    "update reminders set storniert = :now , LastChange = :utcnow where object_nr = ? and storniert is null",
    "update reminders set storniert = :now , LastChange = :utcnow where storniert is null and object_nr in "
    "(select invoicereminder_nr from invoicereminders where invoice_nr = ? and storniert is null)",
    "update invoicereminders set storniert = :now , LastChange = :utcnow where invoice_nr = ? and storniert is null",
};

// The batch questions hand in one of the remembered-answer keys from the header, while the delete
// question hands in none.
bool cmdAsk(void *owner, const TKLInvoiceQuestion &q, const QString &icon, const QString &rememberKey = QString())
{
    return AskYesNoQuestion(owner, q.text, q.caption, TMsgDlgType::mtConfirmation, icon, mrNo, rememberKey);
}

void cmdOpenFile(const QString &fileName)
{
    // The opener is fetched and tested in one step. Without one the file stays where it was
    // written and the log names it; the caller isn't told, so KLInvoiceXRechnungFileOut still
    // reports success.
    if (const TKLInvoiceFileOpener open = KLInvoiceFileOpenerHook().get())
        open(fileName);
    else
        WriteLog(QStringLiteral("Datei nicht geöffnet (keine Oberfläche): %1").arg(fileName));
}

// The print column switches the invoice keeps, one a line.
QStringList cmdOwnPrintColumns(const TInvoiceRec &invoice)
{
    // The Windows line break comes first in the pattern so that it matches as one separator. Lines
    // aren't trimmed: a blank behind a switch stays part of it and counts when the line is
    // compared later.
    return invoice.printcolumns.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

bool cmdMayOutput()
{
    // The right to see prices is a must, and viewing or printing has to come on top of it. Someone
    // who may print but not see prices gets no output.
    return cmdHas(invoicetreerights::PricesVisible)
           && (cmdHas(invoicetreerights::View) || cmdHas(invoicetreerights::Print));
}

} // namespace

// ---- deleting

TKLInvoiceQuestion KLInvoiceDeleteQuestion(const QList<TInvoiceRec> &selected)
{
    // Any count but one takes the plural text, so the code below can rely on front() having an
    // element. An empty selection would read "0 Rechnungen", but KLInvoiceDeleteSelected returns
    // before it asks.
    if (selected.size() != 1)
        return {QStringLiteral("Wollen Sie die %1 Rechnungen wirklich löschen?").arg(selected.size()),
                QStringLiteral("Rechnung löschen")};
    const TInvoiceRec &r = selected.front();
    if (r.istemplate)
        return {QStringLiteral("Wollen Sie die Vorlage\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(cmdObjectText(r)),
                QStringLiteral("Rechnungsvorlage löschen")};
    return {QStringLiteral("Wollen Sie die Rechnung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(cmdObjectText(r)),
            QStringLiteral("Rechnung löschen")};
}

bool KLInvoiceDeleteInDB(const QString &invoice_nr, TKLADConnection *adc)
{
    const QString key = invoice_nr.trimmed();
    // The right is tested here as well as in KLInvoiceDeleteSelected because this function can be
    // called on its own.
    if (!cmdUsableKey(key) || !cmdHas(invoicetreerights::Delete))
        return false;
    // The order of the list matters. Time entries in state 2 are reset first, and that update also
    // clears their item key; the next statement then clears the key of the entries in other
    // states. Swapped, the state-2 entries would have lost the key by which they are found. Both
    // find the items although these were cancelled just before, as their inner select doesn't test
    // storniert.
    QStringList statements;
    for (const char *statement : kDeleteStatements)
        statements << QString::fromUtf8(statement);
    return KLDocumentRunKeyStatements(key, statements, QStringLiteral("Rechnung nicht gelöscht"), adc);
}

QStringList KLInvoiceDeleteSelected(void *owner, const QList<TInvoiceRec> &selected, bool ask)
{
    QStringList deleted;
    if (selected.isEmpty() || !cmdHas(invoicetreerights::Delete))
        return deleted;
    // With ask false the selection is deleted without a question, so such a caller has to have
    // settled that beforehand.
    if (ask && !cmdAsk(owner, KLInvoiceDeleteQuestion(selected), QStringLiteral("icoDelete")))
        return deleted;
    for (const TInvoiceRec &r : selected) {
        // A failed delete doesn't stop the loop. With three invoices selected and the second
        // failing, the result holds the first and third key, and callers can compare its size with
        // the selection to notice it.
        if (!KLInvoiceDeleteInDB(r.invoice_nr))
            continue;
        deleted << r.invoice_nr;
        // The change is announced after the delete has returned true, so listeners that reload
        // find the invoice already cancelled.
        KLItemChanged(klitInvoice, klicsDelete, r.invoice_nr);
    }
    return deleted;
}

// ---- one invoice out

QStringList KLInvoicePreviewPrintColumns()
{
    return {QStringLiteral("memItemDateCol_Visible=true"),        QStringLiteral("memItemPosCol_Visible=true"),
            QStringLiteral("memItemTextCol_Visible=true"),        QStringLiteral("memCatalogNumberCol_Visible=true"),
            QStringLiteral("memDiscountCol_Visible=true"),        QStringLiteral("memDiscountPriceCol_Visible=true"),
            QStringLiteral("memQuantityCol_Visible=true"),        QStringLiteral("memPriceSingleCol_Visible=true"),
            QStringLiteral("memPriceSumCol_Visible=true"),        QStringLiteral("memTotalPriceCol_Visible=true"),
            QStringLiteral("memVATPercentageCol_Visible=true"),   QStringLiteral("memVATPriceCol_Visible=true"),
            QStringLiteral("memDownpaymentPriceCol_Visible=true"),
            QStringLiteral("memDownpaymentPercentageCol_Visible=true")};
}

QStringList KLInvoiceOutputPrintColumns()
{
    // The output set is derived from the preview set, so a column added there appears here too.
    // The removed text must match the preview entry exactly, or both total columns would be
    // switched on.
    QStringList columns = KLInvoicePreviewPrintColumns();
    columns.removeAll(QStringLiteral("memTotalPriceCol_Visible=true"));
    columns << QStringLiteral("memTotalSingleCol_Visible=true");
    return columns;
}

KL_DEFINE_SLOT(KLPrintOrExportInvoiceHook)

KL_DEFINE_SLOT(KLInvoiceFileOpenerHook)

TKLInvoicePrintOptions KLInvoicePrintOptionsFor(const TInvoiceRec &invoice, const TKLInvoiceOutputRequest &request,
                                                QStringList *printColumns, bool printTimestampList)
{
    TKLInvoicePrintOptions o;
    o.preview = request.preview;
    o.Edit = false;
    o.SaveToDMS = true;
    o.templatename = invoice.templatename;
    o.SendByEmail = request.email;
    o.SendToDATEV = request.datev;
    // Just the pointer is stored. The caller's list has to outlive the options and must not be
    // replaced while a print routine reads it.
    o.slParameters = printColumns;
    o.PDFExport = request.pdf;
    // ZUGFeRD follows from the invoice's own output type; the request has no switch for it.
    o.IsZugferd = invoice.invoiceoutputtype == kliotZugferd;
    o.DirectPrint = request.directPrint;
    o.PrintTimestampList = printTimestampList;
    // the built-in layout has the discount and down-payment columns the
    // invoice's own print columns switch on
    const QStringList own = cmdOwnPrintColumns(invoice);
    // Whole lines are compared without regard to case. "memDiscountCol_Visible=TRUE" counts as
    // shown, while "=false" or a missing line doesn't, and one match among the names is enough.
    const auto shown = [&own](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (own.contains(QLatin1String(name) + QStringLiteral("=true"), Qt::CaseInsensitive))
                return true;
        return false;
    };
    o.HasDiscount = shown({"memDiscountCol_Visible", "memDiscountPriceCol_Visible"});
    o.HasDownpaymentPrice = shown({"memDownpaymentPriceCol_Visible", "memDownpaymentPercentageCol_Visible"});
    return o;
}

bool KLInvoiceMayOutput() { return cmdMayOutput(); }

bool KLInvoiceTakesXRechnungFile(TKLInvoiceOutputType outputType, const TKLInvoiceOutputRequest &request)
{
    // An XRechnung invoice mailed with xml takes the file route. The same invoice with pdf or
    // preview set as well goes to the print routine.
    return outputType == kliotXRechnung && request.xml && !request.pdf && !request.preview;
}

bool KLInvoiceXRechnungFileOut(void *owner, const QString &invoice_nr, const TKLInvoiceOutputRequest &request)
{
    const QString key = invoice_nr.trimmed();
    if (!cmdUsableKey(key))
        return false;
    QString fileName;
    // The export reports through fileName, which stays empty when no file came about; that is the
    // sole sign of failure tested here. The last argument lets the export do the mailing itself,
    // so no mail step follows below for email.
    ExportInvoiceXRechnung(owner, key, QString(), fileName, !request.email && !request.datev, request.email);
    if (fileName.isEmpty())
        return false;
    if (request.datev) {
        // The configuration may be missing, in which case the address is handed over empty.
        const TSysConfiguration *sys = KLSysConfiguration();
        const bool sent = ShowEmailReportFor(owner, fileName, sys ? sys->company_datev_email : QString(),
                                             QFileInfo(fileName).completeBaseName(), QString(), false, QString(),
                                             QStringLiteral("InvoiceDatev"));
        // The file is deleted and the upload time stored just after a successful send. If sending
        // fails, the file remains and the invoice isn't marked as uploaded.
        if (sent) {
            QFile::remove(fileName);
            KLSetInvoiceDatevUploadDate(key, Now());
        }
        return sent;
    }
    if (!request.email)
        cmdOpenFile(fileName);
    return true;
}

bool KLInvoiceReportOut(void *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options)
{
    const QString key = invoice_nr.trimmed();
    if (!cmdUsableKey(key))
        return false;
    const TKLPrintOrExportInvoice print = KLPrintOrExportInvoiceHook().get();
    if (!print) {
        WriteLog(QStringLiteral("printOrExportInvoice: keine Druckausgabe eingerichtet (%1)").arg(key));
        return false;
    }
    // The upload time waits for the print routine's result, so a failed or abandoned run leaves
    // the invoice unmarked.
    const bool ok = print(owner, key, options);
    if (ok && options.SendToDATEV)
        KLSetInvoiceDatevUploadDate(key, Now());
    return ok;
}

bool KLPrintOrExportInvoice(void *owner, const TInvoiceRec &invoice, const TKLInvoiceOutputRequest &request)
{
    const QString key = invoice.invoice_nr.trimmed();
    if (!cmdUsableKey(key) || !cmdMayOutput())
        return false;
    // This branch comes before the print columns and the time list question because the XML file
    // uses neither.
    if (KLInvoiceTakesXRechnungFile(invoice.invoiceoutputtype, request))
        return KLInvoiceXRechnungFileOut(owner, key, request);
    // Print columns made up of blanks or line breaks count as none and bring the default set. The
    // list is local and the options point to it, so the print routine must be done with it when it
    // returns.
    QStringList columns = invoice.printcolumns.trimmed().isEmpty() ? KLInvoiceOutputPrintColumns()
                                                                   : cmdOwnPrintColumns(invoice);
    bool timestampList = false;
    // a preview asks nothing: every other option is off
    if (!request.preview && KLCountInvoiceTimes(key) > 0)
        timestampList = AskYesNoQuestion(
            owner,
            QStringLiteral("Wollen Sie die Zeitstempelliste für Rechnung \"%1\" ebenfalls drucken?")
                .arg(invoice.invoicenumber),
            QStringLiteral("Zeitnachweis drucken"), TMsgDlgType::mtConfirmation, QStringLiteral("icoQuestion"), mrNo,
            QString::fromUtf16(kKLAskInvoiceTimestampList));
    TKLInvoicePrintOptions options = KLInvoicePrintOptionsFor(invoice, request, &columns, timestampList);
    // the list names no template: the invoice's own prints, or the built-in
    // layout while its file is missing (a new invoice before any template
    // file exists)
    options.templatename.clear();
    return KLInvoiceReportOut(owner, key, options);
}

// ---- batches

TKLInvoiceQuestion KLInvoiceBatchQuestion(TKLInvoiceBatch batch, int count)
{
    switch (batch) {
    case TKLInvoiceBatch::Email:
        return {QStringLiteral("Wollen Sie wirklich die %1 Rechnungen per E-Mail versenden?").arg(count),
                QStringLiteral("Rechnungen drucken")};
    case TKLInvoiceBatch::Datev:
        return {QStringLiteral("Wollen Sie wirklich die %1 Rechnungen per E-Mail an DATEV-Upload versenden?").arg(count),
                QStringLiteral("DATEV-Upload")};
    // Print leaves the switch and shares the return below, which also gives the function a result
    // on every path.
    case TKLInvoiceBatch::Print: break;
    }
    return {QStringLiteral("Wollen Sie wirklich die %1 Rechnungen drucken?").arg(count),
            QStringLiteral("Rechnungen drucken")};
}

bool KLInvoiceRunBatch(void *owner, TKLInvoiceBatch batch, const QList<TInvoiceRec> &selected)
{
    const int n = int(selected.size());
    if (n == 0 || !cmdMayOutput())
        return false;
    if (n > 1) {
        const QString icon = batch == TKLInvoiceBatch::Print ? QStringLiteral("icoPrinter") : QStringLiteral("icoEmail");
        const char16_t *remember = batch == TKLInvoiceBatch::Print   ? kKLAskInvoicesPrint
                                   : batch == TKLInvoiceBatch::Email ? kKLAskInvoicesEmail
                                                                     : kKLAskInvoicesDatev;
        // A single invoice skips this question. A no ends the batch before anything has gone out.
        if (!cmdAsk(owner, KLInvoiceBatchQuestion(batch, n), icon, QString::fromUtf16(remember)))
            return false;
    }
    bool all = true;
    bool last = false;
    for (const TInvoiceRec &r : selected) {
        TKLInvoiceOutputRequest request;
        switch (batch) {
        // One selected invoice prints with directPrint off, two or more with it on.
        case TKLInvoiceBatch::Print: request.directPrint = n > 1; break;
        case TKLInvoiceBatch::Email:
            request.directPrint = true;
            request.xml = r.invoiceoutputtype == kliotXRechnung;
            request.email = true;
            break;
        case TKLInvoiceBatch::Datev:
            request.directPrint = true;
            // xml stays off here, so an XRechnung invoice also takes the print routine, with
            // SendToDATEV set.
            request.datev = true;
            break;
        }
        // The call stands on its own line so that it runs for each invoice even after a failure;
        // inside the && below, the first failure would skip the rest. For results true, false,
        // true, all ends as false and last as true.
        last = KLPrintOrExportInvoice(owner, r, request);
        all = all && last;
    }
    return batch == TKLInvoiceBatch::Datev ? last : all;
}

} // namespace kl
