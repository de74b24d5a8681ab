// The order of the time-entry list's nodes by a column: the footer last in
// both directions, project and client groups by their captions first, the
// column's values, ties by start.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampscells.h"
#include "timestampssort.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

// The start also serves as the row's identity: every entry of a sorted list gets its own hour, and
// sortedHours reports the order by these hours.
TTimestampRec sortRow(int hour, qint64 priceExtern)
{
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.FromTime = EncodeDateTime(2024, 3, 14, hour, 0, 0);
    r.PriceExtern.value = priceExtern;
    return r;
}

// The hours of the nodes in the order the view gives them (the view turns
// the comparison round for descending, as a sorted header does).
std::vector<int> sortedHours(std::vector<TTimestampRec> nodes, int column, bool descending,
                             TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone)
{
    // The comparison is told the direction although its result is turned round here. Only so can
    // it answer the opposite for the footer, which would otherwise move to the top when
    // descending.
    std::stable_sort(nodes.begin(), nodes.end(), [&](const TTimestampRec &a, const TTimestampRec &b) {
        const int r = KLTimestampCompareNodes(a, b, column, descending, groupBy);
        return descending ? r > 0 : r < 0;
    });
    std::vector<int> hours;
    // The footer has no start of its own and is reported as -1.
    for (const TTimestampRec &n : nodes)
        hours.push_back(n.nodetype == nttsTimestampTotal ? -1 : DecodeTime(n.FromTime).hour);
    return hours;
}

// The footer comes first in the input and has the lowest price, so only its own rule can put it
// last. Ascending gives 100, 500, 500, 700, with 08:00 before 11:00 among the equal prices.
// Descending reverses the tie as well, so 11:00 comes before 08:00.
TEST(TimestampSort, ByPriceTheFooterStaysLastInBothDirectionsAndEqualPricesKeepTheEarlierEntryFirst)
{
    TTimestampRec footer;
    footer.nodetype = nttsTimestampTotal;
    footer.PriceExtern.value = 0;
    const std::vector<TTimestampRec> nodes = {footer, sortRow(11, 500), sortRow(9, 700), sortRow(8, 500),
                                              sortRow(10, 100)};
    EXPECT_EQ(sortedHours(nodes, kltciPriceExtern, false), (std::vector<int>{10, 8, 11, 9, -1}));
    EXPECT_EQ(sortedHours(nodes, kltciPriceExtern, true), (std::vector<int>{9, 11, 8, 10, -1}));
}

TEST(TimestampSort, EachColumnComparesItsFieldTextsByLocaleNumbersByValue)
{
    TTimestampRec a = sortRow(8, 0);
    TTimestampRec b = sortRow(9, 0);
    // Holds both rows by reference, so each call sees the fields as last set.
    const auto compare = [&](int column) { return KLTimestampCompareNodes(a, b, column, false, klgbtsNone); };
    a.nodecomment = QStringLiteral("Äpfel");
    b.nodecomment = QStringLiteral("birnen");
    EXPECT_LT(compare(kltciComment), 0) << "umlaut with its vowel, case ignored";
    a.MinutesNeeded = 90;
    b.MinutesNeeded = 100;
    // As texts, 100 would come before 90 and 30 before 5; these pairs show that the numbers are
    // compared.
    EXPECT_LT(compare(kltciMinutes), 0);
    a.MinutesPause = 30;
    b.MinutesPause = 5;
    EXPECT_GT(compare(kltciMinutesPause), 0);
    a.todosubject = QStringLiteral("Zeta");
    b.todosubject = QStringLiteral("alpha");
    a.fulltodosubject = QStringLiteral("alpha");
    b.fulltodosubject = QStringLiteral("Zeta");
    EXPECT_GT(compare(kltciTodoSubject), 0) << "the subject without number";
    a.BillingUnit = 15;
    b.BillingUnit = 60;
    EXPECT_LT(compare(kltciBillingUnit), 0);
    // A date counts in days, so 0.002 / 86400.0 is two milliseconds. The row with the earlier
    // start has the later change, so the tie rule cannot give this result.
    a.LastChange = EncodeDateTime(2024, 3, 14, 8, 0, 0) + 0.002 / 86400.0;
    b.LastChange = EncodeDateTime(2024, 3, 14, 8, 0, 0) + 0.001 / 86400.0;
    EXPECT_GT(compare(kltciLastChange), 0) << "to the millisecond";
    // equal values and a column without a field: by start
    a.location = b.location = QStringLiteral("Büro");
    EXPECT_LT(compare(kltciLocation), 0);
    EXPECT_LT(compare(kltciActions), 0);
    // After the swap the sign must turn too, which a fixed answer for this column would not do.
    std::swap(a, b);
    EXPECT_GT(compare(kltciActions), 0);
}

// Beta starts earlier and costs less, so only the caption can put Alpha first. Grouped by day the
// captions do not count and the price decides: 900 is more than 100.
TEST(TimestampSort, UnderProjectOrClientGroupingTheCaptionsComeFirst)
{
    TTimestampRec alpha = sortRow(9, 900);
    alpha.groupbytext = QStringLiteral("Alpha");
    TTimestampRec beta = sortRow(8, 100);
    beta.groupbytext = QStringLiteral("beta");
    for (TqvKLTreeTimestampsGroupBy g : {klgbtsProject, klgbtsParentProject, klgbtsClient})
        EXPECT_LT(KLTimestampCompareNodes(alpha, beta, kltciPriceExtern, false, g), 0) << int(g);
    EXPECT_GT(KLTimestampCompareNodes(alpha, beta, kltciPriceExtern, false, klgbtsDate), 0);
}

} // namespace
} // namespace kl::test
