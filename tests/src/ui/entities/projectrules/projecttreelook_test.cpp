// How the project list's cells are drawn: silver for values that come from
// elsewhere (grey when the row is selected), the removed assignment struck
// out in red, the footer, the running project, the quick-access key that is
// not registered, and the backgrounds, bars and pictures.

#include "kl_qstringprint.h"
#include "projecttreelook.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreelook {
namespace {

// Each test builds a project record and a context with a fixed day, changes a few fields and
// compares the plain value that KLProjectsCellLook, KLProjectsCellBackground or
// KLProjectsCellImage returns for one column; nothing is painted. Records and contexts are changed
// step by step within a test, so later expectations rest on the fields set before them. kProject
// is both the record's own key and the key a test puts in the context to make that row the running
// one.
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000011}");

// The parent key differs from the project's own key, even for ntMainProject. Tests that need a
// user, group or footer row start from an empty TProjectRec instead.
TProjectRec project(TProjectNodeType type = ntProject)
{
    TProjectRec r;
    r.Nodetype = type;
    r.project_nr = kProject;
    r.parent_project_nr = QStringLiteral("{78000000-0000-4000-8000-000000000010}");
    r.accountmode = klamInternalAndExternal;
    r.Timeaccount = true;
    return r;
}

// Today is fixed at 14 March 2024, so the date rules give the same result on whatever day the
// tests run.
TKLProjectsCellContext context()
{
    TKLProjectsCellContext c;
    c.today = EncodeDate(2024, 3, 14);
    return c;
}

// A look keeps a flag beside its colour, and the colour means nothing while the flag is off.
// Folding both into an optional lets one comparison check that a colour is set and which one it
// is.
std::optional<TColor> colorOf(const TKLProjectsCellLook &look)
{
    return look.hasColor ? std::optional<TColor>(look.color) : std::nullopt;
}

TEST(ProjectTreeLook, TheRangeOfSubprojectNumbersIsSilverAndGreyWhenSelected)
{
    TProjectRec main = project(ntMainProject);
    // A main project carries the lowest and highest order of its subprojects, here 2 and 5, while
    // a subproject carries an order of its own. Only the value taken from elsewhere is coloured.
    main.SubProjectOrder_min = 2;
    main.SubProjectOrder_max = 5;
    EXPECT_EQ(colorOf(KLProjectsCellLook(main, vtcSubprojectOrder, context(), false)), KLProjectsSilver);
    EXPECT_EQ(colorOf(KLProjectsCellLook(main, vtcSubprojectOrder, context(), true)), KLProjectsGrey);
    TProjectRec sub = project(ntSubProject);
    sub.subprojectorder = 3;
    EXPECT_EQ(colorOf(KLProjectsCellLook(sub, vtcSubprojectOrder, context(), false)), std::nullopt);
}

TEST(ProjectTreeLook, PricesFromElsewhereOrAFlatRateAreSilver)
{
    TProjectRec r = project();
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcPricePerBillingUnit, context(), false)), std::nullopt);
    // This single change has to colour both the price and the billing unit.
    r.GetPriceFrom = gpmUser;
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcPricePerBillingUnit, context(), false)), KLProjectsSilver);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcBillingUnit, context(), false)), KLProjectsSilver);
    // The price source goes back to the project, so the flat rate alone must account for the
    // silver that follows.
    r.GetPriceFrom = gpmProject;
    r.hasflatrate = true;
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcBillingUnit, context(), false)), KLProjectsSilver);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcDescription, context(), false)), std::nullopt);
}

TEST(ProjectTreeLook, ARemovedAssignmentIsRedAndStruckOutInTheNameColumn)
{
    TProjectRec u;
    u.Nodetype = ntUser;
    u.nodefontstyle = TFontStyles{fsBold};
    TKLProjectsCellLook name = KLProjectsCellLook(u, vtcProjectname, context(), false);
    EXPECT_TRUE(name.bold);
    EXPECT_TRUE(name.smaller);
    EXPECT_FALSE(name.strikeOut);
    TKLProjectsCellLook other = KLProjectsCellLook(u, vtcMinutesNeededTotal, context(), false);
    EXPECT_FALSE(other.bold);
    EXPECT_EQ(colorOf(other), KLProjectsGrey);
    // The date strikes out the name column only; the minutes of the same row stay unstruck.
    u.storniertuser = EncodeDate(2024, 3, 1);
    name = KLProjectsCellLook(u, vtcProjectname, context(), false);
    EXPECT_EQ(colorOf(name), KLProjectsRed);
    EXPECT_TRUE(name.strikeOut);
    EXPECT_FALSE(KLProjectsCellLook(u, vtcMinutesNeededTotal, context(), false).strikeOut);
}

TEST(ProjectTreeLook, TheFooterIsBoldGreyAndTheRunningProjectBoldWithItsMinutesGrey)
{
    TProjectRec f;
    f.Nodetype = ntProjectTotal;
    const TKLProjectsCellLook footer = KLProjectsCellLook(f, vtcProjectname, context(), false);
    EXPECT_TRUE(footer.bold);
    EXPECT_EQ(colorOf(footer), KLProjectsGrey);
    TKLProjectsCellContext ctx = context();
    // The row counts as running because its key equals this one. Bold goes to the name, which gets
    // no colour, and grey goes to the minutes.
    ctx.runningProject_nr = kProject;
    const TProjectRec r = project();
    EXPECT_TRUE(KLProjectsCellLook(r, vtcProjectname, ctx, false).bold);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcMinutesNeededTotal, ctx, false)), KLProjectsGrey);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcProjectname, ctx, false)), std::nullopt);
}

TEST(ProjectTreeLook, AQuickAccessNumberWithoutItsKeyIsStruckOutInRedAndGreyForOtherVisibilities)
{
    TProjectRec r = project();
    r.quickaccessshortcut = 2;
    TKLProjectsCellContext ctx = context();
    // The test registers no key for number 2, so with hotkeys in use the number shows as
    // unavailable.
    ctx.useHotkeys = true;
    ctx.visibilitymode = klvmOwn;
    const TKLProjectsCellLook own = KLProjectsCellLook(r, vtcQuickAccess, ctx, false);
    EXPECT_EQ(colorOf(own), KLProjectsRed);
    EXPECT_TRUE(own.strikeOut);
    // Only the visibility changes here, and it outranks the missing key: red and the strike-out
    // give way to plain grey.
    ctx.visibilitymode = klvmAll;
    const TKLProjectsCellLook all = KLProjectsCellLook(r, vtcQuickAccess, ctx, false);
    EXPECT_EQ(colorOf(all), KLProjectsGrey);
    EXPECT_FALSE(all.strikeOut);
}

TEST(ProjectTreeLook, ACancelledProjectIsRedAndAnExceededEstimateMaroon)
{
    TProjectRec r = project();
    // 90 minutes against an estimate of 60 is 30 too many, hence maroon. Both are team figures, so
    // the user's own minutes stay uncoloured.
    r.MinutesEstimatedTeam = 60;
    r.MinutesNeededWithEstimateTeam = 90;
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcMinutesEstimated, context(), false)), KLProjectsMaroon);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcMinutesNeededUser, context(), false)), std::nullopt);
    r.storniert = EncodeDate(2024, 3, 1);
    EXPECT_EQ(colorOf(KLProjectsCellLook(r, vtcProjectname, context(), false)), KLProjectsRed);
}

TEST(ProjectTreeLook, AGroupOfStartDatesFromTodayOnIsRed)
{
    TProjectRec g;
    g.Nodetype = ntMasterGroup;
    // The start date equals today, which is the boundary: 14 March is red, and 13 March, set
    // further down, is not.
    g.StartDate = EncodeDate(2024, 3, 14);
    TKLProjectsCellContext ctx = context();
    ctx.groupBy = klgbprStartDate;
    EXPECT_EQ(colorOf(KLProjectsCellLook(g, vtcProjectname, ctx, false)), KLProjectsRed);
    EXPECT_TRUE(KLProjectsCellLook(g, vtcProjectname, ctx, false).bold);
    g.StartDate = EncodeDate(2024, 3, 13);
    EXPECT_EQ(colorOf(KLProjectsCellLook(g, vtcProjectname, ctx, false)), std::nullopt);
}

TEST(ProjectTreeLook, TheBackgroundsMarkTheStateTheTimeUsedAndAnEndThatHasCome)
{
    TProjectRec r = project();
    // One record carries a reason for a mark in four columns: the paused state, the progress, the
    // end date that equals today, and the comment. Each call asks about one of them.
    r.projectstate = klpsPaused;
    r.ProgressTarget = 97;
    r.MinutesEstimatedTeam = 100;
    r.EndDate = EncodeDate(2024, 3, 14);
    r.nodecomment = QStringLiteral("x");
    const TKLProjectsCellContext ctx = context();
    EXPECT_EQ(KLProjectsCellBackground(r, vtcState, ctx, {}).mark, KLProjectsOrange);
    EXPECT_EQ(KLProjectsCellBackground(r, vtcProgress_target, ctx, {}).bar,
              (TKLProjectsProgressBar{97, KLProjectsRed}));
    EXPECT_EQ(KLProjectsCellBackground(r, vtcEndDate, ctx, {}).mark, KLProjectsOrange);
    EXPECT_TRUE(KLProjectsCellBackground(r, vtcProjectname, ctx, {}).cornerMark);
    // The end date is still today, yet its mark goes once the project is closed, while the state
    // column turns from orange to green.
    r.projectstate = klpsClosed;
    EXPECT_EQ(KLProjectsCellBackground(r, vtcEndDate, ctx, {}).mark, std::nullopt) << "closed: no date marks";
    EXPECT_EQ(KLProjectsCellBackground(r, vtcState, ctx, {}).mark, KLProjectsGreen);
    // With the same facts the arrow depends on the column alone: left at the minutes, right at the
    // state, none at the description.
    const TKLProjectsBackgroundFacts focused{true, true};
    EXPECT_EQ(KLProjectsCellBackground(r, vtcMinutesNeededTotal, ctx, focused).arrow, TKLProjectsSideArrow::Left);
    EXPECT_EQ(KLProjectsCellBackground(r, vtcState, ctx, focused).arrow, TKLProjectsSideArrow::Right);
    EXPECT_EQ(KLProjectsCellBackground(r, vtcDescription, ctx, focused).arrow, TKLProjectsSideArrow::None);
}

TEST(ProjectTreeLook, TheStartStopColumnShowsWhetherTheProjectRuns)
{
    TProjectRec r = project();
    TKLProjectsCellContext ctx = context();
    // The facts hold what changes from moment to moment, such as the pause and the tick count, so
    // a test sets the clock by hand.
    TKLProjectsImageFacts facts;
    EXPECT_EQ(KLProjectsCellImage(r, vtcActions, ctx, facts), (TKLProjectsImage{TKLProjectsImageList::Gui, 14}));
    ctx.runningProject_nr = kProject;
    EXPECT_EQ(KLProjectsCellImage(r, vtcActions, ctx, facts), (TKLProjectsImage{TKLProjectsImageList::Gui, 327}));
    facts.paused = true;
    EXPECT_EQ(KLProjectsCellImage(r, vtcActions, ctx, facts), (TKLProjectsImage{TKLProjectsImageList::Gui, 176}));
    facts.paused = false;
    facts.blinkSetting = true;
    r.nodeblinking = true;
    // The blinking picture follows the tick count: 500 gives picture 175 and 1000 gives 14, so
    // both phases are checked without waiting.
    facts.tickCount = 500;
    EXPECT_EQ(KLProjectsCellImage(r, vtcProjectname, ctx, facts), (TKLProjectsImage{TKLProjectsImageList::Gui, 175}));
    facts.tickCount = 1000;
    EXPECT_EQ(KLProjectsCellImage(r, vtcProjectname, ctx, facts), (TKLProjectsImage{TKLProjectsImageList::Gui, 14}));
    // The project is still the running one and still blinking, but the closed state wins and the
    // column shows no picture.
    r.projectstate = klpsClosed;
    EXPECT_EQ(KLProjectsCellImage(r, vtcActions, ctx, facts), TKLProjectsImage{});
}

} // namespace
} // namespace kl::test::projecttreelook
