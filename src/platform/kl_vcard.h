#pragma once
// A small vCard reader (versions 2.1, 3.0 and 4.0) for the client import: it
// reads the first card of a file with folded lines, quoted-printable values,
// per-value character sets and escaped structured values, and keeps only what
// the import takes (names, organisation, addresses, e-mails, phones, birthday,
// unique id). Headless: Qt Core only.

#include <QByteArray>
#include <QDate>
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

// The values of one card; absent values are empty (birthday: invalid date).
struct TKLVCard {
    QString version;        // "2.1", "3.0" or "4.0"
    QString formattedName;  // FN
    QString familyName;     // N, first part
    QString givenName;      // N, second part
    QString organisation;   // ORG, first part
    QList<TKLVCardAddress> addresses;
    QStringList emails;
    QStringList phones;
    QDate birthday;         // BDAY with a year
    QString uid;            // UID
};

// Reads the first card of the bytes. False with a German error text when the
// bytes hold no complete card of a known version or a line cannot be read.
bool KLParseVCard(const QByteArray &data, TKLVCard &card, QString *error = nullptr);

// Reads the file and parses its first card; false with the error text when the
// file cannot be read or parsed.
bool KLReadVCardFile(const QString &fileName, TKLVCard &card, QString *error = nullptr);

} // namespace kl
