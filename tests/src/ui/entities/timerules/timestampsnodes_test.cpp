// The nodes of the time-entry list built from plain rows: the prices of a
// row, the group levels and their captions, the pictures and the dates shown.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsnodes.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Feeds plain TKLTimestampRow values through a TKLTimestampNodeBuilder and checks the
// TTimestampRec nodes that come out. Tests of a single record go through builtRow, which builds
// one row into a local node list and returns the record by value, because the list ends with the
// call. Grouping tests keep the TKLTimestampNodes and read the tree back through roots, childrenOf
// and parentOf once the rows are added. Rereading uses a second builder over the same list, so it
// has to find its groups in the nodes. Amounts are compared as integers in ten-thousandths: 70000
// is 7,00.
TTimestampRec builtRow(const TKLTimestampRow &row, TKLRoundTimestampMode round = rtsmNone)
{
    TKLTimestampsFilter filter;
    filter.RoundMode = round;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    return nodes[builder.AddItem(row)];
}

// One line of the price table: the rounding mode and the project's unit go in, the displayed
// minutes and the external price come out. priceExtern is compared with PriceExtern.value and
// therefore written in the same scale, 1000000 for 100,00.
struct PriceCase {
    const char *name;
    TKLRoundTimestampMode round;
    int projectUnit;
    int minutesShown;
    Currency priceExtern;
};

class TimestampRowPrices : public ::testing::TestWithParam<PriceCase> {};

// The row brings 7 minutes and a project price of 1000000 per unit. With a unit of 15, rounding
// lifts 7 to 15 minutes, which is one full unit; without it the price is 1000000 * 7 / 15 =
// 466666.67, rounded to 466667. The internal price is the same in every case, so neither the
// project's unit nor the rounding may reach it.
TEST_P(TimestampRowPrices, FollowTheProjectRateAndTheRounding)
{
    const PriceCase &c = GetParam();
    TKLTimestampRow row = tsRow(1);
    row.BillingUnit = c.projectUnit;
    const TTimestampRec rec = builtRow(row, c.round);
    EXPECT_EQ(rec.MinutesNeeded, c.minutesShown);
    EXPECT_EQ(rec.PriceExtern.value, c.priceExtern);
    // 7 minutes at 60,00 an hour of the user
    EXPECT_EQ(rec.PriceIntern.value, 70000);
}

// A project unit of zero must neither be divided by nor rounded to: the minutes stay at 7 and the
// price is 0 in both modes. The name of a case becomes part of the test name, so it has to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampRowPrices,
    ::testing::Values(PriceCase{"RoundedUpToTheUnit", rtsmTimestamp, 15, 15, 1000000},
                      PriceCase{"WithoutRounding", rtsmNone, 15, 7, 466667},
                      PriceCase{"AProjectUnitOfZeroPricesNothing", rtsmNone, 0, 7, 0},
                      PriceCase{"AProjectUnitOfZeroRoundsNothing", rtsmTimestamp, 0, 7, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Every archived value differs from what the rates would give, so a recalculation would show.
// Externally 7 minutes at 900000 per 30 would be 210000 instead of 123400, internally 7 minutes at
// 300000 per 20 would be 105000 instead of 56700.
TEST(TimestampRowPrice, ABookingArchivedEntryKeepsItsFrozenValuesWhateverTheRates)
{
    TKLTimestampRow row = tsRow(1);
    row.bookingarchive_nr = kTsArchive;
    row.ba_totalprice_extern = 123400;
    row.ba_totalprice_intern = 56700;
    row.ba_priceperunit_extern = 900000;
    row.ba_priceperunit_intern = 300000;
    row.ba_billingunit_extern = 30;
    row.ba_billingunit_intern = 20;
    row.ba_currency_lcid_extern = 2057;
    const TTimestampRec rec = builtRow(row);
    // An archive number on the row overrides the price source as well, so later code can tell from
    // the record that the amounts are frozen.
    EXPECT_EQ(rec.GetPriceFrom, gpmBookingArchive);
    EXPECT_EQ(rec.PriceExtern.value, 123400);
    EXPECT_EQ(rec.PriceIntern.value, 56700);
    EXPECT_EQ(rec.PricePerBillingUnitExtern.value, 900000);
    EXPECT_EQ(rec.BillingUnit, 30);
    EXPECT_EQ(rec.BillingUnitIntern, 20);
    EXPECT_EQ(rec.currency_lcid, 2057);
}

// Rounding is the case in which the frozen total gives way: 7 minutes are lifted to the archived
// unit of 30, exactly one unit, so the price becomes 900000 and 123400 is dropped.
TEST(TimestampRowPrice, RoundingAnArchivedEntryRecomputesItsPriceFromTheArchivedUnit)
{
    TKLTimestampRow row = tsRow(1);
    row.bookingarchive_nr = kTsArchive;
    row.ba_totalprice_extern = 123400;
    row.ba_priceperunit_extern = 900000;
    row.ba_billingunit_extern = 30;
    const TTimestampRec rec = builtRow(row, rtsmTimestamp);
    EXPECT_EQ(rec.MinutesNeeded, 30);
    EXPECT_EQ(rec.PriceExtern.value, 900000);
}

// Without a usable unit there is nothing to round to or divide by, so the archived total is the
// fallback. The zero itself stays visible in BillingUnit and is not replaced by 60, unlike the
// user's unit in the next test.
TEST(TimestampRowPrice, AnArchiveUnitBelowOneKeepsTheFrozenPriceWhenRounding)
{
    TKLTimestampRow row = tsRow(1);
    row.bookingarchive_nr = kTsArchive;
    row.ba_totalprice_extern = 123400;
    row.ba_priceperunit_extern = 900000;
    row.ba_billingunit_extern = 0;
    const TTimestampRec rec = builtRow(row, rtsmTimestamp);
    EXPECT_EQ(rec.PriceExtern.value, 123400);
    EXPECT_EQ(rec.BillingUnit, 0);
}

// Zero means different things by source: a project unit of zero prices nothing, while a user unit
// of zero is read as 60 minutes. Here 30 minutes at 1200000 an hour give 600000, and the internal
// unit gets the same default.
TEST(TimestampRowPrice, AUserUnitOfZeroCountsAsTheHour)
{
    TKLTimestampRow row = tsRow(1);
    row.GetPriceFrom = gpmUser;
    row.BillingUnitUser = 0;
    row.PricePerBillingUnitUser = 1200000;
    row.MinutesNeeded = 30;
    const TTimestampRec rec = builtRow(row);
    EXPECT_EQ(rec.BillingUnit, 60);
    EXPECT_EQ(rec.BillingUnitIntern, 60);
    EXPECT_EQ(rec.PriceExtern.value, 600000);
}

// The source is resolved in two steps: the row points to the main project, and the main project
// points on to the user. The record has to carry the end of that chain, not gpmMainProject, and
// the user's price with it.
TEST(TimestampRowPrice, AMainProjectTakingTheUserRateMakesTheUserTheSource)
{
    TKLTimestampRow row = tsRow(1);
    row.GetPriceFrom = gpmMainProject;
    row.GetPriceFromMP = gpmUser;
    row.PricePerBillingUnitUser = 600000;
    row.BillingUnitUser = 60;
    const TTimestampRec rec = builtRow(row);
    EXPECT_EQ(rec.GetPriceFrom, gpmUser);
    EXPECT_EQ(rec.PricePerBillingUnitExtern.value, 600000);
}

// The date is replaced as a whole, 01.05.3000 becoming 31.12.2999, while hour and minute are kept.
// The 30 seconds are cut off, so 17:45:30 shows as 17:45:00.
TEST(TimestampRowFields, AnEndInTheYear3000ShowsTheLastDayOf2999AtTheSameTime)
{
    TKLTimestampRow row = tsRow(1);
    row.TillTime = EncodeDateTime(3000, 5, 1, 17, 45, 30);
    const TTimestampRec rec = builtRow(row);
    EXPECT_EQ(rec.TillTime, EncodeDateTime(2999, 12, 31, 17, 45, 0));
}

// A TillTime of 0 marks an entry that is still running. It has to stay 0 in the record and must
// not be turned into a date by the handling of end times.
TEST(TimestampRowFields, ARunningEntryGetsImageZeroAndKeepsNoEnd)
{
    TKLTimestampRow row = tsRow(1);
    row.TillTime = 0;
    const TTimestampRec rec = builtRow(row);
    EXPECT_EQ(rec.nodeimageindex, 0);
    EXPECT_EQ(rec.TillTime, TDateTime(0));
    // Counter-check with a row that has an end: it gets another picture, so the 0 above comes from
    // the missing end and is no general default.
    EXPECT_EQ(builtRow(tsRow(2)).nodeimageindex, 42);
}

// The path runs from client over main project to the project itself. The number goes in brackets
// before the project's own name, and the main project appears without one.
TEST(TimestampRowFields, ASubProjectRowNamesClientMainProjectAndProject)
{
    TKLTimestampRow row = tsRow(1);
    row.project_nr = kTsSubProject;
    row.projectname = QStringLiteral("Beta");
    row.projectnumber = QStringLiteral("P-2");
    EXPECT_EQ(builtRow(row).fullprojectname, QStringLiteral("Kunde » Alpha » [P-2] Beta"));
}

// ---- grouping

TEST(TimestampGrouping, ByDayOverTwoUsersGivesEachUserItsOwnDays)
{
    // Two levels are asked for at once: the user is the outer one and the day the inner one,
    // whatever GroupBy says.
    TKLTimestampsFilter filter;
    filter.GroupBy = klgbtsDate;
    filter.GroupByUser = true;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    TKLTimestampRow a1 = tsRow(1), a2 = tsRow(2), b1 = tsRow(3);
    a2.FromTime = EncodeDateTime(2024, 3, 15, 9, 0, 0);
    a2.TillTime = EncodeDateTime(2024, 3, 15, 10, 0, 0);
    b1.user_nr = kTsUserB;
    b1.firstname = QStringLiteral("Bernd");
    b1.lastname = QStringLiteral("Bauer");
    // The order of the rows matters: both rows of the first user come before the row of the
    // second, and b1 falls on the same day as a1. A day looked up by date alone would wrongly put
    // b1 under the first user.
    for (const TKLTimestampRow &r : {a1, a2, b1})
        builder.AddItem(r);

    // ASSERT ends the test here, because the lines below index roots and would read past its end
    // if a group were missing. The same holds for the sizes of the day lists.
    ASSERT_EQ(nodes.roots.size(), 2u);
    const TTimestampRec &userA = nodes[nodes.roots[0]];
    const TTimestampRec &userB = nodes[nodes.roots[1]];
    EXPECT_EQ(userA.nodetype, nttsUser);
    EXPECT_EQ(userA.groupbytext, QStringLiteral("Anna Albers"));
    EXPECT_EQ(userA.nodeimageindex, 28);
    EXPECT_EQ(userB.groupbytext, QStringLiteral("Bernd Bauer"));
    const auto &daysA = nodes.childrenOf(nodes.roots[0]);
    const auto &daysB = nodes.childrenOf(nodes.roots[1]);
    ASSERT_EQ(daysA.size(), 2u);
    ASSERT_EQ(daysB.size(), 1u);
    EXPECT_EQ(nodes[daysA[0]].groupbytext, QStringLiteral("14.03.2024 Donnerstag"));
    EXPECT_EQ(nodes[daysA[1]].groupbytext, QStringLiteral("15.03.2024 Freitag"));
    // the same day opens again under the second user
    EXPECT_EQ(nodes[daysB[0]].groupbytext, QStringLiteral("14.03.2024 Donnerstag"));
    EXPECT_EQ(nodes[daysB[0]].nodetype, nttsDate);
    EXPECT_EQ(nodes.childrenOf(daysB[0]).size(), 1u);
}

// One line of the caption table: the grouping and the fields it reads go in, the caption and the
// node type of the group come out. Days, weeks and months share nttsDate, so the caption is what
// tells them apart.
struct CaptionCase {
    const char *name;
    TqvKLTreeTimestampsGroupBy groupBy;
    QString todo;
    QString location;
    QString caption;
    TKLTimestampNodeType kind;
};

class TimestampGroupCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(TimestampGroupCaptions, NameTheGroupOfTheRow)
{
    const CaptionCase &c = GetParam();
    TKLTimestampsFilter filter;
    filter.GroupBy = c.groupBy;
    filter.GroupByUser = false;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    TKLTimestampRow row = tsRow(1);
    row.todo_nr = c.todo;
    row.todosubject = QStringLiteral("  Entwurf  ");
    row.todonumber = 7;
    row.location = c.location;
    const int index = builder.AddItem(row);
    ASSERT_EQ(nodes.roots.size(), 1u);
    const TTimestampRec &group = nodes[nodes.roots[0]];
    EXPECT_EQ(group.groupbytext, c.caption);
    EXPECT_EQ(group.nodetype, c.kind);
    // AddItem returns the index of the entry and not of the group it may have created on the way,
    // so the parent of that index has to be the single root.
    EXPECT_EQ(nodes.parentOf(index), nodes.roots[0]);
}

// A location of blanks counts as empty and shares the caption of the empty one. The row lies on
// 14.03.2024, a Thursday in ISO week 11, which gives "KW 11 / 2024" and "März 2024".
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampGroupCaptions,
    ::testing::Values(
        CaptionCase{"NoTask", klgbtsTodo, kTsNone, QString(), QStringLiteral("< ohne Aufgabe >"), nttsTodo},
        CaptionCase{"ATask", klgbtsTodo, kTsTask, QString(), QStringLiteral("[7] Entwurf"), nttsTodo},
        CaptionCase{"EmptyLocation", klgbtsLocation, kTsNone, QString(), QStringLiteral("< ohne Ort >"), nttsLocation},
        CaptionCase{"BlankLocation", klgbtsLocation, kTsNone, QStringLiteral("   "), QStringLiteral("< ohne Ort >"),
                    nttsLocation},
        CaptionCase{"ALocation", klgbtsLocation, kTsNone, QStringLiteral("Büro"), QStringLiteral("Büro"), nttsLocation},
        CaptionCase{"AWeek", klgbtsWeek, kTsNone, QString(), QStringLiteral("KW 11 / 2024"), nttsDate},
        CaptionCase{"AMonth", klgbtsMonth, kTsNone, QString(), QStringLiteral("März 2024"), nttsDate},
        CaptionCase{"AProject", klgbtsProject, kTsNone, QString(), QStringLiteral("Kunde » Alpha"), nttsProjekt}),
    [](const auto &info) { return std::string(info.param.name); });

// The main project's group is still open when the row of the sub-project arrives, so no second
// root may appear.
TEST(TimestampGrouping, ASubProjectFollowingItsMainProjectIsPlacedUnderIt)
{
    TKLTimestampsFilter filter;
    filter.GroupBy = klgbtsProject;
    filter.GroupByUser = false;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    TKLTimestampRow main = tsRow(1), sub = tsRow(2);
    sub.project_nr = kTsSubProject;
    sub.projectname = QStringLiteral("Beta");
    builder.AddItem(main);
    builder.AddItem(sub);
    ASSERT_EQ(nodes.roots.size(), 1u);
    const auto &children = nodes.childrenOf(nodes.roots[0]);
    // The first child is the main project's own entry, the second is the group node of the
    // sub-project. Entries and groups are thus siblings, and code walking the children has to look
    // at nodetype.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(nodes[children[1]].nodetype, nttsProjekt);
    EXPECT_EQ(nodes[children[1]].groupbytext, QStringLiteral("Kunde » Alpha » Beta"));
}

// A changed location must move the existing node instead of adding another: AddItemSingle returns
// the old index, and findByNr still leads to it. "Werk" loses its last entry, so its group has to
// leave the roots.
TEST(TimestampGrouping, RereadingOneEntryMovesItToItsNewGroupAndDropsTheEmptyOne)
{
    TKLTimestampsFilter filter;
    filter.GroupBy = klgbtsLocation;
    filter.GroupByUser = false;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    TKLTimestampRow a = tsRow(1), b = tsRow(2);
    a.location = QStringLiteral("Büro");
    b.location = QStringLiteral("Werk");
    builder.AddItem(a);
    const int second = builder.AddItem(b);
    b.location = QStringLiteral("Büro");
    TKLTimestampNodeBuilder reread(nodes, filter, tsSession());
    EXPECT_EQ(reread.AddItemSingle(b), second);
    ASSERT_EQ(nodes.roots.size(), 1u);
    EXPECT_EQ(nodes[nodes.roots[0]].groupbytext, QStringLiteral("Büro"));
    EXPECT_EQ(nodes.childrenOf(nodes.roots[0]).size(), 2u);
    EXPECT_EQ(nodes.findByNr(tsEntryKey(2)), second);
}

// Both users have a group with the same caption "Büro", so a search by caption alone could hand
// the entry of one user to the other. The node count is taken before the reread to show that no
// group or entry is created when just the comment changes.
TEST(TimestampGrouping, RereadingOneEntryKeepsItInTheGroupOfItsOwnUser)
{
    TKLTimestampsFilter filter;
    filter.GroupBy = klgbtsLocation;
    filter.GroupByUser = true;
    TKLTimestampNodes nodes;
    TKLTimestampNodeBuilder builder(nodes, filter, tsSession());
    TKLTimestampRow a = tsRow(1), b = tsRow(2), c = tsRow(3);
    a.location = b.location = c.location = QStringLiteral("Büro");
    b.user_nr = kTsUserB;
    b.lastname = QStringLiteral("Zweite");
    builder.AddItem(a);
    const int second = builder.AddItem(b);
    builder.AddItem(c);
    const int groupOfB = nodes.parentOf(second);
    const size_t count = nodes.nodes.size();
    b.comment = QStringLiteral("geändert");
    TKLTimestampNodeBuilder reread(nodes, filter, tsSession());
    EXPECT_EQ(reread.AddItemSingle(b), second);
    EXPECT_EQ(nodes.parentOf(second), groupOfB);
    EXPECT_EQ(nodes[nodes.parentOf(groupOfB)].groupbyuser, kTsUserB);
    EXPECT_EQ(nodes.nodes.size(), count);
    EXPECT_EQ(nodes[second].nodecomment, QStringLiteral("geändert"));
    // a new entry of the first user joins that user's group
    TKLTimestampRow d = tsRow(4);
    d.location = QStringLiteral("Büro");
    // The entry handled last by this builder belongs to the second user, so the group must be
    // searched for by the new row's user and not taken from the previous call.
    const int fourth = reread.AddItemSingle(d);
    EXPECT_EQ(nodes.parentOf(fourth), nodes.parentOf(nodes.findByNr(tsEntryKey(1))));
}

} // namespace
} // namespace kl::test
