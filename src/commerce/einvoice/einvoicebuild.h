#pragma once
// The e-invoice model filled from the stored invoice: the values read (the
// invoice, its items, client, contact and the own company), the model built
// from them with the list of missing mandatory fields, the codes of countries
// and units, the file name of the export and the comparison with the amount
// due as the invoice prints it.

#include "einvoicemodel.h"
#include "klincludes.h"
#include "klrecords_clients.h"
#include "klrecords_invoices.h"

#include <QStringList>

#include <vector>

namespace kl {

// The own company's data from the system settings.
struct TEInvoiceCompany {
    QString name, address1, zip, city, country, vatid, iban, bic, contactname, phone, email;
    QString taxnumber; // the invoice's "Steuernummer (BT-32)"
};

// One stored row of the invoice's items (every type) with its catalog item's number.
struct TEInvoiceSourceItem {
    TKLInvoiceItemData item;
    QString catalogItemNumber;
};

// Everything the model is filled from.
struct TEInvoiceSource {
    TKLInvoiceData invoice;
    TKLClientData client;
    TKLContactData contact;
    TEInvoiceCompany company;
    TKLInvoiceRoundMode roundmode = klivrmRoundItems;
    double defaultVat = 0;      // `invoice_default_vat`
    QString currency;           // ISO code of the invoice's currency
    std::vector<TEInvoiceSourceItem> items;   // in order, cancelled rows left out
    std::vector<TEInvoiceAttachment> attachments;
};

struct TEInvoiceBuild {
    TEInvoice invoice;
    // The missing mandatory fields, each "group: field", in the order asked.
    QStringList missing;
    // The amount due as the invoice prints it (its stored totals), in cents.
    Currency printedDue = 0;
    // BT-115 equals the printed amount due to the cent.
    bool agrees() const;
};

// Fills the model and the list of missing fields.
TEInvoiceBuild BuildEInvoice(const TEInvoiceSource &source);

// The text of the refusal when BT-115 and the printed amount due disagree.
QString EInvoiceDisagreementText(const TEInvoiceBuild &build);

// What the printed invoice says of its VAT beside 0 %: the exemption reason
// of each reverse-charge or export breakdown ("Die Umsatzsteuer für diese
// Leistung schuldet nach §13b UStG der Leistungsempfänger."), one a line;
// empty when there is none.
QString EInvoiceVatNote(const TEInvoice &invoice);

// The ISO 3166-1 code of a country name (German or English) or code in any
// letter case (KLCountryCodeOf); empty for an unknown country.
QString EInvoiceCountryCode(const QString &country);
// DE, CH and AT for their German and English names; any other text unchanged.
QString XRechnungCountryCode(const QString &country);
// The UN/ECE Recommendation 20 code of an item unit key ("H87" for any unit
// without a code of its own).
QString XRechnungUnitCode(const QString &itemunitNr);
// The key of the item unit "Prozent", whose quantities count in hundredths.
inline constexpr char kEInvoicePercentUnitNr[] = "{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";

// Whether the two-letter VAT identifier prefix belongs to an EU member state
// (with "EL" for Greece and "XI" for Northern Ireland).
bool IsEUVatPrefix(const QString &prefix);

// The file written for the invoice: the extension of the path (a file name or
// a full path) replaced by "_" + invoice number + ".xml", the number made safe
// for a file name (every character but letters, digits, "-", "_" and "."
// becomes "_", ".." becomes "__").
QString EInvoiceFileName(const QString &path, const QString &invoiceNumber);

} // namespace kl
