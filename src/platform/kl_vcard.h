#pragma once
// A small vCard reader (versions 2.1, 3.0 and 4.0) for the client import: it
// reads the first card of a file with folded lines, quoted-printable values,
// per-value character sets and escaped structured values, and keeps only what
// the import takes (names, organisation, addresses, e-mails, phones, birthday,
// unique id, and for the contact import title, department, typed phones,
// web page, revision time and the customer number of the program), and
// writes the customer number back into a card file. Headless: Qt Core only.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// One ADR value (the parts the import uses).
struct TKLVCardAddress {
    QString street;
    QString locality;
    QString postalCode;
    QString nation;
};

// One TEL value with its types, upper-cased ("WORK", "HOME", "CELL", "FAX",
// "VOICE", "PREF", ...).
struct TKLVCardPhone {
    QString number;
    QStringList types;
    bool is(const char *type) const { return types.contains(QString::fromLatin1(type)); }
};

// The name of the property that holds the program's customer number.
inline constexpr char kKLVCardCustomerIdProperty[] = "X-KL-CUSTOMERID";

// The values of one card; absent values are empty (birthday: invalid date).
struct TKLVCard {
    QString version;        // "2.1", "3.0" or "4.0"
    QString formattedName;  // FN
    QString familyName;     // N, first part
    QString givenName;      // N, second part
    QString honorific;      // N, fourth part (prefix: "Herr", "Frau", ...)
    QString organisation;   // ORG, first part
    QString department;     // ORG, second part
    QString jobTitle;       // TITLE
    QList<TKLVCardAddress> addresses;
    QStringList emails;
    QStringList phones;
    QList<TKLVCardPhone> typedPhones;   // the same numbers with their types
    QString url;            // the first URL
    QDate birthday;         // BDAY with a year
    QString uid;            // UID
    QDateTime revision;     // REV (invalid when absent or unreadable)
    QString customerId;     // X-KL-CUSTOMERID
};

// Reads the first card of the bytes. False with a German error text when the
// bytes hold no complete card of a known version or a line cannot be read.
bool KLParseVCard(const QByteArray &data, TKLVCard &card, QString *error = nullptr);

// Reads the file and parses its first card; false with the error text when the
// file cannot be read or parsed.
bool KLReadVCardFile(const QString &fileName, TKLVCard &card, QString *error = nullptr);

// The bytes of a card file with the customer number set in its first card:
// an X-KL-CUSTOMERID line of that card is replaced, else one is added before
// its END:VCARD; the rest of the bytes stays as it was. False with an error
// text when the bytes hold no complete card.
bool KLVCardWithCustomerId(const QByteArray &data, const QString &customerId, QByteArray &out,
                           QString *error = nullptr);

} // namespace kl
