#pragma once
// A new database on Wed 10.06.2026 12:00 for the contact details. Carla is
// signed in with the rights to see, create, edit and delete contacts and to
// see and create clients. The clients (their keys sort in this order):
//   1 "Anders Bau"     number 123, reference "K-1",  remark "Bemerkung Anders"
//   2 "Bauer Holz"     number 124, reference "123",  remark "Bemerkung Bauer"
//   3 "Alpha Technik"  number 4711, reference "R-9", remark "Bemerkung Alpha"
//   4 "Zeta Alt"       number 4712, inactive
// The contacts of "Anders Bau":
//   1 Herr Max Müller, "Einkauf", Ansprechpartner, "HAUPTSTR. 5", 70173
//     Stuttgart, phone "0711 1234", max@anders.de, web "www.example.org",
//     born 01.05.1980 with a birthday card, comment "Ruft gern an"
//   2 Frau Eva O'Brien, "Einkauf", Geschäftsleitung, mobile "0171 555"
//   3 no name, no position, Firmenanschrift, "Lager 1", web "file:///etc/passwd"
//   4 Fritz Klein, no position, Ansprechpartner, "0711 9999", Christmas card
//   5 "Gelöscht" (deleted)
// and one each of the others: 6 Berta Bauer (Bauer Holz), 7 Anna Alpha.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "klcurrentuser.h"
#include "rights.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kCdCarla = QStringLiteral("{83B00000-0000-4000-8000-00000000000C}");
inline const QString kCdGroup = QStringLiteral("{83B00000-0000-4000-8000-0000000000A1}");
inline QString cdClient(int n) { return QStringLiteral("{83B10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString cdContact(int n) { return QStringLiteral("{83B20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

inline const QStringList kCdRights{
    QStringLiteral("{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}"),   // Kontakte anzeigen
    QStringLiteral("{6D541D32-938C-448D-BB48-2DD2D7C67B47}"),   // Kontakt anlegen
    QStringLiteral("{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}"),   // Kontakt bearbeiten
    QStringLiteral("{54EE44FC-3093-47D4-9E89-374D2523223A}"),   // Kontakt löschen
    QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}"),   // Kunden anzeigen
    QStringLiteral("{A894C07D-2741-4709-9FBE-A256DFC8F11E}"),   // Kunde anlegen
    QStringLiteral("{7295AB51-6E7F-4475-9530-99D830C8A10F}"),   // alle Kunden sehen
};

class ContactDetailsDbTest : public PinnedFixtureDbTest {
protected:
    ContactDetailsDbTest() : PinnedFixtureDbTest(QStringLiteral("ContactDetailsDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInWith(kCdRights);
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'CARLA', 'Carla', 'Clausen', 1, 0, 0, 2)"),
             {kCdCarla});
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Vertrieb')"), {kCdGroup});
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {QStringLiteral("{83B00000-0000-4000-8000-0000000000B1}"), kCdCarla, kCdGroup});
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, clientreference, info, relationstate, active, "
            "currency_lcid, securitylevel, color, date_created, creator_nr, lastchange) values "
            "(?, ?, ?, ?, ?, 0, ?, 1031, 0, 0, '2026-03-02 09:00:00', ?, :utcnow)");
        const QVariant none{QMetaType(QMetaType::QString)};
        exec(clients, {cdClient(1), QStringLiteral("Anders Bau"), 123, QStringLiteral("K-1"),
                       QStringLiteral("Bemerkung Anders"), 1, kCdCarla});
        exec(clients, {cdClient(2), QStringLiteral("Bauer Holz"), 124, QStringLiteral("123"),
                       QStringLiteral("Bemerkung Bauer"), 1, kCdCarla});
        exec(clients, {cdClient(3), QStringLiteral("Alpha Technik"), 4711, QStringLiteral("R-9"),
                       QStringLiteral("Bemerkung Alpha"), 1, kCdCarla});
        exec(clients, {cdClient(4), QStringLiteral("Zeta Alt"), 4712, QStringLiteral("R-10"), none, 0, kCdCarla});
        const QString contacts = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, salutation, firstname, name, description, contacttype, "
            "address1, zip, city, country, phone1, mobile, email1, website, birthday, send_card_birthday, "
            "send_card_christmas, send_gift_christmas, comment, active, date_created, creator_nr, lastchange) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 1, '2026-03-02 09:00:00', ?, :utcnow)");
        const QVariant noDate{QMetaType(QMetaType::QDateTime)};
        exec(contacts, {cdContact(1), cdClient(1), 2, QStringLiteral("Max"), QStringLiteral("Müller"),
                        QStringLiteral("Einkauf"), 4, QStringLiteral("HAUPTSTR. 5"), QStringLiteral("70173"),
                        QStringLiteral("Stuttgart"), QStringLiteral("Deutschland"), QStringLiteral("0711 1234"), none,
                        QStringLiteral("max@anders.de"), QStringLiteral("www.example.org"),
                        QDateTime(QDate(1980, 5, 1), QTime(0, 0)), 1, 0, QStringLiteral("Ruft gern an"), kCdCarla});
        exec(contacts, {cdContact(2), cdClient(1), 3, QStringLiteral("Eva"), QStringLiteral("O'Brien"),
                        QStringLiteral("Einkauf"), 3, none, none, none, none, none, QStringLiteral("0171 555"), none,
                        none, noDate, 0, 0, none, kCdCarla});
        exec(contacts, {cdContact(3), cdClient(1), 0, none, none, none, 0, QStringLiteral("Lager 1"), none, none, none,
                        none, none, none, QStringLiteral("file:///etc/passwd"), noDate, 0, 0, none, kCdCarla});
        exec(contacts, {cdContact(4), cdClient(1), 2, QStringLiteral("Fritz"), QStringLiteral("Klein"), none, 4, none,
                        none, none, none, QStringLiteral("0711 9999"), none, none, none, noDate, 0, 1, none, kCdCarla});
        exec(contacts, {cdContact(5), cdClient(1), 0, none, QStringLiteral("Gelöscht"), none, 4, none, none, none,
                        none, QStringLiteral("0711 0000"), none, none, none, noDate, 0, 0, none, kCdCarla});
        exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {cdContact(5)});
        exec(contacts, {cdContact(6), cdClient(2), 3, QStringLiteral("Berta"), QStringLiteral("Bauer"), none, 4, none,
                        none, none, none, QStringLiteral("040 222"), none, none, none, noDate, 0, 0, none, kCdCarla});
        exec(contacts, {cdContact(7), cdClient(3), 3, QStringLiteral("Anna"), QStringLiteral("Alpha"), none, 4, none,
                        none, none, none, QStringLiteral("089 333"), none, none, none, noDate, 0, 0, none, kCdCarla});
        return !HasFailure();
    }

    // Carla signed in holding exactly these rights.
    void signInWith(const QStringList &rights)
    {
        exec(QStringLiteral("delete from usergrouprights where usergroup_nr = ?"), {kCdGroup});
        int n = 0;
        for (const QString &right : rights)
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values "
                                "(?, ?, ?)"),
                 {QStringLiteral("{83B40000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')), kCdGroup, right});
        TKLCurrentUser u;
        u.userNr = kCdCarla;
        u.securityLevel = 2;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        ASSERT_TRUE(KLReadUserRights(kCdCarla));
    }
};

} // namespace kl::test
