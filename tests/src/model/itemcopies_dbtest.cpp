// Copies of catalog items, project items, invoices and quotes, and the state
// of a quote, on every test server.
#include "itemcopies.h"

#include "invoices_testkit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

const QString kInvoice = testKey(10);   // RE-10 of 03.02.2025, due 17.02.2025, paid and printed
const QString kItemA = testKey(11), kItemB = testKey(12), kItemCancelled = testKey(13);
const QString kProjectItem = testKey(14);
const QString kOtherUser = testKey(15);

class ItemCopiesDbTest : public InvoiceDbTest {
protected:
    ItemCopiesDbTest()
    {
        needLevelTables({QStringLiteral("catalogitems"), QStringLiteral("projectitems")});
    }
    void SetUp() override
    {
        InvoiceDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addInvoice(kInvoice, QStringLiteral("RE-10"), date(2025, 2, 3), date(2025, 2, 17));
        exec(QStringLiteral("update invoices set date_payed = ?, payment_received = 1190, date_printed = ?, "
                            "ordernumber = 'B-7', isreadonly = 1, creator_nr = ?, date_created = ?"),
             {date(2025, 2, 20), date(2025, 2, 3), kOtherUser, date(2025, 2, 3)});
        for (const QString &item : {kItemA, kItemB, kItemCancelled})
            exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, itemtext, itemdate, "
                                "projectitem_nr, creator_nr, storniert) values (?, ?, ?, ?, ?, ?, %1)")
                     .arg(item == kItemCancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
                 {item, kInvoice, QStringLiteral("Position"), date(2025, 2, 3), kProjectItem, kOtherUser});
    }

    QString copiedItems(const QString &invoiceNr, const QString &columns)
    {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from invoiceitems where invoice_nr = :k order by invoiceitem_nr").arg(columns),
            {{QStringLiteral("k"), invoiceNr}}, false, main);
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList values;
            for (int i = 0; i < q->FieldCount(); ++i)
                values << (q->Fields(i).IsDateTimeField() ? q->Fields(i).AsDateTime().toQDateTime().toString(
                                                                QStringLiteral("dd.MM.yyyy"))
                                                          : q->Fields(i).AsString());
            rows << values.join(u'|');
        }
        return rows.join(u'\n');
    }
};

TEST_F(ItemCopiesDbTest, AnInvoiceCopyIsDatedTodayWithANewNumberUnpaidAndUnprintedAndItsDueDateKeepsItsDistance)
{
    const QString copy = CopyInvoice(kInvoice);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, kInvoice);
    EXPECT_EQ(invoiceDate(copy, QStringLiteral("invoicedate")), QDateTime(QDate(2025, 3, 20), QTime(0, 0)));
    EXPECT_EQ(invoiceDate(copy, QStringLiteral("date_due")), QDateTime(QDate(2025, 4, 3), QTime(0, 0)));
    EXPECT_EQ(invoice(copy, QStringLiteral("invoicenumber")), QStringLiteral("RE-11"));
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number")), 12) << "the number is taken";
    EXPECT_EQ(invoice(copy, QStringLiteral("invoicename")), QStringLiteral("Rohbau - Kopie"));
    for (const char *empty : {"date_payed", "date_printed", "ordernumber", "storniert"})
        EXPECT_EQ(invoice(copy, QLatin1String(empty)), QStringLiteral("<null>")) << empty;
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoices where invoice_nr = :k and payment_received = 0 "
                                   "and isreadonly = 0 and invoicetype = 0"),
                    {{QStringLiteral("k"), copy}}),
              1);
    EXPECT_EQ(invoice(copy, QStringLiteral("client_nr")), testKey(1));
    EXPECT_EQ(invoice(copy, QStringLiteral("predecessor_invoice_nr")), kNoneKey);
    EXPECT_EQ(invoice(copy, QStringLiteral("storniertvon_nr")), kNoneKey);
    EXPECT_EQ(invoice(copy, QStringLiteral("creator_nr")), kUserS) << "the copy is the signed-in user's";
    EXPECT_EQ(invoiceDate(copy, QStringLiteral("date_created")), at(2025, 3, 20, 10));
    // The two live items, dated today and tied to no project item; the source keeps its own.
    EXPECT_EQ(copiedItems(copy, QStringLiteral("itemtext, itemdate, projectitem_nr, creator_nr")),
              QStringLiteral("Position|20.03.2025|%1|%2\nPosition|20.03.2025|%1|%2").arg(kNoneKey, kUserS));
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoiceitems where invoice_nr = :k"),
                    {{QStringLiteral("k"), kInvoice}}),
              3);
    EXPECT_EQ(invoice(kInvoice, QStringLiteral("invoicenumber")), QStringLiteral("RE-10"));
}

TEST_F(ItemCopiesDbTest, AnInvoiceWithoutDueDateGivesACopyWithoutDueDate)
{
    exec(QStringLiteral("update invoices set date_due = NULL"));
    const QString copy = CopyInvoice(kInvoice, QStringLiteral("Ausbau"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(invoice(copy, QStringLiteral("date_due")), QStringLiteral("<null>"));
    EXPECT_EQ(invoice(copy, QStringLiteral("invoicename")), QStringLiteral("Ausbau"));
}

TEST_F(ItemCopiesDbTest, APartialCopyContinuesTheChainOfItsFirstInvoiceUnderTheSourceName)
{
    const QString partial = CopyInvoice(kInvoice, QStringLiteral("Anderer Name"), true, kInvoice);
    ASSERT_FALSE(partial.isEmpty());
    EXPECT_EQ(invoice(partial, QStringLiteral("predecessor_invoicenumber")), QStringLiteral("RE-10"));
    EXPECT_EQ(invoice(partial, QStringLiteral("predecessor_invoice_nr")), kInvoice);
    EXPECT_EQ(invoice(partial, QStringLiteral("invoicetype")), QStringLiteral("2"));
    EXPECT_EQ(invoice(partial, QStringLiteral("predecessor_orderpos")), QStringLiteral("2"));
    EXPECT_EQ(invoice(partial, QStringLiteral("invoicename")), QStringLiteral("Rohbau"));

    // The next one, copied from the partial invoice: position 3, still the first invoice's number.
    const QString next = CopyInvoice(partial, QString(), true, kInvoice);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(invoice(next, QStringLiteral("predecessor_invoicenumber")), QStringLiteral("RE-10"));
    EXPECT_EQ(invoice(next, QStringLiteral("predecessor_orderpos")), QStringLiteral("3"));
    EXPECT_EQ(invoice(next, QStringLiteral("invoicenumber")), QStringLiteral("RE-12"));
}

TEST_F(ItemCopiesDbTest, ATemplateCopyHasNoNumberClientOrDateAndTakesNoNumber)
{
    const QString copy = CopyInvoice(kInvoice, QString(), false, QString(), true);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(invoice(copy, QStringLiteral("istemplate")), QStringLiteral("1"));
    EXPECT_EQ(invoice(copy, QStringLiteral("invoicenumber")), QStringLiteral("<null>"));
    EXPECT_EQ(invoice(copy, QStringLiteral("invoicedate")), QStringLiteral("<null>"));
    EXPECT_EQ(invoice(copy, QStringLiteral("client_nr")), kNoneKey);
    EXPECT_EQ(invoice(copy, QStringLiteral("project_nr")), kNoneKey);
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number")), 11);
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoiceitems where invoice_nr = :k"),
                    {{QStringLiteral("k"), copy}}),
              2);
}

TEST_F(ItemCopiesDbTest, AQuoteCopyIsInWorkWhateverTheSourceStateAndTheStateDecidesReadOnly)
{
    const QString quote = testKey(20);
    exec(QStringLiteral("insert into quotes (quote_nr, quotename, quotenumber, client_nr, quotedate, state, "
                        "isreadonly, date_accepted, date_printed) values (?, 'Dach', 'AN-04', ?, ?, 1, 1, ?, ?)"),
         {quote, testKey(1), date(2025, 1, 10), date(2025, 1, 20), date(2025, 1, 10)});
    exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, itemtext, itemdate) values (?, ?, 'Ziegel', ?)"),
         {testKey(21), quote, date(2025, 1, 10)});
    const QString copy = CopyQuote(quote);
    ASSERT_FALSE(copy.isEmpty());
    const auto quoteColumn = [&](const char *name) {
        return column(QStringLiteral("quotes"), QLatin1String(name), QStringLiteral("quote_nr"), copy);
    };
    EXPECT_EQ(quoteColumn("state"), QStringLiteral("4"));
    EXPECT_EQ(quoteColumn("isreadonly"), QStringLiteral("0"));
    EXPECT_EQ(quoteColumn("date_accepted"), QStringLiteral("<null>"));
    EXPECT_EQ(quoteColumn("date_printed"), QStringLiteral("<null>"));
    EXPECT_EQ(quoteColumn("quotenumber"), QStringLiteral("AN-05"));
    EXPECT_EQ(quoteColumn("quotename"), QStringLiteral("Dach - Kopie"));
    EXPECT_EQ(storedCounter(QStringLiteral("quote_next_number")), 6);
    EXPECT_EQ(dateTime(QStringLiteral("select itemdate from quoteitems where quote_nr = :k"), {{QStringLiteral("k"), copy}}),
              QDateTime(QDate(2025, 3, 20), QTime(0, 0)));

    const struct {
        int state;
        const char *readonly;
    } states[] = {{3, "1"}, {1, "0"}, {0, "0"}};
    for (const auto &s : states) {
        EXPECT_TRUE(SetQuoteState(copy, s.state));
        EXPECT_EQ(quoteColumn("state"), QString::number(s.state));
        EXPECT_EQ(quoteColumn("isreadonly"), QLatin1String(s.readonly)) << s.state;
    }
}

TEST_F(ItemCopiesDbTest, CatalogAndProjectItemCopiesTakeTheNextNumberOrTheTargetProject)
{
    const QString catalogItem = testKey(30);
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname) values (?, 'Beratung')"), {catalogItem});
    // No item has a number yet: the copy gets 1.
    const QString first = CopyCatalogItem(catalogItem);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(column(QStringLiteral("catalogitems"), QStringLiteral("itemnumber"), QStringLiteral("catalogitem_nr"), first),
              QStringLiteral("1"));
    EXPECT_EQ(column(QStringLiteral("catalogitems"), QStringLiteral("itemname"), QStringLiteral("catalogitem_nr"), first),
              QStringLiteral("Beratung - Kopie"));
    // Cancelled items count: the next is the highest + 1.
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, storniert) values (?, 'Alt', "
                        "7, :now)"),
         {testKey(31)});
    const QString second = CopyCatalogItem(catalogItem, QStringLiteral("Schulung"));
    EXPECT_EQ(column(QStringLiteral("catalogitems"), QStringLiteral("itemnumber"), QStringLiteral("catalogitem_nr"),
                     second),
              QStringLiteral("8"));
    EXPECT_EQ(column(QStringLiteral("catalogitems"), QStringLiteral("itemname"), QStringLiteral("catalogitem_nr"), second),
              QStringLiteral("Schulung"));

    const QString projectItem = testKey(32);
    exec(QStringLiteral("insert into projectitems (projectitem_nr, projectitemname, project_nr, date_accounted) "
                        "values (?, 'Fahrt', ?, ?)"),
         {projectItem, testKey(2), date(2025, 2, 28)});
    const struct {
        const char *name;
        QString target;
        QString expectedProject;
    } cases[] = {{"own project", QString(), testKey(2)}, {"target project", testKey(3), testKey(3)}};
    for (const auto &c : cases) {
        const QString copy = CopyProjectItem(projectItem, c.target);
        ASSERT_FALSE(copy.isEmpty()) << c.name;
        const auto item = [&](const char *name) {
            return column(QStringLiteral("projectitems"), QLatin1String(name), QStringLiteral("projectitem_nr"), copy);
        };
        EXPECT_EQ(item("project_nr"), c.expectedProject) << c.name;
        EXPECT_EQ(item("date_accounted"), QStringLiteral("<null>")) << c.name << ": the copy is not billed";
        EXPECT_EQ(item("projectitemname"), QStringLiteral("Fahrt - Kopie")) << c.name;
    }
}

TEST_F(ItemCopiesDbTest, AbsentOrBadKeysAndMissingSourcesGiveNoCopy)
{
    const struct {
        const char *name;
        std::function<QString()> copy;
        int statements;
    } cases[] = {
        {"empty invoice key", [] { return CopyInvoice(QString()); }, 0},
        {"none key", [] { return CopyInvoice(kNoneKey); }, 0},
        {"no GUID", [] { return CopyInvoice(QStringLiteral("1' or '1'='1")); }, 0},
        {"partial without first invoice", [] { return CopyInvoice(kInvoice, QString(), true, QString()); }, 0},
        {"bad target project", [] { return CopyProjectItem(testKey(32), QStringLiteral("x")); }, 0},
        {"empty quote key", [] { return CopyQuote(QString()); }, 0},
        {"empty catalog item key", [] { return CopyCatalogItem(QString()); }, 0},
        {"missing invoice", [] { return CopyInvoice(testKey(77)); }, 1},
        {"missing quote", [] { return CopyQuote(testKey(77)); }, 1},
    };
    for (const auto &c : cases) {
        QString result = QStringLiteral("not run");
        EXPECT_EQ(statementsOf([&] { result = c.copy(); }), c.statements) << c.name;
        EXPECT_TRUE(result.isEmpty()) << c.name;
    }
    EXPECT_FALSE(SetQuoteState(QString(), 3));
    EXPECT_EQ(count(QStringLiteral("select count(*) from invoices")), 1);
    EXPECT_EQ(storedCounter(QStringLiteral("invoice_next_number")), 11);
}

} // namespace
