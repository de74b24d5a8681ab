// What the cells of the time-entry list show: flat rates, prices in the
// row's currency, the date column at midnight and the over-midnight hint.

#include "currencies.h"
#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampscells.h"
#include "timestampsnodes.h"
#include "timestampssums.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Sends one row through the same builder the list uses, so the cells are tested on a record with
// its derived fields filled in. AddItem returns the index of the new node, and the record is
// returned by value because the nodes end with this function.
TTimestampRec rowOf(const TKLTimestampRow &row)
{
    TKLTimestampsFilter filter;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    return nodes[builder.AddItem(row)];
}

// Only the right to see prices is set. The rest of the context keeps its defaults.
TKLTimestampCellContext context(bool prices)
{
    TKLTimestampCellContext c;
    c.pricesVisible = prices;
    return c;
}

TEST(TimestampCells, TheExternalPriceShowsInTheRowsCurrencyForThePriceRight)
{
    // The first test row has 7 minutes at 100,00 per 15 minutes: 7 / 15 * 100 = 46,67. Without the
    // price right the cell holds a single blank and not an empty text, while the billing unit
    // stays visible.
    const TTimestampRec r = rowOf(tsRow(1));
    EXPECT_EQ(KLTimestampCellText(r, kltciPriceExtern, context(true)), QStringLiteral("46,67 €"));
    EXPECT_EQ(KLTimestampCellText(r, kltciPriceExtern, context(false)), QStringLiteral(" "));
    EXPECT_EQ(KLTimestampCellText(r, kltciBillingUnit, context(false)), QStringLiteral("15min"));
}

// The flat rate is decided before the price right. A row without it would show a blank in the
// price column when prices are hidden.
TEST(TimestampCells, AFlatRateRowShowsPauschaleWhateverThePriceRight)
{
    TKLTimestampRow row = tsRow(1);
    row.Flatrateprice = 5000000;
    const TTimestampRec r = rowOf(row);
    for (const bool prices : {true, false})
        for (const int column : {int(kltciPriceExtern), int(kltciPricePerUnitExtern), int(kltciBillingUnit)})
            EXPECT_EQ(KLTimestampCellText(r, column, context(prices)), QStringLiteral("(Pauschale)"))
                << "column " << column << " prices " << prices;
}

// The row starts on 14.03. at 08:00 and ends exactly 1440 minutes later. Shown like other entries
// that end the next day, it would read 08:00 - 08:00 and look as if it had no length.
TEST(TimestampCells, AnEntryEndingTheNextDayAtTheSameTimeEndsAt2400)
{
    TKLTimestampRow row = tsRow(1);
    row.TillTime = EncodeDateTime(2024, 3, 15, 8, 0, 0);
    row.MinutesNeeded = 1440;
    EXPECT_EQ(KLTimestampDateText(rowOf(row), context(false)), QStringLiteral("14.03.2024   08:00 - 24:00"));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits. A
// zero time in till stands for an entry that is still running.
struct DateCase {
    const char *name;
    TDateTime till;
    QString text;
};

class TimestampDateColumn : public ::testing::TestWithParam<DateCase> {};

TEST_P(TimestampDateColumn, ShowsStartAndEnd)
{
    TKLTimestampRow row = tsRow(1);
    // The start is the same in all cases, so the text differs only through the end.
    row.FromTime = EncodeDateTime(2024, 3, 14, 22, 0, 0);
    row.TillTime = GetParam().till;
    EXPECT_EQ(KLTimestampDateText(rowOf(row), context(false)), GetParam().text);
}

// An end on the next day shows the time alone, since 02:00 after 22:00 is clear enough. From two
// days later on the date is added, and without an end the text says that the entry is open.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampDateColumn,
    ::testing::Values(DateCase{"SameDay", EncodeDateTime(2024, 3, 14, 23, 30, 0), QStringLiteral("14.03.2024   22:00 - 23:30")},
                      DateCase{"NextDay", EncodeDateTime(2024, 3, 15, 2, 0, 0), QStringLiteral("14.03.2024   22:00 - 02:00")},
                      DateCase{"TwoDaysLater", EncodeDateTime(2024, 3, 16, 2, 0, 0),
                               QStringLiteral("14.03.2024   22:00 - 16.03.2024 02:00")},
                      DateCase{"Running", TDateTime(0), QStringLiteral("14.03.2024   22:00 - < Offen >")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimestampHints, MoreThanTenHoursAcrossMidnightGiveTheNote)
{
    TKLTimestampRow row = tsRow(1);
    row.FromTime = EncodeDateTime(2024, 3, 14, 20, 0, 0);
    row.TillTime = EncodeDateTime(2024, 3, 15, 7, 0, 0);
    // From 20:00 to 07:00 are 11 hours, or 660 minutes, which is more than the 600 that the note
    // speaks of.
    row.MinutesNeeded = 660;
    const TTimestampRec r = rowOf(row);
    const QString note =
        QStringLiteral("Hinweis: Der Zeitstempel lief über 00:00 Uhr und beläuft sich auf mehr als 10 Stunden.");
    EXPECT_EQ(KLTimestampMidnightHint(r), note);
    TKLTimestampCellContext c = context(false);
    EXPECT_TRUE(KLTimestampHint(r, kltciMinutes, c, false).startsWith(note));
    // The times still span 11 hours across midnight, but only 240 minutes are booked. The note is
    // gone, so the limit looks at the minutes and not at the span.
    row.MinutesNeeded = 240;
    EXPECT_EQ(KLTimestampMidnightHint(rowOf(row)), QString());
}

TEST(TimestampCells, AFooterOverTwoCurrenciesShowsUnterschWaehrungen)
{
    // A footer has no database row, so the record is filled by hand. Amounts in two currencies
    // cannot be added, so a text takes the place of the sum.
    TTimestampRec footer;
    footer.nodetype = nttsTimestampTotal;
    footer.IsSameCurrency = false;
    EXPECT_EQ(KLTimestampCellText(footer, kltciPriceExtern, context(true)), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(KLTimestampCellText(footer, kltciDate, context(true)), QStringLiteral("Gesamt:"));
}

TEST(TimestampCells, AProjectWithoutExternalBillingNamesItsState)
{
    TKLTimestampRow row = tsRow(1);
    row.accountmode = 1;
    EXPECT_EQ(KLTimestampCellText(rowOf(row), kltciTimestampState, context(true)),
              QStringLiteral("Projekt nicht verrechenbar (Verrechnen)"));
    // With state 1 the name of the state in brackets is left out, and only the remark about the
    // project remains.
    row.state = 1;
    EXPECT_EQ(KLTimestampCellText(rowOf(row), kltciTimestampState, context(true)),
              QStringLiteral("Projekt nicht verrechenbar"));
}

} // namespace
} // namespace kl::test
