/*
 * Seeds a small known database for each test and signs in one user whose rights a test can swap at
 * any time. The build step writes the schema, the user, her group and the clients; the sign-in
 * afterwards hangs the rights on that group, so it depends on rows the build step has inserted.
 * Tests refer to rows through the shared key constants, and expected lists elsewhere rest on the
 * exact names, dates and states written here.
 */
#pragma once
// A new database on Tue 17.03.2026 12:00 for the client list widget. Carla is
// signed in (no administrator) with the rights to see, edit, export and keep
// client selections and to see every client. The clients:
//   2001 "Abele Maschinenbau"   relationship 4 "Angespannt", a comment, category "Stammkunde"
//   2002 "Bäckerei Brandt"      relationship 1, categories "Stammkunde" and "Messe"
//   2003 "Christiansen Logistik" relationship 5 "Kritisch", no category
//   2004 "Dörfler Elektro"      inactive, created in February
//   2005 "O'Brien & Söhne"      relationship 2, reference "K-77"
//   2006 "Zeta"                 deleted

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "klcurrentuser.h"
#include "rights.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kCtCarla = QStringLiteral("{86D00000-0000-4000-8000-00000000000C}");
inline const QString kCtGroup = QStringLiteral("{86D00000-0000-4000-8000-0000000000A1}");
// The number is padded to twelve decimal digits and becomes the last block of the key: ctClient(5)
// gives {86D10000-0000-4000-8000-000000000005}.
inline QString ctClient(int n) { return QStringLiteral("{86D10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kCtAbele = ctClient(1);
inline const QString kCtBrandt = ctClient(2);
inline const QString kCtChristiansen = ctClient(3);
inline const QString kCtDoerfler = ctClient(4);
inline const QString kCtOBrien = ctClient(5);
inline const QString kCtZeta = ctClient(6);
inline const QString kCtStamm = QStringLiteral("{86D20000-0000-4000-8000-000000000001}");
inline const QString kCtMesse = QStringLiteral("{86D20000-0000-4000-8000-000000000002}");

// Each entry becomes one row for Carla's group. A test that needs a further right passes kCtRights
// plus its own list, which leaves this constant as it is.
inline const QStringList kCtRights{
    QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}"),   // Kunden anzeigen
    QStringLiteral("{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}"),   // Kunde bearbeiten
    QStringLiteral("{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}"),   // Kundenauswahl anzeigen
    QStringLiteral("{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}"),   // Kundenauswahl anlegen
    QStringLiteral("{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}"),   // Kundenauswahl löschen
    QStringLiteral("{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"),   // Daten exportieren
    QStringLiteral("{7295AB51-6E7F-4475-9530-99D830C8A10F}"),   // alle Kunden sehen
};

class ClientsTreeDbTest : public PinnedFixtureDbTest {
protected:
    // The pinned clock decides the date filters: rows created on 2 March fall into the current
    // month, the one of 10 February does not.
    ClientsTreeDbTest() : PinnedFixtureDbTest(QStringLiteral("ClientsTreeDbTest"), localAt(2026, 3, 17, 12, 0)) {}
    // The same rows with the clock at another moment (a fixture of its own name).
    ClientsTreeDbTest(const QString &name, const QDateTime &now) : PinnedFixtureDbTest(name, now) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before anything else touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInWith(kCtRights);
        // Drops what the set-up may have left, so that a test begins with no messages.
        notifier->messages.clear();
    }

    // The single inserts are not checked one by one; a failure recorded on the way turns the
    // result into false at the end. Users, clients and categories are written before the link rows
    // that name them.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'CARLA', 'Carla', 'Clausen', 1, 0, 0, 2)"),
             {kCtCarla});
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Vertrieb')"), {kCtGroup});
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {QStringLiteral("{86D00000-0000-4000-8000-0000000000B1}"), kCtCarla, kCtGroup});
        // Nine values are bound by position: key, name, number, reference, comment, relationship,
        // active, creation date and creator. The currency, security level and colour are the same
        // for every client.
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, clientreference, info, relationstate, active, "
            "currency_lcid, securitylevel, color, date_created, creator_nr, lastchange) values "
            "(?, ?, ?, ?, ?, ?, ?, 1031, 0, 0, ?, ?, :utcnow)");
        // A null of string type, for the clients without a comment; the list is expected to show
        // it as one blank.
        const QVariant none{QMetaType(QMetaType::QString)};
        const QString march = QStringLiteral("2026-03-02 09:00:00");
        exec(clients, {kCtAbele, QStringLiteral("Abele Maschinenbau"), 2001, QStringLiteral("K-2001"),
                       QStringLiteral("Rahmenvertrag bis 2027"), 4, 1, march, kCtCarla});
        exec(clients, {kCtBrandt, QStringLiteral("Bäckerei Brandt"), 2002, QStringLiteral("K-2002"), none, 1, 1, march,
                       kCtCarla});
        exec(clients, {kCtChristiansen, QStringLiteral("Christiansen Logistik"), 2003, QStringLiteral("K-2003"), none,
                       5, 1, march, kCtCarla});
        exec(clients, {kCtDoerfler, QStringLiteral("Dörfler Elektro"), 2004, QStringLiteral("K-2004"), none, 0, 0,
                       QStringLiteral("2026-02-10 09:00:00"), kCtCarla});
        // The apostrophe tests the quoting in searches. The reference does not follow the client
        // number as the others do, so a hit on "K-77" can only come from the reference.
        exec(clients, {kCtOBrien, QStringLiteral("O'Brien & Söhne"), 2005, QStringLiteral("K-77"), none, 2, 1, march,
                       kCtCarla});
        exec(clients, {kCtZeta, QStringLiteral("Zeta"), 2006, QStringLiteral("K-2006"), none, 0, 1, march, kCtCarla});
        // Zeta is active and otherwise ordinary; only storniert keeps it out of the expected
        // lists.
        exec(QStringLiteral("update clients set storniert = :now where client_nr = ?"), {kCtZeta});
        const QString categories = QStringLiteral(
            "insert into clientcategory (clientcategory_nr, categoryname, active, lastchange) values (?, ?, 1, :utcnow)");
        exec(categories, {kCtStamm, QStringLiteral("Stammkunde")});
        exec(categories, {kCtMesse, QStringLiteral("Messe")});
        const QString links = QStringLiteral("insert into clientclientcategory (clientclientcategory_nr, client_nr, "
                                             "clientcategory_nr, lastchange) values (?, ?, ?, :utcnow)");
        // Abele gets one link and Brandt two, so grouping by category lists Brandt twice. The
        // other clients have none.
        exec(links, {QStringLiteral("{86D30000-0000-4000-8000-000000000001}"), kCtAbele, kCtStamm});
        exec(links, {QStringLiteral("{86D30000-0000-4000-8000-000000000002}"), kCtBrandt, kCtStamm});
        exec(links, {QStringLiteral("{86D30000-0000-4000-8000-000000000003}"), kCtBrandt, kCtMesse});
        return !HasFailure();
    }

    // Carla signed in holding exactly these rights.
    void signInWith(const QStringList &rights)
    {
        // Replaces the rights instead of adding to them, so an empty list leaves Carla with none.
        // The keys below start at 1 again on each call and would repeat without this delete.
        exec(QStringLiteral("delete from usergrouprights where usergroup_nr = ?"), {kCtGroup});
        int n = 0;
        for (const QString &right : rights)
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values "
                                "(?, ?, ?)"),
                 {QStringLiteral("{86D40000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')), kCtGroup, right});
        TKLCurrentUser u;
        u.userNr = kCtCarla;
        u.securityLevel = 2;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        // Read last, when the rows and the current user are in place. A failed assertion leaves
        // only this function; the calling test runs on unless it asks for the failure.
        ASSERT_TRUE(KLReadUserRights(kCtCarla));
    }
};

} // namespace kl::test
