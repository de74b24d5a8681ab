// The sums of the time-entry list: group nodes (two levels up), the footer
// with one or several currencies, flat rates, the selection and its hint.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsreader.h"
#include "timestampssums.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The rows carry currencies 1031 (the default of tsRow) and 1033. External prices in different
// currencies cannot be added, so both external totals stay 0, while the internal prices are still
// summed.
TEST(TimestampFooter, RowsOfTwoCurrenciesSumTheInternalPricesOnly)
{
    TKLTimestampRow euro = tsRow(1), dollar = tsRow(2);
    dollar.currency_lcid = 1033;
    TKLTimestampsList list = tsListOf({euro, dollar});
    const int footer = list.nodes.footer();
    // A fatal assertion, because the next line indexes the nodes with this value and a negative
    // index would be out of range.
    ASSERT_GE(footer, 0);
    EXPECT_FALSE(list.nodes[footer].IsSameCurrency);
    EXPECT_EQ(list.totals.TotalPriceExtern, 0);
    EXPECT_EQ(list.totals.PricePerHourExtern, 0);
    // Amounts have four decimal places: 7 minutes at 600000 an hour give 70000 for each row, so
    // 7,00 counted twice.
    EXPECT_EQ(list.totals.TotalPriceIntern, 2 * 70000);
    EXPECT_EQ(list.totals.TotalMinutesNeeded, 14);
}

TEST(TimestampFooter, OneCurrencySumsAndAveragesTheExternalPrices)
{
    TKLTimestampRow a = tsRow(1), b = tsRow(2);
    b.MinutesNeeded = 8;
    TKLTimestampsList list = tsListOf({a, b});
    // The node carries the currency and the flag for it, while the amounts are read from the
    // list's totals.
    const TTimestampRec &footer = list.nodes[list.nodes.footer()];
    EXPECT_TRUE(footer.IsSameCurrency);
    EXPECT_EQ(footer.currency_lcid, 1031);
    // 7/15 and 8/15 of 100,00
    EXPECT_EQ(list.totals.TotalPriceExtern, 466667 + 533333);
    // The rate comes from the summed price and the summed minutes: 1000000 * 60 / 15 = 4000000.
    EXPECT_EQ(list.totals.PricePerHourExtern, 4000000);
    EXPECT_EQ(list.totals.PricePerHourIntern, 600000);
}

// An hourly rate divides by the minutes, so a sum of 0 minutes needs its own branch, and both
// rates are then expected to be 0.
TEST(TimestampFooter, NoMinutesGiveRatesOfZero)
{
    TKLTimestampRow a = tsRow(1);
    a.MinutesNeeded = 0;
    TKLTimestampsList list = tsListOf({a});
    EXPECT_EQ(list.totals.TotalMinutesNeeded, 0);
    EXPECT_EQ(list.totals.PricePerHourIntern, 0);
    EXPECT_EQ(list.totals.PricePerHourExtern, 0);
}

TEST(TimestampGroupSums, AFlatRateRowAddsItsMinutesButNotItsPrice)
{
    TKLTimestampRow a = tsRow(1), flat = tsRow(2);
    // The flat 500,00 must not show up in any sum: group and footer keep the 466667 of the first
    // row, while the minutes are 7 + 7 = 14.
    flat.Flatrateprice = 5000000;
    TKLTimestampsList list = tsListOf({a, flat}, klgbtsProject);
    const TTimestampRec &group = list.nodes[list.nodes.roots[0]];
    EXPECT_EQ(group.MinutesNeeded, 14);
    EXPECT_EQ(group.PriceExtern.value, 466667);
    EXPECT_EQ(list.totals.TotalPriceExtern, 466667);
}

// A row adds its values to two group levels above it and no further. The 30 minutes of the
// sub-project reach Beta (30) and Alpha (7 + 30 = 37), and the user keeps the 7 of the main row.
// The footer still has 37.
TEST(TimestampGroupSums, AUserNodeMissesTheRowsOfSubProjectGroupsThreeLevelsDown)
{
    // user > Alpha > Beta: the sub-project's row reaches Beta and Alpha, not the user
    TKLTimestampRow main = tsRow(1), sub = tsRow(2);
    sub.project_nr = kTsSubProject;
    sub.projectname = QStringLiteral("Beta");
    sub.MinutesNeeded = 30;
    TKLTimestampsList list = tsListOf({main, sub}, klgbtsProject, true);
    ASSERT_EQ(list.nodes.roots.size(), 2u);   // the user and the footer
    const int user = list.nodes.roots[0];
    const int alpha = list.nodes.childrenOf(user)[0];
    // Alpha's own row comes first among its children, so the sub-project group has index 1.
    const int beta = list.nodes.childrenOf(alpha)[1];
    EXPECT_EQ(list.nodes[beta].MinutesNeeded, 30);
    EXPECT_EQ(list.nodes[alpha].MinutesNeeded, 37);
    EXPECT_EQ(list.nodes[user].MinutesNeeded, 7);
    EXPECT_EQ(list.totals.TotalMinutesNeeded, 37);
}

TEST(TimestampSelection, SumsTheSelectedRowsAndLeavesTheHintToTwoOrMore)
{
    TKLTimestampRow a = tsRow(1), b = tsRow(2);
    b.MinutesPause = 15;
    TKLTimestampsList list = tsListOf({a, b});
    const int ra = list.nodes.findByNr(tsEntryKey(1));
    const int rb = list.nodes.findByNr(tsEntryKey(2));
    const TKLTimestampSelectionSums one = KLReCalcSumSelected(list.nodes, {ra});
    EXPECT_EQ(KLTimestampSelectionHint(one, true), QString());
    // The footer index is passed in on purpose: it is not an entry, so the count stays 2 and its
    // totals are not added a second time.
    const TKLTimestampSelectionSums two = KLReCalcSumSelected(list.nodes, {ra, rb, list.nodes.footer()});
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.MinutesNeeded, 14);
    // Each row is rounded before the sum: 2 * 466667 = 933334, whereas 14 minutes computed at once
    // would give 933333.
    EXPECT_EQ(two.PriceExtern, 933334);
    EXPECT_TRUE(two.IsSameCurrency);
    EXPECT_EQ(two.Currency_Lcid, 1031);
    // With false as the second argument the price is left out of the hint, although the sums
    // contain one. The pause line appears because row b has 15 minutes of it.
    const QString hint = KLTimestampSelectionHint(two, false);
    // The markers \hs and \he are literal backslash text, while the \r\n before "Pause" is a real
    // line break.
    EXPECT_TRUE(hint.startsWith(QStringLiteral("\\hsSumme\\heZeit: "))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("\r\nPause: "))) << hint.toStdString();
    EXPECT_FALSE(hint.contains(QStringLiteral("Preis"))) << hint.toStdString();
}

// The button puts "G:" in front of the grouping text and falls back to "Gruppierung" when nothing
// is grouped.
TEST(TimestampCaptions, TheGroupingPutsTheUserAndTicketLevelsInFront)
{
    TKLTimestampsFilter f;
    f.GroupBy = klgbtsProject;
    f.GroupByUser = true;
    EXPECT_EQ(KLTimestampsGroupByText(f, tsSession()), QStringLiteral("Bearbeiter/Projekt"));
    EXPECT_EQ(KLTimestampsGroupByButtonCaption(f, tsSession()), QStringLiteral("G:Bearbeiter/Projekt"));
    f.GroupBy = klgbtsNone;
    f.GroupByUser = false;
    EXPECT_EQ(KLTimestampsGroupByButtonCaption(f, tsSession()), QStringLiteral("Gruppierung"));
    f.GroupBy = klgbtsWorkarea;   // the module is off
    EXPECT_EQ(KLTimestampsGroupByText(f, tsSession()), QString());
}

} // namespace
} // namespace kl::test
