#pragma once
// A new database on Thu 14.03.2024 10:00 with Anna (security level 2, signed
// in) and the clients of the client list's tests on every server:
// "Alpha" (number 1, categories "Bestand" and "Messe", main contact Albers),
// "Beta" (2, "Bestand", main contact Berger), "Gamma" (3, no category, a main
// contact key that names no contact), the names with quotes, wildcards,
// brackets and braces "O'Brien", "50% Rabatt GmbH", "A_B", "{x}", "x[1]_%"
// and the near misses a wildcard or a dropped character would find
// ("OBrien", "500 Rabatt GmbH", "AxB", "(x)", "x1ab"), "Zeta" (10),
// "Referenz GmbH" (11, inactive, reference "12a") and "Geheim" (12, level 4,
// reference "12a").

#include "clientsquery.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {

inline const QString kClAnna = QStringLiteral("{7D100000-0000-4000-8000-00000000000A}");
inline QString clClient(int n) { return QStringLiteral("{7D200000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline QString clContact(int n) { return QStringLiteral("{7D300000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kClBestand = QStringLiteral("{7D400000-0000-4000-8000-000000000001}");
inline const QString kClMesse = QStringLiteral("{7D400000-0000-4000-8000-000000000002}");

class ClientsDbTest : public PinnedFixtureDbTest {
protected:
    ClientsDbTest() : PinnedFixtureDbTest(QStringLiteral("ClientsDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kClAnna, 2);
        notifier->messages.clear();
    }

    // the names by number (the key is clClient(number))
    static QStringList names()
    {
        return {QStringLiteral("Alpha"),         QStringLiteral("Beta"),   QStringLiteral("Gamma"),
                QStringLiteral("O'Brien"),       QStringLiteral("50% Rabatt GmbH"), QStringLiteral("A_B"),
                QStringLiteral("{x}"),           QStringLiteral("x[1]_%"), QStringLiteral("OBrien"),
                QStringLiteral("Zeta"),          QStringLiteral("Referenz GmbH"), QStringLiteral("Geheim"),
                QStringLiteral("500 Rabatt GmbH"), QStringLiteral("AxB"),  QStringLiteral("(x)"),
                QStringLiteral("x1ab")};
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kClAnna});
        const QStringList all = names();
        for (int i = 0; i < all.size(); ++i)
            exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                                "active, date_created) values (?, ?, ?, 1031, 0, 1, ?)"),
                 {clClient(i + 1), all[i], i + 1, localAt(2024, 3, 1)});
        exec(QStringLiteral("update clients set active = 0, clientreference = '12a' where client_nr = ?"), {clClient(11)});
        exec(QStringLiteral("update clients set securitylevel = 4, clientreference = '12a' where client_nr = ?"),
             {clClient(12)});
        const QString contact = QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, "
                                               "clientnameaddress, salutation, imported, active) values (?, ?, ?, ?, "
                                               "?, 1, 0, 1)");
        exec(contact, {clContact(1), clClient(1), QStringLiteral("Albers"), QStringLiteral("Anna"), QStringLiteral("Alpha")});
        exec(contact, {clContact(2), clClient(2), QStringLiteral("Berger"), QStringLiteral("Bert"), QStringLiteral("Beta")});
        const QString main = QStringLiteral("update clients set maincontact_nr = ? where client_nr = ?");
        exec(main, {clContact(1), clClient(1)});
        exec(main, {clContact(2), clClient(2)});
        exec(main, {clContact(99), clClient(3)});
        const QString category = QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, ?)");
        exec(category, {kClBestand, QStringLiteral("Bestand")});
        exec(category, {kClMesse, QStringLiteral("Messe")});
        const QString link = QStringLiteral("insert into clientclientcategory (clientclientcategory_nr, client_nr, "
                                            "clientcategory_nr) values (?, ?, ?)");
        exec(link, {QStringLiteral("{7D500000-0000-4000-8000-000000000001}"), clClient(1), kClBestand});
        exec(link, {QStringLiteral("{7D500000-0000-4000-8000-000000000002}"), clClient(1), kClMesse});
        exec(link, {QStringLiteral("{7D500000-0000-4000-8000-000000000003}"), clClient(2), kClBestand});
        return !HasFailure();
    }

    // Anna, who sees every client of her level.
    TKLClientsSession anna()
    {
        TKLClientsSession s = KLCurrentClientsSession();
        s.userNr = kClAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.visibleAll = true;
        s.useProjectAssignments = false;
        return s;
    }

    // The statement opened on the main connection (raises as the SQL layer does).
    std::unique_ptr<TKLADQuery> open(const TKLClientsStatement &st)
    {
        return KLDBOpenSQLParams(st.sql, st.params, false, main);
    }

    // The names the statement reads, in its order.
    QStringList namesOf(const TKLClientsFilter &filter, const TKLClientsSession &session)
    {
        const auto q = open(KLBuildClientsSQL(filter, session));
        QStringList read;
        for (q->First(); !q->Eof(); q->Next())
            read << q->FieldByName(QStringLiteral("clientname")).AsString();
        return read;
    }
    // The same, sorted here (the servers' collations order signs differently).
    QStringList sortedNamesOf(const TKLClientsFilter &filter, const TKLClientsSession &session)
    {
        QStringList read = namesOf(filter, session);
        read.sort();
        return read;
    }
    // The fixture's names visible to Anna, sorted.
    static QStringList visibleNames()
    {
        QStringList visible = names();
        visible.removeAll(QStringLiteral("Geheim"));
        visible.sort();
        return visible;
    }
};

} // namespace kl::test
