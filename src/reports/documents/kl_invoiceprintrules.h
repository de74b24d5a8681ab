#pragma once
// What an invoice print decides before anything is shown, without windows:
// the texts and file names of the call, which template (or the built-in
// layout) it prints with, the report variables, the surcharge labels, the
// quantity and price rules of billing-period items, the optional columns that
// go, which output runs, the linked documents a ZUGFeRD invoice carries and
// the printed mark.

#include "kl_reportmodel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The built-in catalog item of billing periods: its items print no price and,
// with daterange_hidehours, no quantity.
inline constexpr char16_t KLBillingPeriodCatalogItem[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
// The document folder filed invoice PDFs go to.
inline constexpr char16_t KLInvoiceDocumentFolder[] = u"{26FAD0CB-B65C-440F-906B-284DD9F62208}";
// The remembered answers of the save question after the designer and of the
// filing question.
inline constexpr char16_t KLInvoiceTemplateSaveKey[] = u"{3987D068-8C6D-4B0C-AEE9-9E472313C91B}";
inline constexpr char16_t KLInvoiceFilingKey[] = u"{97832A30-910E-45D4-B091-0D9E9CF37C8E}";
// The settings sections of the e-mail dialog and the PDF folder.
inline constexpr char16_t KLInvoiceSettingsSection[] = u"Invoice";
inline constexpr char16_t KLInvoiceDatevSettingsSection[] = u"InvoiceDatev";

// ---- texts and names of one call

// "Rechnung " + the invoice number; empty without a set invoice key.
QString KLInvoiceReportTitle(const QString &invoiceNumber, bool keySet);
// "Rechnung_" + the invoice number without the characters file names may not
// hold, then ".pdf": appended, an ending ".pdf" (any case) is replaced, every
// other point is kept ("2024.001" gives "Rechnung_2024.001.pdf").
QString KLInvoicePdfFileName(const QString &invoiceNumber);
// That name without ".pdf": the print dialog's file name and the DATEV subject.
QString KLInvoiceBaseFileName(const QString &invoiceNumber);
// The title of the PDF file prompt: "ZUGFeRD-Export" for output type 4, else "PDF-Export".
QString KLInvoicePdfExportCaption(int outputType);
inline constexpr char16_t KLInvoicePdfFilter[] = u"PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*";

// The message of a Swiss QR invoice while the company has no QR-IBAN.
inline constexpr char16_t KLInvoiceQRIBANMissingText[] =
    u"Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem Reiter System->Rechnung eingeben.";
inline constexpr char16_t KLInvoiceQRIBANMissingCaption[] = u"Fehlende Eingabe in der Konfiguration";
// The QR-IBAN guard: outside design mode an invoice of output type 1 needs
// the company QR-IBAN.
bool KLInvoiceQRIBANMissing(int outputType, bool designMode, const QString &companyQRIBAN);

// The message of a template given by the caller that exists nowhere:
// "Report nicht gefunden." + two line breaks + the path looked up.
QString KLInvoiceTemplateNotFoundText(const QString &path);
inline constexpr char16_t KLInvoiceTemplateNotFoundCaption[] = u"Reportdruck";

// The question after the designer changed a template (%s: its file name).
QString KLInvoiceTemplateSaveQuestion(const QString &fileName);
inline constexpr char16_t KLInvoiceTemplateSaveCaption[] = u"Änderungen speichern";
// The filing question (%s: the report title).
QString KLInvoiceFilingQuestion(const QString &reportTitle);
inline constexpr char16_t KLInvoiceFilingCaption[] = u"Rechnung in Dokumentenverwaltung";

// ---- the template

// Where the template name of a call leads.
struct TKLInvoiceTemplateChoice {
    enum Kind { BuiltIn, File, NotFound } kind = BuiltIn;
    QString file;   // File: the template file; NotFound: the path looked up
    bool operator==(const TKLInvoiceTemplateChoice &) const = default;
};
// The template of a call. Without a name from the caller: the invoice's own
// template (invoiceTemplate; empty: the default defaultTemplate), the
// built-in layout when its file is missing in the template folder. "einfach"
// and "simple" (any case) and an empty name print with the built-in layout.
// A name the caller gave is looked up in the template folder, then in the
// program's copy; found nowhere it is NotFound with the path in the template
// folder. An empty folder is the report folder.
TKLInvoiceTemplateChoice KLInvoiceChooseTemplate(const QString &callerName, const QString &invoiceTemplate,
                                                 const QString &defaultTemplate, const QString &folder);

// ---- the report

// The values an invoice report is filled with (read by the print from the
// invoice; empty or zero without one).
struct TKLInvoiceReportValues {
    QString invoiceKey;          // empty: no invoice
    int currencyLcid = 0;
    QString contactAddress;      // the recipient; the sample only without an invoice
    QString addressLine;         // the setting Template_Addressline
    QString addressBlock;        // the setting Template_AddressBlock
};
// The five-line sample recipient of a print without an invoice.
QString KLInvoiceSampleAddress();
// The name=value lines as text variables; then invoice_nr (only when the
// report has it; the empty key without an invoice), currency_lcid ("0"
// without an invoice), ContactAddress (as stored, a text variable; the
// sample only without an invoice), addressline (KLDocumentSenderLine) and
// addressblock.
void KLInvoiceSetReportVariables(report::TKLReport &report, const QStringList &parameters,
                                 const TKLInvoiceReportValues &values);

// Unless the report defines hidequantity: hidequantity, quantity and price
// become the expressions of billing-period items ("-" for the price and,
// with daterange_hidehours 1, for the quantity; else the range's hours with
// two decimals and the unit), memQuantity and memPrice show them and
// memQuantity loses its before-print handler. True when they were set.
bool KLInvoiceApplyQuantityRules(report::TKLReport &report);
// A negative discount is a surcharge: memTotalDiscountLabel reads
// "Zuschlag [abs(<sqlInvoice."discountpercentage">)]%" and
// memTotalWithoutDiscountLabel "Nettobetrag mit Zuschlag" (each when present).
void KLInvoiceApplySurchargeLabels(report::TKLReport &report, double discountPercentage);
// The optional columns in the order they are removed when hidden.
const QStringList &KLInvoiceOptionalColumns();
// Removes each optional column its variable does not switch on.
void KLInvoiceRemoveHiddenColumns(report::TKLReport &report);

// ---- the output

enum class TKLInvoiceOutput { Designer, Email, Datev, DirectPrint, Preview, PdfFile, PrintDialog };
// The first output that applies: design mode, e-mail, DATEV, direct print,
// preview, PDF file, else the print dialog.
TKLInvoiceOutput KLInvoiceOutputOf(bool edit, bool email, bool datev, bool directPrint, bool preview,
                                   bool pdfExport);

// ---- the linked documents of a ZUGFeRD invoice

// One file that goes into the PDF besides the XML.
struct TKLInvoiceAttachment {
    QString documentNr;
    QString title;      // the name inside the PDF
    QString file;       // the file its bytes are read from
    QString mimeType;   // by content and name
    bool temporary = false;   // written for this print: deleted afterwards
};
// The live documents linked to the invoice (live links only), in the order
// the database returns them. Content stored in the database (types 0 and 1)
// is written into the private temporary folder; links are read where they
// point. False with *error naming the document and its path when a file
// cannot be read; the files written so far are deleted then. A key that is
// no GUID reads nothing (true, no attachments).
bool KLInvoiceCollectAttachments(const QString &invoiceKey, QList<TKLInvoiceAttachment> &attachments,
                                 QString *error);
// Deletes the temporary files of the list.
void KLInvoiceRemoveTemporaryAttachments(const QList<TKLInvoiceAttachment> &attachments);

} // namespace kl
