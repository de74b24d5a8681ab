/*
 * Builds the text contents of two payment QR codes, the GiroCode and the Swiss QR bill, and the
 * references, IBANs and amounts in the form people read. Input runs through small helpers that
 * flatten free text to one line, refuse control characters in codes and verify check digits; only
 * then are the lines joined. A refused payload input raises EPaymentCodeError with the name of the
 * field, while the reference builders raise EInvalidArgument. The Swiss builder checks the IBAN
 * first, then whether the reference type suits it, then the reference itself, and the later checks
 * rely on the earlier ones. The invoice variant wraps the GiroCode builder and shortens the
 * purpose until the payload fits.
 */
#include "paymentcodes.h"

#include "countrycodes.h"
#include "currencies.h"
#include "tokens.h"

#include "kl_sysutils.h"

#include <QStringList>

namespace kl {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
// EPC069-12: the whole GiroCode payload in UTF-8.
constexpr qsizetype kGiroCodeMaxBytes = 331;
// Amounts are scaled integers. FormatQRAmount divides by a literal 100 to get cents, so it relies
// on kCent being 100.
constexpr Currency kCent = CurrencyScale / 100;
constexpr Currency kMaxAmount = Currency(99'999'999'999) * kCent;   // 999,999,999.99

// The first n characters (code points, a surrogate pair is never split).
QString firstChars(const QString &text, qsizetype n)
{
    // Counts characters but advances in UTF-16 units: an emoji is one character and two units, so
    // n = 1 keeps both halves. A high surrogate at the very end counts as one unit, which keeps
    // units within the text.
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < n && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

// Two decimals, "." and no thousands separators.
QString amountText(Currency amount)
{
    // A local copy, so the point replaces the configured decimal separator for this call only.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    return Trim(FormatFixed(CurrencyToDouble(amount), 2, fs));
}

QString joinLines(QStringList lines)
{
    // Only empty lines at the end go; an empty line in between must stay, because a reader knows
    // an element by its position. "a", "", "b", "" becomes three lines.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines.join(kLineBreak);
}

// A line break or another character that would end or shift an element of
// the payload (the payloads separate their elements by line breaks).
bool isControl(QChar c)
{
    // The category covers CR, LF and tab; the two Unicode separators have categories of their own
    // and must be named.
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A free text (name, street, town, message) as one line: every line break
// (CR LF counts once) and every other control character becomes a blank.
QString oneLine(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isControl(c)) {
            result += c;
            continue;
        }
        // Skips the LF of a pair, so "A\r\nB" gives "A B", while "A\n\nB" gives two blanks.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        result += u' ';
    }
    return result;
}

// A code, number or account as given; a control character in it is refused.
const QString &plainField(const QString &text, const QString &field, const QString &standard)
{
    // The result is a reference to the text argument, not a copy, so that argument must outlive
    // it. The message shows the text through oneLine to stay on one line itself, and the values go
    // into a single arg call so that a "%2" inside the text is not replaced in turn.
    for (const QChar c : text)
        if (isControl(c))
            throw EPaymentCodeError(field, QStringLiteral("%1: \"%2\" enthält einen Zeilenumbruch oder ein "
                                                          "Steuerzeichen (%3).")
                                               .arg(standard, oneLine(text), field));
    return text;
}

// The currency code trimmed and in upper case; a control character is refused.
QString currencyCode(const QString &text, const QString &standard)
{
    // The control character test sees the text before trimming: " eur " gives "EUR", but "EUR"
    // followed by a line break is refused. An empty code stays empty, and the callers decide what
    // that means.
    return plainField(text, QStringLiteral("CurrencyString"), standard).trimmed().toUpper();
}

// The remainder of the text modulo 97, letters counting 10 to 35 (ISO 7064 as
// IBANs and creditor references use it); -1 for any other character.
int mod97(const QString &text)
{
    // Works digit by digit, so the number itself is never held and a text of any length fits in an
    // int. A letter feeds its two digits in turn: "1A" is read as 110 and gives 13. Lower case
    // letters yield -1, so callers convert to upper case first; an empty text gives 0.
    int remainder = 0;
    const auto feed = [&remainder](int digit) { remainder = (remainder * 10 + digit) % 97; };
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            feed(c.unicode() - u'0');
        } else if (c >= u'A' && c <= u'Z') {
            const int value = c.unicode() - u'A' + 10;
            feed(value / 10);
            feed(value % 10);
        } else {
            return -1;
        }
    }
    return remainder;
}

QString normalisedIban(const QString &iban)
{
    QString result = iban;
    // Only the plain blank is removed. Any other separator stays in and makes mod97 return -1 in
    // swissIban.
    result.remove(u' ');
    return result.toUpper();
}

const QString kQRBill = QStringLiteral("QR-Rechnung");
const QString kGiroCode = QStringLiteral("GiroCode");

// A Swiss or Liechtenstein IBAN: 21 letters and digits with valid check digits.
QString swissIban(const QString &IBAN)
{
    const QString field = QStringLiteral("IBAN");
    const QString iban = normalisedIban(plainField(IBAN, field, kQRBill));
    const QString country = iban.left(2);
    // The country is tested before length and check digits, so a foreign IBAN is reported as
    // foreign and not as one of the wrong length.
    if (country != u"CH" && country != u"LI")
        throw EPaymentCodeError(field,
                                QStringLiteral("QR-Rechnung: \"%1\" ist keine IBAN aus der Schweiz oder aus "
                                               "Liechtenstein (IBAN).")
                                    .arg(IBAN));
    // The check: country and check digits moved behind the account, modulo 97 gives 1.
    const int remainder = iban.size() == 21 ? mod97(iban.mid(4) + iban.left(4)) : -1;
    // -1 stands for a wrong length or a character that is neither letter nor digit. It has to be
    // caught before the comparison with 1, or it would be reported as wrong check digits.
    if (remainder < 0)
        throw EPaymentCodeError(field,
                                QStringLiteral("QR-Rechnung: \"%1\" ist keine gültige IBAN; sie besteht aus 21 "
                                               "Buchstaben und Ziffern (IBAN).")
                                    .arg(IBAN));
    if (remainder != 1)
        throw EPaymentCodeError(field,
                                QStringLiteral("QR-Rechnung: Die Prüfziffern der IBAN \"%1\" stimmen nicht (IBAN).")
                                    .arg(IBAN));
    // Returns the form without blanks and in upper case, which is what goes into the payload.
    return iban;
}

bool isEmpty(const TSwissQRAddress &a)
{
    // The parts are compared untrimmed: a debtor with a single blank in one part counts as given
    // and must then be complete.
    return a.name.isEmpty() && a.street.isEmpty() && a.houseNumber.isEmpty() && a.postcode.isEmpty()
           && a.town.isEmpty() && a.country.isEmpty();
}

// The creditor is required; a debtor may be left out altogether. Of a given
// address name, postcode, town and country are required (the standard's
// structured address).
void appendAddress(QStringList &lines, const TSwissQRAddress &a, bool required, const QString &whose,
                   const QString &whoseText)
{
    if (!required && isEmpty(a)) {
        // Seven empty lines, as many as a filled address has, keep the elements after it in place.
        lines << QString() << QString() << QString() << QString() << QString() << QString() << QString();
        return;
    }
    // Free texts are flattened to one line, but house number, postcode and country are refused if
    // they contain a control character, since a blank put in its place would change the code.
    const QString name = oneLine(a.name);
    const QString street = oneLine(a.street);
    const QString houseNumber = plainField(a.houseNumber, whose + QStringLiteral("Hausnummer"), kQRBill);
    const QString postcode = plainField(a.postcode, whose + QStringLiteral("PLZ"), kQRBill);
    const QString town = oneLine(a.town);
    const QString country = plainField(a.country, whose + QStringLiteral("Land"), kQRBill);
    // The order decides which gap is reported when several parts are missing: the town comes
    // first, then name, postcode and country.
    const struct {
        const QString &value;
        const char16_t *part;
        const char16_t *text;
    } requiredParts[] = {
        {town, u"Ort", u"Der Ort"},
        {name, u"Name", u"Der Name"},
        {postcode, u"PLZ", u"Die Postleitzahl"},
        {country, u"Land", u"Das Land"},
    };
    for (const auto &part : requiredParts)
        if (Trim(part.value).isEmpty()) {
            // The field name is put together from the role and the part, for example
            // "EmpfaengerOrt".
            const QString field = whose + QString::fromUtf16(part.part);
            throw EPaymentCodeError(field, QStringLiteral("QR-Rechnung: %1 %2 fehlt (%3).")
                                               .arg(QString::fromUtf16(part.text), whoseText, field));
        }
    // the code itself: cut or changed, "AUT" would become Australia
    if (!KLIsIso3166Alpha2(country)) {
        const QString field = whose + QStringLiteral("Land");
        throw EPaymentCodeError(field, QStringLiteral("QR-Rechnung: Das Land %1 \"%2\" ist kein Ländercode nach "
                                                      "ISO 3166-1 aus zwei Großbuchstaben, etwa CH oder LI (%3).")
                                           .arg(whoseText, country, field));
    }
    // The type line and six parts make seven lines, matching the empty address above. Overlong
    // parts are cut without an error; the country is not cut because it has just been checked as a
    // whole.
    lines << QStringLiteral("S") << firstChars(name, 70) << firstChars(street, 70) << firstChars(houseNumber, 16)
          << firstChars(postcode, 16) << firstChars(town, 35) << country;
}

// The text of the longest of the fields, by its bytes in the payload.
QString longestField(const QList<std::pair<const char16_t *, QString>> &fields)
{
    // The list must not be empty. Starting at -1 lets the first field win even if it is empty, and
    // on equal sizes the earlier field is kept.
    const char16_t *longest = fields.first().first;
    qsizetype bytes = -1;
    for (const auto &[name, value] : fields) {
        const qsizetype size = value.toUtf8().size();
        if (size > bytes) {
            bytes = size;
            longest = name;
        }
    }
    return QString::fromUtf16(longest);
}

// The reference of a QR bill as it goes into the code: a QR reference of 27
// digits whose last is the check digit, an ISO 11649 creditor reference, or
// none with NON.
QString swissReference(const QString &referenceType, const QString &reference)
{
    const QString field = QStringLiteral("reference");
    // Blanks are dropped first, so a reference in printed groups is accepted and goes into the
    // code without them.
    const QString ref = RemoveBlanks(plainField(reference, field, kQRBill)).toUpper();
    if (referenceType == u"QRR") {
        bool digits = ref.size() == 27;
        for (const QChar c : ref)
            digits = digits && c >= u'0' && c <= u'9';
        // The length is part of digits, so at(26) is only reached with 27 characters.
        // ESRCheckDigit sees the first 26, and the last one must match its result.
        if (!digits || ESRCheckDigit(ref.left(26)) != ref.at(26))
            throw EPaymentCodeError(field, QStringLiteral("QR-Rechnung: \"%1\" ist keine QR-Referenz aus 27 Ziffern "
                                                          "mit gültiger Prüfziffer (reference).")
                                               .arg(reference));
    } else if (referenceType == u"SCOR") {
        // The limits of 5 and 25 allow for "RF", two check digits and 1 to 21 characters of
        // reference. As with an IBAN, the first four characters move to the end and the remainder
        // must be 1.
        if (ref.size() < 5 || ref.size() > 25 || !ref.startsWith(u"RF") || mod97(ref.mid(4) + ref.left(4)) != 1)
            throw EPaymentCodeError(field, QStringLiteral("QR-Rechnung: \"%1\" ist keine gültige Gläubigerreferenz "
                                                          "nach ISO 11649 (reference).")
                                               .arg(reference));
    } else if (!ref.isEmpty()) {
        throw EPaymentCodeError(field, QStringLiteral("QR-Rechnung: Ohne Referenztyp trägt der Code keine Referenz "
                                                      "(reference)."));
    }
    return ref;
}

} // namespace

TSwissQRAddress KLSwissQRAddress(const QString &name, const QString &address1, const QString &address2,
                                 const QString &postcode, const QString &town, const QString &country)
{
    TSwissQRAddress a;
    a.name = name;
    a.street = address1.trimmed();
    a.country = country.trimmed();
    // A separate postcode or town takes precedence, and address2 is then left out. One of them is
    // enough, so the other may stay empty and is reported by appendAddress.
    if (!postcode.trimmed().isEmpty() || !town.trimmed().isEmpty()) {
        a.postcode = postcode.trimmed();
        a.town = town.trimmed();
        return a;
    }
    const QString line = address2.trimmed();
    // Splits at the first blank: "8000 Zürich" gives "8000" and "Zürich". Without a blank the
    // whole line becomes the postcode and the town stays empty, which appendAddress refuses.
    const qsizetype blank = line.indexOf(u' ');
    a.postcode = blank < 0 ? line : line.left(blank);
    a.town = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    return a;
}

QString FormatPaymentCodeAmount(const QString &currencyCode, Currency amount)
{
    // An empty currency stands for EUR: 12.5 without a code gives "EUR12.50".
    return (currencyCode.isEmpty() ? QStringLiteral("EUR") : currencyCode) + amountText(amount);
}

QString GetEPCQRCodeText(const QString &CurrencyString, const QString &BIC, const QString &Receipient,
                         const QString &IBAN, const QString &reference, const QString &purpose,
                         const QString &hintforuser, Currency Value)
{
    // These references point at the function's own parameters and so stay valid for the whole
    // call. BIC and IBAN are only tested for control characters; their form is up to the caller.
    const QString &bic = plainField(BIC, QStringLiteral("BIC"), kGiroCode);
    const QString &iban = plainField(IBAN, QStringLiteral("IBAN"), kGiroCode);
    const QString currency = currencyCode(CurrencyString, kGiroCode);
    const QString &ref = plainField(reference, QStringLiteral("reference"), kGiroCode);
    if (!currency.isEmpty() && currency != u"EUR")
        throw EPaymentCodeError(QStringLiteral("CurrencyString"),
                                QStringLiteral("GiroCode: Die Währung \"%1\" ist nicht EUR (CurrencyString).")
                                    .arg(CurrencyString));
    // Zero is refused here, unlike in the Swiss code, because the smallest amount is one cent.
    if (Value < kCent || Value > kMaxAmount)
        throw EPaymentCodeError(QStringLiteral("Value"),
                                QStringLiteral("GiroCode: Der Betrag %1 liegt nicht zwischen 0.01 und "
                                               "999999999.99 (Value).")
                                    .arg(amountText(Value)));
    // Flattening comes before cutting, so a CR LF uses up one of the allowed characters and not
    // two.
    const QString name = firstChars(oneLine(Receipient), 70);
    const QString text = firstChars(oneLine(purpose), 140);
    const QString note = firstChars(oneLine(hintforuser), 70);
    // Both are compared trimmed, so a purpose made only of blanks does not clash with a reference.
    if (!ref.trimmed().isEmpty() && !text.trimmed().isEmpty())
        throw EPaymentCodeError(QStringLiteral("reference"),
                                QStringLiteral("GiroCode: Referenz und Verwendungszweck dürfen nicht beide "
                                               "angegeben sein (reference)."));
    // Every element has a fixed line. The empty one after the amount holds the ninth place, so
    // that reference, purpose and note remain tenth to twelfth; joinLines drops whichever of them
    // are empty at the end.
    const QString payload = joinLines({
        QStringLiteral("BCD"),
        QStringLiteral("002"),
        QStringLiteral("1"),
        QStringLiteral("SCT"),
        bic,
        name,
        iban,
        FormatPaymentCodeAmount(currency, Value),
        QString(),
        ref,
        text,
        note,
    });
    // The character limits above do not bound the size: 140 umlauts alone take 280 bytes in UTF-8.
    // The payload is therefore measured as a whole, and the error names the field that takes up
    // the most.
    const qsizetype bytes = payload.toUtf8().size();
    if (bytes > kGiroCodeMaxBytes) {
        const QString field = longestField({{u"BIC", bic}, {u"Receipient", name}, {u"IBAN", iban},
                                            {u"reference", ref}, {u"purpose", text}, {u"hintforuser", note}});
        throw EPaymentCodeError(field, QStringLiteral("GiroCode: Der Inhalt hat %1 Bytes, erlaubt sind höchstens "
                                                      "%2 (%3).")
                                           .arg(bytes)
                                           .arg(kGiroCodeMaxBytes)
                                           .arg(field));
    }
    return payload;
}

QString GetSwissQRCodeText(const QString &CurrencyString, const QString &IBAN, const TSwissQRAddress &Empfaenger,
                           const TSwissQRAddress &Zahlungspflichtiger, const QString &purpose, Currency Value,
                           const QString &referenceType, const QString &reference)
{
    // The order matters: the type check gets the normalised IBAN, and swissReference expects a
    // type that has already been accepted.
    const QString iban = swissIban(IBAN);
    CheckSwissQRReferenceType(iban, referenceType);
    const QString ref = swissReference(referenceType, reference);
    const QString currency = currencyCode(CurrencyString, kQRBill);
    if (currency != u"CHF" && currency != u"EUR")
        throw EPaymentCodeError(QStringLiteral("CurrencyString"),
                                QStringLiteral("QR-Rechnung: Die Währung \"%1\" ist weder CHF noch EUR "
                                               "(CurrencyString).")
                                    .arg(CurrencyString));
    // Zero is allowed and written as "0.00".
    if (Value < 0 || Value > kMaxAmount)
        throw EPaymentCodeError(QStringLiteral("Value"),
                                QStringLiteral("QR-Rechnung: Der Betrag %1 liegt nicht zwischen 0.00 und "
                                               "999999999.99 (Value).")
                                    .arg(amountText(Value)));

    QStringList lines{QStringLiteral("SPC"), QStringLiteral("0200"), QStringLiteral("1"), iban};
    appendAddress(lines, Empfaenger, true, QStringLiteral("Empfaenger"), QStringLiteral("des Zahlungsempfängers"));
    // A second address block of seven lines stays empty between the creditor and the amount.
    for (int i = 0; i < 7; ++i)
        lines << QString();
    lines << amountText(Value) << currency;
    appendAddress(lines, Zahlungspflichtiger, false, QStringLiteral("Zahlungspflichtiger"),
                  QStringLiteral("des Zahlungspflichtigen"));
    // These four lines complete a payload of 31: 4 at the start, 7 for the creditor, 7 empty, 2
    // for amount and currency, 7 for the debtor and 4 here. Empty lines must be kept, as they hold
    // positions.
    lines << referenceType << ref << firstChars(oneLine(purpose), 140) << QStringLiteral("EPD");
    return lines.join(kLineBreak);
}

bool IsSwissQRIBAN(const QString &IBAN)
{
    // Answers false for malformed input instead of throwing, and does not verify check digits. The
    // five characters after the check digits are the institution: an IBAN starting "CH00 3000 0"
    // qualifies, one starting "CH00 0076 2" does not.
    const QString iban = normalisedIban(IBAN);
    if (!iban.startsWith(u"CH") && !iban.startsWith(u"LI"))
        return false;
    const QString digits = iban.mid(4, 5);
    bool ok = false;
    const int institution = digits.toInt(&ok);
    return ok && digits.size() == 5 && institution >= 30000 && institution <= 31999;
}

void CheckSwissQRReferenceType(const QString &IBAN, const QString &referenceType)
{
    // The type and the kind of IBAN must agree both ways: QRR needs a QR-IBAN, SCOR and NON must
    // not have one. Types are compared exactly, so "qrr" is refused. The IBAN's own validity is
    // not tested here.
    const bool qrIban = IsSwissQRIBAN(IBAN);
    if (referenceType == u"QRR") {
        if (!qrIban)
            throw EPaymentCodeError(QStringLiteral("IBAN"),
                                    QStringLiteral("QR-Rechnung: Eine QR-Referenz verlangt eine QR-IBAN; \"%1\" "
                                                   "ist keine (IBAN).")
                                        .arg(IBAN));
    } else if (referenceType == u"SCOR" || referenceType == u"NON") {
        if (qrIban)
            throw EPaymentCodeError(QStringLiteral("IBAN"),
                                    QStringLiteral("QR-Rechnung: Die QR-IBAN \"%1\" verlangt eine QR-Referenz; "
                                                   "für den Referenztyp %2 ist die gewöhnliche IBAN anzugeben "
                                                   "(IBAN).")
                                        .arg(IBAN, referenceType));
    } else {
        throw EPaymentCodeError(QStringLiteral("Referenztyp"),
                                QStringLiteral("QR-Rechnung: \"%1\" ist kein Referenztyp; erlaubt sind QRR, SCOR "
                                               "und NON (Referenztyp).")
                                    .arg(referenceType));
    }
}

} // namespace kl

// ---- payment references

namespace kl {

namespace {

QString digitsOf(const QString &text)
{
    QString digits;
    // Only 0 to 9 count; everything else is dropped silently, so "AB-12 3" gives "123".
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

} // namespace

QChar ESRCheckDigit(const QString &digits)
{
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    // Each digit is added to the carry and the sum's last digit selects the next carry. For "12"
    // the carry goes from 0 to 9 and again to 9, so the check digit is 1.
    int carry = 0;
    for (const QChar c : digits) {
        if (c == u' ' || c == u'\t' || c == u'-')
            continue;
        // "@" marks a foreign character; as it is no digit, comparing it with a real check digit
        // fails.
        if (c < u'0' || c > u'9')
            return u'@';
        carry = table[(carry + (c.unicode() - u'0')) % 10];
    }
    // The outer modulo turns 10 into 0 when the carry is 0, which is also the result for an empty
    // text.
    return QChar(u'0' + (10 - carry) % 10);
}

QString BuildESRReferenceNumber(const QString &customerId, const QString &number, bool withCheckDigit,
                                bool grouped)
{
    const QString id = digitsOf(customerId);
    const QString digits = digitsOf(number);
    // At most 25 digits are let through, so the padding below always puts at least one zero in
    // front of the number.
    if (id.size() + digits.size() >= 26)
        throw EInvalidArgument(QStringLiteral("Die Referenznummer aus Kundennummer \"%1\" und Nummer \"%2\" hat "
                                              "mehr als 25 Ziffern.")
                                   .arg(customerId, number));
    // Zeros fill the gap up to 26 digits: customer "123" and number "45" give "123", 21 zeros and
    // "45". With the check digit that makes the 27 digits swissReference asks for.
    QString reference = id + digits.rightJustified(26 - id.size(), u'0');
    if (withCheckDigit)
        reference += ESRCheckDigit(reference);
    if (!grouped)
        return reference;
    QStringList blocks;
    // Blocks are cut from the right, so the short one comes first: 27 digits become 2 and then
    // five times 5. qMax keeps the start of that first block from going below 0.
    for (qsizetype end = reference.size(); end > 0; end -= 5)
        blocks.prepend(reference.mid(qMax<qsizetype>(0, end - 5), end - qMax<qsizetype>(0, end - 5)));
    return blocks.join(u' ');
}

QString RFCheckDigits(const QString &reference)
{
    const QString text = RemoveBlanks(reference).toUpper();
    // "RF00" stands at the end in place of the real check digits, already in the order used for
    // checking. For "1" this is 1271500, remainder 24, so the check digits are 98 - 24 = 74; with
    // them the remainder becomes 1.
    const int remainder = mod97(text + QStringLiteral("RF00"));
    if (remainder < 0) {
        // Tests the characters one at a time to name the culprit. The appended "RF00" is valid, so
        // a negative remainder must come from the text and the loop is certain to throw.
        for (const QChar c : text)
            if (mod97(QString(c)) < 0)
                throw EInvalidArgument(QStringLiteral("Die Referenz \"%1\" enthält das Zeichen \"%2\"; erlaubt "
                                                      "sind Buchstaben und Ziffern.")
                                           .arg(reference, c));
    }
    // The result lies between 2 and 98, hence the padding to two digits.
    return QString::number(98 - remainder).rightJustified(2, u'0');
}

QString BuildRFReference(const QString &reference)
{
    // The length is not limited here, but swissReference takes at most 25 characters in all, which
    // leaves 21 for the reference.
    const QString text = RemoveBlanks(reference).toUpper();
    return QStringLiteral("RF") + RFCheckDigits(text) + text;
}

QString FormatRFReference(const QString &reference)
{
    // The printed form in groups of four: "1" gives "RF74 1".
    return GroupTextInBlocks(BuildRFReference(reference), 4);
}

QString GroupTextInBlocks(const QString &text, int blockLength)
{
    // A block length of 0 would never advance the loop below, so such lengths return the text
    // ungrouped.
    if (blockLength <= 0)
        return text;
    QStringList blocks;
    for (qsizetype i = 0; i < text.size(); i += blockLength)
        blocks << text.mid(i, blockLength);
    return blocks.join(u' ');
}

QString FormatIBAN(const QString &iban)
{
    // Existing blanks go first, so an IBAN that is already grouped is not split in the wrong
    // places.
    return GroupTextInBlocks(RemoveBlanks(iban), 4);
}

QString FormatQRIBAN(const QString &qriban)
{
    return FormatIBAN(qriban);
}

QString FormatQRAmount(Currency amount)
{
    // Without the second argument the amount is rounded to five cents; pass false to show the
    // exact cents.
    return FormatQRAmount(amount, true);
}

QString FormatQRAmount(Currency amount, bool roundToFiveCents)
{
    const Currency rounded = roundToFiveCents ? RoundTo5Cents(amount) : amount;
    const bool negative = rounded < 0;
    // The sign is taken off first and put back at the end, so that division and grouping deal with
    // digits only. Anything below a cent is cut off by the division.
    const quint64 cents = quint64(negative ? -rounded : rounded) / 100;
    QString whole = QString::number(cents / 100);
    // Blanks are inserted from the right, so the positions still to come do not shift: "1234567"
    // becomes "1234 567" and then "1 234 567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (negative ? QStringLiteral("-") : QString()) + whole + u'.'
           + QString::number(cents % 100).rightJustified(2, u'0');
}

QString GetInvoiceEPCQRCodeText(const QString &CurrencyString, const QString &BIC, const QString &Receipient,
                                const QString &IBAN, const QString &invoiceNumber, const QString &comment,
                                Currency Value)
{
    const QString currency = currencyCode(CurrencyString, kGiroCode);
    // An invoice in another currency or below one cent simply gets no code, shown by an empty
    // result. Other refusals, such as an amount above the limit, still throw from
    // GetEPCQRCodeText.
    if ((!currency.isEmpty() && currency != u"EUR") || Value < kCent)
        return QString();
    const QString iban = RemoveBlanks(IBAN);
    QString text = QStringLiteral("Rechnungsnummer: ") + invoiceNumber;
    if (!comment.trimmed().isEmpty())
        text += u' ' + comment.trimmed();
    text = firstChars(oneLine(text), 140);
    // The purpose is the last line: the payload without it is what a one
    // character purpose gives, less that character.
    const qsizetype others =
        GetEPCQRCodeText(currency, BIC, Receipient, iban, QString(), QStringLiteral("x"), QString(), Value)
            .toUtf8()
            .size()
        - 1;
    // The measuring call has already thrown if not even one byte of purpose fits, so others is at
    // most 330 here. With others at 210, the text is shortened to 121 bytes. A surrogate pair is
    // removed as a whole, since half a character could not be encoded.
    while (!text.isEmpty() && others + text.toUtf8().size() > kGiroCodeMaxBytes)
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
    // Shortening may leave a blank at the end; trimming it can only make the payload smaller, so
    // the limit still holds.
    return GetEPCQRCodeText(currency, BIC, Receipient, iban, QString(), text.trimmed(), QString(), Value);
}

} // namespace kl
