#pragma once
// The callers of the phone benchmarks: 100,000 live contacts of 10,000
// clients taking part in the lookup, each with a number of the own area and
// every third one with a mobile number, their stored dialable forms built as
// the contact object builds them (own codes 49 / 0821).
#include "benchsupport.h"

#include "contactcti.h"
#include "textformat.h"

namespace kl::bench {

constexpr int kPhoneContacts = 100000;
constexpr int kPhoneClients = 10000;
inline const QString kPhoneCountry = QStringLiteral("49");
inline const QString kPhoneArea = QStringLiteral("0821");

inline QString BenchPhoneContactKey(int n) { return BenchNumberedKey(u'3', n); }
inline QString BenchPhoneClientKey(int n) { return BenchNumberedKey(u'4', n); }
inline QString BenchPhoneOf(int n)
{
    return QStringLiteral("0821 / %1-%2").arg(100 + n / 1000).arg(n % 1000, 3, 10, QLatin1Char('0'));
}

// Fills the tables clients (client_nr) and contacts (contact_nr, client_nr,
// phone1, mobile, cti_phone, cti_active and, withNormalized, phone_norm: the
// normalized number), 5,000 rows a transaction; indexes contacts.client_nr.
// Failures raise.
inline void BenchFillPhoneContacts(TKLADConnection *main, bool withNormalized)
{
    constexpr int rowsPerTransaction = 5000;
    QList<QVariantList> clients;
    for (int c = 1; c <= kPhoneClients; ++c)
        clients.append({BenchPhoneClientKey(c)});
    main->StartTransaction();
    KLDBExecSQLRepeatedParams(QStringLiteral("insert into clients (client_nr) values (?)"), clients, main);
    main->Commit();
    const QString insert = withNormalized
                               ? QStringLiteral("insert into contacts (contact_nr, client_nr, phone1, mobile, cti_phone, "
                                                "cti_active, phone_norm) values (?, ?, ?, ?, ?, 1, ?)")
                               : QStringLiteral("insert into contacts (contact_nr, client_nr, phone1, mobile, cti_phone, "
                                                "cti_active) values (?, ?, ?, ?, ?, 1)");
    for (int first = 1; first <= kPhoneContacts; first += rowsPerTransaction) {
        QList<QVariantList> rows;
        for (int n = first; n < first + rowsPerTransaction && n <= kPhoneContacts; ++n) {
            const QString phone = BenchPhoneOf(n);
            const QString mobile = n % 3 == 0 ? QStringLiteral("0171 %1").arg(5000000 + n) : QString();
            QVariantList row{BenchPhoneContactKey(n), BenchPhoneClientKey(n % kPhoneClients + 1), phone,
                             mobile.isEmpty() ? QVariant() : QVariant(mobile),
                             BuildContactCTIPhones(phone, QString(), mobile, kPhoneCountry, kPhoneArea)};
            if (withNormalized)
                row.append(NormalizePhoneNumber(phone, false));
            rows.append(row);
        }
        main->StartTransaction();
        KLDBExecSQLRepeatedParams(insert, rows, main);
        main->Commit();
    }
    KLDBExecSQLDirect(QStringLiteral("create index ix_contacts_client on contacts (client_nr)"), main);
    BenchAnalyze(main, QStringLiteral("contacts"));
    BenchAnalyze(main, QStringLiteral("clients"));
}

} // namespace kl::bench
