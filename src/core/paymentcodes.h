#pragma once
// The text payloads of the QR codes on invoices and payment reminders: the
// GiroCode of the European Payments Council (SEPA credit transfer, "BCD"
// version 002) and the Swiss QR-bill ("SPC" version 0200, structured
// addresses). Lines are separated by CR LF; nothing follows the last line.

#include "conversions.h"
#include "kl_exceptions.h"

#include <QString>

namespace kl {

// A Swiss payload that would break the QR-bill standard; field() names the
// argument ("IBAN", "Value", "EmpfaengerOrt", "ZahlungspflichtigerOrt").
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
// note to the payer. Trailing empty lines are left out.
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
    QString country;       // 2, ISO 3166
};

// 31 lines: header, IBAN (blanks removed; CH or LI), the creditor as structured
// address "S", seven empty lines of the ultimate creditor, amount, currency,
// the debtor ("S"; all empty when no debtor is given), "NON", an empty
// reference, the message (first 140 characters) and "EPD". EPaymentCodeError
// for an IBAN of another country, an amount below 0 or above 999,999,999.99,
// and a missing town of the creditor or of a given debtor.
QString GetSwissQRCodeText(const QString &CurrencyString, const QString &IBAN, const TSwissQRAddress &Empfaenger,
                           const TSwissQRAddress &Zahlungspflichtiger, const QString &purpose, Currency Value);

} // namespace kl
