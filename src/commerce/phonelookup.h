#pragma once
// The lookup of a phone number among the contacts and their clients: the
// statements that compare it with the contacts' numbers and their stored
// dialable forms, and the reads that run them. Every value reaches the server
// as a bound parameter; the patterns are made of the normalized number, which
// holds only "+" and digits.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

class TKLADConnection;

// One read of the lookup: its text and the values of its named parameters.
struct TPhoneLookupStatement {
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// The column without "/", "(", ")", blanks and "-" as an SQL expression (an
// empty text where the column is NULL). The column name comes from the code.
QString SQLPhoneColumnExpr(const QString &column);

// The reads that look the number up, tried in order until one gives a row;
// none when the number has nothing dialable. On every server but MS Access one
// read; a number of four characters or fewer is compared for equality with
// phone1, phone2 and mobile only, a longer one is looked for in them and in the
// five stored forms of cti_phone (number, international, with and without area
// code, without country code). On MS Access one read a candidate.
QList<TPhoneLookupStatement> PhoneLookupStatements(const QString &number, const QString &countryCode,
                                                   const QString &areaCode, int databaseType);

// The key of the first live contact taking part in the lookup (cti_active 1, of
// a live client) whose numbers match; empty when none. Without codes: the own
// codes of this computer. No connection: the main connection.
QString FindContactByPhone(const QString &number, TKLADConnection *adc = nullptr);
QString FindContactByPhone(const QString &number, const QString &countryCode, const QString &areaCode,
                           TKLADConnection *adc = nullptr);
// The client of that contact; empty when none.
QString FindClientByPhone(const QString &number, TKLADConnection *adc = nullptr);
QString FindClientByPhone(const QString &number, const QString &countryCode, const QString &areaCode,
                          TKLADConnection *adc = nullptr);
// The contact's client_nr; empty when the key is no key or names no contact.
QString GetClientOfContact(const QString &contactKey, TKLADConnection *adc = nullptr);

} // namespace kl
