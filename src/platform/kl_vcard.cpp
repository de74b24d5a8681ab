/*
 * Reads the first vCard in a block of bytes into a card structure, and can write a customer number
 * into such a card. Reading joins physical lines to logical ones, splits each into name,
 * parameters and raw value, decodes the value to text, then splits that at semicolons and stores
 * the parts by property name. Writing first runs the same parse as a check, but then works on the
 * original physical lines so that the rest of the data keeps its bytes. Failures return false with
 * a German message in the optional error text.
 */
#include "kl_vcard.h"

#include "kl_codepage.h"

#include <QFile>
#include <QTimeZone>
#include <QStringConverter>
#include <QStringDecoder>

#include <cctype>
#include <optional>

namespace kl {

namespace {

struct TLine {
    int number = 0;   // 1-based number of the line's first physical line
    QByteArray text;
};

// Looks only in front of the first colon, so the word inside a value does not count. The check
// matters because base64 data may also end with "=", which is padding there and no soft line
// break.
bool isQuotedPrintableLine(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// Physical lines joined to logical ones: a line starting with a blank or a tab
// continues the previous one (the blank dropped; version 2.1 keeps it, its
// folding only breaks lines at blanks), and in a quoted-printable value a
// line ending with "=" goes on in the next line (a soft line break).
QList<TLine> logicalLines(QByteArray data)
{
    const QByteArray upper = data.toUpper();
    // mid(0) keeps the leading blank of a continuation, mid(1) drops it. The version is searched
    // in the raw bytes because properties can be split only after the lines have been joined.
    const int foldKeep = upper.contains("\nVERSION:2.1") || upper.startsWith("VERSION:2.1") ? 0 : 1;
    // With the byte order mark left in place the first line would not compare equal to
    // BEGIN:VCARD.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<TLine> lines;
    bool softBreak = false;
    int number = 0;
    for (QByteArray physical : data.split('\n')) {
        // Blank and continuation lines are counted too, so messages give the line number as a text
        // editor shows it.
        ++number;
        if (physical.endsWith('\r'))
            physical.chop(1);
        // Must come before the fold test: after a soft break, a blank at the start of the next
        // line belongs to the value. "ab=" followed by " cd" gives "ab cd".
        if (softBreak) {
            lines.last().text.chop(1);
            lines.last().text += physical;
        } else if (!lines.isEmpty() && (physical.startsWith(' ') || physical.startsWith('\t'))) {
            lines.last().text += physical.mid(foldKeep);
        } else if (!physical.trimmed().isEmpty()) {
            lines.append({number, physical});
        } else {
            continue;
        }
        // Tests the joined line, not the physical one, because only the joined line still has the
        // header that names the encoding. This lets one value run over several soft breaks.
        const QByteArray &last = lines.last().text;
        softBreak = last.endsWith('=') && isQuotedPrintableLine(last);
    }
    return lines;
}

// The index of the first `sep` outside double quotes, -1 when none.
int indexOutsideQuotes(const QByteArray &text, char sep, int from = 0)
{
    bool quoted = false;
    for (int i = from; i < text.size(); ++i) {
        if (text.at(i) == '"')
            quoted = !quoted;
        else if (!quoted && text.at(i) == sep)
            return i;
    }
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // "=C3=BC" becomes the two bytes C3 and BC, which the character set step later reads as
        // one letter. An "=" without two hexadecimal digits stays as it is. The uchar casts are
        // needed because isxdigit is undefined for negative values.
        if (c == '=' && i + 2 < value.size() && isxdigit(uchar(value.at(i + 1))) && isxdigit(uchar(value.at(i + 2)))) {
            out += char(value.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
            continue;
        }
        if (c == '=' && i == value.size() - 1)
            continue;   // a soft break left at the end
        out += c;
    }
    return out;
}

// One property of the card: upper-cased name without group, its parameters and
// the raw value.
struct TProperty {
    QByteArray name;
    QByteArray encoding;   // upper-cased ENCODING, or a bare QUOTED-PRINTABLE / BASE64
    QByteArray charset;
    QList<QByteArray> types;   // upper-cased TYPE values and bare type words
    QByteArray value;
};

std::optional<TProperty> splitProperty(const QByteArray &line)
{
    // A quoted parameter may contain a colon, as in ADR;LABEL="a:b":;;Street, so a plain search
    // would cut the line too early. A line without a colon, or with nothing before it, is no
    // property.
    const int colon = indexOutsideQuotes(line, ':');
    if (colon <= 0)
        return std::nullopt;
    TProperty p;
    p.value = line.mid(colon + 1);
    const QByteArray head = line.left(colon);
    int start = 0;
    bool first = true;
    // The last part sets end to the size of the head, so start becomes size + 1 and the loop
    // stops.
    while (start <= head.size()) {
        int end = indexOutsideQuotes(head, ';', start);
        if (end < 0)
            end = head.size();
        const QByteArray part = head.mid(start, end - start).trimmed();
        if (first) {
            // A group prefix is dropped: "item1.tel" gives TEL.
            p.name = part.mid(part.lastIndexOf('.') + 1).toUpper();
            first = false;
        } else {
            // The order of the tests matters: bare encoding words must be recognised before the
            // last branch, which takes every other bare word as a type. Other parameters with a
            // value are ignored. Quotes are removed after the split, so TYPE="work,voice" gives
            // WORK and VOICE.
            const int eq = part.indexOf('=');
            const QByteArray key = (eq < 0 ? part : part.left(eq)).toUpper();
            const QByteArray val = eq < 0 ? QByteArray() : part.mid(eq + 1);
            if (key == "ENCODING")
                p.encoding = val.toUpper();
            else if (eq < 0 && (key == "QUOTED-PRINTABLE" || key == "BASE64"))
                p.encoding = key;
            else if (key == "CHARSET")
                p.charset = val;
            else if (key == "TYPE")
                for (const QByteArray &t : val.split(','))
                    p.types << t.trimmed().toUpper().replace("\"", "");
            else if (eq < 0)
                p.types << key;   // version 2.1 names a type bare: TEL;WORK;FAX
        }
        start = end + 1;
    }
    if (p.name.isEmpty())
        return std::nullopt;
    return p;
}

// The value as text: quoted-printable decoded, then read in its character set
// (none given: UTF-8, or Windows-1252 when the bytes are no UTF-8).
bool decodeText(const TProperty &p, QString &text, QString *error)
{
    // Only quoted-printable is undone here; a value in any other encoding goes on as its raw
    // bytes.
    const QByteArray bytes = p.encoding == "QUOTED-PRINTABLE" ? decodeQuotedPrintable(p.value) : p.value;
    const QByteArray charset = p.charset.toLower();
    // Handled by the suite's own decoder before Qt is asked for an encoding by name.
    if (charset == "windows-1252" || charset == "cp1252") {
        text = DecodeWindows1252(bytes);
        return true;
    }
    if (!charset.isEmpty()) {
        const auto encoding = QStringConverter::encodingForName(charset.constData());
        if (!encoding) {
            if (error)
                *error = QStringLiteral("Unbekannter Zeichensatz: %1").arg(QString::fromLatin1(p.charset));
            return false;
        }
        QStringDecoder decoder(*encoding);
        text = decoder.decode(bytes);
        return true;
    }
    // hasError() tells something only after the decoded result has been assigned to the text. A
    // lone byte FC, for example, is not valid UTF-8, so the whole value is read again as
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeWindows1252(bytes);
    return true;
}

// Splits at ";" not escaped by a backslash and resolves the escapes.
QStringList structuredParts(const QString &text)
{
    // Starts with one empty part, so the result is never empty. "Meier\; Sohn;Anna" gives "Meier;
    // Sohn" and "Anna". A backslash at the very end has nothing to escape and stays.
    QStringList parts{QString()};
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(++i);
            parts.last() += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else if (c == u';') {
            parts.append(QString());
        } else {
            parts.last() += c;
        }
    }
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// Properties may leave out trailing parts; a missing one reads as empty instead of indexing past
// the list.
QString part(const QStringList &parts, int index)
{
    return index < parts.size() ? parts.at(index) : QString();
}

QDate birthdayOf(const QString &value)
{
    // Cuts off a time, so "1980-05-17T00:00:00Z" still gives the date. A text matching neither
    // format gives an invalid date and no error.
    const QString date = value.section(u'T', 0, 0).trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(date, format);
        if (d.isValid())
            return d;
    }
    return QDate();   // "--0517" and other forms without a year
}

// REV as a time: "2026-03-10T09:30:00Z", "20260310T093000Z" (UTC with a
// trailing Z, else local) or a date alone.
QDateTime revisionOf(const QString &value)
{
    QString v = value.trimmed();
    // The Z is taken off first because none of the formats below contains it.
    const bool utc = v.endsWith(u'Z') || v.endsWith(u'z');
    if (utc)
        v.chop(1);
    for (const QString &format : {QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyyMMddTHHmmss"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm"), QStringLiteral("yyyyMMddTHHmm")}) {
        QDateTime dt = QDateTime::fromString(v, format);
        if (dt.isValid()) {
            // fromString() yields local time, so date and time are put together again as UTC and
            // then converted: 09:30 with Z becomes 10:30 in a zone one hour ahead.
            if (utc)
                dt = QDateTime(dt.date(), dt.time(), QTimeZone::utc()).toLocalTime();
            return dt;
        }
    }
    // A text that fits none of the time formats can still supply its date, which then counts from
    // midnight local time.
    const QDate d = birthdayOf(v);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Returns false every time, so a caller can report and leave in one statement; a null error
// pointer is accepted.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool KLParseVCard(const QByteArray &data, TKLVCard &card, QString *error)
{
    // Cleared before anything can fail, so no values of an earlier card remain. A failure further
    // down may still leave the card partly filled, so its content counts only when true is
    // returned.
    card = TKLVCard();
    const QList<TLine> lines = logicalLines(data);
    int begin = 0;
    // Anything in front of the first BEGIN:VCARD is skipped without being checked.
    while (begin < lines.size() && lines.at(begin).text.trimmed().toUpper() != "BEGIN:VCARD")
        ++begin;
    if (begin == lines.size())
        return fail(error, QStringLiteral("Die Datei enthält keine vCard (BEGIN:VCARD fehlt)."));

    int depth = 0;   // cards nested in the card (AGENT of version 2.1) are skipped
    bool ended = false;
    // Stops at the END that closes the first card; further cards in the data are not read.
    for (int i = begin + 1; i < lines.size() && !ended; ++i) {
        const TLine &line = lines.at(i);
        const std::optional<TProperty> p = splitProperty(line.text);
        if (!p)
            return fail(error, QStringLiteral("Zeile %1 ist keine gültige vCard-Zeile: %2")
                                   .arg(line.number)
                                   .arg(QString::fromUtf8(line.text.left(60))));
        const QByteArray upperValue = p->value.trimmed().toUpper();
        // BEGIN and END are handled before the depth test, otherwise a nested card could never be
        // closed. With one nested card, depth goes from 0 to 1 and back to 0, and only the next
        // END finishes.
        if (p->name == "BEGIN" && upperValue == "VCARD") {
            ++depth;
            continue;
        }
        if (p->name == "END" && upperValue == "VCARD") {
            if (depth == 0)
                ended = true;
            else
                --depth;
            continue;
        }
        if (depth > 0)
            continue;
        static const QList<QByteArray> used{"VERSION", "FN",  "N",   "ORG",  "ADR",  "EMAIL",          "TEL",
                                            "BDAY",    "UID", "URL", "REV", "TITLE", kKLVCardCustomerIdProperty};
        // Unused properties are left out before decoding, so an unknown character set in one of
        // them does not reject the card.
        if (!used.contains(p->name))
            continue;
        QString text;
        if (!decodeText(*p, text, error)) {
            // decodeText() has already put its message into the error text; here the line number
            // goes in front of it.
            if (error)
                *error = QStringLiteral("Zeile %1: %2").arg(line.number).arg(*error);
            return false;
        }
        // Single values are split as well, to resolve their escapes, and joined again with ";". A
        // semicolon inside a name thus survives, but blanks around it are lost.
        const QStringList parts = structuredParts(text);
        const QString whole = parts.join(u';');
        if (p->name == "VERSION") {
            card.version = whole;
        } else if (p->name == "FN") {
            card.formattedName = whole;
        } else if (p->name == "N") {
            // Index 2 (additional names) and index 4 (suffixes) are not used.
            card.familyName = part(parts, 0);
            card.givenName = part(parts, 1);
            card.honorific = part(parts, 3);
        } else if (p->name == "ORG") {
            card.organisation = part(parts, 0);
            card.department = part(parts, 1);
        } else if (p->name == "TITLE") {
            card.jobTitle = whole;
        } else if (p->name == "URL") {
            // The first URL that is not empty wins, while a repeated FN, N or ORG overwrites the
            // earlier one.
            if (card.url.isEmpty())
                card.url = whole;
        } else if (p->name == "REV") {
            card.revision = revisionOf(whole);
        } else if (p->name == kKLVCardCustomerIdProperty) {
            card.customerId = whole;
        } else if (p->name == "ADR") {
            // post office box;extended address;street;locality;region;postal code;country
            card.addresses.append({part(parts, 2), part(parts, 3), part(parts, 5), part(parts, 6)});
        } else if (p->name == "EMAIL") {
            if (!whole.isEmpty())
                card.emails.append(whole);
        } else if (p->name == "TEL") {
            // Version 4.0 may write a number as a URI: "tel:+49301234" is stored as "+49301234".
            QString number = whole;
            if (number.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            if (!number.isEmpty()) {
                // Both lists grow together, so the same index means the same number in each.
                card.phones.append(number);
                QStringList types;
                for (const QByteArray &t : p->types)
                    types << QString::fromLatin1(t);
                card.typedPhones.append({number, types});
            }
        } else if (p->name == "BDAY") {
            card.birthday = birthdayOf(whole);
        } else if (p->name == "UID") {
            card.uid = whole;
        }
    }
    if (!ended)
        return fail(error, QStringLiteral("Die vCard ist unvollständig (END:VCARD fehlt)."));
    // Checked after the loop because VERSION may stand at any place in the card.
    if (card.version.isEmpty())
        return fail(error, QStringLiteral("Die vCard hat keine Versionsangabe (VERSION)."));
    if (card.version != u"2.1" && card.version != u"3.0" && card.version != u"4.0")
        return fail(error, QStringLiteral("Die vCard-Version %1 wird nicht unterstützt.").arg(card.version));
    return true;
}

bool KLReadVCardFile(const QString &fileName, TKLVCard &card, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Clears the card here too, so a file that cannot be opened leaves no old values, just as
        // KLParseVCard() does.
        card = TKLVCard();
        return fail(error, file.errorString());
    }
    return KLParseVCard(file.readAll(), card, error);
}

bool KLVCardWithCustomerId(const QByteArray &data, const QString &customerId, QByteArray &out, QString *error)
{
    // The parsed card itself is not used; the call makes sure that only a readable card is
    // changed. On failure `out` keeps its former content.
    TKLVCard card;
    if (!KLParseVCard(data, card, error))
        return false;
    // A single CRLF in the data is enough for the new line to end that way.
    const QByteArray eol = data.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    // Physical lines with their breaks, so everything but the one line stays byte for byte.
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        // The break stays with its line, and a last line without a break is taken up to the end of
        // the data.
        end = end < 0 ? data.size() : end + 1;
        lines << data.mid(start, end - start);
        start = end;
    }
    const auto bare = [](QByteArray line) { return line.trimmed().toUpper(); };
    const auto isProperty = [&](const QByteArray &line) {
        const QByteArray upper = bare(line);
        const int colon = upper.indexOf(':');
        const int semi = upper.indexOf(';');
        // The name ends at the first ";" or ":", whichever comes first, so a line with parameters
        // is found too. The comparison is with an upper-cased name, so the constant must be in
        // upper case.
        const int cut = semi >= 0 && (colon < 0 || semi < colon) ? semi : colon;
        const QByteArray name = cut < 0 ? upper : upper.left(cut);
        return name.mid(name.lastIndexOf('.') + 1) == kKLVCardCustomerIdProperty;
    };
    // Backslashes have to be doubled first, otherwise those added for commas and semicolons would
    // be doubled as well. "A;1" is written as "A\;1", which structuredParts() turns back into
    // "A;1".
    const QByteArray value = customerId.toUtf8().replace('\\', "\\\\").replace(',', "\\,").replace(';', "\\;");
    const QByteArray newLine = QByteArray(kKLVCardCustomerIdProperty) + ':' + value + eol;
    QByteArray result;
    bool inCard = false;
    bool done = false;
    int depth = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const QByteArray upper = bare(line);
        // The first BEGIN opens the card and any further one before its END counts as nested, so a
        // customer number inside a nested card stays untouched.
        if (!done && upper == "BEGIN:VCARD") {
            if (inCard)
                ++depth;
            inCard = true;
        } else if (!done && inCard && upper == "END:VCARD") {
            if (depth > 0) {
                --depth;
            } else {
                // The new line goes directly in front of the closing END, wherever the old one
                // stood. From then on `done` lets all remaining lines pass unchanged, including
                // further cards.
                result += newLine;
                done = true;
            }
        } else if (!done && inCard && depth == 0 && isProperty(line)) {
            // the old line and its folded continuations go
            while (i + 1 < lines.size() && (lines.at(i + 1).startsWith(' ') || lines.at(i + 1).startsWith('\t')))
                ++i;
            continue;
        }
        result += line;
    }
    // Assigned only after the whole result has been built.
    out = result;
    return true;
}

} // namespace kl
