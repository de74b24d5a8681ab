// The view settings of the time-entry list: what a new user reads, what is
// written reads back, a stored grouping out of range, the single-user rule and
// the date range that is kept only for a user-defined period.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "timestampsviewsettings.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// All reads and writes below use this section, so values stored directly with KLWriteUserParam are
// found by the settings reader.
const QString kViewSection = QStringLiteral("TreeOptions_{7F8004C2-03B8-473C-9EF2-23BA9448CC04}");

// Each test gets a new fixture and with it an empty store, so no setting carries over from one
// test to the next.
class TimestampsViewSettings : public ::testing::Test {
protected:
    ScopedCurrentUser user{QStringLiteral("{7A000000-0000-4000-8000-00000000000A}")};
    TqvMemIniFile store;
    // Declared after the store because it receives its address. Members are destroyed in reverse
    // order, so the store is still alive when this object goes.
    ScopedKLUserParams scoped{&store};
};

// With an empty store each setting falls back to its own default, and the options differ: decimal
// times and project numbers are on, multiline and personnel numbers are off.
TEST_F(TimestampsViewSettings, ANewUserGetsTheDefaultsOfTheKeys)
{
    TKLTimestampsView view;
    // Set to something other than the defaults beforehand, which shows that reading replaces what
    // the view held instead of keeping it when a key is missing.
    view.filter.GroupByUser = true;
    view.ChartMode = klcmShowMoney;
    KLReadTimestampsViewSettings(kViewSection, view, false);
    EXPECT_EQ(view.ChartMode, klcmNone);
    EXPECT_TRUE(view.ChartOptions.contains(klctShowLegend));
    EXPECT_TRUE(view.ChartOptions.contains(klctShow3D));
    EXPECT_EQ(view.filter.FilterDate, klfdDateThisMonth);
    EXPECT_EQ(view.filter.GroupBy, klgbtsNone);
    EXPECT_FALSE(view.filter.GroupByUser);
    EXPECT_FALSE(view.filter.has(kltsMultiline));
    EXPECT_TRUE(view.filter.has(kltsOptionDisplayTimesDecimal));
    EXPECT_TRUE(view.filter.has(kltsOptionShowProjectNumbers));
    EXPECT_FALSE(view.filter.has(kltsOptionShowPersNumbers));
}

// The chosen values mostly differ from the defaults, so a setting that was not stored would read
// back differently and be noticed.
TEST_F(TimestampsViewSettings, WhatIsWrittenReadsBack)
{
    TKLTimestampsView written;
    written.filter.GroupBy = klgbtsProject;
    written.filter.GroupByUser = true;
    written.filter.RoundMode = rtsmTimestamp;
    written.filter.FilterStatus = klfstsNotAccounted;
    written.filter.FilterAccountMode = klfamInternalOnly;
    written.filter.FilterText = QStringLiteral("O'Neil");
    written.filter.LimitRecordCount = 50;
    written.filter.OptionsExt.include(kltsShowDateOnly);
    // This option is on by default, so its "off" must be stored explicitly; a missing entry would
    // read back as on.
    written.filter.OptionsExt.exclude(kltsOptionDisplayTimesDecimal);
    written.ChartMode = klcmShowTimes;
    written.ChartOptions = {klctShowLegend};
    written.MarkFullEntry = true;
    KLWriteTimestampsViewSettings(kViewSection, written);

    // A second view, so that the values can only have come through the store.
    TKLTimestampsView read;
    KLReadTimestampsViewSettings(kViewSection, read, false);
    EXPECT_EQ(read.filter.GroupBy, klgbtsProject);
    EXPECT_TRUE(read.filter.GroupByUser);
    EXPECT_EQ(read.filter.RoundMode, rtsmTimestamp);
    EXPECT_EQ(read.filter.FilterStatus, klfstsNotAccounted);
    EXPECT_EQ(read.filter.FilterAccountMode, klfamInternalOnly);
    EXPECT_EQ(read.filter.FilterText, QStringLiteral("O'Neil"));
    EXPECT_EQ(read.filter.LimitRecordCount, 50);
    EXPECT_TRUE(read.filter.has(kltsShowDateOnly));
    EXPECT_FALSE(read.filter.has(kltsOptionDisplayTimesDecimal));
    EXPECT_EQ(read.ChartMode, klcmShowTimes);
    // Compares the whole set: the 3D option, on for a new user, must stay off after it was left
    // out.
    EXPECT_TRUE(read.ChartOptions == TqvKLChartOptions{klctShowLegend});
    EXPECT_TRUE(read.MarkFullEntry);
}

TEST_F(TimestampsViewSettings, AStoredGroupingBeyondTheLastIsTheLast)
{
    // Puts the number straight into the store to get a value beyond the known groupings. Reading
    // limits 25 to the last one and does not fall back to no grouping.
    KLWriteUserParam(kViewSection, QStringLiteral("GroupBy"), 25);
    TKLTimestampsView view;
    KLReadTimestampsViewSettings(kViewSection, view, false);
    EXPECT_EQ(view.filter.GroupBy, klgbtsWorkprocess);
}

// Both groupings are stored as switched on, yet true as the last argument of the reader turns them
// off. The rule is applied when reading, whatever the store holds.
TEST_F(TimestampsViewSettings, ASingleUserInstallationNeverGroupsByUserOrTicket)
{
    KLWriteUserParam(kViewSection, QStringLiteral("GroupByUser"), 1);
    KLWriteUserParam(kViewSection, QStringLiteral("GroupByTicketnumber"), 1);
    TKLTimestampsView view;
    KLReadTimestampsViewSettings(kViewSection, view, true);
    EXPECT_FALSE(view.filter.GroupByUser);
    EXPECT_FALSE(view.filter.GroupByTicketnumber);
}

// Both cases write the same range of 45360 to 45390. For this month the start is stored as 0, and
// only the user-defined period keeps 45360.
TEST_F(TimestampsViewSettings, TheDateRangeIsKeptOnlyForAUserDefinedPeriod)
{
    const struct {
        TqvKLTreeFilterDate period;
        double storedFrom;
    } cases[] = {{klfdDateThisMonth, 0}, {klfdDateUserdefined, 45360}};
    for (const auto &c : cases) {
        TKLTimestampsView written;
        written.filter.FilterDate = c.period;
        written.filter.FilterDateFrom = 45360;
        written.filter.FilterDateTill = 45390;
        KLWriteTimestampsViewSettings(kViewSection, written);
        // The fallback of -1 differs from both expected values, so a missing entry cannot be
        // mistaken for a stored 0.
        EXPECT_EQ(KLReadUserParam(kViewSection, QStringLiteral("FilterDateFrom"), TDateTime(-1)).toDouble(), c.storedFrom)
            << int(c.period);
    }
}

} // namespace
} // namespace kl::test
