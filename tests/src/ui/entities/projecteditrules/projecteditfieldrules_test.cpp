// The project dialog's field rules: the day label, the time used and its bar,
// the estimate of a main project with sub-projects, the billing page with its
// currency note and rate page, the general page's enabling by rights and
// settings, the caption and the save buttons. Each table starts from one
// editable, saved project of a user with every right and changes a little.

#include "kl_qstringprint.h"
#include "klfuncs_misc.h"
#include "configuration.h"
#include "klincludes.h"
#include "projecteditfieldrules.h"
#include "timetexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test::projecteditfieldrules {
namespace {

// These ids only need to differ from one another. Each test picks the pair it needs, for example
// kMainProject as the parent of kProject to make a sub-project, so a rule that compares the wrong
// two ids gives a different result.
const QString kProject = QStringLiteral("{0A000000-0000-0000-0000-000000000001}");
const QString kMainProject = QStringLiteral("{0A000000-0000-0000-0000-000000000002}");
const QString kClient = QStringLiteral("{0C000000-0000-0000-0000-000000000001}");
const QString kUser = QStringLiteral("{0E000000-0000-0000-0000-000000000001}");
const QString kOtherUser = QStringLiteral("{0E000000-0000-0000-0000-000000000002}");
const QString kPricelist = QStringLiteral("{0F000000-0000-0000-0000-000000000001}");
// This key counts as "no value", just like an empty string: a client with it is expected to act as
// no client, and a change between it and an empty id is no change.
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Rights are switched on one by one. A right that is not named here keeps the default of its
// struct, so a new right has to be added to the chain, or the base project would no longer belong
// to a user with every right.
TKLProjectEditRights allRights()
{
    TKLProjectEditRights r;
    r.projectEdit = r.projectView = r.projectNew = r.projectNewMain = r.projectNewSub = true;
    r.assignWorkgroups = r.clientView = r.clientNew = r.contactNew = r.contactEdit = r.todoView = true;
    r.stateChange = r.progressChange = r.reminderNew = r.projectStart = r.estimatesView = true;
    r.durationsVisible = r.inChargeAssign = r.pricetableView = r.pricesVisible = true;
    return r;
}

// A saved main project "Umbau" of the client, billed by the hour from its own
// rate, of which the signed-in user is in charge.
TKLProjectEditFieldInput baseInput()
{
    // Every call builds a new input, so a table case can change what it likes without touching the
    // next case.
    TKLProjectEditFieldInput in;
    in.rights = allRights();
    in.settings.clientsModule = true;
    in.settings.tasksModule = true;
    in.settings.historyModule = true;
    in.settings.remindersModule = true;
    in.settings.pricetablesModule = true;
    in.settings.progressReminder = true;
    in.settings.currentUserNr = kUser;
    // Level 1 is the lowest level used in the tests. The start button table raises it to 2, which
    // hides the button.
    in.settings.modalLevel = 1;
    // The reference writes straight into in.rec. The fields set through it are the edited values,
    // not the stored ones.
    TKLProjectData &p = in.rec;
    p.project_nr = kProject;
    // A project that names itself as its parent is a main project. The input holds isMainproject
    // as a separate flag, so a sub-project case that needs both must change both: the parent
    // number and the flag.
    p.parent_project_nr = kProject;
    p.client_nr = kClient;
    p.projectname = QStringLiteral("Umbau");
    p.incharge_nr = kUser;
    p.hastimeaccount = true;
    p.accountmode = klamInternalAndExternal;
    p.getpricefrom = gpmProject;
    p.billingunit = 60;
    // The amount is kept in ten-thousandths, so a rate of 80 becomes 800000. The product is worked
    // out in int, which with 32 bits holds amounts up to 214748 before it overflows.
    p.priceperbillingunit.value = 80 * 10000;
    p.created_workgroup_nr = QStringLiteral("{0B000000-0000-0000-0000-000000000001}");
    // The copy has to come after the last field of p is set. The save notes compare rec with
    // loaded, so a field set later would make the untouched project look changed.
    in.loaded = p;
    in.isSaved = true;
    in.isMainproject = true;
    in.clientText = QStringLiteral("Müller GmbH");
    // Both symbols are the same in the base input, which keeps the currency note off until a test
    // changes one of them.
    in.projectCurrencySymbol = QStringLiteral("€");
    in.systemCurrencySymbol = QStringLiteral("€");
    return in;
}

using Change = std::function<void(TKLProjectEditFieldInput &)>;

// Runs the complete rules on a changed base input. Tests use it to check that a result reaches the
// right control, while the small KLProject functions are tested directly with plain numbers.
TKLProjectEditFieldStates rulesWith(const Change &change)
{
    TKLProjectEditFieldInput in = baseInput();
    // Calling an empty std::function throws std::bad_function_call, so the nullptr cases depend on
    // this check.
    if (change)
        change(in);
    return KLProjectEditFieldRules(in);
}

// A label appears from one full day on: 479 minutes give an empty text, 480 give 1,0. Further
// values are rounded to one decimal, so 1000 / 480 = 2,083 becomes 2,1. The comma is expected
// whatever the locale of the test machine.
TEST(ProjectEditFieldRules, DayLabelCountsWorkingDaysOf480MinutesWithTheGermanComma)
{
    const struct {
        int minutes;
        const char *expected;
    } cases[] = {
        {0, ""}, {479, ""}, {480, "(~ 1,0 Tage)"}, {720, "(~ 1,5 Tage)"}, {1000, "(~ 2,1 Tage)"},
        {4800, "(~ 10,0 Tage)"},
    };
    // Each value is checked twice, first through the function and then through the whole refresh,
    // which also proves that the label is fed from gesamtMinuten and not from the estimate.
    for (const auto &c : cases) {
        EXPECT_EQ(KLProjectDayLabel(c.minutes), QString::fromUtf8(c.expected)) << c.minutes;
        EXPECT_EQ(rulesWith([&](auto &in) { in.gesamtMinuten = c.minutes; }).lbMinutesNeededDays.text,
                  QString::fromUtf8(c.expected))
            << c.minutes;
    }
}

// Halves go to the even neighbour: 1 of 200 is 0,5 and gives 0, 3 of 200 is 1,5 and gives 2, 5 of
// 200 is 2,5 and gives 2 again. Ordinary rounding up would give 1 and 3 for the first and the
// last. An estimate of 0 gives 0 instead of a division by zero, negative minutes give 0, and
// values above 100 are not cut.
TEST(ProjectEditFieldRules, TimeUsedIsThePercentOfTheEstimateRoundedHalvesToEven)
{
    const struct {
        int minutes, estimate, expected;
    } cases[] = {
        {600, 1200, 50}, {0, 1200, 0}, {600, 0, 0}, {1, 200, 0} /* 0,5 */, {3, 200, 2} /* 1,5 */,
        {5, 200, 2} /* 2,5 */, {7, 200, 4} /* 3,5 */, {1800, 1200, 150}, {-30, 1200, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectTimeUsedPercent(c.minutes, c.estimate), c.expected) << c.minutes << "/" << c.estimate;

    // 600 of 1200 minutes are 50 %, which must arrive both as the text of the field and as the
    // position of the bar.
    const TKLProjectEditFieldStates st = rulesWith([](auto &in) {
        in.minutesEstimatedTotal = 1200;
        in.gesamtMinuten = 600;
    });
    EXPECT_EQ(st.edFortschrittSoll.text, QStringLiteral("50"));
    EXPECT_TRUE(st.edFortschrittSoll.visible);
    EXPECT_TRUE(st.edFortschrittSoll.readOnly);
    EXPECT_EQ(st.pbFortschrittSollPosition, 50);
    // Beyond the estimate the bar stays full.
    EXPECT_EQ(rulesWith([](auto &in) {
                  // 1800 of 1200 minutes are 150 %. Only the bar position is limited to 100; the
                  // percent function itself returns 150 for the same numbers in the table above.
                  in.minutesEstimatedTotal = 1200;
                  in.gesamtMinuten = 1800;
              }).pbFortschrittSollPosition,
              100);
}

TEST(ProjectEditFieldRules, TimeUsedShowsOnlyWithAnEstimateAndBothTimeFieldsShown)
{
    // The two expected columns differ in one case only: without an estimate the time-used controls
    // vanish, but the progress bar stays if there is progress to show.
    const struct {
        const char *what;
        Change change;
        bool timeUsed, progressBar;
    } cases[] = {
        {"estimate and minutes", [](auto &in) { in.minutesEstimatedTotal = 1200; }, true, true},
        {"estimate 0", [](auto &in) { in.minutesEstimatedTotal = 0; }, false, false},
        {"estimate 0, progress 20",
         [](auto &in) {
             in.minutesEstimatedTotal = 0;
             in.rec.progress = 20;
         },
         false, true},
        {"estimates hidden",
         [](auto &in) {
             // The estimate is set in this case and the next so that the missing right alone
             // explains the hidden controls. With an estimate of 0 they would be hidden anyway.
             in.minutesEstimatedTotal = 1200;
             in.rights.estimatesView = false;
         },
         false, false},
        {"durations hidden",
         [](auto &in) {
             in.minutesEstimatedTotal = 1200;
             in.rights.durationsVisible = false;
         },
         false, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        // Label, field and bar for the time used share one expected value, since they must appear
        // and vanish together.
        EXPECT_EQ(st.edFortschrittSoll.visible, c.timeUsed) << c.what;
        EXPECT_EQ(st.lbFortschrittSoll.visible, c.timeUsed) << c.what;
        EXPECT_EQ(st.pbFortschrittSoll.visible, c.timeUsed) << c.what;
        EXPECT_EQ(st.pbProgress.visible, c.progressBar) << c.what;
    }
}

// The lead of the time used over the progress decides. At progress 30, a time used of 35 or 40 is
// yellow and 41 is red, so a lead of exactly ten points is still yellow. With no lead, as at 50
// and 50 or 50 and 20, the bar takes the kind Progress.
TEST(ProjectEditFieldRules, TimeUsedBarTurnsYellowBehindTheProgressAndRedTenPointsBehind)
{
    const TColor red = RGBToColor(211, 41, 49);
    const TColor yellow = RGBToColor(204, 204, 0);
    const struct {
        int progress, timeUsed;
        TKLProjectBarColorKind kind;
        // The start colour is worked out from the main colour with a luma step of its own: 40 for
        // yellow, 70 for red. For the kind Progress both colours are 0. That is also the value of
        // black, so a caller has to look at the kind before it uses the colours.
        TColor color, start;
    } cases[] = {
        {30, 35, TKLProjectBarColorKind::Yellow, yellow, ColorAdjustLuma(yellow, 40)},
        {30, 40, TKLProjectBarColorKind::Yellow, yellow, ColorAdjustLuma(yellow, 40)},
        {30, 41, TKLProjectBarColorKind::Red, red, ColorAdjustLuma(red, 70)},
        {50, 50, TKLProjectBarColorKind::Progress, 0, 0},
        {50, 20, TKLProjectBarColorKind::Progress, 0, 0},
    };
    for (const auto &c : cases) {
        const TKLProjectBarColors colors = KLProjectTimeUsedBarColors(c.progress, c.timeUsed);
        EXPECT_EQ(colors.kind, c.kind) << c.progress << " " << c.timeUsed;
        EXPECT_EQ(colors.color, c.color) << c.progress << " " << c.timeUsed;
        EXPECT_EQ(colors.startColor, c.start) << c.progress << " " << c.timeUsed;
    }
    // Through a refresh: 1200 estimated, 492 booked is 41 % at progress 30.
    const TKLProjectEditFieldStates st = rulesWith([](auto &in) {
        // 492 * 100 / 1200 = 41, which is eleven points more than the progress of 30 and so just
        // past the yellow range.
        in.rec.progress = 30;
        in.minutesEstimatedTotal = 1200;
        in.gesamtMinuten = 492;
    });
    EXPECT_EQ(st.edFortschrittSoll.text, QStringLiteral("41"));
    EXPECT_EQ(st.pbFortschrittSollColors.kind, TKLProjectBarColorKind::Red);
    // Makes sure that the luma step really changes the colour. If ColorAdjustLuma returned its
    // input, the start colour checks above would pass without proving anything.
    EXPECT_NE(ColorAdjustLuma(red, 70), red);
}

TEST(ProjectEditFieldRules, MainProjectWithSubprojectsShowsTheirEstimateAndTakesNoEstimate)
{
    const TKLProjectEditFieldStates with = rulesWith([](auto &in) {
        // The number of sub-projects and the flag are separate inputs and nothing here derives one
        // from the other, so both are set to describe the same project.
        in.subProjectCount = 2;
        in.isMainProjectWithSubprojects = true;
        in.minutesEstimatedTotal = 1500;
    });
    EXPECT_FALSE(with.edMinutesEstimated.enabled);
    EXPECT_FALSE(with.btnCalcEstimateFromTodos.enabled);
    // The label changes with the meaning of the number: the estimate shown is the sum over the
    // sub-projects and no longer a value typed in for this project. That is also why the field and
    // its calculate button are off.
    EXPECT_EQ(with.lbMinutesEstimated.text, QStringLiteral("Geschätzte Stunden aller Unterprojekte"));
    EXPECT_EQ(with.lbMinutesEstimated.hint, with.lbMinutesEstimated.text);
    // 1500 minutes are written as hours and minutes: 1500 / 60 = 25, rest 0.
    EXPECT_EQ(with.edMinutesEstimated.text, QStringLiteral("25:00"));
    EXPECT_TRUE(with.chkbxSubmenu.visible);
    EXPECT_FALSE(with.paAutoCommentHistory.enabled);

    // The same controls on the untouched base project. Without this half the checks above could
    // not tell a rule from a fixed value.
    const TKLProjectEditFieldStates without = rulesWith(nullptr);
    EXPECT_TRUE(without.edMinutesEstimated.enabled);
    EXPECT_EQ(without.lbMinutesEstimated.text, QStringLiteral("Geschätzte Stunden"));
    EXPECT_FALSE(without.chkbxSubmenu.visible);
    EXPECT_TRUE(without.paAutoCommentHistory.enabled);
}

// The state and the progress right act on both fields, the time account only on the estimate:
// without it the progress can still be edited. Not every project-specific state counts as open, as
// 104 leaves the fields enabled and 110 turns them off.
TEST(ProjectEditFieldRules, ProgressAndEstimateAreEditableOnlyInOpenStatesWithTheRight)
{
    const struct {
        const char *what;
        Change change;
        bool progress, estimate;
    } cases[] = {
        {"active", nullptr, true, true},
        {"paused", [](auto &in) { in.rec.state = 1; }, true, true},
        {"own state 104", [](auto &in) { in.rec.state = 104; }, true, true},
        {"own state 110", [](auto &in) { in.rec.state = 110; }, false, false},
        {"finished", [](auto &in) { in.rec.state = 3; }, false, false},
        {"no right", [](auto &in) { in.rights.progressChange = false; }, false, false},
        {"no time account", [](auto &in) { in.rec.hastimeaccount = false; }, true, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.edProgress.enabled, c.progress) << c.what;
        EXPECT_EQ(st.edMinutesEstimated.enabled, c.estimate) << c.what;
    }
}

TEST(ProjectEditFieldRules, OtherProjectCurrencyDisablesTheUserRateWithBothSymbolsUnlessFromThePriceList)
{
    // The change is kept in a variable because it is used in two ways: passed on as a whole
    // Change, and called inside larger changes that add a second condition.
    const auto dollars = [](TKLProjectEditFieldInput &in) { in.projectCurrencySymbol = QStringLiteral("$"); };
    const TKLProjectEditFieldStates st = rulesWith(dollars);
    EXPECT_FALSE(st.rbKostenBenutzer.enabled);
    EXPECT_TRUE(st.lbKostenBenutzerMessage.visible);
    // The note is visible but disabled, so it is shown greyed next to the option it explains.
    EXPECT_FALSE(st.lbKostenBenutzerMessage.enabled);
    EXPECT_EQ(st.lbKostenBenutzerMessage.text,
              QStringLiteral("(Inaktiv weil Projektwährung $ und Firmenwährung € unterschiedlich)"));

    const TKLProjectEditFieldStates fromList = rulesWith([&](auto &in) {
        dollars(in);
        // With the price list as the source the differing currencies no longer matter: the option
        // is enabled and the note is gone, although the symbols still differ.
        in.rec.getpricefrom = gpmPricetable;
    });
    EXPECT_TRUE(fromList.rbKostenBenutzer.enabled);
    EXPECT_FALSE(fromList.lbKostenBenutzerMessage.visible);

    const TKLProjectEditFieldStates same = rulesWith(nullptr);
    EXPECT_TRUE(same.rbKostenBenutzer.enabled);
    EXPECT_FALSE(same.lbKostenBenutzerMessage.visible);
    // Not billed: the rate box is off, and so is the note.
    const TKLProjectEditFieldStates notBilled = rulesWith([&](auto &in) {
        dollars(in);
        // The account mode comes before the currency. The option is off because the project is not
        // billed, so the currency note would give the wrong reason, and the not-accountable
        // message shows in its place.
        in.rec.accountmode = klamInternalOnly;
    });
    EXPECT_FALSE(notBilled.rbKostenBenutzer.enabled);
    EXPECT_FALSE(notBilled.lbKostenBenutzerMessage.visible);
    EXPECT_TRUE(notBilled.lbMessageProjectNotAccountable.visible);
}

// Visible and enabled follow different inputs. The billing kind picks which of the two boxes is
// shown, the account mode decides whether both are enabled. A flat price therefore hides the rate
// box but leaves it enabled, and an unbilled project shows a disabled rate box.
TEST(ProjectEditFieldRules, BillingBoxesFollowTheAccountModeAndTheBillingKind)
{
    const struct {
        const char *what;
        Change change;
        bool rateVisible, rateEnabled, flatVisible, flatEnabled, mainRate, notAccountable;
    } cases[] = {
        {"by the hour", nullptr, true, true, false, true, false, false},
        {"flat price", [](auto &in) { in.flatrateKindChecked = true; }, false, true, true, true, false, false},
        {"not billed", [](auto &in) { in.rec.accountmode = klamNone; }, true, false, false, false, false, true},
        {"internal only", [](auto &in) { in.rec.accountmode = klamInternalOnly; }, true, false, false, false, false,
         true},
        {"sub-project",
         [](auto &in) {
             // Both marks of a sub-project are set here. It is the only case in the table in which
             // the rate can be taken from the main project.
             in.rec.parent_project_nr = kMainProject;
             in.isMainproject = false;
         },
         true, true, false, true, true, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.gbAbrechnungssatz.visible, c.rateVisible) << c.what;
        EXPECT_EQ(st.gbAbrechnungssatz.enabled, c.rateEnabled) << c.what;
        EXPECT_EQ(st.rbKostenProjekt.enabled, c.rateEnabled) << c.what;
        EXPECT_EQ(st.gbFlatrate.visible, c.flatVisible) << c.what;
        EXPECT_EQ(st.gbFlatrate.enabled, c.flatEnabled) << c.what;
        EXPECT_EQ(st.rbKostenHauptprojekt.enabled, c.mainRate) << c.what;
        EXPECT_EQ(st.lbMessageProjectNotAccountable.visible, c.notAccountable) << c.what;
    }
}

// The source of the main project counts only if the project takes its rate from there. Even then
// only the user rate is followed through, which gives the User page; a main project with its own
// rate or a price list gives the MainProject page. With any other source in the table the second
// value has no effect.
TEST(ProjectEditFieldRules, RatePageFollowsTheRateSourceAndTheMainProjectsSource)
{
    const struct {
        int source, mainSource;
        TKLProjectRatePage page;
    } cases[] = {
        {gpmProject, gpmProject, TKLProjectRatePage::Project},
        {gpmMainProject, gpmProject, TKLProjectRatePage::MainProject},
        {gpmMainProject, gpmUser, TKLProjectRatePage::User},
        {gpmMainProject, gpmPricetable, TKLProjectRatePage::MainProject},
        {gpmUser, gpmProject, TKLProjectRatePage::User},
        {gpmPricetable, gpmUser, TKLProjectRatePage::Pricetable},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectRatePageShown(c.source, c.mainSource), c.page) << c.source << " " << c.mainSource;

    const TKLProjectEditFieldStates sub = rulesWith([](auto &in) {
        in.rec.parent_project_nr = kMainProject;
        in.isMainproject = false;
        // The project points to its main project, and getPriceFromMP says where that one gets its
        // price. Together they give the message about the inherited price list and lock the cost
        // panel.
        in.rec.getpricefrom = gpmMainProject;
        in.getPriceFromMP = gpmPricetable;
    });
    EXPECT_EQ(sub.ratePage, TKLProjectRatePage::MainProject);
    EXPECT_TRUE(sub.lbMessagePricelistFromMainProject.visible);
    EXPECT_FALSE(sub.paKosten.enabled);
    EXPECT_TRUE(rulesWith(nullptr).paKosten.enabled);
    EXPECT_FALSE(rulesWith(nullptr).lbMessagePricelistFromMainProject.visible);
}

// The button uses both properties: it is visible with the right to see prices and enabled only
// with a price list of the project's own. The note names the list that applies when the project
// has none.
TEST(ProjectEditFieldRules, PriceListNoteAndButtonFollowTheOwnPriceList)
{
    // The base project takes its price from its own rate, yet the note is expected, so it does not
    // depend on the price list being the current source.
    const TKLProjectEditFieldStates inherited = rulesWith([](auto &in) {
        in.parentPricelistName = QStringLiteral("Standard 2024");
    });
    EXPECT_TRUE(inherited.lbParentPricelist.visible);
    EXPECT_EQ(inherited.lbParentPricelist.text, QStringLiteral("Verwendete Preisliste: Standard 2024"));
    EXPECT_FALSE(inherited.btnPricetableEdit.enabled);
    EXPECT_TRUE(inherited.btnPricetableEdit.visible);

    const TKLProjectEditFieldStates own = rulesWith([](auto &in) { in.rec.pricetable_id_nr = kPricelist; });
    EXPECT_FALSE(own.lbParentPricelist.visible);
    EXPECT_TRUE(own.btnPricetableEdit.enabled);
    EXPECT_FALSE(rulesWith([](auto &in) { in.rights.pricesVisible = false; }).btnPricetableEdit.visible);
}

// The billing kind chooses which values are compared with the loaded ones. By the hour these are
// price, unit, source and price list; with a flat price it is the flat price alone.
TEST(ProjectEditFieldRules, SaveNotesShowWhenTheBillingDiffersFromTheLoadedValues)
{
    const struct {
        const char *what;
        Change change;
        bool flatNote, rateNote;
    } cases[] = {
        {"unchanged", nullptr, false, false},
        {"price", [](auto &in) { in.rec.priceperbillingunit.value = 90 * 10000; }, false, true},
        {"unit", [](auto &in) { in.rec.billingunit = 15; }, false, true},
        {"source", [](auto &in) { in.rec.getpricefrom = gpmUser; }, false, true},
        {"price list", [](auto &in) { in.rec.pricetable_id_nr = kPricelist; }, false, true},
        {"flat price",
         [](auto &in) {
             // The flat kind has to be chosen as well as the amount changed. The case "flat price
             // unchanged" shows that switching the kind alone raises no note.
             in.flatrateKindChecked = true;
             in.rec.flatrateprice.value = 5000 * 10000;
         },
         true, false},
        {"flat price unchanged", [](auto &in) { in.flatrateKindChecked = true; }, false, false},
        {"price, but flat kind",
         [](auto &in) {
             // The hourly price differs from the loaded one here, but with the flat kind it is not
             // looked at, so neither note appears.
             in.flatrateKindChecked = true;
             in.rec.priceperbillingunit.value = 90 * 10000;
         },
         false, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.lbMessageSaveForFlatrate.visible, c.flatNote) << c.what;
        EXPECT_EQ(st.lbMessageSaveForAbrechnungssatz.visible, c.rateNote) << c.what;
    }
}

// Each source has a number of its own, so the result tells which one won. Price lists count only
// if the price comes from one, and then the project's own list goes before the inherited one.
// After them comes the client, then the user's setting, where a user-defined format gives -1
// because no locale number fits it.
TEST(ProjectEditFieldRules, CurrencyOfTheProjectTakesPriceListThenClientThenTheUsersSetting)
{
    const struct {
        const char *what;
        // The rows fill this struct by position. A field put in between the others would shift the
        // values behind it, often without a compile error.
        TKLProjectCurrencyInput in;
        int expected;
    } cases[] = {
        {"own price list", {gpmPricetable, true, 2057, true, 1033, true, 2055, 0, 1031}, 2057},
        {"inherited price list", {gpmPricetable, false, 0, true, 1033, true, 2055, 0, 1031}, 1033},
        {"price list not the source", {gpmProject, true, 2057, true, 1033, true, 2055, 0, 1031}, 2055},
        {"no price list, client", {gpmPricetable, false, 0, false, 0, true, 2055, 0, 1031}, 2055},
        {"user-defined format", {gpmProject, false, 0, false, 0, false, 0, cfUserdefined, 1031}, -1},
        {"user's currency", {gpmProject, false, 0, false, 0, false, 0, cfWindows, 1036}, 1036},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectCurrencyLcid(c.in), c.expected) << c.what;
}

// The third amount is taken off the costs before the result is formed, and brackets appear only if
// it is not 0. With 300 the result is 5000 - (3200 - 300) = 2100. With -300 the sign in the text
// turns to plus instead of showing two minus signs, and 5000 - (3200 + 300) = 1500.
TEST(ProjectEditFieldRules, FlatRateProfitShowsFlatPriceCostsAndResult)
{
    const auto euro = [](double amount) { return CurrencyFromDouble(amount); };
    EXPECT_EQ(KLProjectFlatrateProfitText(euro(5000), euro(3200), 0),
              QStringLiteral("G/V: 5.000,00 € - 3.200,00 € = 1.800,00 €"));
    EXPECT_EQ(KLProjectFlatrateProfitText(euro(5000), euro(3200), euro(300)),
              QStringLiteral("G/V: 5.000,00 € - (3.200,00 € - 300,00 €) = 2.100,00 €"));
    EXPECT_EQ(KLProjectFlatrateProfitText(euro(5000), euro(3200), euro(-300)),
              QStringLiteral("G/V: 5.000,00 € - (3.200,00 € + 300,00 €) = 1.500,00 €"));
}

TEST(ProjectEditFieldRules, CaptionNamesClientMainProjectChangeAndState)
{
    // One input is carried through the next steps and changed a little each time, so the order
    // matters: a value set for one caption still holds for the following ones unless it is reset.
    TKLProjectCaptionInput in;
    in.projectname = QStringLiteral("Fenster");
    EXPECT_EQ(KLProjectEditCaption(in), QStringLiteral("Projekteigenschaften: Fenster"));
    in.clientText = QStringLiteral("Müller GmbH");
    in.mainProjectText = QStringLiteral("Umbau");
    EXPECT_EQ(KLProjectEditCaption(in), QStringLiteral("Projekteigenschaften: Müller GmbH » Umbau - Fenster"));
    in.changed = true;
    EXPECT_EQ(KLProjectEditCaption(in), QStringLiteral("Projekteigenschaften: Müller GmbH » Umbau - Fenster"))
        << "no mark without the edit right";
    in.rightProjectEdit = true;
    // The number alone does not supply the text in brackets; the name of the state is handed in
    // separately.
    in.state = 3;
    in.stateText = QStringLiteral("Abgeschlossen");
    EXPECT_EQ(KLProjectEditCaption(in),
              QStringLiteral("Projekteigenschaften: Müller GmbH » Umbau - Fenster (*) [Abgeschlossen]"));
    // The main project's name is still set, so the hidden panel alone removes it from the caption.
    in.mainProjectPanelVisible = false;
    in.changed = false;
    // stateText still holds "Abgeschlossen", but it must not appear: state 0 drops the brackets
    // whatever the text says.
    in.state = 0;
    EXPECT_EQ(KLProjectEditCaption(in), QStringLiteral("Projekteigenschaften: Müller GmbH » Fenster"));
    in.mainProjectPanelVisible = true;
    // The panel is visible again, but a main project with the same text as the project is left
    // out, which avoids a caption that names it twice.
    in.mainProjectText = in.projectname;
    EXPECT_EQ(KLProjectEditCaption(in), QStringLiteral("Projekteigenschaften: Müller GmbH » Fenster"));

    // The argument says whether there are changes: with changes the button cancels them, without
    // any it just closes the dialog.
    EXPECT_EQ(KLProjectEditCancelCaption(true), QStringLiteral("Abbruch"));
    EXPECT_EQ(KLProjectEditCancelCaption(false), QStringLiteral("Schließen"));

    // Through a refresh: a main project shows no main-project part; a changed one the mark.
    const TKLProjectEditFieldStates st = rulesWith([](auto &in) {
        // The project is its own main project here and bears the same name, so "Umbau" may stand
        // in the caption only once. The base input has the edit right, which the mark needs.
        in.changed = true;
        in.mainProjectText = QStringLiteral("Umbau");
    });
    EXPECT_EQ(st.caption, QStringLiteral("Projekteigenschaften: Müller GmbH » Umbau (*)"));
    EXPECT_EQ(st.cancelCaption, QStringLiteral("Abbruch"));
    // The client text is left as it was. The caption has to drop it because of the missing client
    // id, not because the text is empty.
    const TKLProjectEditFieldStates noClient = rulesWith([](auto &in) { in.rec.client_nr = kNoneKey; });
    EXPECT_EQ(noClient.caption, QStringLiteral("Projekteigenschaften: Umbau"));
    EXPECT_EQ(noClient.cancelCaption, QStringLiteral("Schließen"));
}

// A change or a new project is needed, and on top of it a name, an editable dialog and a suitable
// right. Each refused case sets changed, so that only the condition it names can keep the buttons
// off.
TEST(ProjectEditFieldRules, SaveButtonsNeedARightANameAndAChangeOrANewProject)
{
    const struct {
        const char *what;
        Change change;
        bool enabled;
    } cases[] = {
        {"unchanged", nullptr, false},
        {"changed", [](auto &in) { in.changed = true; }, true},
        {"new", [](auto &in) { in.isNew = true; }, true},
        {"changed, blank name",
         [](auto &in) {
             in.changed = true;
             // Blanks alone do not make a name, so the text has to be trimmed before it is tested.
             in.rec.projectname = QStringLiteral("  ");
         },
         false},
        {"changed, read-only",
         [](auto &in) {
             in.changed = true;
             in.isReadOnly = true;
         },
         false},
        {"changed, only the sub-project right",
         [](auto &in) {
             in.changed = true;
             // Resetting the struct takes away the rights of the base input. The right set after
             // it is then the only one that can enable the buttons, and the two statements may not
             // be swapped.
             in.rights = {};
             in.rights.projectNewSub = true;
         },
         true},
        {"changed, only the general create right",
         [](auto &in) {
             in.changed = true;
             in.rights = {};
             // The general create right is not enough to save, while the right for sub-projects
             // is, even though the base project is a main project.
             in.rights.projectNew = true;
         },
         false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.btnOk.enabled, c.enabled) << c.what;
        EXPECT_EQ(st.btnSave.enabled, c.enabled) << c.what;
    }
}

// Editing an entry needs the entry itself and the right for it, adding a client needs an empty
// client and the create right. The contact box follows the client: without one it is hidden.
TEST(ProjectEditFieldRules, GeneralPageButtonsFollowRightsAndChoices)
{
    const struct {
        const char *what;
        Change change;
        bool clientEdit, clientAdd, mainEdit, contactBox, contactEdit;
    } cases[] = {
        {"client, no main project", nullptr, true, false, false, true, false},
        {"client without the view right", [](auto &in) { in.rights.clientView = false; }, false, false, false, true,
         false},
        {"no client", [](auto &in) { in.rec.client_nr = kNoneKey; }, false, true, false, false, false},
        {"no client, no create right",
         [](auto &in) {
             // Here the empty client is an empty string, in the case before it is the none key.
             // Both must count as no client.
             in.rec.client_nr = QString();
             in.rights.clientNew = false;
         },
         false, false, false, false, false},
        {"sub-project", [](auto &in) { in.rec.parent_project_nr = kMainProject; }, true, false, true, true, false},
        {"contact", [](auto &in) { in.rec.maincontact_nr = kOtherUser; }, true, false, false, true, true},
        {"contact without the edit right",
         [](auto &in) {
             // Any id that is set will do as a contact; that it is one of the user constants has
             // no meaning here.
             in.rec.maincontact_nr = kOtherUser;
             in.rights.contactEdit = false;
         },
         true, false, false, true, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.btnClientEdit.enabled, c.clientEdit) << c.what;
        EXPECT_EQ(st.btnClientAdd.visible, c.clientAdd) << c.what;
        // The sub-project case changes just the parent number and leaves isMainproject true, so
        // this button goes by the parent number differing from the project's own.
        EXPECT_EQ(st.btnMainProjectEdit.enabled, c.mainEdit) << c.what;
        EXPECT_EQ(st.gbMainContact.visible, c.contactBox) << c.what;
        EXPECT_EQ(st.btnEditContact.enabled, c.contactEdit) << c.what;
    }
}

TEST(ProjectEditFieldRules, NewSubProjectNoteAndMainProjectPanel)
{
    // The parent is already chosen, so the panel is shown but its picker is not marked as missing.
    const TKLProjectEditFieldStates sub = rulesWith([](auto &in) {
        in.isNew = true;
        in.isSaved = false;
        in.isMainproject = false;
        in.rec.parent_project_nr = kMainProject;
        in.mainProjectText = QStringLiteral("Umbau");
    });
    EXPECT_TRUE(sub.lbMessageNewSubProject.visible);
    EXPECT_EQ(sub.lbMessageNewSubProject.text, QStringLiteral("Neues Unterprojekt zu \"Umbau\""));
    EXPECT_TRUE(sub.paParentProject.visible);
    EXPECT_FALSE(sub.cbMainprojectMandatory);

    // A main project: the panel only for a user who may not create main projects,
    // and then the empty picker is marked as missing.
    EXPECT_FALSE(rulesWith(nullptr).paParentProject.visible);
    EXPECT_FALSE(rulesWith(nullptr).lbMessageNewSubProject.visible);
    const TKLProjectEditFieldStates restricted = rulesWith([](auto &in) {
        // Both rights are taken away, the general one to create projects and the one for main
        // projects. The project is still its own parent, which leaves no valid main project
        // chosen.
        in.rights.projectNew = false;
        in.rights.projectNewMain = false;
    });
    EXPECT_TRUE(restricted.paParentProject.visible);
    EXPECT_TRUE(restricted.cbMainprojectMandatory);

    // The client panel: a stored client or a new project, with the clients module.
    EXPECT_TRUE(rulesWith(nullptr).paClient.visible);
    // Only the loaded client is removed, the edited record keeps its own. The panel must go by the
    // stored value, so it does not vanish while the user is clearing the client in the dialog.
    EXPECT_FALSE(rulesWith([](auto &in) { in.loaded.client_nr = kNoneKey; }).paClient.visible);
    EXPECT_TRUE(rulesWith([](auto &in) {
                    in.loaded.client_nr = kNoneKey;
                    // A new project has no stored client yet, so being new is enough to show the
                    // panel.
                    in.isNew = true;
                }).paClient.visible);
    EXPECT_FALSE(rulesWith([](auto &in) { in.settings.clientsModule = false; }).paClient.visible);
    const TKLProjectEditFieldStates neither = rulesWith([](auto &in) { in.settings.clientsModule = false; });
    // The box around both panels goes when neither is left: the client panel is off with its
    // module, and the main project panel is already hidden for the base project.
    EXPECT_FALSE(neither.gbZuordnung.visible);
}

// Empty fields are marked, but the workgroup only when the workgroup setting asks for it: the none
// key alone is no missing entry until workgroupModeSetting is 1.
TEST(ProjectEditFieldRules, MandatoryFieldsAreMarked)
{
    EXPECT_FALSE(rulesWith(nullptr).edProjectnameMandatory);
    EXPECT_TRUE(rulesWith([](auto &in) { in.rec.projectname = QStringLiteral(" "); }).edProjectnameMandatory);
    EXPECT_FALSE(rulesWith(nullptr).cbCreatedWorkgroupMandatory);
    EXPECT_FALSE(rulesWith([](auto &in) { in.rec.created_workgroup_nr = kNoneKey; }).cbCreatedWorkgroupMandatory);
    EXPECT_TRUE(rulesWith([](auto &in) {
                    in.rec.created_workgroup_nr = kNoneKey;
                    in.settings.workgroupModeSetting = 1;
                }).cbCreatedWorkgroupMandatory);
}

// A sub-project can be a team project only below a team project; otherwise the choice is locked.
// Read-only hides the choice but does not lock it, so visible and enabled must not be merged into
// one rule.
TEST(ProjectEditFieldRules, TeamChoiceAndWorkgroupBox)
{
    const struct {
        const char *what;
        Change change;
        bool teamVisible, teamEnabled, workgroupBox;
    } cases[] = {
        {"main project", nullptr, true, true, false},
        {"single user", [](auto &in) { in.settings.singleUser = true; }, false, false, false},
        {"read-only", [](auto &in) { in.isReadOnly = true; }, false, true, false},
        {"sub-project of a single-person project", [](auto &in) { in.isMainproject = false; }, true, false, false},
        {"sub-project of a team project",
         [](auto &in) {
             in.isMainproject = false;
             in.mainProjectIsTeamproject = true;
         },
         true, true, false},
        {"team project in workgroup mode",
         [](auto &in) {
             in.rec.teamproject = true;
             // The workgroup box needs both the team project and the active workgroup mode. The
             // last row leaves out the mode and expects no box.
             in.settings.workgroupModeActive = true;
         },
         true, true, true},
        {"team project without workgroup mode", [](auto &in) { in.rec.teamproject = true; }, true, true, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.rgTeam.visible, c.teamVisible) << c.what;
        EXPECT_EQ(st.rgTeam.enabled, c.teamEnabled) << c.what;
        // Whenever the choice is locked the project is forced to a single person, which covers
        // single-user operation as well as a sub-project below a single-person project.
        EXPECT_EQ(st.rgTeamForceSingle, !c.teamEnabled) << c.what;
        EXPECT_EQ(st.gbWorkgroup.visible, c.workgroupBox) << c.what;
    }
}

// The right and the window level decide whether the button exists at all, the state of the project
// only whether it is enabled. The second person in charge may start the project just like the
// first.
TEST(ProjectEditFieldRules, StartButtonNeedsASavedProjectOfThePersonInChargeNotRunning)
{
    const struct {
        const char *what;
        Change change;
        bool visible, enabled;
    } cases[] = {
        {"in charge, saved", nullptr, true, true},
        {"second in charge",
         [](auto &in) {
             in.rec.incharge_nr = kOtherUser;
             in.rec.secondincharge_nr = kUser;
         },
         true, true},
        {"someone else in charge", [](auto &in) { in.rec.incharge_nr = kOtherUser; }, true, false},
        {"new", [](auto &in) { in.isSaved = false; }, true, false},
        {"running", [](auto &in) { in.settings.runningProjectNr = kProject; }, true, false},
        {"no time account", [](auto &in) { in.rec.hastimeaccount = false; }, true, false},
        {"as a library", [](auto &in) { in.settings.runsAsLibrary = true; }, true, false},
        {"over another modal window", [](auto &in) { in.settings.modalLevel = 2; }, false, false},
        {"no right", [](auto &in) { in.rights.projectStart = false; }, false, false},
    };
    for (const auto &c : cases) {
        const TKLProjectEditFieldStates st = rulesWith(c.change);
        EXPECT_EQ(st.btnStartProject.visible, c.visible) << c.what;
        EXPECT_EQ(st.btnStartProject.enabled, c.enabled) << c.what;
    }
}

// The first block fixes the values of the untouched base project, the others change one setting or
// a few and check what follows from it.
TEST(ProjectEditFieldRules, OptionsFollowTimeAccountSettingsAndModules)
{
    const TKLProjectEditFieldStates base = rulesWith(nullptr);
    EXPECT_TRUE(base.chkbxIsInterrupt.visible);
    EXPECT_FALSE(base.chkbxIdlePause.visible);
    EXPECT_TRUE(base.chkbxIsTasksOnly.visible);
    EXPECT_TRUE(base.gbAutoProgress.visible);
    EXPECT_TRUE(base.gbAutoProgress.enabled);
    EXPECT_TRUE(base.gbAutoProgress.text.isEmpty());
    EXPECT_TRUE(base.cbState.enabled);
    EXPECT_TRUE(base.rgAbrechnung.enabled);
    // Both date fields are read-only even for a user with every right on an editable project.
    EXPECT_TRUE(base.edDateStarted.readOnly);
    EXPECT_TRUE(base.edDateFinished.readOnly);
    // The button is visible but off, because the base project has no start date. The read-only
    // case below sets one and expects the button enabled.
    EXPECT_FALSE(base.btnReminderStart.enabled);
    EXPECT_TRUE(base.btnReminderStart.visible);
    EXPECT_FALSE(base.gbNotifyEstimate.visible);

    const TKLProjectEditFieldStates noAccount = rulesWith([](auto &in) {
        in.rec.hastimeaccount = false;
        // The idle pause is switched on so that only the missing time account can hide its box.
        // With the account, the same setting shows it a few lines further down.
        in.settings.useIdlePause = true;
    });
    EXPECT_FALSE(noAccount.chkbxIsInterrupt.visible);
    EXPECT_FALSE(noAccount.chkbxBlinking.visible);
    EXPECT_FALSE(noAccount.chkbxIdlePause.visible);
    EXPECT_FALSE(noAccount.gbAutoProgress.enabled);
    EXPECT_FALSE(noAccount.rgAbrechnung.enabled);
    EXPECT_FALSE(noAccount.paAutoCommentTimes.enabled);
    EXPECT_TRUE(rulesWith([](auto &in) { in.settings.useIdlePause = true; }).chkbxIdlePause.visible);

    const TKLProjectEditFieldStates noReminder = rulesWith([](auto &in) { in.settings.progressReminder = false; });
    EXPECT_FALSE(noReminder.gbAutoProgress.visible);
    // The text is only an addition, empty in the normal case, and its leading blank belongs to the
    // expected value.
    EXPECT_EQ(noReminder.gbAutoProgress.text, QStringLiteral(" (Deaktiviert)"));

    const TKLProjectEditFieldStates readOnly = rulesWith([](auto &in) {
        in.isReadOnly = true;
        // A reminder depends on the start date alone here: with a date set, its button stays
        // enabled even though the project is read-only.
        in.rec.datebegin = 45000;
    });
    EXPECT_TRUE(readOnly.edRichViewText.readOnly);
    EXPECT_FALSE(readOnly.cbState.enabled);
    EXPECT_FALSE(readOnly.gbOptions.enabled);
    EXPECT_FALSE(readOnly.cbProjecttype.enabled);
    EXPECT_TRUE(readOnly.btnReminderStart.enabled);
    EXPECT_FALSE(rulesWith([](auto &in) { in.settings.tasksModule = false; }).chkbxIsTasksOnly.visible);
    EXPECT_FALSE(rulesWith([](auto &in) { in.settings.historyModule = false; }).paAutoCommentHistory.visible);
}

// The rows for the three persons do not follow one pattern: the notify box is on for the second
// only and off for the first and third. They cannot be replaced by one rule applied three times.
TEST(ProjectEditFieldRules, PersonsInChargeAndNotifications)
{
    const TKLProjectEditFieldStates base = rulesWith([](auto &in) { in.rec.NotifyOnStateChange = true; });
    EXPECT_TRUE(base.gbInCharge1.visible);
    EXPECT_TRUE(base.cbInCharge1.enabled);
    EXPECT_FALSE(base.cbNotifyEmail1.enabled);
    EXPECT_FALSE(base.btnEmailtext2.enabled);
    EXPECT_TRUE(base.cbNotifyEmail2.enabled);
    EXPECT_TRUE(base.btnAddUser3.enabled);
    EXPECT_TRUE(base.btnAddUser3.visible);
    EXPECT_TRUE(base.btnEmailtext3.enabled);
    EXPECT_FALSE(base.cbNotifyEmail3.enabled);

    EXPECT_FALSE(rulesWith([](auto &in) { in.rights.inChargeAssign = false; }).cbInCharge2.enabled);
    // A disabled page overrules the rights: the base user may assign persons, yet the controls of
    // the page are off.
    const TKLProjectEditFieldStates pageOff = rulesWith([](auto &in) { in.mitarbeiterPageEnabled = false; });
    EXPECT_FALSE(pageOff.cbInCharge1.enabled);
    EXPECT_FALSE(pageOff.gbInCharge2.enabled);
    EXPECT_FALSE(pageOff.gbUserProjects.enabled);
    const TKLProjectEditFieldStates single = rulesWith([](auto &in) { in.settings.singleUser = true; });
    EXPECT_FALSE(single.gbInCharge1.visible);
    EXPECT_FALSE(single.btnAddUser2.visible);
    EXPECT_FALSE(single.cbSecuritylevel.visible);
    // With a single user the option is worded for the user and not for an employee. The next line
    // checks the other wording on the input with several users.
    EXPECT_EQ(single.rbKostenBenutzer.text, QStringLiteral("Aus Benutzer"));
    EXPECT_EQ(base.rbKostenBenutzer.text, QStringLiteral("Von Mitarbeiter"));
}

// The position in a list is the value that goes with it, so an entry inserted or moved would give
// the stored numbers another meaning. Sizes and chosen positions are checked to catch that.
TEST(ProjectEditFieldRules, FixedListsHoldTheStoredValuesInOrder)
{
    EXPECT_EQ(KLProjectPriorityItems().size(), 6);
    EXPECT_EQ(KLProjectPriorityItems().at(3), QStringLiteral("Normal"));
    EXPECT_EQ(KLProjectEscalationstateItems().at(0), QStringLiteral("unbekannt"));
    EXPECT_EQ(KLProjectEscalationstateItems().at(4), QStringLiteral("Eskalation wird bearbeitet"));
    EXPECT_EQ(KLProjectProgressmodeItems().size(), 3);
    EXPECT_EQ(KLProjectAutoCommentItems().size(), 7);
    EXPECT_EQ(KLProjectAutoCommentItems().at(KLProjectAutoCommentFixedTextStart),
              QStringLiteral("Bei Projektstart festen Text eintragen"));
    EXPECT_EQ(KLProjectAutoCommentItems().at(KLProjectAutoCommentFixedTextStop),
              QStringLiteral("Bei Projektstopp festen Text eintragen"));
    EXPECT_EQ(KLProjectFulltimestampModeItems().size(), 9);
    EXPECT_EQ(KLProjectFulltimestampModeItems().at(8), QStringLiteral("Volle 6 Min."));
    // The list for main projects is one entry shorter than the general one, so a position valid in
    // one list can lie outside the other.
    EXPECT_EQ(KLProjectFulltimestampModeItemsMainProject().size(), 8);
    EXPECT_EQ(KLProjectTeamItems(), QStringList({QStringLiteral("Einzelner Mitarbeiter"), QStringLiteral("Team")}));
    EXPECT_EQ(KLProjectAccountModeItems().at(klamInternalOnly), QStringLiteral("nur interne Kalkulation"));
    // The keys of the rights are compared with their written-out text, so a constant changed by
    // mistake fails here instead of silently asking for another right.
    EXPECT_EQ(QString::fromUtf16(projecteditrights::ProjectEdit),
              QStringLiteral("{529C4168-02E3-416A-A780-1DFD32E205EF}"));
    EXPECT_EQ(QString::fromUtf16(projecteditrights::EstimatesView),
              QStringLiteral("{E4481336-5FDE-4E8C-A639-63B3DB66643F}"));
}

// Ids are compared without regard to case, and an empty id equals the none key. Neither a
// lower-case spelling of the same client nor a change between two forms of "no client" may
// therefore clear the main project.
TEST(ProjectEditFieldRules, AnotherClientClearsTheMainProjectTheSameClientKeepsIt)
{
    const QString other = QStringLiteral("{0C000000-0000-0000-0000-000000000002}");
    EXPECT_TRUE(KLProjectClientChangeClearsMainProject(other, kClient));
    EXPECT_FALSE(KLProjectClientChangeClearsMainProject(kClient, kClient));
    EXPECT_FALSE(KLProjectClientChangeClearsMainProject(kClient.toLower(), kClient));
    EXPECT_TRUE(KLProjectClientChangeClearsMainProject(QString(), kClient));
    EXPECT_TRUE(KLProjectClientChangeClearsMainProject(kClient, kNoneKey));
    EXPECT_FALSE(KLProjectClientChangeClearsMainProject(QString(), kNoneKey));
}

// The flat price matters only when both flags are true: 500 leads to the question, 0 to a plain
// refresh. With only the first flag set the own rate is checked whatever the price, and without
// the first flag the click just refreshes.
TEST(ProjectEditFieldRules, BillingKindClickAsksForTheFlatPriceOrChecksTheOwnRate)
{
    const Currency flat = CurrencyFromDouble(500);
    EXPECT_EQ(KLProjectBillingKindClick(true, true, flat), TKLProjectBillingKindAction::AskDeleteFlatPrice);
    EXPECT_EQ(KLProjectBillingKindClick(true, true, 0), TKLProjectBillingKindAction::Refresh);
    EXPECT_EQ(KLProjectBillingKindClick(true, false, flat), TKLProjectBillingKindAction::CheckOwnRate);
    EXPECT_EQ(KLProjectBillingKindClick(true, false, 0), TKLProjectBillingKindAction::CheckOwnRate);
    EXPECT_EQ(KLProjectBillingKindClick(false, true, flat), TKLProjectBillingKindAction::Refresh);
    EXPECT_EQ(KLProjectFlatPriceQuestionTitle(), QStringLiteral("Pauschalpreis nicht möglich"));
    EXPECT_EQ(KLProjectFlatPriceQuestionText(),
              QStringLiteral("Wenn die Abrechnungsart \"Auf Stundenbasis\" gewählt ist, darf kein Pauschalpreis "
                             "hinterlegt sein.\r\n\r\nWollen Sie den Pauschalpreis nun löschen?"));
}

TEST(ProjectEditFieldRules, SmallHandlersOfTheGeneralPage)
{
    // A fixed-text entry takes the project name only while the text is empty.
    const QString name = QStringLiteral("Umbau");
    // Entries 4 and 5 are the ones with a fixed text. Entry 3 leaves the empty text alone, and a
    // text already typed in, such as "Baustelle", is kept.
    EXPECT_EQ(KLProjectAutoCommentTextAfterChoice(4, QString(), name), name);
    EXPECT_EQ(KLProjectAutoCommentTextAfterChoice(5, QString(), name), name);
    EXPECT_EQ(KLProjectAutoCommentTextAfterChoice(5, QStringLiteral("Baustelle"), name), QStringLiteral("Baustelle"));
    EXPECT_EQ(KLProjectAutoCommentTextAfterChoice(3, QString(), name), QString());

    // "Abgeschlossen": an empty actual end becomes today, the progress 100.
    const TDateTime today = EncodeDate(2024, 3, 14);
    TKLProjectData rec;
    rec.state = 3;
    rec.progress = 40;
    KLProjectApplyFinishedState(rec, today);
    EXPECT_EQ(rec.datefinished, today);
    EXPECT_EQ(rec.progress, 100);
    // The same record is used again with an earlier end date. Running the function a second time
    // must keep that date, so it may only fill a gap and never overwrite.
    rec.datefinished = EncodeDate(2024, 2, 1);
    KLProjectApplyFinishedState(rec, today);
    EXPECT_EQ(rec.datefinished, EncodeDate(2024, 2, 1));
    // A paused project must pass through unchanged: its end date stays 0, which stands for no
    // date, and its progress stays 40.
    TKLProjectData paused;
    paused.state = 1;
    paused.progress = 40;
    KLProjectApplyFinishedState(paused, today);
    EXPECT_EQ(paused.datefinished, TDateTime(0));
    EXPECT_EQ(paused.progress, 40);

    // The code is built from the project's number if it has one; otherwise its id takes that
    // place, so there is a text in both cases.
    EXPECT_EQ(KLProjectBarcodeText(QStringLiteral("1042"), kProject), QStringLiteral("P 1042"));
    EXPECT_EQ(KLProjectBarcodeText(QString(), kProject), QStringLiteral("P ") + kProject);
}

TEST(ProjectEditFieldRules, EstimateFromTasksTexts)
{
    EXPECT_EQ(KLProjectEstimateFromTasksNoneText(),
              QStringLiteral("Es sind bisher keine Aufgabenschätzungen eingegeben worden."));
    // The question is checked by its beginning, its end and the formatted time in between, which
    // leaves the format of the hours to KLMinutesToHoursText.
    const QString all = KLProjectEstimateFromTasksQuestion(90, 0);
    EXPECT_TRUE(all.startsWith(QStringLiteral("Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der "
                                              "einzelnen Aufgabenschätzungen von ")))
        << all.toStdString();
    EXPECT_TRUE(all.endsWith(QStringLiteral(" setzen?"))) << all.toStdString();
    EXPECT_TRUE(all.contains(KLMinutesToHoursText(90))) << all.toStdString();
    // Tasks without an estimate add a note behind the same question. The count comes from the
    // second argument, and 0 leaves the note out.
    EXPECT_EQ(KLProjectEstimateFromTasksQuestion(90, 3),
              all + QStringLiteral("\r\n\r\n(3 Aufgaben wurden noch nicht abgeschätzt.)"));
    // The key of the question is fixed as text, so a change to the constant cannot go unnoticed.
    EXPECT_EQ(QString::fromUtf16(KLProjectEstimateFromTasksQuestionKey),
              QStringLiteral("{32AF642D-FB23-4C0D-84B2-5E4ACBC62255}"));
}

} // namespace
} // namespace kl::test::projecteditfieldrules
