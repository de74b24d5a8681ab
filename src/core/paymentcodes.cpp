#include "paymentcodes.h"

#include "kl_sysutils.h"

#include <QStringList>

namespace kl {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The first n characters (code points, a surrogate pair is never split).
QString firstChars(const QString &text, qsizetype n)
{
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < n && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

// Two decimals, "." and no thousands separators.
QString amountText(Currency amount)
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    return Trim(FormatFixed(CurrencyToDouble(amount), 2, fs));
}

QString joinLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines.join(kLineBreak);
}

bool isEmpty(const TSwissQRAddress &a)
{
    return a.name.isEmpty() && a.street.isEmpty() && a.houseNumber.isEmpty() && a.postcode.isEmpty()
           && a.town.isEmpty() && a.country.isEmpty();
}

// The creditor is required; a debtor may be left out altogether.
void appendAddress(QStringList &lines, const TSwissQRAddress &a, bool required, const QString &townField,
                   const QString &whose)
{
    if (!required && isEmpty(a)) {
        lines << QString() << QString() << QString() << QString() << QString() << QString() << QString();
        return;
    }
    if (Trim(a.town).isEmpty())
        throw EPaymentCodeError(townField, QStringLiteral("QR-Rechnung: Der Ort %1 fehlt (%2).").arg(whose, townField));
    lines << QStringLiteral("S") << firstChars(a.name, 70) << firstChars(a.street, 70)
          << firstChars(a.houseNumber, 16) << firstChars(a.postcode, 16) << firstChars(a.town, 35)
          << firstChars(a.country, 2);
}

} // namespace

QString FormatPaymentCodeAmount(const QString &currencyCode, Currency amount)
{
    return (currencyCode.isEmpty() ? QStringLiteral("EUR") : currencyCode) + amountText(amount);
}

QString GetEPCQRCodeText(const QString &CurrencyString, const QString &BIC, const QString &Receipient,
                         const QString &IBAN, const QString &reference, const QString &purpose,
                         const QString &hintforuser, Currency Value)
{
    return joinLines({
        QStringLiteral("BCD"),
        QStringLiteral("002"),
        QStringLiteral("1"),
        QStringLiteral("SCT"),
        BIC,
        firstChars(Receipient, 70),
        IBAN,
        FormatPaymentCodeAmount(CurrencyString, Value),
        QString(),
        reference,
        firstChars(purpose, 140),
        hintforuser,
    });
}

QString GetSwissQRCodeText(const QString &CurrencyString, const QString &IBAN, const TSwissQRAddress &Empfaenger,
                           const TSwissQRAddress &Zahlungspflichtiger, const QString &purpose, Currency Value)
{
    QString iban = IBAN;
    iban.remove(u' ');
    const QString country = iban.left(2).toUpper();
    if (country != u"CH" && country != u"LI")
        throw EPaymentCodeError(QStringLiteral("IBAN"),
                                QStringLiteral("QR-Rechnung: \"%1\" ist keine IBAN aus der Schweiz oder aus "
                                               "Liechtenstein (IBAN).")
                                    .arg(IBAN));
    constexpr Currency MaxAmount = Currency(99'999'999'999) * (CurrencyScale / 100);
    if (Value < 0 || Value > MaxAmount)
        throw EPaymentCodeError(QStringLiteral("Value"),
                                QStringLiteral("QR-Rechnung: Der Betrag %1 liegt nicht zwischen 0.00 und "
                                               "999999999.99 (Value).")
                                    .arg(amountText(Value)));

    QStringList lines{QStringLiteral("SPC"), QStringLiteral("0200"), QStringLiteral("1"), iban};
    appendAddress(lines, Empfaenger, true, QStringLiteral("EmpfaengerOrt"), QStringLiteral("des Zahlungsempfängers"));
    for (int i = 0; i < 7; ++i)
        lines << QString();
    lines << amountText(Value) << CurrencyString;
    appendAddress(lines, Zahlungspflichtiger, false, QStringLiteral("ZahlungspflichtigerOrt"),
                  QStringLiteral("des Zahlungspflichtigen"));
    lines << QStringLiteral("NON") << QString() << firstChars(purpose, 140) << QStringLiteral("EPD");
    return lines.join(kLineBreak);
}

} // namespace kl
