#pragma once
// A new database on Tue 10.03.2026 10:00 for the saved selections and the
// output of the client list. Anna is signed in holding the rights of both
// (a rights group of her own); Bert holds none. The clients and contacts:
//   #1 "Alpha"    contacts Albers (a@x.de, Hauptstr. 1, 10115 Berlin) and
//                 Arndt (no e-mail, textual address "Postfach 3" CR LF "10117 Berlin")
//   #2 "Beta"     contact Brandt ("kein-at", Am Ring 2)
//   #3 "Gamma"    contact Grün (b@y.de, an address holding </script> and the
//                 line and paragraph separators, 50667 Köln)
//   #4 "Delta"    one contact, deleted
//   #5 "Epsilon"  no contact
//   #6 "Zeta"     deleted client with a live contact

#include "kl_qstringprint.h"
#include "kl_statementlogmarks.h"
#include "kladquery.h"
#include "kl_testfixturedb.h"
#include "klcurrentuser.h"
#include "rights.h"

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kCoAnna = QStringLiteral("{86C00000-0000-4000-8000-00000000000A}");
inline const QString kCoBert = QStringLiteral("{86C00000-0000-4000-8000-00000000000B}");
inline const QString kCoGroup = QStringLiteral("{86C00000-0000-4000-8000-0000000000A1}");
inline QString coClient(int n) { return QStringLiteral("{86C10000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString coContact(int n) { return QStringLiteral("{86C20000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kCoAlpha = coClient(1);
inline const QString kCoBeta = coClient(2);
inline const QString kCoGamma = coClient(3);
inline const QString kCoDelta = coClient(4);
inline const QString kCoEpsilon = coClient(5);
inline const QString kCoZeta = coClient(6);
// an address that would end a script string or the script around it
inline const QString kCoScriptAddress =
    QStringLiteral("Weg \"5\" </script><img src=x>") + QChar(0x2028) + QStringLiteral("Hof") + QChar(0x2029);

// The rights the output and the selections ask for.
inline const QStringList kCoAllRights{
    QStringLiteral("{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}"),   // Kundenauswahl anzeigen
    QStringLiteral("{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}"),   // Kundenauswahl anlegen
    QStringLiteral("{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}"),   // Kundenauswahl löschen
    QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}"),   // Kunden anzeigen
    QStringLiteral("{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"),   // Daten exportieren
};

class ClientOutputDbTest : public PinnedFixtureDbTest {
protected:
    ClientOutputDbTest() : PinnedFixtureDbTest(QStringLiteral("ClientOutputDbTest"), localAt(2026, 3, 10, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetSingleUser(false);
        signInWith(kCoAnna, kCoAllRights);
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kCoAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kCoBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Brandt")});
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Kundenpflege')"), {kCoGroup});
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {QStringLiteral("{86C00000-0000-4000-8000-0000000000B1}"), kCoAnna, kCoGroup});
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel, active) values (?, ?, ?, 1031, 0, 1)");
        const char *names[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
        for (int n = 1; n <= 6; ++n)
            exec(clients, {coClient(n), QString::fromLatin1(names[n - 1]), n});
        exec(QStringLiteral("update clients set storniert = :now where client_nr = ?"), {kCoZeta});
        const QString contacts = QStringLiteral(
            "insert into contacts (contact_nr, client_nr, contacttype, name, firstname, email1, address1, zip, city, "
            "textualaddress, active, lastchange) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 1, :utcnow)");
        const QVariant none{QMetaType(QMetaType::QString)};
        exec(contacts, {coContact(1), kCoAlpha, QStringLiteral("Albers"), QStringLiteral("Anke"), QStringLiteral("a@x.de"),
                        QStringLiteral("Hauptstr. 1"), QStringLiteral("10115"), QStringLiteral("Berlin"), none});
        exec(contacts, {coContact(2), kCoAlpha, QStringLiteral("Arndt"), QStringLiteral("Arno"), none, none, none, none,
                        QStringLiteral("Postfach 3\r\n10117 Berlin")});
        exec(contacts, {coContact(3), kCoBeta, QStringLiteral("Brandt"), QStringLiteral("Berta"),
                        QStringLiteral("kein-at"), QStringLiteral("Am Ring 2"), none, none, none});
        exec(contacts, {coContact(4), kCoGamma, QStringLiteral("Grün"), QStringLiteral("Gero"), QStringLiteral("b@y.de"),
                        kCoScriptAddress, QStringLiteral("50667"), QStringLiteral("Köln"), none});
        exec(contacts, {coContact(5), kCoDelta, QStringLiteral("Dorn"), QStringLiteral("Dana"), QStringLiteral("d@z.de"),
                        QStringLiteral("Dorfplatz 4"), none, none, none});
        exec(contacts, {coContact(6), kCoZeta, QStringLiteral("Zorn"), QStringLiteral("Zoe"), QStringLiteral("z@z.de"),
                        QStringLiteral("Zeile 6"), none, none, none});
        exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {coContact(5)});
        return !HasFailure();
    }

    // The user signed in, non-administrator, holding exactly these rights
    // (Bert is in no group: none at all).
    void signInWith(const QString &user, const QStringList &rights)
    {
        exec(QStringLiteral("delete from usergrouprights where usergroup_nr = ?"), {kCoGroup});
        int n = 0;
        for (const QString &right : rights)
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values "
                                "(?, ?, ?)"),
                 {QStringLiteral("{86C30000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')), kCoGroup, right});
        TKLCurrentUser u;
        u.userNr = user;
        u.securityLevel = 2;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        ASSERT_TRUE(KLReadUserRights(user));
    }

    // The fixture's own reads (left out of the statement coverage).
    struct SelectionRow {
        QString key, name, guids, creator;
        int count = -1;
        QDateTime created;
        bool deleted = false;
        double lastchange = 0;   // stored in UTC, as days
    };
    QList<SelectionRow> selectionRows(const QString &name)
    {
        const StatementLogSection section("fixture");
        QList<SelectionRow> rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select clientselection_nr, selectionname, selectionguids, "
                                                  "creator_nr, selectioncount, date_created, storniert, lastchange from "
                                                  "clientselection where selectionname = :n"),
                                   {{QStringLiteral("n"), name}}, false, main);
        for (; !q->Eof(); q->Next())
            rows.append({q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString(),
                         q->Fields(3).AsString(), q->Fields(4).AsInteger(), q->Fields(5).AsDateTime().toQDateTime(),
                         !q->Fields(6).IsNull(), q->Fields(7).AsDateTime().days()});
        return rows;
    }
    // A moment in UTC as the days a date-time column holds.
    static double utcDays(int y, int mo, int d, int h, int mi)
    {
        return TDateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi))).days();
    }
    int countOf(const QString &sql)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, {}, false, main);
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }

    // The list's statement as the client tree reads it: the live clients up
    // to a number, by name.
    static QString listStatement()
    {
        return QStringLiteral("select c.client_nr, c.clientname from clients c where c.storniert is null and "
                              "c.clientid <= :maxid order by c.clientname");
    }
};

} // namespace kl::test
