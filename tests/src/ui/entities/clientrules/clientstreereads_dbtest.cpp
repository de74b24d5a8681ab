// The reads of the client list widget on every server: the statements its
// state filters, creation period, initial-letter grouping, loaded selection
// and single-client refresh under the own-clients condition send, and the
// phone and e-mail entries of its context menu. (The widget itself:
// ../clients/clientstree_uidbtest.cpp.)

#include "../clients/clientstree_testdb.h"

#include "clientmenus.h"
#include "clientsnodes.h"
#include "clientsquery.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "clientsviewsettings.h"

#include <gtest/gtest.h>

namespace kl::test::clientstreereads {
namespace {

// Builds client list statements from a filter, runs them on the test database and compares the
// rows that come back with known clients. A test fills a TKLClientsFilter, may first sign in with
// other rights or change rows, and then mostly goes through namesOf, which chains building,
// opening and reading. The session is fetched while the statement is built, so a sign-in has to
// come before the read. Names are compared as ordered lists, so a changed sort order fails just as
// a missing or extra client does.
class ClientsTreeReads : public ClientsTreeDbTest {
protected:
    // The names the statement reads, in its order.
    QStringList namesOf(const TKLClientsFilter &filter, const QString &client_nr = QString())
    {
        // The session is fetched anew on each call, so the rights of a preceding signInWith count.
        // A key in client_nr asks for that one client again; the empty default reads the list.
        const TKLClientsStatement statement = KLBuildClientsSQL(filter, KLCurrentClientsSession(), client_nr);
        QStringList names;
        // A statement that cannot be opened gives a marker name, not an empty list. Otherwise the
        // checks that expect no client would pass on a failed statement.
        auto q = KLDBOpenSQLParams(statement.sql, statement.params, false);
        if (!q)
            return {QStringLiteral("<not read>")};
        for (const TKLClientRow &row : KLReadClientRows(*q))
            names << row.clientname;
        return names;
    }
};

TEST_F(ClientsTreeReads, TheListsStatementsReadTheirClientsOnEveryServer)
{
    struct Case {
        const char *what;
        std::function<void(TKLClientsFilter &)> set;
        QStringList expected;
    };
    // The grouped case sets no state filter and still lists the inactive Dörfler Elektro. Its
    // absence from this month's list is therefore the work of the creation period, not of its
    // state.
    const std::vector<Case> cases{
        {"the active ones", [](TKLClientsFilter &f) { f.FilterState = klfsclActive; },
         {QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
          QStringLiteral("Christiansen Logistik"), QStringLiteral("O'Brien & Söhne")}},
        {"the inactive ones", [](TKLClientsFilter &f) { f.FilterState = klfsclInactive; },
         {QStringLiteral("Dörfler Elektro")}},
        {"created this month",
         [](TKLClientsFilter &f) { KLSetClientsFilterDate(f, klfdDateThisMonth, Today()); },
         {QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
          QStringLiteral("Christiansen Logistik"), QStringLiteral("O'Brien & Söhne")}},
        {"grouped by initial letter", [](TKLClientsFilter &f) { f.GroupBy = klgbclAlphabet; },
         {QStringLiteral("Abele Maschinenbau"), QStringLiteral("Bäckerei Brandt"),
          QStringLiteral("Christiansen Logistik"), QStringLiteral("Dörfler Elektro"),
          QStringLiteral("O'Brien & Söhne")}},
        {"a loaded selection",
         [](TKLClientsFilter &f) {
             f.ClientSelection_Nr = QStringLiteral("{86D60000-0000-4000-8000-000000000001}");
             f.FilterGUIDS = {kCtAbele, kCtOBrien};
         },
         {QStringLiteral("Abele Maschinenbau"), QStringLiteral("O'Brien & Söhne")}},
    };
    for (const Case &c : cases) {
        // A new filter for each case keeps one case's settings out of the next, so a setter names
        // just what differs from the defaults.
        TKLClientsFilter filter;
        c.set(filter);
        EXPECT_EQ(namesOf(filter), c.expected) << c.what;
    }
}

TEST_F(ClientsTreeReads, OneClientReadAgainUnderTheOwnClientsCondition)
{
    // seeing clients without a visibility right: the own clients (Carla created them all)
    signInWith({QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}")});
    TKLClientsFilter filter;
    filter.Visibilitymode = klvmOwn;
    // This read has to find its client: it proves that the condition lets an own client through,
    // so the empty result below cannot come from missing rights.
    EXPECT_EQ(namesOf(filter, kCtChristiansen), (QStringList{QStringLiteral("Christiansen Logistik")}));
    // a deleted client is read no more
    EXPECT_TRUE(namesOf(filter, kCtZeta).isEmpty());
}

TEST_F(ClientsTreeReads, OneClientReadAgainWithItsMainContact)
{
    const QString contact = QStringLiteral("{86D50000-0000-4000-8000-000000000004}");
    // The contact goes in before the client points to it, as a main contact without a contact row
    // would take the client out of the result.
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, firstname, active, "
                        "lastchange) values (?, ?, 0, 'Abele', 'Markus', 1, :utcnow)"),
         {contact, kCtAbele});
    exec(QStringLiteral("update clients set maincontact_nr = ? where client_nr = ?"), {contact, kCtAbele});
    TKLClientsFilter filter;
    filter.VisibleColumns.include(klclContactname);
    // Opened here and not through namesOf, which keeps the client's name alone and would drop the
    // contact's first name.
    const TKLClientsStatement statement = KLBuildClientsSQL(filter, KLCurrentClientsSession(), kCtAbele);
    auto q = KLDBOpenSQLParams(statement.sql, statement.params, false);
    ASSERT_TRUE(q);
    const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
    // An assertion that ends the test, since rows[0] is read next and an empty result has no such
    // element.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].clientname, QStringLiteral("Abele Maschinenbau"));
    EXPECT_EQ(rows[0].firstname_contact, QStringLiteral("Markus"));
    // a client whose main contact names no contact row is not read
    exec(QStringLiteral("update clients set maincontact_nr = '{86D50000-0000-4000-8000-000000000099}' where "
                        "client_nr = ?"),
         {kCtBrandt});
    // namesOf returns its marker when the statement fails, so an empty list means that the
    // statement ran and found nobody.
    EXPECT_TRUE(namesOf(filter, kCtBrandt).isEmpty());
}

TEST_F(ClientsTreeReads, ThePhoneAndEmailEntriesCarryTheContactsNumberAndAddress)
{
    const QString contact = QStringLiteral("{86D50000-0000-4000-8000-000000000002}");
    // phone1 is null and mobile is filled, so the menu has to pass over the empty number: the key
    // starts with '0171 55'.
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, name, firstname, phone1, mobile, "
                        "email1, active, lastchange) values (?, ?, 0, 'Brandt', 'Berta', null, '0171 55', "
                        "'b@brandt.de', 1, :utcnow)"),
         {contact, kCtBrandt});
    const std::vector<TKLClientMenuRow> phones = KLReadClientPhoneRows(kCtBrandt);
    ASSERT_EQ(phones.size(), 1u);
    // the first number set, then the contact's key
    EXPECT_EQ(phones[0].key, QStringLiteral("0171 55;") + contact);
    EXPECT_FALSE(phones[0].caption.isEmpty());
    const std::vector<TKLClientMenuRow> mails = KLReadClientEmailRows(kCtBrandt);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].key, QStringLiteral("b@brandt.de"));
    // This test gives Abele no contact, and the result has to be no rows at all, not one blank
    // entry.
    EXPECT_TRUE(KLReadClientPhoneRows(kCtAbele).empty());
}

} // namespace
} // namespace kl::test::clientstreereads
