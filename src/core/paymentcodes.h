#pragma once
// The text payloads of the QR codes on invoices and payment reminders: the
// GiroCode of the European Payments Council (SEPA credit transfer, "BCD"
// version 002) and the Swiss QR-bill ("SPC" version 0200, structured
// addresses). Lines are separated by CR LF; nothing follows the last line.

#include "conversions.h"
#include "kl_exceptions.h"

#include <QString>

namespace kl {

// A payload that would break its standard; field() names the argument
// ("IBAN", "Value", "CurrencyString", "reference", "purpose", ...) or the part
// of an address ("EmpfaengerName", "EmpfaengerOrt", "ZahlungspflichtigerPLZ", ...).
class EPaymentCodeError : public EInvalidArgument {
public:
    EPaymentCodeError(const QString &field, const QString &message) : EInvalidArgument(message), m_field(field) {}
    const QString &field() const noexcept { return m_field; }

private:
    QString m_field;
};

// The currency code ("EUR" when empty) followed by the amount with two
// decimals, "." and no thousands separators: "EUR12.30".
QString FormatPaymentCodeAmount(const QString &currencyCode, Currency amount);

// Twelve lines: BCD, 002, 1, SCT, BIC, recipient (first 70 characters), IBAN,
// amount, an empty purpose code, reference, purpose (first 140 characters),
// note to the payer (first 70 characters). Trailing empty lines are left out.
// In the recipient, the purpose and the note every line break and every other
// control character becomes a blank. EPaymentCodeError for a control
// character in BIC, IBAN, currency or reference, a currency other than EUR
// (empty stands for EUR), an amount outside 0.01 to 999,999,999.99, a
// reference together with a purpose, and a payload over 331 bytes (naming the
// longest of the texts).
QString GetEPCQRCodeText(const QString &CurrencyString, const QString &BIC, const QString &Receipient,
                         const QString &IBAN, const QString &reference, const QString &purpose,
                         const QString &hintforuser, Currency Value);

// A structured address of the QR-bill, cut to the standard's lengths.
struct TSwissQRAddress {
    QString name;          // 70
    QString street;        // 70
    QString houseNumber;   // 16
    QString postcode;      // 16
    QString town;          // 35
    QString country;       // ISO 3166-1 alpha-2, upper case
};

// The structured address of a party from its stored address: address line 1
// whole as the street (no house number); postcode and town from their own
// fields when either is set, else address line 2 split at its first blank
// (postcode before, town after). Otherwise line 2 has no place in the code
// and shows in the printed address blocks only.
TSwissQRAddress KLSwissQRAddress(const QString &name, const QString &address1, const QString &address2,
                                 const QString &postcode, const QString &town, const QString &country);

// 31 lines: header, IBAN (blanks removed, upper case), the creditor as
// structured address "S", seven empty lines of the ultimate creditor, amount,
// currency, the debtor ("S"; all empty when no debtor is given), the
// reference type ("QRR", "SCOR" or "NON"), the reference (blanks removed; empty
// for NON), the message (first 140 characters) and "EPD". In names,
// streets, towns and the message every line break and every other control
// character becomes a blank. EPaymentCodeError for an IBAN that is not one of
// CH or LI with valid check digits, an account that does not fit the
// reference type (CheckSwissQRReferenceType), a QR reference that is not 27
// digits with its check digit, a creditor reference that is not "RF", two
// check digits and at most 21 letters and digits in all (ISO 11649), a
// reference with NON, a currency other than CHF and EUR, an amount below 0 or above
// 999,999,999.99, a creditor without name, postcode, town or country (the
// same for a given debtor), a country that is no assigned ISO 3166-1 alpha-2
// code in upper case (KLIsIso3166Alpha2: "AUT", "XX", "C", "ch" are refused,
// never cut or changed), and a control character in the IBAN, the currency,
// a house number, a postcode or a country.
QString GetSwissQRCodeText(const QString &CurrencyString, const QString &IBAN, const TSwissQRAddress &Empfaenger,
                           const TSwissQRAddress &Zahlungspflichtiger, const QString &purpose, Currency Value,
                           const QString &referenceType = QStringLiteral("NON"), const QString &reference = {});

// True for a Swiss or Liechtenstein IBAN (blanks allowed) whose institution
// number (its digits 5 to 9) lies between 30000 and 31999: a QR-IBAN, which
// takes QR references only.
bool IsSwissQRIBAN(const QString &IBAN);
// The pairing of account and reference on a QR bill: a QR-IBAN with "QRR", any
// other IBAN with "SCOR" or "NON". EPaymentCodeError naming "IBAN" otherwise,
// and naming "Referenztyp" for another type.
void CheckSwissQRReferenceType(const QString &IBAN, const QString &referenceType);

// ---- payment references and their texts on QR bills

// The recursive modulo-10 check character of Swiss payment references, after
// removing blanks, tabs and hyphens; '@' when anything but digits remains.
QChar ESRCheckDigit(const QString &digits);
// The Swiss QR reference of an invoice: the digits of the bank customer id,
// then the digits of the number padded with "0" to 26 digits in all; with
// withCheckDigit the check digit follows; grouped writes blocks of five from
// the right ("21 00000 00003 13947 14300 09017"). EInvalidArgument naming the
// customer id and the number when both together have 26 or more digits.
QString BuildESRReferenceNumber(const QString &customerId, const QString &number, bool withCheckDigit,
                                bool grouped);
// The two check digits of an ISO 11649 creditor reference ("18" for
// "539007547034"); letters count as in upper case. EInvalidArgument for a
// character other than a letter or digit (blanks are removed first).
QString RFCheckDigits(const QString &reference);
// "RF" + check digits + the reference without blanks, in upper case.
QString BuildRFReference(const QString &reference);
// BuildRFReference in blocks of four: "RF18 5390 0754 7034".
QString FormatRFReference(const QString &reference);
// The text cut into blocks of blockLength from the left, joined by one blank.
QString GroupTextInBlocks(const QString &text, int blockLength);
// Blanks removed, then blocks of four: "DE89 3704 0044 0532 0130 00".
QString FormatIBAN(const QString &iban);
QString FormatQRIBAN(const QString &qriban);
// The amount rounded to 0.05 with two decimals, "." as decimal separator and a
// blank between thousands: "1 234.55". Without roundToFiveCents the cents stay
// as they are (euro bills ask for the invoiced amount).
QString FormatQRAmount(Currency amount);
QString FormatQRAmount(Currency amount, bool roundToFiveCents);

// The GiroCode of an invoice: no reference line, and as text
// "Rechnungsnummer: " + number, followed by a blank and the comment when one
// is set (one line), cut to 140 characters and shorter still where the
// payload would pass its 331 bytes. Empty when the currency is not the euro or
// the amount is below 0.01 (no code then); the IBAN loses its blanks. Other
// faults raise as GetEPCQRCodeText does.
QString GetInvoiceEPCQRCodeText(const QString &CurrencyString, const QString &BIC, const QString &Receipient,
                                const QString &IBAN, const QString &invoiceNumber, const QString &comment,
                                Currency Value);

} // namespace kl
