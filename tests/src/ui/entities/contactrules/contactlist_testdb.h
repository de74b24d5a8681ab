/*
 * Fills a fresh database with a small, fixed set of clients and contacts and signs a user in for
 * tests derived from the fixture. The fixture's build() creates the schema and the rows, SetUp()
 * then does the sign-in, grants the rights and empties the message list, and dora() supplies a
 * matching session for code that takes one as a value. Rows are addressed through keys computed
 * from small numbers, so a test and the inserts must use the same number. The rows depend on one
 * another, with shared names, phone numbers and references, so changing one value can alter what
 * several searches find.
 */
#pragma once
// A new database on Wed 10.06.2026 12:00 for the contact list, with Dora
// (security level 2, signed in, every contact right) and these contacts:
//   "Alpha GmbH" (101, reference "abc", green): Frau Anna Albers (Köln,
//       "HAUPTSTR. 5", 0221 / 12-34, anna@alpha.de, a comment), Herr Olaf O'Brien
//       (no city, second line "hauptstr. 9"), and a cancelled "Storniert"
//   "Beta AG" (102, reference "123"): Frau Zoe Zander (Berlin, user field 3
//       "Nord"), Herr Hans Müller (030 111)
//   "Gamma KG" (123): Herr Hans Müller (030 111), Herr Hans Müller (040 222)
//   "Geheim" (104, level 4): Xaver Xander
//   "Weg" (105, cancelled): Yusuf Yilmaz
// The contact user fields are "Region", "_Branche" and "Bezirk".

#include "clientsquery.h"
#include "contactlisttypes.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kClDora = QStringLiteral("{83A00000-0000-4000-8000-00000000000D}");
// The number is padded with zeros to twelve decimal digits: clCl(3) gives
// "{83A10000-0000-4000-8000-000000000003}".
inline QString clCl(int n) { return QStringLiteral("{83A10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
// Differs from the client keys only in the first block, so contact 1 and client 1 never share a
// key.
inline QString clCt(int n) { return QStringLiteral("{83A20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kClAlpha = clCl(1);
inline const QString kClBeta = clCl(2);
inline const QString kClGamma = clCl(3);
inline const QString kClGeheim = clCl(4);
inline const QString kClWeg = clCl(5);
// Contacts 7, 8 and 9 have no constant here. They are the ones under the level 4 client, under the
// cancelled client, and the cancelled contact itself.
inline const QString kCtAlbers = clCt(1);
inline const QString kCtOBrien = clCt(2);
inline const QString kCtZander = clCt(3);
inline const QString kCtMuellerBeta = clCt(4);
inline const QString kCtMuellerGamma = clCt(5);
inline const QString kCtMuellerOther = clCt(6);

// Every right the contact list asks for.
inline void KLGrantContactListRights()
{
    // The last right belongs to the client tree, not to the contact list. A test for a missing
    // right has to grant its own smaller set after SetUp().
    KLGrantRightsForTest({contactlistrights::New, contactlistrights::Edit, contactlistrights::Delete,
                          contactlistrights::View, contactlistrights::Export, contactlistrights::ClientsView,
                          contactlistrights::ReminderNew, clienttreerights::VisibleAll});
}

class ContactListDbTest : public PinnedFixtureDbTest {
protected:
    ContactListDbTest() : PinnedFixtureDbTest(QStringLiteral("ContactListDbTest"), localAt(2026, 6, 10, 12, 0)) {}

    void SetUp() override
    {
        // The base class goes first because the database must exist before the sign-in. A skip or
        // a fatal failure inside it only ends that call, so it has to be checked here before going
        // on.
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        // The level 2 must agree with the user row in build() and with dora().
        signInAs(kClDora, 2);
        KLGrantContactListRights();
        // Messages from the set-up are dropped, so a test counts only its own.
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'DORA', 'Dora', 'Decker', 1, 0, 0, 2)"),
             {kClDora});
        // Each call below passes six values in this order: key, name, number, reference, security
        // level and colour. Every client is inserted as active.
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, clientid, clientreference, "
                                              "securitylevel, active, color, currency_lcid, lastchange) values (?, ?, "
                                              "?, ?, ?, 1, ?, 1031, :utcnow)");
        exec(client, {kClAlpha, QStringLiteral("Alpha GmbH"), 101, QStringLiteral("abc"), 0, 0x00FF00});
        // The reference "123" equals the client number of Gamma KG, so a search for 123 can hit
        // one client by reference and another by number.
        exec(client, {kClBeta, QStringLiteral("Beta AG"), 102, QStringLiteral("123"), 0, 0});
        exec(client, {kClGamma, QStringLiteral("Gamma KG"), 123, QStringLiteral("g"), 0, 0});
        exec(client, {kClGeheim, QStringLiteral("Geheim"), 104, QStringLiteral("x"), 4, 0});
        exec(client, {kClWeg, QStringLiteral("Weg"), 105, QStringLiteral("y"), 0, 0});
        // A cancelled client keeps active = 1; only the storniert time tells it apart.
        exec(QStringLiteral("update clients set storniert = :now where client_nr = ?"), {kClWeg});
        const QString contact = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, name, firstname, salutation, city, address1, address2, "
            "phone1, email1, comment, userdefined3, contacttype, active, imported, creator_nr, date_created, lastchange) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 4, 1, 0, ?, ?, :utcnow)");
        // A typed null, so that a missing value is stored as SQL NULL and not as an empty text.
        const QVariant none{QMetaType(QMetaType::QString)};
        const QDateTime may = localAt(2026, 5, 4, 9, 0);
        const auto add = [&](const QString &key, const QString &client_nr, const char *name, const char *first,
                             int salutation, const char *city, const char *a1, const char *a2, const char *phone,
                             const char *mail, const char *comment, const char *u3) {
            // Turns nullptr into that NULL and reads everything else as UTF-8, which the umlauts
            // need.
            const auto v = [&none](const char *s) { return s ? QVariant(QString::fromUtf8(s)) : none; };
            exec(contact, {key, client_nr, v(name), v(first), salutation, v(city), v(a1), v(a2), v(phone), v(mail),
                           v(comment), v(u3), kClDora, may});
        };
        add(kCtAlbers, kClAlpha, "Albers", "Anna", 3, "Köln", "HAUPTSTR. 5", nullptr, "0221 / 12-34", "anna@alpha.de",
            "Ruft vormittags zurück", nullptr);
        // The street is in the second address line and in lower case, while Anna Albers has hers
        // in capitals in the first line. The apostrophe in the name passes through a bound value.
        add(kCtOBrien, kClAlpha, "O'Brien", "Olaf", 2, nullptr, "Am Markt 1", "hauptstr. 9", nullptr, nullptr, nullptr,
            nullptr);
        add(clCt(9), kClAlpha, "Storniert", "Stefan", 2, "Bonn", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {clCt(9)});
        add(kCtZander, kClBeta, "Zander", "Zoe", 3, "Berlin", nullptr, nullptr, nullptr, nullptr, nullptr, "Nord");
        // The three contacts named Müller differ by criterion: by name all three belong together,
        // by name and phone only the two with 030 111 at different clients, by name and client
        // only the two at Gamma KG.
        add(kCtMuellerBeta, kClBeta, "Müller", "Hans", 2, "Hamburg", nullptr, nullptr, "030 111", nullptr, nullptr,
            nullptr);
        add(kCtMuellerGamma, kClGamma, "Müller", "Hans", 2, "Hamburg", nullptr, nullptr, "030 111", nullptr, nullptr,
            nullptr);
        add(kCtMuellerOther, kClGamma, "Müller", "Hans", 2, "Hamburg", nullptr, nullptr, "040 222", nullptr, nullptr,
            nullptr);
        add(clCt(7), kClGeheim, "Xander", "Xaver", 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // This contact is not cancelled itself, only its client is. Contact 9 is the opposite
        // case.
        add(clCt(8), kClWeg, "Yilmaz", "Yusuf", 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // One caption per line, in the order of the user fields: the third, "Bezirk", labels the
        // "Nord" stored in userdefined3.
        exec(QStringLiteral("insert into userfields (userfield_nr, tablename, fields) values (?, 'contacts', ?)"),
             {QStringLiteral("{83A30000-0000-4000-8000-000000000001}"),
              QStringLiteral("Region\r\n_Branche\r\nBezirk")});
        return !HasFailure();
    }

    // Dora, who sees every client of her level.
    TKLClientsSession dora()
    {
        // Starts from the current session and overrides the fields that decide what is visible.
        // The result is a copy, so a test may change it without touching the signed-in user.
        TKLClientsSession s = KLCurrentClientsSession();
        s.userNr = kClDora;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.visibleAll = true;
        s.useProjectAssignments = false;
        return s;
    }
};

} // namespace kl::test
