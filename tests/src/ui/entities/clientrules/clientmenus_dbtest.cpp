// The rows the client list's menus read when they open, on every test server
// (the database of clients_testdb.h): the currencies one per symbol, the
// active contacts for the main-contact choice, the workgroups with the
// default marked, the numbers and addresses of the phone and e-mail submenus,
// and a key that fails the GUID test reading nothing.

#include "clientmenus.h"
#include "clients_testdb.h"

namespace kl::test {
namespace {

using ClientMenusDb = ClientsDbTest;

QStringList captionsOf(const std::vector<TKLClientMenuRow> &rows)
{
    QStringList captions;
    for (const TKLClientMenuRow &row : rows)
        captions << row.caption;
    return captions;
}

TEST_F(ClientMenusDb, TheCurrenciesOfClientsAndPriceTablesOnePerSymbol)
{
    // Beta in dollars, Gamma in Austrian euros (the same symbol as German euros)
    exec(QStringLiteral("update clients set pricetable_id_nr = :emptyguid"));
    exec(QStringLiteral("update clients set currency_lcid = 1033 where client_nr = ?"), {clClient(2)});
    exec(QStringLiteral("update clients set currency_lcid = 3079 where client_nr = ?"), {clClient(3)});
    exec(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, currency_lcid) "
                        "values (?, ?, 'London', 2057)"),
         {QStringLiteral("{7D700000-0000-4000-8000-000000000001}"), QStringLiteral("{7D700000-0000-4000-8000-000000000001}")});
    const QStringList clients = captionsOf(KLReadClientCurrencyRows(true, false));
    EXPECT_EQ(clients, (QStringList{QStringLiteral("$"), QStringLiteral("€")}));
    // with the price tables also theirs (the default data brings some), still one per symbol and sorted
    const std::vector<TKLClientMenuRow> both = KLReadClientCurrencyRows(true, true);
    QStringList symbols = captionsOf(both);
    EXPECT_EQ(symbols.count(QStringLiteral("€")), 1);
    EXPECT_EQ(symbols.removeDuplicates(), 0);
    QStringList sorted = symbols;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(symbols, sorted);
    const auto pound = std::find_if(both.begin(), both.end(), [](const TKLClientMenuRow &r) { return r.caption == u"£"; });
    ASSERT_NE(pound, both.end());
    EXPECT_EQ(pound->key, QStringLiteral("2057"));
    EXPECT_TRUE(KLReadClientCurrencyRows(false, false).empty());
}

TEST_F(ClientMenusDb, ContactsWorkgroupsNumbersAndAddressesOfTheMenus)
{
    const QString contact = QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, "
                                           "contacttype, phone1, mobile, email1, email2, imported, active) values (?, "
                                           "?, ?, ?, 1, 0, ?, ?, ?, ?, 0, ?)");
    const QVariant none;
    exec(contact, {clContact(3), clClient(1), QStringLiteral("Christ"), QStringLiteral("Carla"), none,
                   QStringLiteral("0171 123"), none, QStringLiteral("carla@x.de"), 1});
    exec(contact, {clContact(4), clClient(1), QStringLiteral("Dorn"), QStringLiteral("Dieter"),
                   QStringLiteral("030 456"), none, QStringLiteral("d@x.de"), none, 0});
    const std::vector<TKLClientMenuRow> main = KLReadClientMainContactRows(clClient(1));
    EXPECT_EQ(captionsOf(main), (QStringList{QStringLiteral("A. Albers"), QStringLiteral("C. Christ")}));
    EXPECT_EQ(main[1].key.toUpper(), clContact(3));

    // a phone or an address of live contacts, inactive ones too
    const std::vector<TKLClientMenuRow> phones = KLReadClientPhoneRows(clClient(1));
    ASSERT_EQ(phones.size(), 2u);
    EXPECT_EQ(phones[0].key.section(u';', 0, 0), QStringLiteral("0171 123"));
    EXPECT_EQ(phones[0].key.section(u';', 1).toUpper(), clContact(3));
    EXPECT_EQ(phones[1].key.section(u';', 0, 0), QStringLiteral("030 456"));
    QStringList mails;
    for (const TKLClientMenuRow &row : KLReadClientEmailRows(clClient(1)))
        mails << row.key;
    EXPECT_EQ(mails, (QStringList{QStringLiteral("carla@x.de"), QStringLiteral("d@x.de")}));

    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, icon, isdefault) values (?, 'Vertrieb', 0, 1)"),
         {QStringLiteral("{7D800000-0000-4000-8000-000000000001}")});
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, icon, isdefault) values (?, 'Büro', 0, 0)"),
         {QStringLiteral("{7D800000-0000-4000-8000-000000000002}")});
    const QStringList workgroups = captionsOf(KLReadClientWorkgroupRows());
    EXPECT_TRUE(workgroups.contains(QStringLiteral("Vertrieb [Standard]"))) << workgroups.join(u',').toStdString();
    EXPECT_TRUE(workgroups.contains(QStringLiteral("Büro")));

    // a key that is no GUID reads nothing
    for (const QString &key : {QString(), QStringLiteral("' or '1'='1")}) {
        EXPECT_TRUE(KLReadClientMainContactRows(key).empty());
        EXPECT_TRUE(KLReadClientPhoneRows(key).empty());
        EXPECT_TRUE(KLReadClientEmailRows(key).empty());
    }
}

} // namespace
} // namespace kl::test
