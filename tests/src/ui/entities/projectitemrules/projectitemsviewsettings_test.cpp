// The view settings of the project items list: a section without this list's
// keys gives their defaults in place of those of a new list, a stored
// grouping or sum-up key out of range is clamped, what is written reads back,
// and the stored date range counts only for the user-defined date filter.

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectitemsviewsettings.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The fixture tests put settings into an in-memory store, either key by key with KLWriteUserParam
// or as a whole filter with KLWriteProjectItemsViewSettings, and read them back with
// KLReadProjectItemsViewSettings into a filter. The section name is the shared link: a write and a
// read meet only if both use it. The clock stands at 14 March 2024, so date kinds such as "this
// month" have a known range. The last test needs no store and calls KLSetProjectItemsFilterDate
// directly on a filter.
const QString kSection = QStringLiteral("TreeOptions_{63B41327-B539-453E-8683-E966C7BF9F3B}");

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

// The store is declared before the object that takes its address, so it is destroyed after it.
// gtest builds a new fixture for each test, so no key written by one test is seen by the next.
class ProjectItemsViewSettings : public ::testing::Test {
protected:
    ScopedCurrentUser user{QStringLiteral("{7A000000-0000-4000-8000-00000000000C}")};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::utc()))};
};

TEST_F(ProjectItemsViewSettings, ASectionWithoutTheListsKeysGivesTheirDefaultsNotThoseOfANewList)
{
    // A key this list does not read for its filter makes the section exist, which is what
    // separates this case from a new list.
    KLWriteUserParam(kSection, QStringLiteral("Col0"), QStringLiteral("1;200"));
    TKLProjectItemsFilter read; // a new list: grouped by project and category
    // These two checks guard the test itself: if a new filter already held the expected values,
    // the expectations below would pass without the read doing anything.
    ASSERT_EQ(read.GroupBy, klgbpiProject);
    ASSERT_TRUE(read.GroupByCategory);
    // Emptied so that the options expected below can only come from the read.
    read.OptionsExt = {};
    KLReadProjectItemsViewSettings(kSection, read);
    EXPECT_EQ(read.GroupBy, klgbpiNone);
    EXPECT_FALSE(read.GroupByCategory);
    EXPECT_EQ(read.OpenTimesSumUpMode, klsurpClient);
    EXPECT_TRUE(read.OpenTimesSumUpByUser);
    EXPECT_EQ(read.ChartMode, klcmShowTimes);
    EXPECT_TRUE(read.ChartOptions == (TqvKLChartOptions{klctShowLegend, klctShow3D}));
    EXPECT_TRUE(read.OptionsExt == (TqvKLTreeProjectItemsOptionsExt{kloepiShowClientNumbers, kloepiShowProjectNumbers,
                                                                    kloepiShowItemsWithNoUser}));
    EXPECT_EQ(read.FilterDate, klfdDateAll);
    EXPECT_EQ(read.FilterStatus, klfspiAll);
    EXPECT_EQ(read.FilterBookingArchive, klfbaAll);
    EXPECT_EQ(read.FilterCurrency, 0);
}

TEST_F(ProjectItemsViewSettings, AStoredGroupingOrSumUpKeyOutOfRangeIsClamped)
{
    // One number goes under both keys, and their upper ends differ: 10 and 12 both end at the last
    // grouping but still give two distinct sum-up modes, while 17 and 20 give the same one. A
    // negative number ends at the first value of either, and 5 passes unchanged into both.
    const struct {
        int stored;
        TqvKLTreeProjectItemsGroupBy groupBy;
        TqvKLTreeReportingSumUpMode sumUp;
    } cases[] = {
        {12, klgbpiUserdef5, klsurpWorkgroup},
        {20, klgbpiUserdef5, klsurpWorkprocess},
        {10, klgbpiUserdef5, klsurpAccountmode},
        {17, klgbpiUserdef5, klsurpWorkprocess},
        {5, klgbpiCurrency, klsurpDailySum},
        {-3, klgbpiNone, klsurpClient},
    };
    for (const auto &c : cases) {
        KLWriteUserParam(kSection, QStringLiteral("GroupBy"), c.stored);
        KLWriteUserParam(kSection, QStringLiteral("OpenTimesSumUpMode"), c.stored);
        // A new filter for each case, so that a value left from the case before cannot satisfy the
        // check.
        TKLProjectItemsFilter read;
        KLReadProjectItemsViewSettings(kSection, read);
        EXPECT_EQ(read.GroupBy, c.groupBy) << c.stored;
        EXPECT_EQ(read.OpenTimesSumUpMode, c.sumUp) << c.stored;
    }
}

TEST_F(ProjectItemsViewSettings, WhatIsWrittenReadsBack)
{
    // Wherever the defaults test above shows a value, this one differs from it, so a key that is
    // not written or not read shows up as a default.
    TKLProjectItemsFilter written;
    written.FilterBookingArchive = klfbaOnlyWhenNotArchived;
    written.FilterBookingArchive_Nr = QStringLiteral("{5D1E0A77-0B41-4F7E-9D1A-1C2B3D4E5F60}");
    written.FilterCurrency = 1031;
    // The quote, the semicolon and the braces must survive storing as they are, and so must the
    // ";;x" at the end of the category key below.
    written.FilterText = QStringLiteral("O'Neil ; {x}");
    written.FilterShowAllProjects = true;
    written.FilterStatus = klfspiInvoiced;
    written.FilterItemCategory_Nr = QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B};;x");
    written.GroupBy = klgbpiUserdef2;
    written.GroupByCategory = true;
    written.OptionsExt = {kloepiShowTimestamps, kloepiShowProjectNumbers};
    written.OpenTimesSumUpMode = klsurpUser;
    written.OpenTimesSumUpByUser = false;
    written.ChartMode = klcmShowMoney;
    written.ChartOptions = {klctShow3D};
    written.FilterDate = klfdDateUserdefined;
    written.FilterDateFrom = day(2024, 2, 5);
    written.FilterDateTill = day(2024, 2, 20);
    KLWriteProjectItemsViewSettings(kSection, written);

    TKLProjectItemsFilter read;
    KLReadProjectItemsViewSettings(kSection, read);
    EXPECT_EQ(read.FilterBookingArchive, klfbaOnlyWhenNotArchived);
    EXPECT_EQ(read.FilterBookingArchive_Nr, written.FilterBookingArchive_Nr);
    EXPECT_EQ(read.FilterCurrency, 1031);
    EXPECT_EQ(read.FilterText, written.FilterText);
    EXPECT_TRUE(read.FilterShowAllProjects);
    EXPECT_EQ(read.FilterStatus, klfspiInvoiced);
    EXPECT_EQ(read.FilterItemCategory_Nr, written.FilterItemCategory_Nr);
    EXPECT_EQ(read.GroupBy, klgbpiUserdef2);
    EXPECT_TRUE(read.GroupByCategory);
    // The set read is not the set written: four filter and button options come on top of the two.
    // Client numbers and items with no user, on by default, stay off, so defaults are not mixed
    // into a stored set.
    EXPECT_TRUE(read.OptionsExt == (TqvKLTreeProjectItemsOptionsExt{kloepiShowTimestamps, kloepiShowProjectNumbers,
                                                                    kloepiShowFilterStatus, kloepiShowDateFilter,
                                                                    kloepiShowFilterBookingArchive,
                                                                    kloepiShowButtonTimestamps}));
    EXPECT_EQ(read.OpenTimesSumUpMode, klsurpUser);
    EXPECT_FALSE(read.OpenTimesSumUpByUser);
    EXPECT_EQ(read.ChartMode, klcmShowMoney);
    EXPECT_TRUE(read.ChartOptions == TqvKLChartOptions{klctShow3D});
    EXPECT_EQ(read.FilterDate, klfdDateUserdefined);
    EXPECT_EQ(read.FilterDateFrom, day(2024, 2, 5));
    EXPECT_EQ(read.FilterDateTill, day(2024, 2, 20));
}

TEST_F(ProjectItemsViewSettings, TheStoredRangeCountsOnlyForTheUserDefinedDateFilter)
{
    TKLProjectItemsFilter written;
    written.FilterDate = klfdDateThisMonth;
    written.FilterDateFrom = day(2024, 3, 1);
    written.FilterDateTill = day(2024, 3, 31);
    KLWriteProjectItemsViewSettings(kSection, written);
    // A fallback that is neither zero nor in the range tells a stored zero from a missing key,
    // which would give 1 January 2000.
    const TDateTime missing = day(2000, 1, 1);
    EXPECT_EQ(KLReadUserParam(kSection, QStringLiteral("FilterDateFrom"), missing).toDateTime(), TDateTime(0));
    EXPECT_EQ(KLReadUserParam(kSection, QStringLiteral("FilterDateTill"), missing).toDateTime(), TDateTime(0));

    // a range stored by hand is not read for another kind: the kind's own range counts
    KLWriteUserParam(kSection, QStringLiteral("FilterDateFrom"), day(2023, 1, 1));
    KLWriteUserParam(kSection, QStringLiteral("FilterDateTill"), day(2023, 1, 9));
    TKLProjectItemsFilter read;
    KLReadProjectItemsViewSettings(kSection, read);
    EXPECT_EQ(read.FilterDate, klfdDateThisMonth);
    // The range comes from the kind and the fixed clock, March 2024, and not from the January 2023
    // dates in the store.
    EXPECT_EQ(read.FilterDateFrom, day(2024, 3, 1));
    EXPECT_EQ(read.FilterDateTill, day(2024, 3, 31));
}

TEST(ProjectItemsFilterDate, AChangedKindTakesItsRangeAndTheUserDefinedKindKeepsIt)
{
    // This test has no fixture, so it pins the clock itself; last month then is February 2024,
    // which ends on the 29th.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0), QTimeZone::utc()))};
    TKLProjectItemsFilter f;
    f.FilterDateFrom = day(2020, 1, 1);
    f.FilterDateTill = day(2020, 1, 2);
    KLSetProjectItemsFilterDate(f, klfdDateAll); // unchanged: the range stays
    EXPECT_EQ(f.FilterDateFrom, day(2020, 1, 1));
    KLSetProjectItemsFilterDate(f, klfdDateLastMonth);
    EXPECT_EQ(f.FilterDateFrom, day(2024, 2, 1));
    EXPECT_EQ(f.FilterDateTill, day(2024, 2, 29));
    KLSetProjectItemsFilterDate(f, klfdDateUserdefined);
    EXPECT_EQ(f.FilterDateFrom, day(2024, 2, 1));
    EXPECT_EQ(f.FilterDateTill, day(2024, 2, 29));
    // The same kind as in the first call, but now it is a change, so the range is cleared to zero
    // instead of being kept.
    KLSetProjectItemsFilterDate(f, klfdDateAll);
    EXPECT_EQ(f.FilterDateFrom, TDateTime(0));
    EXPECT_EQ(f.FilterDateTill, TDateTime(0));
}

} // namespace
} // namespace kl::test
