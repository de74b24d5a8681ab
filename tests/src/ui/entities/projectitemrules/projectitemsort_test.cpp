// The order of the project items list's rows by a column: amounts and dates
// by the sign of their difference, texts without regard to case, the footer
// last and the open-time grand total first in both directions.

#include "conversions.h"
#include "kl_qstringprint.h"
#include "projectitemsort.h"
#include "projectitemtypes.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemsort {
namespace {

// Amounts are whole numbers of ten-thousandths, so 52000 is 5,20. The quantity of 1 makes the
// total equal to the single price.
TProjectItemRec item(Currency purchase)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.PricePayable.value = purchase;
    r.quantity = 1;
    return r;
}

// Everything but the kind is that of an item with price 0, so only the kind can give the row its
// special place.
TProjectItemRec ofKind(TKLProjectItemNodeType kind)
{
    TProjectItemRec r = item(0);
    r.Nodetype = kind;
    return r;
}

// A difference cut to a whole number would be 0 for 5,20 against 5,50 and the rows would count as
// equal. The comparison has to go by the sign.
TEST(ProjectItemsSort, AmountsLessThanOneUnitApartStillCompareByTheirDifference)
{
    struct Case {
        int column;
        TProjectItemRec a, b;
        int expected;
    };
    TProjectItemRec earlyDay = item(0), lateDay = item(0);
    earlyDay.itemdate = 45365.25;   // 14.03.2024 06:00
    lateDay.itemdate = 45365.75;    // 14.03.2024 18:00
    // The payable price stays 0 for both, so the profit is the accountable price itself.
    TProjectItemRec cheap = item(0), dear = item(0);
    cheap.PriceAccountable.value = 52000;
    dear.PriceAccountable.value = 55000;
    // Both have the price 5,20 and differ in quantity only: 1.2 times 5,20 is 6,24 and 1.5 times
    // 5,20 is 7,80. Cut to whole numbers, both quantities would be 1.
    TProjectItemRec few = item(52000), many = item(52000);
    few.quantity = 1.2f;
    many.quantity = 1.5f;
    const std::vector<Case> cases{
        {vtcpiPricePayable, item(52000), item(55000), -1},     // 5,20 before 5,50
        {vtcpiPricePayable, item(55000), item(52000), 1},
        {vtcpiPricePayable, item(52000), item(52000), 0},
        {vtcpiPriceAccountable, cheap, dear, -1},
        {vtcpiTotal, dear, cheap, 1},                          // 5,50 against 5,20 of profit
        {vtcpiTotalPayable, few, many, -1},                    // 6,24 before 7,80
        {vtcpiQuantity, many, few, 1},
        {vtcpiItemdate, earlyDay, lateDay, -1},                // two times of one day
        {vtcpiProjectItemType, item(1), item(2), 0},           // "Art" does not sort
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLProjectItemsCompareNodes(c.a, c.b, c.column, false), c.expected) << c.column;
}

TEST(ProjectItemsSort, TheFooterStaysLastAndTheOpenTimeGrandTotalFirstInBothDirections)
{
    // The footer's price of 0 is below the row's 5,20, so by amount it would come first when
    // ascending. The kind has to be looked at before the column.
    const TProjectItemRec footer = ofKind(ntpiFooter);
    const TProjectItemRec grand = ofKind(ntpiTimestampGrandTotal);
    const TProjectItemRec row = item(52000);
    // ascending: below 0 sorts first; descending the view turns the result round
    EXPECT_EQ(KLProjectItemsCompareNodes(footer, row, vtcpiPricePayable, false), 1);
    // The last argument says that the view sorts descending. The result is already turned round
    // here, so that the view's own reversal puts the footer last again.
    EXPECT_EQ(KLProjectItemsCompareNodes(footer, row, vtcpiPricePayable, true), -1);
    EXPECT_EQ(KLProjectItemsCompareNodes(row, footer, vtcpiPricePayable, false), -1);
    EXPECT_EQ(KLProjectItemsCompareNodes(row, footer, vtcpiPricePayable, true), 1);
    EXPECT_EQ(KLProjectItemsCompareNodes(grand, row, vtcpiPricePayable, false), -1);
    EXPECT_EQ(KLProjectItemsCompareNodes(grand, row, vtcpiPricePayable, true), 1);
    EXPECT_EQ(KLProjectItemsCompareNodes(row, grand, vtcpiPricePayable, false), 1);
    EXPECT_EQ(KLProjectItemsCompareNodes(row, grand, vtcpiPricePayable, true), -1);
    // Between the two special rows the grand total comes first.
    EXPECT_EQ(KLProjectItemsCompareNodes(grand, footer, vtcpiPricePayable, false), -1);
}

TEST(ProjectItemsSort, TextsCompareWithoutRegardToCase)
{
    TProjectItemRec a = item(0), b = item(0);
    a.projectitemname = QStringLiteral("anfahrt");
    b.projectitemname = QStringLiteral("Beratung");
    // Only the sign counts for texts, not an exact -1 or 1. By character code "B" would come
    // before "a" and the result would be the other way round.
    EXPECT_LT(KLProjectItemsCompareNodes(a, b, vtcpiProjectItemname, false), 0);
    b.projectitemname = QStringLiteral("ANFAHRT");
    EXPECT_EQ(KLProjectItemsCompareNodes(a, b, vtcpiProjectItemname, false), 0);
    // By character code "Z" lies before "a", so the result is above 0 only if case is ignored for
    // the user fields as well.
    a.userdef3 = QStringLiteral("Z");
    b.userdef3 = QStringLiteral("a");
    EXPECT_GT(KLProjectItemsCompareNodes(a, b, vtcpiUserdefined3, false), 0);
}

} // namespace
} // namespace kl::test::projectitemsort
