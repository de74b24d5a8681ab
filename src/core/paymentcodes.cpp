#include "paymentcodes.h"

#include "currencies.h"
#include "tokens.h"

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

// ---- payment references

namespace kl {

namespace {

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

} // namespace

QChar ESRCheckDigit(const QString &digits)
{
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (const QChar c : digits) {
        if (c == u' ' || c == u'\t' || c == u'-')
            continue;
        if (c < u'0' || c > u'9')
            return u'@';
        carry = table[(carry + (c.unicode() - u'0')) % 10];
    }
    return QChar(u'0' + (10 - carry) % 10);
}

QString BuildESRReferenceNumber(const QString &customerId, const QString &number, bool withCheckDigit,
                                bool grouped)
{
    const QString id = digitsOf(customerId);
    const QString digits = digitsOf(number);
    if (id.size() + digits.size() >= 26)
        throw EInvalidArgument(QStringLiteral("Die Referenznummer aus Kundennummer \"%1\" und Nummer \"%2\" hat "
                                              "mehr als 25 Ziffern.")
                                   .arg(customerId, number));
    QString reference = id + digits.rightJustified(26 - id.size(), u'0');
    if (withCheckDigit)
        reference += ESRCheckDigit(reference);
    if (!grouped)
        return reference;
    QStringList blocks;
    for (qsizetype end = reference.size(); end > 0; end -= 5)
        blocks.prepend(reference.mid(qMax<qsizetype>(0, end - 5), end - qMax<qsizetype>(0, end - 5)));
    return blocks.join(u' ');
}

QString RFCheckDigits(const QString &reference)
{
    const QString text = RemoveBlanks(reference).toUpper() + QStringLiteral("RF00");
    int remainder = 0;
    auto feed = [&remainder](int digit) { remainder = (remainder * 10 + digit) % 97; };
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            feed(c.unicode() - u'0');
        } else if (c >= u'A' && c <= u'Z') {
            const int value = c.unicode() - u'A' + 10;
            feed(value / 10);
            feed(value % 10);
        } else {
            throw EInvalidArgument(
                QStringLiteral("Die Referenz \"%1\" enthält das Zeichen \"%2\"; erlaubt sind Buchstaben und Ziffern.")
                    .arg(reference, c));
        }
    }
    return QString::number(98 - remainder).rightJustified(2, u'0');
}

QString BuildRFReference(const QString &reference)
{
    const QString text = RemoveBlanks(reference).toUpper();
    return QStringLiteral("RF") + RFCheckDigits(text) + text;
}

QString FormatRFReference(const QString &reference)
{
    return GroupTextInBlocks(BuildRFReference(reference), 4);
}

QString GroupTextInBlocks(const QString &text, int blockLength)
{
    if (blockLength <= 0)
        return text;
    QStringList blocks;
    for (qsizetype i = 0; i < text.size(); i += blockLength)
        blocks << text.mid(i, blockLength);
    return blocks.join(u' ');
}

QString FormatIBAN(const QString &iban)
{
    return GroupTextInBlocks(RemoveBlanks(iban), 4);
}

QString FormatQRIBAN(const QString &qriban)
{
    return FormatIBAN(qriban);
}

QString FormatQRAmount(Currency amount)
{
    const Currency rounded = RoundTo5Cents(amount);
    const bool negative = rounded < 0;
    const quint64 cents = quint64(negative ? -rounded : rounded) / 100;
    QString whole = QString::number(cents / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.'
           + QString::number(cents % 100).rightJustified(2, u'0');
}

} // namespace kl
