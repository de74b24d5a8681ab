// Reading the quote items as the list shows them, on every test server: the
// grouping orders the rows (the quote, the category names, year and month of
// the item date), the stored date filter and a filter text leave rows out,
// and the one-item re-read keeps to the same filter.

#include "quoteitem_testdb.h"

#include "dateranges.h"

namespace kl::test {
namespace {

class QuoteItemReadDb : public QuoteItemDbTest {
protected:
    void SetUp() override
    {
        QuoteItemDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // "Planung" in "Zeiten" today, "Material" in "Dienstleistungen" today,
        // "Anfahrt" in "Pauschalen" on 20.05.2026, in this order of positions
        add(1, QStringLiteral("Planung"), QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}"), localAt(2026, 6, 10, 9, 0));
        add(2, QStringLiteral("Material"), kQiServices, localAt(2026, 6, 10, 10, 0));
        add(3, QStringLiteral("Anfahrt"), QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"),
            localAt(2026, 5, 20, 9, 0));
    }

    void add(int n, const QString &text, const QString &category, const QDateTime &date)
    {
        exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, itemdate, itemtext, itemunit_nr, "
                            "catalogitem_nr, itemcategory_nr, itemtype, discountpercentage, discountprice, "
                            "catalogitemnumber, isproject, quantity, price, total, vat, vatpercentage, orderpos, "
                            "date_created, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 1, 10, "
                            "0, 0, 19, ?, :now, ?, :utcnow)"),
             {qiItem(n), kQiQuote, date, text, kQiPieces, QString::fromUtf16(KLQuoteItemNoneKey), category, n, kQiAnna});
    }

    static QStringList texts(const TKLQuoteItemModel &m)
    {
        QStringList out;
        for (const TQuoteItemValues &item : m.Items())
            out << item.itemtext;
        return out;
    }
};

TEST_F(QuoteItemReadDb, TheGroupingOrdersAndTheFiltersLeaveOut)
{
    struct Case {
        const char *name;
        TqvKLTreeQuoteItemsGroupBy group;
        bool byCategory;
        TqvKLTreeFilterDate date;
        const char *text;
        QStringList expected;
    };
    const QString planung = QStringLiteral("Planung"), material = QStringLiteral("Material"),
                  anfahrt = QStringLiteral("Anfahrt");
    const Case cases[] = {
        {"positions", klgbqiNone, false, klfdDateAll, "", {planung, material, anfahrt}},
        {"the project only keeps the positions", klgbqiProject, false, klfdDateAll, "", {planung, material, anfahrt}},
        {"one quote keeps the positions", klgbqiQuote, false, klfdDateAll, "", {planung, material, anfahrt}},
        {"categories", klgbqiNone, true, klfdDateAll, "", {material, anfahrt, planung}},
        {"months", klgbqiMonth, false, klfdDateAll, "", {anfahrt, planung, material}},
        {"months and categories", klgbqiMonth, true, klfdDateAll, "", {anfahrt, material, planung}},
        {"this month", klgbqiNone, false, klfdDateThisMonth, "", {planung, material}},
        {"last month", klgbqiNone, false, klfdDateLastMonth, "", {anfahrt}},
        {"this month by month and category", klgbqiMonth, true, klfdDateThisMonth, "", {material, planung}},
        {"a text in any case", klgbqiNone, false, klfdDateAll, "aN", {planung, anfahrt}},
        {"a text", klgbqiNone, true, klfdDateAll, "fahr", {anfahrt}},
        {"a quote character", klgbqiNone, false, klfdDateAll, "O'Ne", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLQuoteItemModel m = model();
        m.GroupBy = c.group;
        m.GroupByCategory = c.byCategory;
        m.SetFilterDate(c.date);
        m.FilterText = QString::fromUtf8(c.text);
        KLReadQuoteItemsShown(m, *main);
        EXPECT_EQ(texts(m), c.expected);
        // the shown order becomes the positions
        for (int i = 0; i < m.Items().size(); ++i)
            EXPECT_EQ(m.Items()[i].orderpos_intern, i + 1);
    }
}

TEST_F(QuoteItemReadDb, TheReReadOfOneItemKeepsToTheFilter)
{
    TKLQuoteItemModel m = model();
    m.SetFilterDate(klfdDateThisMonth);
    KLReadQuoteItemsShown(m, *main);
    ASSERT_EQ(texts(m), (QStringList{QStringLiteral("Planung"), QStringLiteral("Material")}));
    exec(QStringLiteral("update quoteitems set itemtext = 'Planung und Skizzen' where quoteitem_nr = ?"), {qiItem(1)});
    EXPECT_TRUE(KLRereadQuoteItem(m, *main, qiItem(1)));
    EXPECT_EQ(m.Items()[0].itemtext, QStringLiteral("Planung und Skizzen"));
    // an item of another month is not taken in
    EXPECT_FALSE(KLRereadQuoteItem(m, *main, qiItem(3)));
    EXPECT_EQ(m.Items().size(), 2);
}

} // namespace
} // namespace kl::test
