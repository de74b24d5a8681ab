// The billing links of time entries on every test server: which entries the
// one condition counts as free (on no invoice item and no project item, a
// link to the none key or to a cancelled item being none; the own item of an
// item edited again free as well), which belong to an invoice (on its live
// items, or on a project item one of them bills), and the take that must
// find every entry it counted.

#include "timesbilling.h"

#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "kltransaction.h"
#include "kladquery.h"

#include <gtest/gtest.h>

using namespace kl;

namespace timesbilling_dbtest {

using kl::test::kNone;
using kl::test::tailKey;

// Entries 1..9 by their links (invoice item, project item); items 20, 21 on
// invoice 30, item 22 cancelled, item 23 on invoice 31; item 21 bills the
// project item 40; project items 40 and 41 live, 43 cancelled.
class TimesBillingDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("times"),
                    {"times_nr varchar(38)", "invoiceitem_nr varchar(38)", "projectitem_nr varchar(38)",
                     "state integer", "storniert DT"});
        const QString entry =
            QStringLiteral("insert into times (times_nr, invoiceitem_nr, projectitem_nr, state) values (?, ?, ?, 0)");
        const QVariant none;
        exec(entry, {tailKey(1), none, none});
        exec(entry, {tailKey(2), kNone, kNone});
        exec(entry, {tailKey(3), tailKey(20), none});      // on an invoice item, not marked
        exec(entry, {tailKey(4), none, tailKey(40)});      // on a project item
        exec(entry, {tailKey(5), tailKey(20), tailKey(40)});   // both: what must never happen
        exec(entry, {tailKey(6), tailKey(22), none});      // on a cancelled invoice item
        exec(entry, {tailKey(7), tailKey(23), none});      // on another invoice
        exec(entry, {tailKey(8), kNone, tailKey(41)});     // on another project item
        exec(entry, {tailKey(9), none, tailKey(43)});      // on a cancelled project item
        createTable(QStringLiteral("projectitems"), {"projectitem_nr varchar(38)", "storniert DT"});
        for (int n : {40, 41, 43})
            exec(QStringLiteral("insert into projectitems (projectitem_nr) values (?)"), {tailKey(n)});
        exec(QStringLiteral("update projectitems set storniert = ? where projectitem_nr = ?"),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), tailKey(43)});
        createTable(QStringLiteral("invoiceitems"), {"invoiceitem_nr varchar(38)", "invoice_nr varchar(38)",
                                                     "projectitem_nr varchar(38)", "storniert DT"});
        const QString item =
            QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr) values (?, ?, ?)");
        const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
        exec(item, {tailKey(20), tailKey(30), zero});
        exec(item, {tailKey(21), tailKey(30), tailKey(40)});
        exec(item, {tailKey(22), tailKey(30), zero});
        exec(item, {tailKey(23), tailKey(31), zero});
        exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), tailKey(22)});
    }
    // The entries' numbers the condition selects, in order.
    QList<int> selected(const QString &condition, const TKLBoundValues &values = {})
    {
        QList<int> numbers;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select times_nr from times t where ") + condition
                                             + QStringLiteral(" order by times_nr"),
                                         values, false, main);
        for (; !q->Eof(); q->Next())
            numbers << q->Fields(0).AsString().right(3).left(2).toInt();
        return numbers;
    }
};

TEST_F(TimesBillingDbTest, FreeEntriesAreOnNoInvoiceItemAndNoProjectItem)
{
    const struct {
        const char *what;
        TKLTimesOwnItem own;
        TKLBoundValues values;
        QList<int> free;
    } cases[] = {
        {"no own item", {}, {}, {1, 2, 6, 9}},
        {"an invoice item edited again", {QStringLiteral(":own"), QString()}, {{QStringLiteral("own"), tailKey(20)}},
         {1, 2, 3, 6, 9}},
        {"a project item edited again", {QString(), QStringLiteral(":own")}, {{QStringLiteral("own"), tailKey(40)}},
         {1, 2, 4, 6, 9}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(selected(KLTimesUnlinkedCondition(QStringLiteral("t"), c.own), c.values), c.free) << c.what;
    // the table's own name, as an update of the table names its columns
    EXPECT_EQ(KLCountTimes(main, KLTimesUnlinkedCondition(QStringLiteral("times")), {}), 4);
}

TEST_F(TimesBillingDbTest, TheEntriesOfAnInvoiceAreOnItsLiveItemsOrOnTheProjectItemsItBills)
{
    EXPECT_EQ(selected(KLTimesOfInvoiceCondition(QStringLiteral("t"), QStringLiteral(":inv")),
                       {{QStringLiteral("inv"), tailKey(30)}}),
              (QList<int>{3, 4, 5}));
    EXPECT_EQ(selected(KLTimesOfInvoiceCondition(QStringLiteral("t"), QStringLiteral(":inv")),
                       {{QStringLiteral("inv"), tailKey(31)}}),
              QList<int>{7});
}

// The take runs in the caller's transaction: the count it was to find
// commits, any other count raises and the caller rolls back.
TEST_F(TimesBillingDbTest, TheTakeMustFindEveryEntryItCounted)
{
    const QString take = QStringLiteral("update times set projectitem_nr = ? where ") + KLTimesUnlinkedCondition(QStringLiteral("times"))
                         + QStringLiteral(" and times_nr in (?, ?, ?)");
    const QVariantList values{tailKey(42), tailKey(1), tailKey(2), tailKey(3)};
    const int free = KLCountTimes(main, KLTimesUnlinkedCondition(QStringLiteral("times")) + QStringLiteral(" and times_nr in (?, ?, ?)"),
                                  {tailKey(1), tailKey(2), tailKey(3)});
    ASSERT_EQ(free, 2);
    for (const int expected : {3, 1}) {
        bool taken = false;
        try {
            TKLTransaction txn(*main);
            KLTakeTimes(main, take, values, expected);
            txn.commit();
        } catch (const ETimesTaken &e) {
            taken = true;
            EXPECT_EQ(e.message(), KLTimesTakenMessage());
        }
        EXPECT_TRUE(taken) << expected;
        EXPECT_EQ(selected(QStringLiteral("t.projectitem_nr = :p"), {{QStringLiteral("p"), tailKey(42)}}), QList<int>{})
            << "rolled back";
    }
    {
        TKLTransaction txn(*main);
        KLTakeTimes(main, take, values, free);
        txn.commit();
    }
    EXPECT_EQ(selected(QStringLiteral("t.projectitem_nr = :p"), {{QStringLiteral("p"), tailKey(42)}}),
              (QList<int>{1, 2}));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace timesbilling_dbtest
