// The statement of the invoice item list without a database: its order by
// the sort column, grouping and category, the conditions of the masters, the
// filter and one item, every value a bound parameter and keys that are no
// GUID texts left out.

#include "invoiceitemlist.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemlist {
namespace {

TEST(InvoiceItemListSQL, OrderFollowsSortColumnGroupingAndCategory)
{
    struct Case {
        int column;
        bool descending;
        TqvKLTreeInvoiceItemsGroupBy group;
        bool category;
        const char *order;
    };
    const Case cases[] = {
        {kliiOrderpos, false, klgbiiNone, false, "ii.orderpos asc"},
        {kliiItemCategory, true, klgbiiNone, true, "ic.itemcategoryname desc, ic.itemcategoryname desc"},
        {kliiVAT, false, klgbiiInvoice, false, "ii.invoice_nr, ii.vat asc"},
        {kliiItemDate, false, klgbiiMonth, true,
         "{fn YEAR(ii.itemdate)}, {fn MONTH(ii.itemdate)}, ic.itemcategoryname, ii.itemdate asc"},
        {kliiCatalogItemNumber, false, klgbiiProject, false, "ii.orderpos asc"},
    };
    for (const Case &c : cases) {
        TKLInvoiceItemListModel m;
        m.SortColumn = c.column;
        m.SortDescending = c.descending;
        m.GroupBy = c.group;
        m.GroupByCategory = c.category;
        EXPECT_EQ(KLInvoiceItemsSQLSortOrder(m), QString::fromLatin1(c.order)) << c.column;
    }
}

TEST(InvoiceItemListSQL, ValuesAreBoundAndBadKeysLeftOut)
{
    TKLInvoiceItemListModel m;
    m.MasterInvoice_Nr = QStringLiteral("{95A00000-0000-4000-8000-000000000010}");
    m.FilterText = QStringLiteral("x' or 1=1 --");
    m.FilterDateFrom = EncodeDate(2024, 3, 1) + 0.5;
    TKLInvoiceItemsSQL s = KLInvoiceItemsBuildSQL(m, QStringLiteral("{95A00000-0000-4000-8000-000000000101}"));
    EXPECT_FALSE(s.sql.contains(QLatin1String("or 1=1")));
    EXPECT_FALSE(s.sql.contains(QLatin1String("95A00000")));
    EXPECT_TRUE(s.sql.contains(QLatin1String("ii.storniert is null")));
    EXPECT_TRUE(s.sql.contains(QLatin1String("ORDER BY ii.orderpos asc"), Qt::CaseInsensitive));
    QStringList names;
    for (const auto &[name, value] : s.values)
        names << name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("inv"), QStringLiteral("ftext"), QStringLiteral("dfrom"),
                                  QStringLiteral("item")}));
    // From the start of the day (a sixtieth of a second before it).
    EXPECT_EQ(s.values.at(2).second.toDateTime().time().second(), 59);

    m.MasterInvoice_Nr = QStringLiteral("'; drop table invoices; --");
    m.FilterText.clear();
    m.FilterDateFrom = 0;
    s = KLInvoiceItemsBuildSQL(m, QStringLiteral("not a key"));
    EXPECT_FALSE(s.sql.contains(QLatin1String("drop")));
    ASSERT_EQ(s.values.size(), 1);
    EXPECT_EQ(s.values.at(0).first, QStringLiteral("item"));
    EXPECT_EQ(s.values.at(0).second.toString(), QString());
}

} // namespace
} // namespace kl::test::invoiceitemlist
