// Group and footer sums of the quote list.

#include "quotesums.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace kl {
namespace {

// Turns an amount into ten-thousandths. The half added away from zero makes up for the cast
// cutting off the fraction, as a product such as 99.99 * 10000 may land just below the whole
// number.
Currency QMoney(double v) { return static_cast<Currency>(v * 10000.0 + (v < 0 ? -0.5 : 0.5)); }

// The old total and count must be reset by the pass; added to 150.00, the stale 123.00 would give
// 273.00.
TQuoteSumNode QGroup(int parent = -1)
{
    TQuoteSumNode n;
    n.kind = TQuoteSumNodeKind::Group;
    n.parent = parent;
    n.total = QMoney(123); // stale, cleared by the pass
    n.duecount = 4;
    return n;
}

// The kind keeps its default, which marks a row. The parent is the index of its group in the
// vector.
TQuoteSumNode QRow(int parent, double total, double vat, int state, double discount = 0, int lcid = 1031)
{
    TQuoteSumNode n;
    n.parent = parent;
    n.quoteTotal = QMoney(total);
    n.quoteVat = QMoney(vat);
    n.state = state;
    n.discountpercentage = discount;
    n.currency_lcid = lcid;
    return n;
}

TQuoteSumNode QFooter()
{
    TQuoteSumNode n;
    n.kind = TQuoteSumNodeKind::Footer;
    return n;
}

TEST(QuoteDiscountAmount, WhatTheTotalBeforeDiscountExceedsTheTotalElseTheRateOfTheTotal)
{
    // 12.5 % of 99.99 is 12.49875, rounded to four decimals.
    EXPECT_EQ(QuoteDiscountAmount(QMoney(99.99), 0, 12.5), QMoney(12.4988));
    // 1,000.00 before a 10 % discount, 900.00 stored: 100.00, not 90.00
    EXPECT_EQ(QuoteDiscountAmount(QMoney(900), QMoney(1000), 10), QMoney(100));
    EXPECT_EQ(QuoteDiscountAmount(QMoney(900), 0, 10), QMoney(90));
    // item discounts make the difference what it is, whatever the rate
    EXPECT_EQ(QuoteDiscountAmount(QMoney(87.5), QMoney(99.99), 12.5), QMoney(12.49));
    EXPECT_THROW(QuoteDiscountAmount(QMoney(1), 0, std::numeric_limits<double>::infinity()), ERangeError);
}

TEST(QuoteGroupSum, GroupsCountOfferedQuotesAndFooterSumsAll)
{
    std::vector<TQuoteSumNode> nodes{QGroup(), QRow(0, 100, 19, 0, 10), QRow(0, 50, 9.5, 1),
                                     QRow(0, 500, 95, 0), QFooter()};
    // The cancelled 500.00 stays out of the group, the counts and the footer: 150.00, not 650.00.
    nodes[3].cancelled = true;
    RecalcGroupSum(nodes);
    EXPECT_EQ(nodes[1].discount, QMoney(10));
    EXPECT_EQ(nodes[0].total, QMoney(150));
    EXPECT_EQ(nodes[0].vat, QMoney(28.5));
    EXPECT_EQ(nodes[0].discount, QMoney(10));
    EXPECT_EQ(nodes[0].totalcount, 2);
    // Both live rows are counted, but only the one with state 0 is due.
    EXPECT_EQ(nodes[0].duecount, 1);
    EXPECT_EQ(nodes[4].total, QMoney(150));
    EXPECT_EQ(nodes[4].discount, QMoney(10));
    EXPECT_TRUE(nodes[4].issamecurrency);
    EXPECT_EQ(nodes[4].currency_lcid, 1031);
}

TEST(QuoteGroupSum, DirectParentOnlyAndSecondCurrencyStopsTheFooter)
{
    // client group above a template group; a dollar quote in the middle
    std::vector<TQuoteSumNode> nodes{QGroup(), QGroup(0), QRow(1, 10, 1.9, 0), QRow(1, 20, 3.8, 0, 0, 1033),
                                     QRow(1, 30, 5.7, 2), QFooter()};
    RecalcGroupSum(nodes);
    // Sums are not passed up from the inner group to the outer one.
    EXPECT_EQ(nodes[0].total, 0);
    EXPECT_EQ(nodes[0].totalcount, 0);
    EXPECT_EQ(nodes[1].total, QMoney(60));
    EXPECT_EQ(nodes[1].duecount, 2);
    EXPECT_FALSE(nodes[1].issamecurrency);
    EXPECT_FALSE(nodes[5].issamecurrency);
    // The footer stops at the dollar row, so the later 30.00 is missing too, although it is in the
    // first currency again.
    EXPECT_EQ(nodes[5].total, QMoney(10));
}

} // namespace
} // namespace kl
