// Reading an invoice's items into the item list on every test server: the
// live lines of the invoice in position order with unit, category and
// comment, the default VAT rate for -1, the price per hour of a billing
// period derived from its stored amount, the prepayment, the filter text and
// dates as bound values, and the re-read of one item (refilled, added,
// dropped when gone).

#include "invoiceitemlist_testdb.h"

#include <algorithm>
#include <functional>

namespace kl::test::invoiceitemlistdb {
namespace {

TEST_F(InvoiceItemListDb, ReadsTheLiveLinesOfTheInvoiceWithDefaultsAndPrepayment)
{
    TKLInvoiceItemListModel m = model();
    ASSERT_TRUE(KLReadInvoiceItems(m, *main));
    // The order comes from the stored positions 1, 2, 3, 5 and 6, not from the order of insertion,
    // in which "Montage" came late. Position 4 is cancelled and leaves a gap.
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("Montage"), QStringLiteral("Beratung"), QStringLiteral("Zeitraum"),
                                     QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000")}));
    const TInvoiceItemRec *b = m.FindByNr(line(1));
    ASSERT_NE(b, nullptr);
    // The row stores -1 as its rate, and reading puts the model's default of 19 in its place.
    EXPECT_EQ(b->vatpercentage, 19.0f);
    // The row holds only the keys of unit and category; their names are filled in on reading.
    EXPECT_EQ(b->itemunitname, QStringLiteral("Stück"));
    EXPECT_EQ(b->itemcategoryname, QStringLiteral("Dienstleistungen"));
    EXPECT_EQ(b->client_nr, kClient);
    EXPECT_TRUE(b->daterange_saved);
    EXPECT_EQ(b->nodecomment, QStringLiteral("Notiz"));
    // The comment becomes a child line below its item. It does not show in texts(), which reads
    // the top level only.
    const TKLInvoiceItemLine *bl = m.At(m.PosOfNr(line(1)));
    ASSERT_EQ(bl->children.size(), 1u);
    EXPECT_EQ(bl->children[0].rec.Nodetype, ntiiInvoiceItemComment);

    const TInvoiceItemRec *p = m.FindByNr(line(2));
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->quantity, 1.5f);
    EXPECT_EQ(p->pricesingle.value, cents(90));
    // Stored as 0, so the price per hour is worked out from the amount: 135,00 for 90 minutes is
    // 135 / 1,5 = 90,00.
    EXPECT_EQ(p->daterange_priceperhour.value, cents(90));
    EXPECT_EQ(p->total.value, cents(135));

    EXPECT_EQ(m.FindByNr(line(3)), nullptr);
    EXPECT_EQ(m.FindByNr(line(4)), nullptr);
    EXPECT_EQ(m.InvoicePaymentPrepaid(), cents(25));
    // 59,97 + 135 + 100 + 20 = 314,97, to which the title adds nothing. The prepayment of 25,00
    // comes off only in the second sum, giving 289,97.
    EXPECT_EQ(m.TotalPrice(), cents(59.97 + 135 + 100 + 20));
    EXPECT_EQ(m.TotalPriceWithDiscount(), cents(59.97 + 135 + 100 + 20 - 25));
    // Stored at position 5 but shown as 3: the title does not count and the cancelled line is not
    // there, so "Beratung" is 1 and "Zeitraum" 2.
    EXPECT_EQ(m.FindByNr(line(6))->orderpos_display, 3);
    EXPECT_FALSE(m.IsModified());
}

TEST_F(InvoiceItemListDb, FilterTextAndDatesAreBoundValues)
{
    struct Case {
        const char *name;
        QString text;
        TDateTime from, till;
        QStringList expected;
    };
    // One bound is at midnight, the other at 9:00, to show how a time of day in the filter is
    // treated.
    const TDateTime d10 = TDateTime::fromQDateTime(localAt(2024, 3, 10));
    const TDateTime d14 = TDateTime::fromQDateTime(localAt(2024, 3, 14, 9, 0));
    // "Wartung 1000" would also match "100%" if the percent sign were a wildcard, and "0_" would
    // find two lines if the underscore were one. The bound d14 is at 9:00, yet the line at 18:00
    // is found, so the last day counts whole. A date of 0 sets no bound.
    const Case cases[] = {
        {"percent literally", QStringLiteral("100%"), 0, 0, {QStringLiteral("O'Neil 100%_x")}},
        {"quote and case", QStringLiteral("o'NEIL"), 0, 0, {QStringLiteral("O'Neil 100%_x")}},
        {"underscore literally", QStringLiteral("0_"), 0, 0, {}},
        {"from a day", QString(), d10, 0,
         {QStringLiteral("Zeitraum"), QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000")}},
        {"till a day, whole", QString(), 0, d14, {QStringLiteral("Montage"), QStringLiteral("Beratung"),
                                                   QStringLiteral("Zeitraum"), QStringLiteral("O'Neil 100%_x"),
                                                   QStringLiteral("Wartung 1000")}},
        {"one day", QString(), d14, d14, {QStringLiteral("Wartung 1000")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLInvoiceItemListModel m = model();
        // The filter is part of the statement, so it has to be set before the read.
        m.FilterText = c.text;
        m.FilterDateFrom = c.from;
        m.FilterDateTill = c.till;
        ASSERT_TRUE(KLReadInvoiceItems(m, *main));
        EXPECT_EQ(texts(m), c.expected);
    }
}

TEST_F(InvoiceItemListDb, RereadRefillsAddsAndDropsOneItem)
{
    TKLInvoiceItemListModel m = model();
    ASSERT_TRUE(KLReadInvoiceItems(m, *main));
    // Changes text and quantity but not the stored total of 59,97. The 79,96 expected below is 4 x
    // 19,99, so the total has to come from quantity and price.
    exec(QStringLiteral("update invoiceitems set itemtext = 'Beratung neu', quantity = 4 where invoiceitem_nr = ?"),
         {line(1)});
    EXPECT_TRUE(KLRereadInvoiceItem(m, *main, line(1)));
    EXPECT_EQ(m.FindByNr(line(1))->invoiceitemname, QStringLiteral("Beratung neu"));
    EXPECT_EQ(m.FindByNr(line(1))->total.value, cents(79.96));

    addLine(8, kInvoice, 7, QStringLiteral("Nachtrag"), u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", 1, 5, 5, 19,
            localAt(2024, 3, 13));
    EXPECT_TRUE(KLRereadInvoiceItem(m, *main, line(8)));
    const TKLInvoiceItemPos added = m.PosOfNr(line(8));
    ASSERT_TRUE(added.valid());
    EXPECT_EQ(m.Lines()[size_t(added.root) + 1].rec.Nodetype, ntiiFooter);

    exec(QStringLiteral("update invoiceitems set storniert = ? where invoiceitem_nr = ?"), {localAt(2024, 3, 14), line(6)});
    // A cancelled row counts as gone: the result is false and the line leaves the list. Its 100,00
    // is then missing from the total, which is 239,96.
    EXPECT_FALSE(KLRereadInvoiceItem(m, *main, line(6)));
    EXPECT_EQ(m.FindByNr(line(6)), nullptr);
    EXPECT_EQ(m.TotalPrice(), cents(79.96 + 135 + 20 + 5));

    // A key that is no GUID text finds nothing and leaves the list alone.
    const size_t before = m.Lines().size();
    EXPECT_FALSE(KLRereadInvoiceItem(m, *main, QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(m.Lines().size(), before);
}

TEST_F(InvoiceItemListDb, GroupingAndDirectionOrderTheReadLines)
{
    // The item texts at any depth, in the order read.
    const std::function<void(const std::vector<TKLInvoiceItemLine> &, QStringList &)> collect =
        [&collect](const std::vector<TKLInvoiceItemLine> &lines, QStringList &out) {
            for (const TKLInvoiceItemLine &l : lines) {
                if (l.rec.Nodetype == ntiiInvoiceItem)
                    out << l.rec.invoiceitemname;
                // Goes down into the children after the line itself, so items below a group line
                // are collected in the order seen. The function is a std::function because it has
                // to call itself by name.
                collect(l.children, out);
            }
        };
    const QStringList positions{QStringLiteral("Montage"), QStringLiteral("Beratung"), QStringLiteral("Zeitraum"),
                                QStringLiteral("O'Neil 100%_x"), QStringLiteral("Wartung 1000")};
    QStringList reversed = positions;
    std::reverse(reversed.begin(), reversed.end());
    struct Case {
        const char *name;
        TqvKLTreeInvoiceItemsGroupBy group;
        bool descending;
        QStringList expected;
    };
    const Case cases[] = {
        // one invoice: grouped by it, the positions keep their order
        {"grouped by invoice", klgbiiInvoice, false, positions},
        {"positions descending", klgbiiNone, true, reversed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLInvoiceItemListModel m = model();
        // Grouping and direction shape the order of the statement and are therefore set before
        // reading.
        m.GroupBy = c.group;
        m.SortDescending = c.descending;
        ASSERT_TRUE(KLReadInvoiceItems(m, *main));
        QStringList read;
        collect(m.Lines(), read);
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(InvoiceItemListDb, WithoutMasterTheListIsEmpty)
{
    TKLInvoiceItemListModel m = model();
    // Neither master gives a usable key. The read still succeeds, but it must bring no lines at
    // all rather than the items of every invoice.
    m.MasterInvoice_Nr = QStringLiteral("not a key");
    m.MasterClient_Nr.clear();
    ASSERT_TRUE(KLReadInvoiceItems(m, *main));
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.CountByNodeType(ntiiInvoiceItem), 0);
}

} // namespace
} // namespace kl::test::invoiceitemlistdb
