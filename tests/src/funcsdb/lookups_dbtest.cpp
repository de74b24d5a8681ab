// Lookups by key on every test server: the related keys of tasks, projects,
// invoices and quotes, project numbers, the main contact through the project
// hierarchy, invoice counts and output types, note categories and currencies.

#include "lookups.h"

#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace lookups_dbtest {

using kl::test::kNone;
using kl::test::tailKey;

// No table of these tests holds a row with this key. It is a well-formed GUID, so the lookups run
// into a missing row and not into an invalid key.
const QString kMissing = tailKey(999);

// Clients 1 (main contact 41), 2 (none), 3 (none, price table 71).
// Projects: 10 top (main contact 42, number ' P-7 '), 11 sub of 10 (none),
// 12 sub of 11 (none), 20 top of client 1 (none, no number), 30 and 31 a
// cycle of client 2, 32 of client 3 with rate source 4.
// Task 50 in project 11. Invoice 60 (client 1, currency 0, no project),
// invoice 61 (client 1, project 32, currency 0), invoice 62 (currency 756).
class LookupsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sys = KLSysConfiguration();
        // The system currency, which a lookup returns when it gets no usable key or when clients
        // are switched off. No client here has 1031, so the source of a result can be told from
        // its value.
        sys->currency_lcid = 1031;
        sys->ModuleActiveClients = true;
    }
    void TearDown() override
    {
        // The hooks are not part of the fixture and would outlive it. Emptying them lets the next
        // test start without a price-table engine, which the currency test expects at first.
        KLPricetableLookupHooks().set({});
        MainDbTest::TearDown();
    }

    void createClientsAndProjects()
    {
        createTable(QStringLiteral("clients"), {"client_nr varchar(38)", "maincontact_nr varchar(38)",
                                                "currency_lcid integer", "pricetable_id_nr varchar(38)"});
        const QString insertClient = QStringLiteral(
            "insert into clients (client_nr, maincontact_nr, currency_lcid, pricetable_id_nr) values (?, ?, ?, ?)");
        // The three clients hold the price table as empty text, none key and real key, and the
        // main contact as real key, none key and NULL. The lookups must treat the different forms
        // of "none" alike.
        exec(insertClient, {tailKey(1), tailKey(41), 2055, QString()});
        exec(insertClient, {tailKey(2), kNone, 1033, kNone});
        exec(insertClient, {tailKey(3), QVariant(), 2057, tailKey(71)});

        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "parent_project_nr varchar(38)", "client_nr varchar(38)",
                     "maincontact_nr varchar(38)", "projectnumber varchar(40)", "getpricefrom integer"});
        const QString insertProject = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, maincontact_nr, projectnumber, "
            "getpricefrom) values (?, ?, ?, ?, ?, ?)");
        // The blanks around the number are intended: one lookup returns it as stored, another one
        // trims it.
        exec(insertProject, {tailKey(10), kNone, tailKey(1), tailKey(42), QStringLiteral(" P-7 "), 0});
        exec(insertProject, {tailKey(11), tailKey(10), tailKey(1), kNone, QStringLiteral("P-7.1"), 0});
        // Its client differs from that of its parents, so a client taken from the parent instead
        // of the project itself would show.
        exec(insertProject, {tailKey(12), tailKey(11), tailKey(2), QVariant(), QString(), 0});
        exec(insertProject, {tailKey(20), kNone, tailKey(1), kNone, QVariant(), 0});
        // 30 and 31 name each other as parent. Client 2 of project 30 has no main contact, but
        // client 1 of project 31 has 41, so that contact can only be found by way of 31.
        exec(insertProject, {tailKey(30), tailKey(31), tailKey(2), kNone, QString(), 0});
        exec(insertProject, {tailKey(31), tailKey(30), tailKey(1), kNone, QString(), 0});
        // The only project with rate source 4, and its client has price table 71; the currency
        // test needs both.
        exec(insertProject, {tailKey(32), kNone, tailKey(3), kNone, QString(), 4});
    }

    void createDocuments()
    {
        createTable(QStringLiteral("todo"), {"todo_nr varchar(38)", "project_nr varchar(38)"});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr) values (?, ?)"), {tailKey(50), tailKey(11)});
        // Invoices and quotes get the same columns, keys and values, so one set of expected
        // results serves for the lookups of both.
        for (const QString &table : {QStringLiteral("invoices"), QStringLiteral("quotes")}) {
            const QString nr = table == QStringLiteral("invoices") ? QStringLiteral("invoice_nr")
                                                                   : QStringLiteral("quote_nr");
            createTable(table, {nr + QStringLiteral(" varchar(38)"), "client_nr varchar(38)",
                                "project_nr varchar(38)", "currency_lcid integer", "invoicenumber varchar(40)",
                                "invoiceoutputtype integer"});
            const QString insert =
                QStringLiteral("insert into %1 (%2, client_nr, project_nr, currency_lcid, invoicenumber, "
                               "invoiceoutputtype) values (?, ?, ?, ?, ?, ?)")
                    .arg(table, nr);
            exec(insert, {tailKey(60), tailKey(1), kNone, 0, QStringLiteral("RE-0017"), 2});
            // Its client is 1 but its project belongs to client 3, so the result tells which way a
            // currency was taken: 2055 through the client, 2057 through the project.
            exec(insert, {tailKey(61), tailKey(1), tailKey(32), 0, QStringLiteral("RE-0018"), QVariant()});
            // Client 3 and project 10 of client 1 do not match on purpose: the client must come
            // from the document's own column.
            exec(insert, {tailKey(62), tailKey(3), tailKey(10), 756, QStringLiteral("RE-0019"), 1});
        }
        createTable(QStringLiteral("invoiceitems"), {"invoiceitem_nr varchar(38)", "invoice_nr varchar(38)",
                                                     "projectitem_nr varchar(38)", "storniert DT"});
        const QString insertItem =
            QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (?, ?, ?)");
        const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        // Invoice 60 gets four items: two plain ones, one that is cancelled and one that bills a
        // project item. Item 83 belongs to invoice 61.
        exec(insertItem, {tailKey(80), tailKey(60), zero});
        exec(insertItem, {tailKey(81), tailKey(60), zero});
        exec(insertItem, {tailKey(82), tailKey(60), zero});   // cancelled below
        exec(insertItem, {tailKey(83), tailKey(61), zero});
        exec(insertItem, {tailKey(84), tailKey(60), tailKey(70)});   // bills the project item 70
        // The insert leaves storniert NULL, which marks a live row. The date is bound as a value,
        // so no server has to read it from a text.
        exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), tailKey(82)});
        createTable(QStringLiteral("times"), {"time_nr varchar(38)", "invoiceitem_nr varchar(38)",
                                              "projectitem_nr varchar(38)", "storniert DT"});
        const QString insertTime =
            QStringLiteral("insert into times (time_nr, invoiceitem_nr, projectitem_nr) values (?, ?, ?)");
        // A time belongs to an invoice either through its invoice item or through a project item
        // that an invoice item bills. Of the eight times, 90, 91, 92 and 96 count for invoice 60.
        exec(insertTime, {tailKey(90), tailKey(80), kNone});
        exec(insertTime, {tailKey(91), tailKey(80), QVariant()});
        exec(insertTime, {tailKey(92), tailKey(81), QVariant()});
        exec(insertTime, {tailKey(93), tailKey(81), QVariant()});   // cancelled below
        exec(insertTime, {tailKey(94), tailKey(82), QVariant()});   // on a cancelled item
        exec(insertTime, {tailKey(95), tailKey(83), QVariant()});   // another invoice
        exec(insertTime, {tailKey(96), QVariant(), tailKey(70)});   // on the project item billed
        exec(insertTime, {tailKey(97), QVariant(), tailKey(71)});   // on a project item not billed
        exec(QStringLiteral("update times set storniert = ? where time_nr = ?"),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), tailKey(93)});
    }

    TSysConfiguration *sys = nullptr;
};

TEST_F(LookupsDbTest, RelatedKeysOfTasksProjectsInvoicesAndQuotes)
{
    createClientsAndProjects();
    createDocuments();
    struct Case {
        const char *name;
        std::function<QString(const QString &)> call;
        QString key;
        QString expected;
    };
    // Every lookup runs twice, with a key that exists and with the missing one. The project number
    // keeps its blanks here, as this lookup returns the column unchanged.
    const Case cases[] = {
        {"task client", [](const QString &k) { return KLTodoGetClient_Nr(k); }, tailKey(50), tailKey(1)},
        {"task project", [this](const QString &k) { return KLTodoGetProject_Nr(k, main); }, tailKey(50), tailKey(11)},
        {"project client", [](const QString &k) { return KLGetClientNrFromProject(k); }, tailKey(12), tailKey(2)},
        {"project parent", [](const QString &k) { return KLProjectGetParent_Nr(k); }, tailKey(11), tailKey(10)},
        {"project number", [](const QString &k) { return KLProjectGetProjectnumber(k); }, tailKey(10),
         QStringLiteral(" P-7 ")},
        {"invoice number", [](const QString &k) { return KLGetInvoicenumber(k); }, tailKey(61),
         QStringLiteral("RE-0018")},
        {"item's invoice", [](const QString &k) { return KLInvoiceitemGetInvoice_Nr(k); }, tailKey(83), tailKey(61)},
        {"invoice client", [](const QString &k) { return KLInvoiceGetClient_Nr(k); }, tailKey(62), tailKey(3)},
        {"invoice project", [](const QString &k) { return KLInvoiceGetProject_Nr(k); }, tailKey(61), tailKey(32)},
        {"quote client", [](const QString &k) { return KLQuoteGetClient_Nr(k); }, tailKey(62), tailKey(3)},
        {"quote project", [](const QString &k) { return KLQuoteGetProject_Nr(k); }, tailKey(62), tailKey(10)},
        {"client main contact", [](const QString &k) { return KLClientGetMainContact_Nr(k); }, tailKey(1), tailKey(41)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(c.key), c.expected) << c.name;
        EXPECT_EQ(c.call(kMissing), QString()) << c.name << ": a missing row gives an empty text";
    }
    // A missing row is a normal result and must not bring up a message for the user.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(LookupsDbTest, ProjectnumberTrimmedAndBracketed)
{
    createClientsAndProjects();
    EXPECT_EQ(KLGetProjectnumber(tailKey(10)), QStringLiteral("P-7"));
    EXPECT_EQ(KLGetProjectnumber(tailKey(10), true), QStringLiteral("[P-7]"));
    // Project 20 has NULL as its number. The brackets may only be added after the check for an
    // empty number, or "[]" would be shown.
    EXPECT_EQ(KLGetProjectnumber(tailKey(20), true), QString()) << "no number: empty even with the brackets";
    EXPECT_EQ(KLGetProjectnumber(tailKey(12), true), QString());
    EXPECT_EQ(KLGetProjectnumber(kMissing, true), QString());
}

TEST_F(LookupsDbTest, MainContactThroughParentsAndClient)
{
    createClientsAndProjects();
    // The projects run from the nearest source to the farthest: the project itself, its parents
    // upwards and, when none of them has a contact, the client.
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(10)), tailKey(42)) << "its own";
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(11)), tailKey(42)) << "the parent's";
    // Client 2 of project 12 has no contact, so 42 shows that the walk passes two levels whose own
    // contact is the none key or NULL.
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(12)), tailKey(42)) << "the grandparent's before the client's";
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(20)), tailKey(41)) << "top level without one: the client's";
    // 30 -> 31 -> 30: the walk stops; the client of 31 (client 1) is asked
    // first, as the deepest project.
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(30)), tailKey(41));
    // The contact of client 3 is NULL, which must come back as an empty text like the none key.
    EXPECT_EQ(KLProjectGetMainContact_Nr(tailKey(32)), QString()) << "client 3 has none either";
    EXPECT_EQ(KLProjectGetMainContact_Nr(kMissing), QString());
}

TEST_F(LookupsDbTest, InvoiceTimesAndOutputType)
{
    createClientsAndProjects();
    createDocuments();
    // Times 90 and 91 on item 80, 92 on item 81 and 96 through project item 70 make 4. Left out
    // are the cancelled time 93, 94 on the cancelled item, 95 of invoice 61 and 97, whose project
    // item is not billed.
    EXPECT_EQ(KLCountInvoiceTimes(tailKey(60)), 4)
        << "live times on live items only, and those of the project item an item bills";
    EXPECT_EQ(KLCountInvoiceTimes(tailKey(61), main), 1);
    EXPECT_EQ(KLCountInvoiceTimes(kMissing), 0);
    // The stored 2 is kliotGiroCode. NULL and a missing invoice both fall back to kliotPrint, so a
    // caller cannot tell these two apart.
    EXPECT_EQ(KLGetInvoiceOutputType(tailKey(60)), int(kliotGiroCode));
    EXPECT_EQ(KLGetInvoiceOutputType(tailKey(61)), int(kliotPrint)) << "NULL";
    EXPECT_EQ(KLGetInvoiceOutputType(kMissing), int(kliotPrint));
}

TEST_F(LookupsDbTest, ContactsAndNoteCategories)
{
    createTable(QStringLiteral("contacts"), {"contact_nr varchar(38)", "client_nr varchar(38)",
                                             "contacttype integer", "active integer", "storniert DT"});
    const QString insert =
        QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, active) values (?, ?, ?, ?)");
    exec(insert, {tailKey(41), tailKey(1), 1, 1});
    exec(insert, {tailKey(43), tailKey(1), 2, 0});   // inactive
    // Stands before contact 45 of the same type, so a lookup that ignored the cancellation could
    // return this one instead.
    exec(insert, {tailKey(44), tailKey(1), 3, 1});   // cancelled below
    exec(insert, {tailKey(45), tailKey(1), 3, 1});
    exec(QStringLiteral("update contacts set storniert = ? where contact_nr = ?"),
         {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), tailKey(44)});
    // The client is found although contact 43 is inactive: only the search by type below asks for
    // active contacts that are not cancelled.
    EXPECT_EQ(KLContactGetClient_Nr(tailKey(43)), tailKey(1));
    EXPECT_EQ(KLClientGetContactOfType_Nr(tailKey(1), 1), tailKey(41));
    EXPECT_EQ(KLClientGetContactOfType_Nr(tailKey(1), 2), QString()) << "inactive";
    EXPECT_EQ(KLClientGetContactOfType_Nr(tailKey(1), 3), tailKey(45)) << "live only";
    EXPECT_EQ(KLClientGetContactOfType_Nr(tailKey(2), 1), QString());

    createTable(QStringLiteral("notecategory"),
                {"notecategory_nr varchar(38)", "categoryname varchar(80)", "color integer"});
    const QString insertCategory =
        QStringLiteral("insert into notecategory (notecategory_nr, categoryname, color) values (?, ?, ?)");
    exec(insertCategory, {tailKey(70), QStringLiteral("Telefonat"), 0x0000FF});
    // A system colour is stored as a negative number.
    exec(insertCategory, {tailKey(71), QStringLiteral("Besuch"), qint32(0x8000000F)});
    exec(insertCategory, {tailKey(72), QStringLiteral("Leer"), QVariant()});
    EXPECT_EQ(KLGetNotecategoryName(tailKey(70)), QStringLiteral("Telefonat"));
    EXPECT_EQ(KLGetNotecategoryName(kMissing), QString());
    EXPECT_EQ(KLGetNotecategoryColor(tailKey(70)), TColor(0x0000FF));
    EXPECT_EQ(KLGetNotecategoryColor(tailKey(71)), TColor(0x8000000F));
    // A category without a colour and a missing category both give 0, which is also a valid colour
    // value.
    EXPECT_EQ(KLGetNotecategoryColor(tailKey(72)), TColor(0));
    EXPECT_EQ(KLGetNotecategoryColor(kMissing), TColor(0));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(LookupsDbTest, ClientAndProjectCurrencies)
{
    createClientsAndProjects();
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(1)), 2055);
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(2), main), 1033) << "the none key is no price table";
    // The kinds of key differ: a valid key without a row gives 0, while the none key, which names
    // no client, gives the system currency 1031.
    EXPECT_EQ(KLGetClientCurrencyLcid(kMissing), 0) << "a valid key without row";
    EXPECT_EQ(KLGetClientCurrencyLcid(kNone), 1031);
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(3)), 2057) << "price tables off";

    // From here on the price table goes before the client's own currency, so client 3 no longer
    // gives its 2057.
    sys->ModuleActivePricetables = true;
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(3)), -1) << "no price-table engine installed: no valid version";
    // The first hook gives the currency of a price table, the second one the price table of a
    // project. Both answer only the expected arguments, so a wrong key or a missing hierarchy flag
    // would show as -1 or as an empty key.
    KLPricetableLookupHooks().set(
        {[](const QString &table) { return table == tailKey(71) ? 1036 : -1; },
         [](const QString &project, bool hierarchy) {
             return project == tailKey(32) && hierarchy ? tailKey(71) : QString();
         }});
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(3)), 1036) << "the price table's currency";
    EXPECT_EQ(KLGetProjectCurrencyLcid(tailKey(32)), 1036) << "rate source 4: the project's price table";
    // Project 10 has rate source 0, so the lookup goes to client 1 and its 2055 without asking for
    // a price table of the project.
    EXPECT_EQ(KLGetProjectCurrencyLcid(tailKey(10)), 2055) << "other rate sources: the client's";
    EXPECT_EQ(KLGetProjectCurrencyLcid(kMissing), 0);
    EXPECT_EQ(KLGetProjectCurrencyLcid(QStringLiteral("P-10")), 1031) << "invalid key: the system currency";
    // The hooks stay installed; the switch alone must be enough to bring back the client's own
    // 2057.
    sys->ModuleActivePricetables = false;
    EXPECT_EQ(KLGetProjectCurrencyLcid(tailKey(32)), 2057) << "price tables off: the client's";

    // Last step, because with clients off every client key leads to the system currency and the
    // checks above would no longer tell their cases apart.
    sys->ModuleActiveClients = false;
    EXPECT_EQ(KLGetClientCurrencyLcid(tailKey(1)), 1031) << "clients off: the system currency even for a client";
}

TEST_F(LookupsDbTest, InvoiceAndQuoteCurrencies)
{
    createClientsAndProjects();
    createDocuments();
    // Two lambdas have different types, so both are wrapped in the same std::function type to let
    // one loop check invoices and quotes.
    for (const auto &currency : {std::function<int(const QString &)>([](const QString &k) {
                                     return KLGetInvoiceCurrencyLcid(k);
                                 }),
                                 std::function<int(const QString &)>([](const QString &k) {
                                     return KLGetQuoteCurrencyLcid(k);
                                 })}) {
        // The search goes from the document's own currency to its project and then to its client,
        // and 0 in the document means that none is set.
        EXPECT_EQ(currency(tailKey(60)), 2055) << "currency 0 and no project: the client's";
        // Project 32 leads to client 3 and 2057. The document's own client 1 would give 2055, so
        // the project comes first.
        EXPECT_EQ(currency(tailKey(61)), 2057) << "currency 0: the project's";
        EXPECT_EQ(currency(tailKey(62)), 756) << "its own";
        EXPECT_EQ(currency(kMissing), 0);
        sys->ModuleActiveClients = false;
        // With clients off the result is 0 even for document 62, which has 756 of its own.
        EXPECT_EQ(currency(tailKey(62)), 0) << "clients off";
        // Switched on again for the quotes, which run through the same checks in the second round.
        sys->ModuleActiveClients = true;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace lookups_dbtest
