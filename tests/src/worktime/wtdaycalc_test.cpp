// The arithmetic of a day total without a database: each row describes a day
// (stamp pairs, model, rules, calendar, absence) and the total it must give.
// The reference employee works a 40-hour week, Monday to Friday 8 hours with
// core time 09:00-15:00 and frame time 07:00-18:00; the break rule wants 30
// minutes after 6 hours and 45 after 9 hours of uninterrupted work and adds a
// missing break by itself; the overtime rule pays 25 % for work between
// 20:00 and 06:00. The day is Wednesday, 12 June 2024; today is the 20th.

#include "wtdaycalc.h"

#include "guidtext.h"
#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtbreaktimerules.h"
#include "wtovertimerules.h"
#include "wtworkmodels.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

// The rows name only the values they expect to differ from 0; GCC 12 warns
// about every member a designated initializer leaves to its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

const QString kWorkdayModel = QStringLiteral("{D0000000-0000-4000-8000-000000000001}");
const QString kSaturdayModel = QStringLiteral("{D0000000-0000-4000-8000-000000000002}");
const QString kWeekModel = QStringLiteral("{D0000000-0000-4000-8000-000000000003}");
const QString kSick = QStringLiteral("{D0000000-0000-4000-8000-000000000004}");
const QString kSpecialVacation = QStringLiteral("{D0000000-0000-4000-8000-000000000005}");

// Turns whole minutes into the hours the results use: 331 minutes are about 5.517 hours. Writing
// the expectation this way keeps the minute count readable and avoids rounded decimals.
constexpr double minutes(int m)
{
    return m / 60.0;
}

// A day of June 2024. The 12th is a Wednesday, and the rows that need a weekend take 15 for
// Saturday and 16 for Sunday.
TDateTime date(int day)
{
    return EncodeDate(2024, 6, day);
}

// The employee's models and rules and the input that points into them.
struct TDay {
    TWTWorkmodelday weekdayModel;
    TWTWorkmodelday saturdayModel;   // a day model with a key but no hours
    TWTWorkmodelday sundayModel;     // the none model: no working day
    TWTBreaktimeRule breakrule;
    TWTOvertimeRule overtimerule;
    TWTWorkmodelweek week;
    TWTDayCalcInput in;
    // Decides whether run() also passes the week model as the employee's own. The calculation
    // takes the model itself from another input field, so the two can be switched apart.
    bool withOwnWeek = true;

    // Builds the reference employee. The week model points to the day models and rules in the same
    // object, so a row can change one of them afterwards and the calculation sees the change.
    TDay()
    {
        weekdayModel.workmodelday_nr = kWorkdayModel;
        weekdayModel.active = true;
        weekdayModel.hoursday = 8;
        weekdayModel.coretime_from = EncodeTime(9, 0, 0);
        weekdayModel.coretime_till = EncodeTime(15, 0, 0);
        weekdayModel.frametime_from = EncodeTime(7, 0, 0);
        weekdayModel.frametime_till = EncodeTime(18, 0, 0);
        saturdayModel.workmodelday_nr = kSaturdayModel;
        saturdayModel.active = true;
        // The none key is what makes Sunday a day without work; a key of its own with 0 hours, as
        // Saturday has, is treated differently. An empty Saturday and an empty Sunday both store
        // nothing, but stamps on Sunday are flagged as well.
        sundayModel.workmodelday_nr = kNoneGuid.toString();

        breakrule.active = true;
        // Compared with the hours worked only when the employee has an own week model, as the rows
        // for flag 17 show.
        breakrule.maximumworkhoursday = 10;
        breakrule.rule1_workhours = 6;
        breakrule.rule1_breakminutes = 30;
        breakrule.rule2_workhours = 9;
        breakrule.rule2_breakminutes = 45;
        breakrule.breakrulemode = wtbrmAuto;

        overtimerule.active = true;
        // The percentage paid comes from this factor, not from the number in the field's name: 25
        // here means a quarter. The window starts at 20:00 and ends at 06:00, so it runs past
        // midnight and its end is the smaller time.
        overtimerule.factor_extracharge50 = 25;
        overtimerule.extracharge50_from = EncodeTime(20, 0, 0);
        overtimerule.extracharge50_till = EncodeTime(6, 0, 0);

        week.workmodelweek_nr = kWeekModel;
        week.active = true;
        week.hoursweek = 40;
        // Index 0 is Monday and 6 is Sunday. Key and pointer are stored side by side and have to
        // name the same day model.
        for (int d = 0; d < 5; ++d) {
            week.workmodelday_nr[d] = kWorkdayModel;
            week.workmodelday[d] = &weekdayModel;
        }
        week.workmodelday_nr[5] = kSaturdayModel;
        week.workmodelday[5] = &saturdayModel;
        week.workmodelday_nr[6] = sundayModel.workmodelday_nr;
        week.workmodelday[6] = &sundayModel;
        week.breaktimerule = &breakrule;
        week.overtimerule = &overtimerule;

        in.day = date(12);
        // Today lies after the calculated day, so the day counts as finished. Rows about a running
        // day set today equal to the day.
        in.today = date(20);
        in.hasCalendar = true;
        // A plain input that is not derived from the date here: rows that move to Sunday have to
        // set it to false themselves.
        in.firstComeIsWorkday = true;
    }
    // A copy would keep pointers into the object it was copied from, so a change to the copy's
    // models would have no effect, and the pointers would dangle once the source is gone.
    TDay(const TDay &) = delete;
    TDay &operator=(const TDay &) = delete;

    // Times are relative to in.day at the moment of the call. A row that moves to another date
    // must do so before it adds stamps, or the pairs stay on 12 June.
    TDateTime at(int h, int m, int dayOffset = 0) const { return in.day + dayOffset + EncodeTime(h, m, 0); }
    void add(TWTStampMode mode, int h1, int m1, int h2, int m2, int tillDayOffset = 0)
    {
        // The offset applies to the end alone: work(22, 0, 2, 0, 1) runs from 22:00 to 02:00 of
        // the next day.
        in.pairs.emplace_back(at(h1, m1), at(h2, m2, tillDayOffset), mode);
    }
    void work(int h1, int m1, int h2, int m2, int tillDayOffset = 0)
    {
        add(wtsmWorktime, h1, m1, h2, m2, tillDayOffset);
    }
    void pause(int h1, int m1, int h2, int m2) { add(wtsmPause, h1, m1, h2, m2); }
    // 08:00-12:00, pause 12:00-12:30, 12:30-16:30.
    void normalDay()
    {
        work(8, 0, 12, 0);
        pause(12, 0, 12, 30);
        work(12, 30, 16, 30);
    }
    void absence(QStringView key, TWTAbsencetypeCategory category = wtatcNone, bool halfday = false)
    {
        // The key goes in as text, the none key too. Whether it counts as an absence is left to
        // the calculation.
        in.absence = {key.toString(), category, halfday};
    }
    void holiday(bool halfday = false) { in.holiday = {true, halfday}; }

    // The day model and the first come's holiday as the recalculation takes
    // them: the week model's model of the weekday, the calendar of the day.
    TWTDayCalcResult run()
    {
        // The pointers are set here rather than in the constructor, so that a row's changes to
        // hours mode, date or own week still take effect. With monthly hours there is no day
        // model. Anything a row writes into these fields itself is overwritten, so a test that
        // needs a null model has to call the calculation directly.
        in.week = &week;
        in.daymodel = week.hoursmode == wthmDayTotal ? week.FindDay(in.day) : nullptr;
        in.ownweek = withOwnWeek ? &week : nullptr;
        in.firstComeHoliday = in.holiday;
        return CalculateWorktimetotal(in);
    }
};

// A value a row does not name is still compared, with the default given here. Leaving out the
// surcharge therefore claims that it is 0, and leaving out the flags that none is raised.
struct TExpect {
    double actual = 0;
    double target = 0;
    double overtime = 0;
    double breakhours = 0;
    double surcharge = 0;
    double shortwork = 0;
    double vacation = 0;
    double sick = 0;
    TWTWarningTypes flags;
    QString absencetype;
    bool store = true;
};

struct TCase {
    const char *name;
    // Changes the fresh reference employee before the calculation; what it does not touch stays as
    // the constructor set it.
    std::function<void(TDay &)> setup;
    TExpect expect;
};

void check(const TCase &c)
{
    SCOPED_TRACE(c.name);
    // Each row gets an employee of its own, so no change leaks from one row to the next.
    TDay d;
    c.setup(d);
    const TWTDayCalcResult r = d.run();
    const TExpect &e = c.expect;
    // The hours are kept in single precision.
    constexpr double eps = 1e-5;
    EXPECT_NEAR(r.actualhours, e.actual, eps);
    EXPECT_NEAR(r.targethours, e.target, eps);
    EXPECT_NEAR(r.overtimehours, e.overtime, eps);
    EXPECT_NEAR(r.breakhours, e.breakhours, eps);
    EXPECT_NEAR(r.surchargehours, e.surcharge, eps);
    EXPECT_NEAR(r.shortworkhours, e.shortwork, eps);
    EXPECT_NEAR(r.vacationhours, e.vacation, eps);
    EXPECT_NEAR(r.sickhours, e.sick, eps);
    // Compared as lists in text form, so a failure shows the flags that differ.
    EXPECT_EQ(FlagSetToList(r.flags), FlagSetToList(e.flags));
    EXPECT_EQ(r.absencetype_nr, e.absencetype);
    EXPECT_EQ(r.store, e.store);
    // The count is that of the pairs put in. Even when a pair is split at midnight for the
    // surcharge, it counts once.
    EXPECT_EQ(r.pairs, int(d.in.pairs.size()));
    // Expected of every row, including those whose result is not to be stored.
    EXPECT_EQ(r.workmodelweek_nr, kWeekModel);
}

void checkAll(std::initializer_list<TCase> cases)
{
    for (const TCase &c : cases)
        check(c);
}

} // namespace

TEST(WTDayCalc, BreaksByTheBreakRule)
{
    // A missing break is taken from the work in auto mode. With 8.25 hours worked and 15 of 30
    // minutes taken, 15 minutes go over: 8 hours of work and 0.5 of break. The tiers start above
    // their limit: 6:00 hours need nothing, 6:01 is 361 minutes and leaves 331.
    checkAll({
        {"taken break as required",
         [](TDay &d) { d.normalDay(); },
         {.actual = 8, .target = 8, .breakhours = 0.5}},
        {"auto: a short break is filled up from the work",
         [](TDay &d) {
             d.work(8, 0, 12, 0);
             d.pause(12, 0, 12, 15);
             d.work(12, 15, 16, 30);
         },
         {.actual = 8, .target = 8, .breakhours = 0.5}},
        {"auto: no break at all",
         [](TDay &d) { d.work(8, 0, 16, 0); },
         {.actual = 7.5, .target = 8, .overtime = -0.5, .breakhours = 0.5}},
        {"warning: the hours stay, flag 11",
         [](TDay &d) {
             // Same stamps as in the auto row, but nothing is moved: 8.25 hours and a quarter of
             // an hour of break remain, and the flag tells of the shortage.
             d.breakrule.breakrulemode = wtbrmWarning;
             d.work(8, 0, 12, 0);
             d.pause(12, 0, 12, 15);
             d.work(12, 15, 16, 30);
         },
         {.actual = 8.25, .target = 8, .overtime = 0.25, .breakhours = 0.25, .flags = {wtwtBreakTimeToLow}}},
        {"mode off: neither deducted nor flagged",
         [](TDay &d) {
             d.breakrule.breakrulemode = wtbrmOff;
             d.work(8, 0, 16, 0);
         },
         {.actual = 8, .target = 8}},
        {"exactly 6 hours need no break",
         [](TDay &d) { d.work(8, 0, 14, 0); },
         {.actual = 6, .target = 8, .overtime = -2}},
        {"one minute over 6 hours needs 30 minutes",
         [](TDay &d) { d.work(8, 0, 14, 1); },
         {.actual = minutes(331), .target = 8, .overtime = minutes(331) - 8, .breakhours = 0.5}},
        {"second tier: 9.5 hours with 30 minutes taken need 45",
         [](TDay &d) {
             // 5 and 4.5 hours make 9.5, above the limit of 9, so 45 minutes are due. The 15 that
             // are missing come off the work: 9.25 hours, with 0.75 of break.
             d.work(7, 0, 12, 0);
             d.pause(12, 0, 12, 30);
             d.work(12, 30, 17, 0);
         },
         {.actual = 9.25, .target = 8, .overtime = 1.25, .breakhours = 0.75}},
        {"a gap longer than the break splits the span: two times 4 hours need none",
         [](TDay &d) {
             // The hour between the pairs is not stamped as a pause, so it does not appear as
             // break time. It still interrupts the work, and neither 4-hour span reaches the
             // 6-hour limit.
             d.work(8, 0, 12, 0);
             d.work(13, 0, 17, 0);
         },
         {.actual = 8, .target = 8}},
        {"without break rule the stamps count as they are",
         [](TDay &d) {
             d.week.breaktimerule = nullptr;
             d.work(8, 0, 17, 0);
         },
         {.actual = 9, .target = 8, .overtime = 1}},
        {"fixed break cut out of the work and then required by the rule",
         [](TDay &d) {
             // The span of 8.5 hours loses the fixed half hour first, which leaves 8. The rule
             // then finds no stamped pause and takes its own 30 minutes: 7.5 hours. Only these
             // second 30 minutes show up as break hours.
             d.week.breakmode = wtbmFixBreak;
             d.weekdayModel.fixedbreak1_from = EncodeTime(12, 0, 0);
             d.weekdayModel.fixedbreak1_till = EncodeTime(12, 30, 0);
             d.work(8, 0, 16, 30);
         },
         {.actual = 7.5, .target = 8, .overtime = -0.5, .breakhours = 0.5}},
    });
}

TEST(WTDayCalc, BreaksBelowTheMinimumUnit)
{
    // 08:00-12:00, a 5-minute pause, 12:05-14:00 under a minimum break of 15
    // minutes: 355 minutes of work, too few for a required break.
    const auto day = [](TWTMinimumbreakMode mode, bool hint) {
        // The inner lambda captures by value because it is run later, inside check(), when the
        // arguments of this factory are gone.
        return [mode, hint](TDay &d) {
            d.breakrule.minimumbreakminutes = 15;
            d.breakrule.minimumbreakmode = mode;
            d.breakrule.minimumbreakshowhint = hint;
            d.work(8, 0, 12, 0);
            d.pause(12, 0, 12, 5);
            d.work(12, 5, 14, 0);
        };
    };
    // The modes differ in where the 5 minutes go. As work they bring 355 minutes to 360, exactly 6
    // hours and still not over the limit, so no break is due. As break they appear in the break
    // hours, and as absent in neither. The flag follows the hint setting, not the mode.
    checkAll({
        {"absent: counts nowhere, flag 18",
         day(wtmbmAbsent, true),
         {.actual = minutes(355), .target = 8, .overtime = minutes(355) - 8, .flags = {wtwtBreakTimeBelowMinimumUnit}}},
        {"as work time, no hint",
         day(wtmbmWorktime, false),
         {.actual = 6, .target = 8, .overtime = -2}},
        {"as break time",
         day(wtmbmBreaktime, true),
         {.actual = minutes(355), .target = 8, .overtime = minutes(355) - 8, .breakhours = minutes(5),
          .flags = {wtwtBreakTimeBelowMinimumUnit}}},
        {"an inactive rule has no minimum: the pauses are breaks",
         [](TDay &d) {
             // Work is 120, 110 and 55 minutes, 285 in total. Both pauses, 10 and 5 minutes, count
             // as break although they lie below the 15 set in the rule, because an inactive rule
             // is not applied.
             d.breakrule.active = false;
             d.breakrule.minimumbreakminutes = 15;
             d.work(8, 0, 10, 0);
             d.pause(10, 0, 10, 10);
             d.work(10, 10, 12, 0);
             d.pause(12, 0, 12, 5);
             d.work(12, 5, 13, 0);
         },
         {.actual = minutes(285), .target = 8, .overtime = minutes(285) - 8, .breakhours = minutes(15)}},
    });
}

TEST(WTDayCalc, AnInactiveRuleIsReportedOnce)
{
    TDay d;
    d.breakrule.active = false;
    d.overtimerule.active = false;
    // Two pauses give the break rule more than one occasion to be looked at, and the hour from
    // 21:00 lies in the late window. Still, each inactive rule may be reported just once, the
    // break rule first.
    d.work(8, 0, 10, 0);
    d.pause(10, 0, 10, 10);
    d.work(10, 10, 12, 0);
    d.pause(12, 0, 12, 5);
    d.work(21, 0, 22, 0);
    const TWTDayCalcResult r = d.run();
    // Ends the test if the count is wrong, since the lines below index both messages.
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0].text, QStringLiteral("Die verwendete Pausenregelung wurde deaktiviert."));
    EXPECT_EQ(r.messages[0].caption, QStringLiteral("Ungültige Pausenregelung"));
    EXPECT_EQ(r.messages[1].text, QStringLiteral("Die verwendete Überstundenregelung wurde deaktiviert."));
    EXPECT_EQ(r.messages[1].caption, QStringLiteral("Ungültige Überstundenregelung"));
    // The inactive overtime rule pays nothing for the late hour.
    EXPECT_EQ(r.surchargehours, 0);
    EXPECT_FALSE(r.flags.contains(wtwtExtraChargeLate));
    // A second run on the same input gives two messages again, not four and not none: the messages
    // belong to the result and are not remembered between calls.
    EXPECT_TRUE(d.run().messages.size() == 2);

    TDay quiet;
    quiet.normalDay();
    EXPECT_TRUE(quiet.run().messages.isEmpty());
}

TEST(WTDayCalc, TargetFromTheModel)
{
    checkAll({
        {"empty working day: the whole target missing, flag 16",
         [](TDay &) {},
         {.target = 8, .overtime = -8, .flags = {wtwtNotStampedAtAll}}},
        {"Saturday with a day model without hours and no stamps: nothing to store",
         [](TDay &d) { d.in.day = date(15); },
         {.store = false}},
        {"Sunday, not a working day, with stamps: computed, flagged, not stored",
         [](TDay &d) {
             // The date is changed before the stamps are added, because work() builds its times
             // from it. The Sunday model sets no target, so the 4 hours are overtime in full; they
             // are computed even though the result is not to be stored.
             d.in.day = date(16);
             d.in.firstComeIsWorkday = false;
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .overtime = 4, .flags = {wtwtNotAWorkDay}, .store = false}},
        {"empty Sunday: nothing",
         [](TDay &d) {
             d.in.day = date(16);
             d.in.firstComeIsWorkday = false;
         },
         {.store = false}},
        {"monthly hours: no target, stored anyway",
         [](TDay &d) {
             // Without a day model there is no target to subtract, so the 8 hours worked appear as
             // overtime in full. The break rule still applies as on other days.
             d.week.hoursmode = wthmMonthTotal;
             d.normalDay();
         },
         {.actual = 8, .overtime = 8, .breakhours = 0.5}},
        {"monthly hours without stamps",
         [](TDay &d) { d.week.hoursmode = wthmMonthTotal; },
         {}},
        {"short-time work of the day model",
         [](TDay &d) {
             // The 2 hours of short-time work are added to the 6 worked and reach the target of 8.
             // The 6 hours themselves are just short of needing a break.
             d.week.shortworkactive = true;
             d.weekdayModel.shortworkhours = 2;
             d.work(8, 0, 14, 0);
         },
         {.actual = 8, .target = 8, .shortwork = 2}},
        {"business errands count as work",
         [](TDay &d) {
             // The errand joins the work before and after it to one stretch of 8.5 hours without a
             // pause. So the break rule applies and takes 30 minutes, which leaves 8.
             d.work(8, 0, 10, 0);
             d.add(wtsmDienstgang, 10, 0, 14, 0);
             d.work(14, 0, 16, 30);
         },
         {.actual = 8, .target = 8, .breakhours = 0.5}},
    });
}

TEST(WTDayCalc, Holidays)
{
    const QString holiday = kWTAbsencetypeHoliday.toString();
    checkAll({
        {"holiday without stamps",
         [](TDay &d) { d.holiday(); },
         {.flags = {wtwtHoliday}, .absencetype = holiday}},
        {"4 hours on a holiday without leave to work on holidays: flag 8",
         [](TDay &d) {
             // A whole holiday sets the target to 0, and the 4 hours become overtime. The flag for
             // working on a holiday is raised in addition to the holiday flag, while the hours
             // themselves still count.
             d.holiday();
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .overtime = 4, .flags = {wtwtWorksOnHoliday, wtwtHoliday}, .absencetype = holiday}},
        {"4 hours on a holiday with leave and 100 % holiday charge",
         [](TDay &d) {
             // The charge is 100 % of 4 hours and is added to the overtime: 4 worked over a target
             // of 0 plus 4 of surcharge make 8.
             d.holiday();
             d.week.canworkonholidays = true;
             d.overtimerule.factor_holiday = 100;
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .overtime = 8, .surcharge = 4, .flags = {wtwtHoliday, wtwtExtraChargeHolidayWeekend},
          .absencetype = holiday}},
        {"holiday charge replaces the late charge",
         [](TDay &d) {
             // The same two hours would earn 25 %, half an hour, in the late window. Only the
             // holiday charge of 2 hours is paid, and the late flag stays away; the charges do not
             // add up.
             d.holiday();
             d.week.canworkonholidays = true;
             d.overtimerule.factor_holiday = 100;
             d.work(20, 0, 22, 0);
         },
         {.actual = 2, .overtime = 4, .surcharge = 2, .flags = {wtwtHoliday, wtwtExtraChargeHolidayWeekend},
          .absencetype = holiday}},
        {"half holiday without stamps: half the target",
         [](TDay &d) { d.holiday(true); },
         {.target = 4, .overtime = -4, .flags = {wtwtHolidayHalfday},
          .absencetype = kWTAbsencetypeHolidayHalf.toString()}},
        {"half holiday with 4 hours",
         [](TDay &d) {
             // Half the target, 4 hours, is met by the 4 hours worked, so overtime is 0. No flag
             // for working on a holiday appears, although leave to do so is not given.
             d.holiday(true);
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .target = 4, .flags = {wtwtHolidayHalfday},
          .absencetype = kWTAbsencetypeHolidayHalf.toString()}},
        {"without a calendar no day is a holiday",
         [](TDay &d) {
             d.holiday();
             // The holiday stays set in the input, which shows that the calendar switch decides
             // and not the holiday entry.
             d.in.hasCalendar = false;
         },
         {.target = 8, .overtime = -8, .flags = {wtwtNotStampedAtAll}}},
        {"the holiday as absence on a plain day",
         [](TDay &d) { d.absence(kWTAbsencetypeHoliday); },
         {.flags = {wtwtHoliday}, .absencetype = holiday}},
    });
}

TEST(WTDayCalc, Absences)
{
    const QString vacation = kWTAbsencetypeVacation.toString();
    const QString vacationHalf = kWTAbsencetypeVacationHalf.toString();
    checkAll({
        {"whole vacation day",
         [](TDay &d) { d.absence(kWTAbsencetypeVacation, wtatcVacation); },
         {.actual = 8, .target = 8, .vacation = 8, .absencetype = vacation}},
        {"whole vacation day with 3 hours worked: the vacation value, flag 22",
         [](TDay &d) {
             // The 3 hours worked are not added: vacation alone gives the 8 hours, and the flag is
             // what is left of the stamps.
             d.absence(kWTAbsencetypeVacation, wtatcVacation);
             d.work(8, 0, 11, 0);
         },
         {.actual = 8, .target = 8, .vacation = 8, .flags = {wtwtWorksOnVacation}, .absencetype = vacation}},
        {"whole vacation day with 3 hours worked, work on vacation allowed",
         [](TDay &d) {
             // With work allowed, stamps and vacation add up: 3 and 8 make 11 hours, 3 of them
             // overtime, and no flag is raised.
             d.week.canworkonvacation = true;
             d.absence(kWTAbsencetypeVacation, wtatcVacation);
             d.work(8, 0, 11, 0);
         },
         {.actual = 11, .target = 8, .overtime = 3, .vacation = 8, .absencetype = vacation}},
        {"half vacation day with 4 hours worked",
         [](TDay &d) {
             // Half the day's 8 hours are credited as vacation and the 4 worked come on top,
             // without a flag and without work on vacation being allowed.
             d.absence(kWTAbsencetypeVacationHalf, wtatcVacation, true);
             d.work(8, 0, 12, 0);
         },
         {.actual = 8, .target = 8, .vacation = 4, .absencetype = vacationHalf}},
        {"vacation value of the week model; the target stays the day model's",
         [](TDay &d) {
             // The week model's value replaces the 8 hours as credit only. Measured against the
             // unchanged target of 8, half an hour is missing.
             d.week.vacationvalueactive = true;
             d.week.vacationvalue = 7.5;
             d.absence(kWTAbsencetypeVacation, wtatcVacation);
         },
         {.actual = 7.5, .target = 8, .overtime = -0.5, .vacation = 7.5, .absencetype = vacation}},
        // With monthly hours the absence still sets the target for the overtime;
        // only the stored target is 0.
        {"monthly hours: the vacation value of the week model",
         [](TDay &d) {
             d.week.hoursmode = wthmMonthTotal;
             d.week.vacationvalueactive = true;
             d.week.vacationvalue = 7.5;
             d.absence(kWTAbsencetypeVacation, wtatcVacation);
         },
         {.actual = 7.5, .vacation = 7.5, .absencetype = vacation}},
        {"monthly hours: a sick day is the week's hours per working day",
         [](TDay &d) {
             // No day model is passed with monthly hours, so the credit comes from the week: 40
             // hours over five working days give 8. Overtime is 0, as the absence sets the same 8
             // hours as its target.
             d.week.hoursmode = wthmMonthTotal;
             d.absence(kSick, wtatcSick);
         },
         {.actual = 8, .sick = 8, .absencetype = kSick}},
        {"vacation on a whole holiday credits and takes nothing",
         [](TDay &d) {
             // The holiday already clears the target, so no vacation is used up. The stored
             // absence type is still the vacation, not the holiday; the holiday shows in the flag
             // alone.
             d.holiday();
             d.absence(kWTAbsencetypeVacation, wtatcVacation);
         },
         {.flags = {wtwtHoliday}, .absencetype = vacation}},
        {"sick",
         [](TDay &d) { d.absence(kSick, wtatcSick); },
         {.actual = 8, .target = 8, .sick = 8, .absencetype = kSick}},
        {"sick after 3 hours of work: the day's hours",
         [](TDay &d) {
             // The hours worked are absorbed by the sick day: 8 hours in total, not 11, and no
             // flag.
             d.absence(kSick, wtatcSick);
             d.work(8, 0, 11, 0);
         },
         {.actual = 8, .target = 8, .sick = 8, .absencetype = kSick}},
        {"sick half day",
         [](TDay &d) { d.absence(kSick, wtatcSick, true); },
         {.actual = 4, .target = 8, .overtime = -4, .sick = 4, .absencetype = kSick}},
        {"sick on a half holiday: a quarter credited, the sick hours go with the holiday",
         [](TDay &d) {
             // Worked through: the half holiday lowers the target from 8 to 4, and 2 hours are
             // credited, so overtime is 2 - 4 = -2. The sick hours are expected to be 0.
             d.holiday(true);
             d.absence(kSick, wtatcSick);
         },
         {.actual = 2, .target = 4, .overtime = -2, .flags = {wtwtHolidayHalfday}, .absencetype = kSick}},
        {"sick without a doctor's note: flag 13",
         [](TDay &d) { d.absence(kWTAbsencetypeSickWithoutDoctor, wtatcSick); },
         {.actual = 8, .target = 8, .sick = 8, .flags = {wtwtSickWithoutDoctor},
          .absencetype = kWTAbsencetypeSickWithoutDoctor.toString()}},
        {"sick, note to follow: flag 23",
         [](TDay &d) { d.absence(kWTAbsencetypeSickDoctorLater, wtatcSick); },
         {.actual = 8, .target = 8, .sick = 8, .flags = {wtwtSickDoctorLater},
          .absencetype = kWTAbsencetypeSickDoctorLater.toString()}},
        {"sick without a note on a day that is no working day: no flag 13",
         [](TDay &d) {
             // The weekday model still applies and credits 8 hours; the input for the first come
             // alone keeps the flag away.
             d.in.firstComeIsWorkday = false;
             d.absence(kWTAbsencetypeSickWithoutDoctor, wtatcSick);
         },
         {.actual = 8, .target = 8, .sick = 8, .absencetype = kWTAbsencetypeSickWithoutDoctor.toString()}},
        {"business trip without stamps: the day's hours",
         [](TDay &d) { d.absence(kWTAbsencetypeDienstreise); },
         {.actual = 8, .target = 8, .absencetype = kWTAbsencetypeDienstreise.toString()}},
        {"training with 3 hours stamped: the stamps",
         [](TDay &d) {
             // Stamps win over the day's hours here: 3 hours count where the unstamped business
             // trip above is credited with 8.
             d.absence(kWTAbsencetypeFortbildung, wtatcEducation);
             d.work(8, 0, 11, 0);
         },
         {.actual = 3, .target = 8, .overtime = -5, .absencetype = kWTAbsencetypeFortbildung.toString()}},
        {"time compensation credits nothing",
         [](TDay &d) { d.absence(kWTAbsencetypeTimeCompensation); },
         {.target = 8, .overtime = -8, .absencetype = kWTAbsencetypeTimeCompensation.toString()}},
        {"short-time work day",
         [](TDay &d) { d.absence(kWTAbsencetypeShortwork); },
         {.actual = 8, .target = 8, .shortwork = 8, .absencetype = kWTAbsencetypeShortwork.toString()}},
        {"short-time work half day",
         [](TDay &d) { d.absence(kWTAbsencetypeShortworkHalf, wtatcNone, true); },
         {.actual = 4, .target = 8, .overtime = -4, .shortwork = 4,
          .absencetype = kWTAbsencetypeShortworkHalf.toString()}},
        {"day at disposal adds the day's hours to the stamps",
         [](TDay &d) {
             // Unlike training, this absence adds up: 2 hours stamped and 8 credited make 10.
             d.absence(kWTAbsencetypeDayAtDisposal);
             d.work(8, 0, 10, 0);
         },
         {.actual = 10, .target = 8, .overtime = 2, .absencetype = kWTAbsencetypeDayAtDisposal.toString()}},
        {"other absence, half day",
         [](TDay &d) { d.absence(kSpecialVacation, wtatcSpecialVacation, true); },
         {.actual = 4, .target = 8, .overtime = -4, .absencetype = kSpecialVacation}},
        {"other absence on a whole holiday credits nothing",
         [](TDay &d) {
             d.holiday();
             d.absence(kSpecialVacation, wtatcSpecialVacation);
         },
         {.flags = {wtwtHoliday}, .absencetype = kSpecialVacation}},
        {"the none key is no absence",
         [](TDay &d) { d.absence(kNoneGuid, wtatcVacation); },
         {.target = 8, .overtime = -8, .flags = {wtwtNotStampedAtAll}}},
    });
}

TEST(WTDayCalc, SurchargesAndOvertime)
{
    // Surcharges are rounded to whole minutes, halves to the even one: 25 % of 210 minutes is 52.5
    // and gives 52, 25 % of 214 is 53.5 and gives 54. The overtime is work minus target plus
    // surcharge, so the first row reads 3.5 - 8 + 52 minutes.
    checkAll({
        {"20:00-23:30 in the late window: 25 % of 210 minutes, 52.5 to the even 52",
         [](TDay &d) { d.work(20, 0, 23, 30); },
         {.actual = 3.5, .target = 8, .overtime = 3.5 - 8 + minutes(52), .surcharge = minutes(52),
          .flags = {wtwtExtraChargeLate}}},
        {"20:00-23:34: 53.5 to the even 54",
         [](TDay &d) { d.work(20, 0, 23, 34); },
         {.actual = minutes(214), .target = 8, .overtime = minutes(214) - 8 + minutes(54),
          .surcharge = minutes(54), .flags = {wtwtExtraChargeLate}}},
        {"18:00-22:00: only the part from 20:00 is charged",
         [](TDay &d) { d.work(18, 0, 22, 0); },
         {.actual = 4, .target = 8, .overtime = -4 + 0.5, .surcharge = 0.5, .flags = {wtwtExtraChargeLate}}},
        {"the second window and its own factor",
         [](TDay &d) {
             // The first window now runs from 0:00 to 6:00 and does not reach the evening. The
             // second covers 22:00 to 23:00, one of the two hours worked, and 50 % of it is half
             // an hour.
             d.overtimerule.extracharge50_from = 0;
             d.overtimerule.extracharge100_from = EncodeTime(22, 0, 0);
             d.overtimerule.extracharge100_till = EncodeTime(23, 0, 0);
             d.overtimerule.factor_extracharge100 = 50;
             d.work(21, 0, 23, 0);
         },
         {.actual = 2, .target = 8, .overtime = -6 + 0.5, .surcharge = 0.5, .flags = {wtwtExtraChargeLate}}},
        {"over midnight: split at the end of the day, both pieces charged",
         [](TDay &d) { d.work(22, 0, 2, 0, 1); },
         {.actual = minutes(239), .target = 8, .overtime = minutes(239) - 8 + 1, .surcharge = 1,
          .flags = {wtwtExtraChargeLate}}},
        {"over midnight without overtime rule: one range",
         [](TDay &d) {
             // Without the rule the range is not split at midnight and keeps its full 240 minutes.
             // The row before has 239, since the split costs one minute; its surcharge, 25 % of
             // that, still comes to a full hour after rounding.
             d.week.overtimerule = nullptr;
             d.work(22, 0, 2, 0, 1);
         },
         {.actual = 4, .target = 8, .overtime = -4}},
        {"compensated overtime",
         [](TDay &d) {
             // 9 hours worked are 1 over the target, and half an hour of that is already
             // compensated. The worked hours themselves stay at 9; only the overtime shrinks.
             d.overtimerule.compensatedhoursday = 0.5;
             d.work(7, 0, 12, 0);
             d.pause(12, 0, 12, 30);
             d.work(12, 30, 16, 30);
         },
         {.actual = 9, .target = 8, .overtime = 0.5, .breakhours = 0.5}},
        {"compensation takes no more than the overtime",
         [](TDay &d) {
             // The limit of 2 hours exceeds the 1 hour of overtime, so the result stops at 0 and
             // does not turn negative.
             d.overtimerule.compensatedhoursday = 2;
             d.work(7, 0, 12, 0);
             d.pause(12, 0, 12, 30);
             d.work(12, 30, 16, 30);
         },
         {.actual = 9, .target = 8, .breakhours = 0.5}},
        {"Saturday at 50 %: of the overtime, no late charge",
         [](TDay &d) {
             // Two of the four hours lie after 20:00, yet the Saturday charge alone is paid: 50 %
             // of 4 hours is 2. The Saturday model has no hours, so overtime is 4 + 2 = 6.
             d.in.day = date(15);
             d.overtimerule.factor_saturday = 50;
             d.work(18, 0, 22, 0);
         },
         {.actual = 4, .overtime = 6, .surcharge = 2, .flags = {wtwtExtraChargeHolidayWeekend}}},
        {"Sunday at 100 %",
         [](TDay &d) {
             d.in.day = date(16);
             // Replaces the none key, so that this Sunday is stored and not flagged as a day
             // without work. The model still has 0 hours, which leaves the target at 0: 4 hours
             // worked and 4 of surcharge make 8.
             d.sundayModel.workmodelday_nr = kWorkdayModel;
             d.overtimerule.factor_sunday = 100;
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .overtime = 8, .surcharge = 4, .flags = {wtwtExtraChargeHolidayWeekend}}},
        {"the Saturday factor does not apply on a weekday",
         [](TDay &d) {
             // 12 June is a Wednesday, so the factor must have no effect even though it is set.
             d.overtimerule.factor_saturday = 50;
             d.work(8, 0, 12, 0);
         },
         {.actual = 4, .target = 8, .overtime = -4}},
    });
}

TEST(WTDayCalc, CompensationComment)
{
    TDay d;
    // The same day as in the compensation row above: 1 hour over the target, 0.5 of it
    // compensated. The comment gives these figures with two decimals and a comma, and what
    // remains.
    d.overtimerule.compensatedhoursday = 0.5;
    d.work(7, 0, 12, 0);
    d.pause(12, 0, 12, 30);
    d.work(12, 30, 16, 30);
    EXPECT_EQ(d.run().comment, QStringLiteral("0,50 Überstunden am Tag sind laut Überstundenregelung bereits "
                                              "abgegolten. 1,00h abzüglich maximal 0,50h, verbleiben 0,50h."));
    TDay plain;
    plain.normalDay();
    EXPECT_TRUE(plain.run().comment.isEmpty());
}

TEST(WTDayCalc, WarningFlags)
{
    // Captures by value, since the returned lambda runs after the four arguments are gone. The
    // same holds for the combination below.
    const auto oneAt = [](int h1, int m1, int h2, int m2) { return [=](TDay &d) { d.work(h1, m1, h2, m2); }; };
    const auto with = [](std::function<void(TDay &)> rule, std::function<void(TDay &)> stamps) {
        return [=](TDay &d) {
            // The rule part runs before the stamps, so it may also change the date that the stamps
            // are built from.
            rule(d);
            stamps(d);
        };
    };
    // These three only switch a check on. The times come from the day model: 09:00 to 15:00 for
    // core and flex time, 07:00 to 18:00 for frame time.
    const auto core = [](TDay &d) { d.week.coretimeactive = true; };
    const auto frame = [](TDay &d) { d.week.frametimeactive = true; };
    const auto flex = [](TDay &d) { d.week.flextimeactive = true; };
    checkAll({
        {"come without go on an earlier day: flag 15",
         [](TDay &d) { d.work(8, 0, 0, 0); d.in.pairs.back().tilltime = 0; },
         {.target = 8, .overtime = -8, .flags = {wtwtNotStampedOut}}},
        {"today's running pair counts nothing yet and is open",
         [](TDay &d) {
             // With today equal to the day, the pair marked as running adds no hours, although it
             // has an end of 09:30.
             d.in.today = d.in.day;
             d.work(8, 0, 9, 30);
             d.in.pairs.back().iscurrenttimestamp = true;
         },
         {.target = 8, .overtime = -8, .flags = {wtwtNotStampedOut}}},
        {"a virtual go is no last go",
         [](TDay &d) {
             d.work(8, 0, 12, 0);
             // The 4 hours up to the virtual end count as work, but the day is still reported as
             // not stamped out.
             d.in.pairs.back().isvirtual_till = true;
         },
         {.actual = 4, .target = 8, .overtime = -4, .flags = {wtwtNotStampedOut}}},
        {"more than the daily maximum of the own week model: flag 17",
         [](TDay &d) {
             // 6 hours and 4.25 hours make 10.25, above the limit of 10. The pause of 45 minutes
             // meets the second tier, so the break rule changes nothing and the excess is not
             // hidden.
             d.work(6, 0, 12, 0);
             d.pause(12, 0, 12, 45);
             d.work(12, 45, 17, 0);
         },
         {.actual = 10.25, .target = 8, .overtime = 2.25, .breakhours = 0.75,
          .flags = {wtwtMaximumworkHoursExceeded}}},
        {"without an own week model no maximum",
         [](TDay &d) {
             // run() still passes the week model for the calculation, so hours and target are as
             // in the row before. Only the daily maximum is no longer judged.
             d.withOwnWeek = false;
             d.work(6, 0, 12, 0);
             d.pause(12, 0, 12, 45);
             d.work(12, 45, 17, 0);
         },
         {.actual = 10.25, .target = 8, .overtime = 2.25, .breakhours = 0.75}},
        {"core time: late come and early go", with(core, oneAt(9, 30, 14, 30)),
         {.actual = 5, .target = 8, .overtime = -3, .flags = {wtwtCoreTimeStart, wtwtCoreTimeEnd}}},
        {"core time kept", with(core, oneAt(9, 0, 15, 0)),
         {.actual = 6, .target = 8, .overtime = -2}},
        {"core time end is not judged on today",
         with(core, [](TDay &d) {
             // Going at 14:30 lies before the end of core time at 15:00, which raises a flag on a
             // past day. On today the employee may still come back, so it stays open.
             d.in.today = d.in.day;
             d.work(9, 0, 14, 30);
         }),
         {.actual = 5.5, .target = 8, .overtime = -2.5}},
        {"frame time: come before it", with(frame, oneAt(6, 30, 11, 0)),
         {.actual = 4.5, .target = 8, .overtime = -3.5, .flags = {wtwtFrameTimeStart}}},
        {"frame time: go after it", with(frame, oneAt(14, 0, 18, 30)),
         {.actual = 4.5, .target = 8, .overtime = -3.5, .flags = {wtwtFrameTimeEnd}}},
        {"flex time follows the core times", with(flex, oneAt(9, 30, 14, 30)),
         {.actual = 5, .target = 8, .overtime = -3, .flags = {wtwtFlexTimeStart, wtwtFlexTimeEnd}}},
        {"no time windows on an absence day",
         with(core, [](TDay &d) {
             // The same stamps as in the core time row with two flags; the absence alone
             // suppresses both.
             d.absence(kWTAbsencetypeFortbildung, wtatcEducation);
             d.work(9, 30, 14, 30);
         }),
         {.actual = 5, .target = 8, .overtime = -3, .absencetype = kWTAbsencetypeFortbildung.toString()}},
        {"flexible breaks: more break than the day model allows, flag 12",
         [](TDay &d) {
             d.week.breakmode = wtbmFlexiBreak;
             // Half an hour is allowed and an hour taken. The excess is only flagged: work stays
             // at 8 hours and the full hour shows as break.
             d.weekdayModel.flexibreakhours = 0.5;
             d.work(8, 0, 12, 0);
             d.pause(12, 0, 13, 0);
             d.work(13, 0, 17, 0);
         },
         {.actual = 8, .target = 8, .breakhours = 1, .flags = {wtwtBreakTimeMaximumDurationExeeded}}},
        {"fixed breaks: the day ends inside the break, flag 12",
         [](TDay &d) {
             // The break cuts off the quarter of an hour from 12:00 to 12:15, which leaves 4
             // hours. That stretch is not reported as break time, since no pause was stamped.
             d.week.breakmode = wtbmFixBreak;
             d.weekdayModel.fixedbreak1_from = EncodeTime(12, 0, 0);
             d.weekdayModel.fixedbreak1_till = EncodeTime(12, 30, 0);
             d.work(8, 0, 12, 15);
         },
         {.actual = 4, .target = 8, .overtime = -4, .flags = {wtwtBreakTimeMaximumDurationExeeded}}},
    });
}

TEST(WTDayCalc, FirstComeLastGoAndPairs)
{
    TDay d;
    d.work(8, 0, 12, 0);
    d.pause(12, 0, 12, 30);
    d.work(12, 30, 16, 45);
    d.in.hasmanualentries = true;
    // Seconds are cut before the minutes are counted.
    d.in.pairs[2].tilltime = d.in.pairs[2].tilltime + EncodeTime(0, 0, 59);
    const TWTDayCalcResult r = d.run();
    EXPECT_EQ(r.firstcome, d.at(8, 0));
    EXPECT_EQ(r.lastgo, d.at(16, 45));
    EXPECT_EQ(r.pairs, 3);
    EXPECT_TRUE(r.hasmanualentries);
    EXPECT_NEAR(r.actualhours, 8.25, 1e-5);
    EXPECT_EQ(WTDayCalcFirstComeDay(d.in.pairs, d.in.day), d.in.day);

    TDay empty;
    const TWTDayCalcResult e = empty.run();
    // Without pairs the first come falls back to the start of the day, whereas the last go is 0.
    EXPECT_EQ(e.firstcome, empty.in.day);
    EXPECT_EQ(e.lastgo, TDateTime(0));
    EXPECT_FALSE(e.hasmanualentries);
    // With no pairs the day given is used and its time is cut off: 10:00 becomes midnight of the
    // same day.
    EXPECT_EQ(WTDayCalcFirstComeDay({}, empty.at(10, 0)), empty.in.day);
}

TEST(WTDayCalc, NothingWithoutModel)
{
    TDay d;
    d.normalDay();
    // The calculation is called directly here because run() would set the week model again.
    d.in.week = nullptr;
    EXPECT_FALSE(CalculateWorktimetotal(d.in).store);
    TDay noDay;
    noDay.normalDay();
    // The week model is there but the day model is not, and under daily hours that leaves nothing
    // to store. The rows with monthly hours also have no day model and are stored all the same, so
    // it is the hours mode that makes the difference.
    noDay.in.week = &noDay.week;
    noDay.in.daymodel = nullptr;
    EXPECT_FALSE(CalculateWorktimetotal(noDay.in).store);
}
