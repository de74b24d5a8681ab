#pragma once
// The rows the client, contact and work-group picker tests search: clients
// active and inactive, cancelled, above and without a security level, with
// texts that only match themselves; contacts of those clients; work groups
// with a live and a cancelled membership of the signed-in user and one he
// leads. The signed-in user S has security level 2.

#include "../../model/klentities_testkit.h"

#include "guidkeys.h"
#include "kl_personpickerqueries.h"
#include "kl_qstringprint.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test::persons {


// Clients
inline const QString kMuster = testKey(1);    // "Muster GmbH", number 1042, inactive
inline const QString kBau = testKey(2);       // "Bau 1042 GmbH", number 7
inline const QString kGeheim = testKey(3);    // "Geheim 1042 AG", number 8, level 4
inline const QString kRef = testKey(4);       // "Ref Kunde", reference "K-77", no number
inline const QString kAlt = testKey(5);       // "Alt 1042", cancelled
inline const QString kNull = testKey(6);      // "Nullstufe", no level
inline const QString kHara = testKey(7);      // "Sean O'Hara KG"
inline const QString kTop = testKey(8);       // "Top 100% GmbH"
inline const QString kBo = testKey(9);        // "b_o Bau"
inline const QString kNoten = testKey(10);    // "Noten" + a character beyond the BMP
inline const QString kUnknown = testKey(99);

// Contacts
inline const QString kZeller = testKey(21);   // Anna Zeller (Bau), e-mail
inline const QString kAdlerB = testKey(22);   // Bernd Adler (Bau), phone
inline const QString kAdlerA = testKey(23);   // Anna Adler (Bau)
inline const QString kMusterAnna = testKey(24); // Anna Muster (Muster: inactive client)
inline const QString kGeheimAnna = testKey(25); // Anna Geheim (Geheim: level 4)
inline const QString kInactive = testKey(26); // Anna Ruhe (Bau), inactive contact
inline const QString kCancelled = testKey(27); // Anna Storno (Bau), cancelled
inline const QString kRefAnna = testKey(28);  // Frau Anna O'Brien (Ref), e-mail

// Work groups
inline const QString kVertrieb = testKey(41); // "Vertrieb" [VT]; S a live member
inline const QString kTechnik = testKey(42);  // "Technik"; S's membership cancelled
inline const QString kService = testKey(43);  // "Service" [SV]; S leads it
inline const QString kAltGruppe = testKey(44); // "Technik Alt", cancelled

class PersonPickersDbTest : public EntityDbTest {
protected:
    PersonPickersDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("workgroups"),
                         QStringLiteral("workgroupusers")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString stamp = QStringLiteral("2025-01-01 00:00:00");
        auto client = [&](const QString &key, const QString &name, const QVariant &id, int active,
                          const QVariant &level, const QString &reference = QString(), bool cancelled = false) {
            exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, securitylevel, "
                                "clientreference, storniert) values (?, ?, ?, ?, ?, ?, ?)"),
                 {key, name, id, active, level, reference.isEmpty() ? QVariant() : QVariant(reference),
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        client(kMuster, QStringLiteral("Muster GmbH"), 1042, 0, 0);
        client(kBau, QStringLiteral("Bau 1042 GmbH"), 7, 1, 0);
        client(kGeheim, QStringLiteral("Geheim 1042 AG"), 8, 1, 4);
        client(kRef, QStringLiteral("Ref Kunde"), QVariant(), 1, 2, QStringLiteral("K-77"));
        client(kAlt, QStringLiteral("Alt 1042"), 11, 1, 0, QString(), true);
        client(kNull, QStringLiteral("Nullstufe"), 12, 1, QVariant());
        client(kHara, QStringLiteral("Sean O'Hara KG"), 13, 1, 0);
        client(kTop, QStringLiteral("Top 100% GmbH"), 14, 1, 0);
        client(kBo, QStringLiteral("b_o Bau"), 15, 1, 0);
        if (holdsBeyondBmp())
            client(kNoten, QStringLiteral("Noten \U0001D11E"), 16, 1, 0);

        auto contact = [&](const QString &key, const QString &clientNr, const QString &first, const QString &last,
                           int active = 1, bool cancelled = false, const QString &email = QString(),
                           const QString &phone = QString(), int salutation = 0) {
            exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name, active, "
                                "email1, phone1, salutation, storniert) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                 {key, clientNr, first, last, active, email.isEmpty() ? QVariant() : QVariant(email),
                  phone.isEmpty() ? QVariant() : QVariant(phone), salutation,
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        contact(kZeller, kBau, QStringLiteral("Anna"), QStringLiteral("Zeller"), 1, false,
                QStringLiteral("anna@bau.example"));
        contact(kAdlerB, kBau, QStringLiteral("Bernd"), QStringLiteral("Adler"), 1, false, QString(),
                QStringLiteral("0711 1"));
        contact(kAdlerA, kBau, QStringLiteral("Anna"), QStringLiteral("Adler"));
        contact(kMusterAnna, kMuster, QStringLiteral("Anna"), QStringLiteral("Muster"));
        contact(kGeheimAnna, kGeheim, QStringLiteral("Anna"), QStringLiteral("Geheim"));
        contact(kInactive, kBau, QStringLiteral("Anna"), QStringLiteral("Ruhe"), 0);
        contact(kCancelled, kBau, QStringLiteral("Anna"), QStringLiteral("Storno"), 1, true);
        contact(kRefAnna, kRef, QStringLiteral("Anna"), QStringLiteral("O'Brien"), 1, false,
                QStringLiteral("ob@ref.example"), QString(), 3);

        auto group = [&](const QString &key, const QString &name, const QString &shortcut,
                         const QString &incharge = QString(), bool cancelled = false) {
            exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, incharge_nr, storniert) "
                                "values (?, ?, ?, ?, ?)"),
                 {key, name, shortcut.isEmpty() ? QVariant() : QVariant(shortcut),
                  incharge.isEmpty() ? QVariant(kNoneKey) : QVariant(incharge),
                  cancelled ? QVariant(stamp) : QVariant()});
        };
        group(kVertrieb, QStringLiteral("Vertrieb"), QStringLiteral("VT"));
        group(kTechnik, QStringLiteral("Technik"), QString());
        group(kService, QStringLiteral("Service"), QStringLiteral("SV"), kUserS);
        group(kAltGruppe, QStringLiteral("Technik Alt"), QString(), QString(), true);
        auto member = [&](int n, const QString &groupNr, bool cancelled) {
            exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, storniert) "
                                "values (?, ?, ?, ?)"),
                 {testKey(60 + n), groupNr, kUserS, cancelled ? QVariant(stamp) : QVariant()});
        };
        member(1, kVertrieb, false);
        member(2, kTechnik, true);
        setLevel(2);
    }

    // MariaDB keeps the schema's text columns in three-byte UTF-8.
    bool holdsBeyondBmp() const { return server() != TestServer::MariaDB; }

    static void setLevel(int level)
    {
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, level,
                          QString(), QString()});
    }

    static void setWorkgroupMode(bool on)
    {
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->ModuleActiveWorkgroups = on;
        sys->WorkgroupMode = on ? klwmMultiWorkgroup : klwmOff;
    }

    // The keys the search finds, sorted.
    static QStringList found(const TKLPickerSearch &search)
    {
        QStringList keys = KLPickerSearchKeys(search);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // The first row's contact and client of a contact search; empty when none.
    static QStringList firstContact(const TKLPickerSearch &search)
    {
        const QList<TKLPickerRow> rows = KLPickerRunSearch(search, 1);
        return rows.isEmpty() ? QStringList{QString(), QString()} : rows.constFirst();
    }
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// A typed text far longer than any column.
inline const QString kLong = QString(10000, u'x');

} // namespace kl::test::persons
