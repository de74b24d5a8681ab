#pragma once
// The payment codes an invoice report carries by the invoice's output type:
// the Swiss QR bill (receipt and payment part with the Swiss QR code, on the
// invoice's page or a page of its own) and the GiroCode block (EPC QR code of
// a SEPA credit transfer). Both read the invoice by its key, set the report
// variables of the bill and build their section; a template that brings its
// own section keeps it and gets the variables only.

#include "kl_reportmodel.h"

#include <QString>

namespace kl {

// The names a template may refer to.
inline constexpr char16_t KLSwissQRBillSummary[] = u"rsSwissInvoice";
inline constexpr char16_t KLSwissQRBillPage[] = u"PageSwissQRCode";
inline constexpr char16_t KLGiroCodeSummary[] = u"rsGiroCode";
inline constexpr char16_t KLPaymentQRCodeName[] = u"bcQRCode";
// The text variables holding the payloads of the codes.
inline constexpr char16_t KLSwissQRPayloadVariable[] = u"swissqrcode";
inline constexpr char16_t KLGiroCodePayloadVariable[] = u"giroqrcode";

// The Swiss QR bill of the invoice (by the settings `invoice_qrinvoice_type`:
// 0 no reference, the invoice number as additional information; 1 ISO 11649
// creditor reference with `company_iban`; 2 QR reference with
// `company_qriban`; `invoice_qrinvoice_printonnewpage` puts it on a page of
// its own). Sets the variables clientname, company_*, referenz, referenzqr,
// zusaetzliche_info, währung, betrag, betrag_formatiert, betrag_qrcode,
// additional_av1 and additional_av2 and builds the summary "rsSwissInvoice"
// at the foot of the page. A franc amount is rounded to 0.05, a euro amount
// keeps its cents; an amount below 0.01 gets no bill (the invoice prints).
// *section (may be null) receives the built summary, else null.
// False when the invoice must not print: the setting it needs is missing or
// does not fit the reference type, the reference cannot be built or the
// payload breaks the standard; the error has been shown then and nothing is
// built.
bool ReportAddSwissQRBill(report::TKLReport &report, const QString &invoiceKey,
                          report::TKLBand **section = nullptr);

// The GiroCode of the invoice on "Page1": an existing QR code "bcQRCode" takes
// the payload and shows only with one; otherwise, when the page has no report
// summary yet, the summary "rsGiroCode" with a box, "Zahlungscode:" and the
// code. A missing or cancelled invoice, an amount below 0.01 or a currency
// other than the euro give no code and no error. *section as above. False
// when the payload breaks the standard (the error has been shown).
bool ReportAddGiroCode(report::TKLReport &report, const QString &invoiceKey, report::TKLBand **section = nullptr);

// The picture of the scissors on the cutting line (PNG).
QByteArray KLScissorsPicture();

} // namespace kl
