// The item data set of the project items list over plain nodes: the prices
// and totals of ordinary, percent, billing-period and non-accountable rows,
// which nodes give rows (all or the selected items), the order without a
// grouping, and the fields as the data set holds them.

#include "projectitemdataset.h"
#include "projectitemnodestore.h"
#include "projectitemsums.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

const QString kHours = QString::fromUtf16(KLItemUnitHours);
const QString kPercent = QString::fromUtf16(KLItemUnitPercent);
const QString kBillingPeriod = QString::fromUtf16(KLCatalogItemBillingPeriod);

// Money is a whole number of ten-thousandths, so 950000 stands for 95.0000. The purchase price
// comes first and ends up in PricePayable, the sales price in PriceAccountable.
TProjectItemRec item(const QString &key, double quantity, Currency purchase, Currency sales,
                     const QString &unit = kHours, bool accountable = true)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = key;
    r.projectitemname = QStringLiteral("Leistung ") + key;
    // The record holds a float while the row holds a double. Quantities such as 0.5, 3 and 50
    // survive this exactly; one like 0.1 would not compare equal afterwards.
    r.quantity = float(quantity);
    r.PricePayable.value = purchase;
    r.PriceAccountable.value = sales;
    r.itemunit_nr = unit;
    r.accountable = accountable;
    r.currency_lcid = 1031;
    return r;
}

TProjectItemRec group(TKLProjectItemNodeType kind, const QString &text)
{
    TProjectItemRec r;
    r.Nodetype = kind;
    r.groupbytext = text;
    return r;
}

struct RowCase {
    const char *name;
    TProjectItemRec rec;
    double quantity;
    // The order differs from that of item(): here the sales price stands before the purchase
    // price. The cases are filled by position, so swapping two of these fields would compile and
    // compare the wrong amounts.
    Currency priceAccountable, pricePayable, totalPayable, totalAccountable, totalProfit;
};

// For a billing period the two amounts are totals of the whole period and not unit prices. The
// quantity of 1 is a placeholder that gives way to minutes / 60, and perHour 0 means that there is
// no hourly price.
TProjectItemRec billingPeriod(int minutes, Currency purchase, Currency sales, Currency perHour, bool accountable)
{
    TProjectItemRec r = item(QStringLiteral("B"), 1, purchase, sales, kHours, accountable);
    r.catalogitem_nr = kBillingPeriod;
    r.daterange_minutesneeded = minutes;
    r.daterange_priceperhour_extern.value = perHour;
    return r;
}

TEST(ProjectItemDatasetRow, PricesAndTotalsOfEachKindOfRow)
{
    // 150 minutes are 2.5 hours, so 2375000 / 2.5 gives a unit price of 950000. An hourly price of
    // 900000 replaces that unit price, but the total stays 2375000 and does not become 2250000.
    // The tie case has 0.5 * 5 = 2.5, which becomes 2, and 0.5 * 15 = 7.5, which becomes 8. Rows
    // that are not accountable differ: an ordinary one keeps its sales total, a billing period
    // shows 0.
    const RowCase cases[] = {
        {"ordinary", item(QStringLiteral("A"), 3, 400000, 950000), 3, 950000, 400000, 1200000, 2850000, 1650000},
        {"percent unit counts a hundredth", item(QStringLiteral("A"), 50, 1000000, 2000000, kPercent), 50, 2000000,
         1000000, 500000, 1000000, 500000},
        {"not accountable: its sales stay in the total but not in the profit",
         item(QStringLiteral("A"), 1, 300000, 1000000, kHours, false), 1, 1000000, 300000, 300000, 1000000, -300000},
        {"products round to four decimals, ties to even", item(QStringLiteral("A"), 0.5, 5, 15), 0.5, 15, 5, 2, 8, 6},
        {"billing period: hours, unit prices from the totals", billingPeriod(150, 500000, 2375000, 0, true), 2.5,
         950000, 200000, 500000, 2375000, 1875000},
        {"billing period with an hourly price", billingPeriod(150, 500000, 2375000, 900000, true), 2.5, 900000,
         200000, 500000, 2375000, 1875000},
        {"billing period not accountable", billingPeriod(150, 500000, 2375000, 0, false), 2.5, 950000, 200000,
         500000, 0, -500000},
        {"billing period of a third of an hour rounds its quotients", billingPeriod(20, 100000, 100000, 0, true),
         20.0 / 60.0, 300000, 300000, 100000, 100000, 0},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLProjectItemDatasetRow r = KLProjectItemDatasetRowOf(c.rec);
        // Compared as doubles to within a few last digits, so the third of an hour has to be
        // worked out in double; a quotient taken through float would fail.
        EXPECT_DOUBLE_EQ(r.quantity, c.quantity);
        EXPECT_EQ(r.price_accountable, c.priceAccountable);
        EXPECT_EQ(r.price_payable, c.pricePayable);
        EXPECT_EQ(r.TOTAL_PAYABLE, c.totalPayable);
        EXPECT_EQ(r.TOTAL_ACCOUNTABLE, c.totalAccountable);
        EXPECT_EQ(r.TOTAL_PROFIT, c.totalProfit);
    }
}

// With 0 minutes there are no hours to divide the totals by, so the row keeps its quantity of 1
// and its amounts count as unit prices.
TEST(ProjectItemDatasetRow, ABillingPeriodItemWithoutMinutesIsAnOrdinaryRow)
{
    const TKLProjectItemDatasetRow r = KLProjectItemDatasetRowOf(billingPeriod(0, 100000, 200000, 0, true));
    EXPECT_DOUBLE_EQ(r.quantity, 1);
    EXPECT_EQ(r.price_accountable, 200000);
    EXPECT_EQ(r.TOTAL_ACCOUNTABLE, 200000);
}

TEST(ProjectItemDatasetRow, TheMainProjectOnlyWhenItDiffersAndTheUserOfTheFilterForAnItemWithoutOne)
{
    TProjectItemRec rec = item(QStringLiteral("A"), 1, 0, 0);
    rec.projectname = QStringLiteral("P");
    // The same name as the project means that there is no separate main project. The number 7 is
    // set to show that it disappears together with the name.
    rec.mainprojectname = QStringLiteral("P");
    rec.mainprojectnumber = QStringLiteral("7");
    rec.bookingarchive_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    QStringList asked;
    // The lookup notes each key it is asked for, so the test sees which employee was looked up and
    // also when no lookup took place.
    const auto usernameOf = [&asked](const QString &key) {
        asked << key;
        return QStringLiteral("Erika Muster");
    };
    // The filter names two employees and the item none, so the first key of the list is looked up
    // and the second is not.
    TKLProjectItemDatasetRow r = KLProjectItemDatasetRowOf(rec, QStringLiteral("{A};{B}"), usernameOf);
    EXPECT_TRUE(r.mainprojectname.isEmpty());
    EXPECT_TRUE(r.mainprojectnumber.isEmpty());
    EXPECT_TRUE(r.bookingarchive_nr.isEmpty()) << "the empty key is no booking archive";
    EXPECT_EQ(r.username, QStringLiteral("Erika Muster"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("{A}")});

    rec.mainprojectname = QStringLiteral("M");
    rec.username = QStringLiteral("Max");
    r = KLProjectItemDatasetRowOf(rec, QStringLiteral("{A}"), usernameOf);
    EXPECT_EQ(r.mainprojectname, QStringLiteral("M"));
    EXPECT_EQ(r.mainprojectnumber, QStringLiteral("7"));
    EXPECT_EQ(r.username, QStringLiteral("Max"));
    // The item now has an employee's name of its own, so the count stays at 1: the lookup is
    // skipped, not just its result ignored.
    EXPECT_EQ(asked.size(), 1);
}

// A tree: project P with items A, B and a category holding C; an open-time
// row and the footer.
struct DatasetTree {
    TKLProjectItemNodeTree tree;
    // Handles to the nodes in the tree above, usable as long as that tree lives.
    PVirtualNode project, category, a, b, c, openTime, footer;
    DatasetTree()
    {
        project = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
        a = tree.add(project, item(QStringLiteral("A"), 1, 0, 100000));
        b = tree.add(project, item(QStringLiteral("B"), 1, 0, 200000));
        category = tree.add(project, group(ntpiCategory, QStringLiteral("K")));
        // C lies one level deeper than A and B, so a walk over just the children of the project
        // would miss it.
        c = tree.add(category, item(QStringLiteral("C"), 1, 0, 300000));
        // The open-time row has a quantity and prices like an item. Its node type and missing key
        // are what set it apart, and it must not give a row.
        TProjectItemRec open = item(QStringLiteral("O"), 1, 0, 400000);
        open.Nodetype = ntpiTimestampTotal;
        open.ProjectItem_Nr.clear();
        openTime = tree.add(nullptr, open);
        TProjectItemRec f = group(ntpiFooter, QStringLiteral("Gesamt:"));
        footer = tree.add(nullptr, f);
    }
    // The default grouping by project leaves the rows in tree order, so the results depend on the
    // selection and not on sorting.
    QStringList keys(const std::vector<const TVirtualNode *> &selected,
                     TqvKLTreeProjectItemsGroupBy groupBy = klgbpiProject)
    {
        TKLProjectItemsDatasetSource s;
        s.root = tree.root();
        s.selected = selected;
        s.groupBy = groupBy;
        QStringList out;
        for (const TKLProjectItemDatasetRow &r : KLProjectItemsDatasetRows(s))
            out << r.projectitem_nr;
        return out;
    }
};

TEST(ProjectItemsDatasetNodes, FewerThanTwoSelectedGiveAllItemsElseTheSelectedItemsInTreeOrder)
{
    DatasetTree t;
    const QStringList all{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    EXPECT_EQ(t.keys({}), all);
    EXPECT_EQ(t.keys({t.b}), all) << "one selected item prints the whole list";
    // Selected as C, A but given as A, C: the order in which the user clicked has no influence.
    EXPECT_EQ(t.keys({t.c, t.a}), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // The selected nodes are counted, not the items among them. Three nodes with one item give
    // that item, and two nodes without any give an empty set instead of falling back to the whole
    // list.
    EXPECT_EQ(t.keys({t.c, t.project, t.footer}), QStringList{QStringLiteral("C")});
    EXPECT_TRUE(t.keys({t.project, t.openTime}).isEmpty()) << "no items among the selected nodes";
}

TEST(ProjectItemsDatasetRows, WithoutAGroupingSortedByCategoryOrDateElseInTreeOrder)
{
    TKLProjectItemNodeTree tree;
    const auto add = [&tree](const QString &key, const QString &category, double date) {
        TProjectItemRec r = item(key, 1, 0, 0);
        r.itemcategoryname = category;
        r.itemdate = TDateTime(date);
        tree.add(nullptr, r);
    };
    // Key order, category order and date order all differ, so each kind of sorting leaves its own
    // trace.
    add(QStringLiteral("1"), QStringLiteral("beta"), 45300);
    add(QStringLiteral("2"), QStringLiteral("Alpha"), 45310);
    add(QStringLiteral("3"), QStringLiteral("alpha"), 45290);
    add(QStringLiteral("4"), QStringLiteral("Beta"), 45280);
    const auto keys = [&tree](TqvKLTreeProjectItemsGroupBy groupBy, bool byCategory) {
        TKLProjectItemsDatasetSource s;
        s.root = tree.root();
        s.groupBy = groupBy;
        s.groupByCategory = byCategory;
        QStringList out;
        for (const TKLProjectItemDatasetRow &r : KLProjectItemsDatasetRows(s))
            out << r.projectitem_nr;
        return std::make_pair(out.join(u','), KLProjectItemsDatasetIndexName(s));
    };
    // Case is ignored, and rows with equal names keep their tree order: 2 before 3 for alpha, 1
    // before 4 for beta. A sort that is not stable could swap them.
    EXPECT_EQ(keys(klgbpiNone, true), std::make_pair(QStringLiteral("2,3,1,4"), QStringLiteral("idxItemcategoryname")));
    EXPECT_EQ(keys(klgbpiNone, false), std::make_pair(QStringLiteral("4,3,1,2"), QStringLiteral("idxItemdate")));
    // Once there is a grouping, the category flag no longer changes the order.
    EXPECT_EQ(keys(klgbpiProject, true), std::make_pair(QStringLiteral("1,2,3,4"), QStringLiteral("idxProjectitem_nr")));
    EXPECT_EQ(keys(klgbpiMonth, false), std::make_pair(QStringLiteral("1,2,3,4"), QStringLiteral("idxProjectitem_nr")));
}

TEST(CreateProjectItemsDataset, HoldsTheFieldsInOrderWithMoneyAsAmountsAndNoDateAsNull)
{
    DatasetTree t;
    // The record is changed inside the tree, which has to happen before the data set is created
    // from it.
    KLProjectItemRecOf(t.a)->itemdate = TDateTime(45365);   // 14.03.2024
    KLProjectItemRecOf(t.a)->userdef5 = QStringLiteral("fünf");
    TKLProjectItemsDatasetSource s;
    s.root = t.tree.root();
    const std::unique_ptr<TKLExportRows> set = CreateProjectItemsDataset(s);
    // Count and positions are pinned because fields can be reached by index; a field put in the
    // middle would shift those after it.
    ASSERT_EQ(set->FieldCount(), 50);
    EXPECT_EQ(set->FieldName(0), QStringLiteral("projectitem_nr"));
    EXPECT_EQ(set->FieldName(24), QStringLiteral("TOTAL_PAYABLE"));
    EXPECT_EQ(set->FieldName(49), QStringLiteral("userdefined5"));
    // Names are found regardless of case, while FieldName gives back the spelling the data set
    // holds.
    EXPECT_EQ(set->FieldName(set->FieldIndex(QStringLiteral("total_accountable"))), QStringLiteral("TOTAL_ACCOUNTABLE"));
    ASSERT_EQ(set->RecordCount(), 3);
    set->First();
    EXPECT_EQ(set->AsString(0), QStringLiteral("A"));
    // The amount arrives in the same ten-thousandths as in the record: one unit at 100000.
    EXPECT_EQ(set->AsCurrency(set->FieldIndex(QStringLiteral("TOTAL_ACCOUNTABLE"))), 100000);
    EXPECT_EQ(set->AsDateTime(set->FieldIndex(QStringLiteral("itemdate"))), TDateTime(45365));
    // No accounting date was set for this item. It has to read as null, since a zero day number
    // would otherwise pass for a real date.
    EXPECT_TRUE(set->IsNull(set->FieldIndex(QStringLiteral("DATE_ACCOUNTED"))));
    EXPECT_EQ(set->AsInteger(set->FieldIndex(QStringLiteral("ACCOUNTABLE"))), 1);
    EXPECT_EQ(set->AsString(set->FieldIndex(QStringLiteral("userdefined5"))), QStringLiteral("fünf"));
    // The record carries just the number 1031 set by item(); the sign is derived from it while the
    // row is built.
    EXPECT_EQ(set->AsString(set->FieldIndex(QStringLiteral("currencyname"))), QStringLiteral("€"));
}

} // namespace
} // namespace kl
