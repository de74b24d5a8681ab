// What the project list's toolbar shows of its settings: the grouping
// button's caption and the filter buttons' pictures, set or not, and when
// the pie is shown.

#include "kl_qstringprint.h"
#include "projecttreecommands.h"
#include "projecttreestatus.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreestatus {
namespace {

// Gives the picture of the first button with this tag. A tag that is not in the list gives -2, a
// value no test expects, so a button that is left out fails its check.
int imageOf(const TKLProjectsFilter &filter, int tag)
{
    for (const TKLProjectsButtonImage &b : KLProjectsFilterButtonImages(filter))
        if (b.tag == tag)
            return b.image;
    return -2;
}

TEST(ProjectTreeStatus, TheGroupingButtonNamesTheGroupingOnlyWhileGrouped)
{
    TKLProjectsFilter f;
    // The grouping's name is handed in here too, but without a grouping the caption must ignore
    // it.
    EXPECT_EQ(KLProjectsGroupByButtonCaption(f, QStringLiteral("Status")), QStringLiteral("Gruppierung"));
    f.GroupBy = klgbprStatus;
    EXPECT_EQ(KLProjectsGroupByButtonCaption(f, QStringLiteral("Status")), QStringLiteral("G:Status"));
}

TEST(ProjectTreeStatus, EachFilterButtonShowsWhetherItsFilterIsSet)
{
    TKLProjectsFilter f;
    // A default filter sets nothing, so these are the pictures of the unset state.
    EXPECT_EQ(imageOf(f, pmcprFilterLastTimestampOpenPopupMenu), 16);
    EXPECT_EQ(imageOf(f, pmcprFilterAccountmodeOpenPopupMenu), 17);
    EXPECT_EQ(imageOf(f, pmcprFilterPriorityOpenPopupMenu), 105);
    EXPECT_EQ(imageOf(f, pmcprFilterStatusOpenPopupmenu), 35);
    EXPECT_EQ(imageOf(f, pmcprFilterProjecttypeOpenPopupMenu), 99);
    EXPECT_EQ(imageOf(f, pmcprGroupByOpenPopupmenu), 65);
    EXPECT_EQ(imageOf(f, pmcprFilterRecordLimitOpenPopupMenu), 315);
    // Six filters are set at once, each to a value other than its default, and each button must
    // change its own picture. The state filter stays unset here, as it has more than two pictures
    // and a test of its own.
    f.FilterLastTimestampAfter = klftsThisWeek;
    f.FilterAccountMode = klfamInternalOnly;
    f.FilterPriority.include(klpriHigh);
    f.FilterProjectType_Nr = QStringLiteral("{79000000-0000-4000-8000-0000000000A1}");
    f.GroupBy = klgbprPriority;
    f.LimitRecordCount = 50;
    EXPECT_EQ(imageOf(f, pmcprFilterLastTimestampOpenPopupMenu), 123);
    EXPECT_EQ(imageOf(f, pmcprFilterAccountmodeOpenPopupMenu), 185);
    EXPECT_EQ(imageOf(f, pmcprFilterPriorityOpenPopupMenu), 122);
    EXPECT_EQ(imageOf(f, pmcprFilterProjecttypeOpenPopupMenu), 121);
    EXPECT_EQ(imageOf(f, pmcprGroupByOpenPopupmenu), 106);
    EXPECT_EQ(imageOf(f, pmcprFilterRecordLimitOpenPopupMenu), 323);
}

TEST(ProjectTreeStatus, TheStateButtonTellsAllActiveAmongThemAndOthersApart)
{
    TKLProjectsFilter f;
    // Choosing all states counts as no filter: the picture is 35, the same as for the default
    // filter.
    f.FilterStatus.include(klpsFilterAll);
    EXPECT_EQ(imageOf(f, pmcprFilterStatusOpenPopupmenu), 35);
    // include() only adds to the set, so it is emptied first; otherwise the choice of all states
    // would still be in it.
    f.FilterStatus = TFilterProjectStates{};
    f.FilterStatus.include(klpsActive);
    // Active together with another state still gives the picture for active, 110; closed alone
    // gives 124.
    f.FilterStatus.include(klpsPaused);
    EXPECT_EQ(imageOf(f, pmcprFilterStatusOpenPopupmenu), 110);
    f.FilterStatus = TFilterProjectStates{};
    f.FilterStatus.include(klpsClosed);
    EXPECT_EQ(imageOf(f, pmcprFilterStatusOpenPopupmenu), 124);
}

TEST(ProjectTreeStatus, ThePieShowsWithAModeAfterProjectsWereReadUnlessTheListHidesIt)
{
    TKLProjectsFilter f;
    // The default filter already has a chart mode, so here only the second argument, whether
    // projects were read, decides.
    EXPECT_TRUE(KLProjectsChartVisible(f, true));
    EXPECT_FALSE(KLProjectsChartVisible(f, false));
    f.OptionsExt.include(klpoForceHideChart);
    EXPECT_FALSE(KLProjectsChartVisible(f, true));
    // The option is taken out again so that the last check fails to show the pie because of the
    // mode alone.
    f.OptionsExt.exclude(klpoForceHideChart);
    f.ChartMode = klcmNone;
    EXPECT_FALSE(KLProjectsChartVisible(f, true));
}

} // namespace
} // namespace kl::test::projecttreestatus
