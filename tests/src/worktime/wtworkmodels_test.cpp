// Day and week models without a database: the core, frame and break checks,
// the week figures, the alternating week models by ISO week, and the
// preparation of a day's time ranges (fixed breaks cut out, splits at the
// extra-charge windows and at midnight, the longest uninterrupted span).

#include "wtbreaktimerules.h"
#include "wtovertimerules.h"
#include "wtworkmodels.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Day models, week models and rules are built by hand and tied together by plain pointers, then
// asked about stamps on one fixed Wednesday. Limits in a model are bare times of day from
// workModelAt, while stamps from on() carry the date as well. The functions that cut ranges change
// the list they are given, and show() turns the result into text for comparison. The test of
// alternating weeks also needs the global lists, which ScopedWorkmodelLists creates and frees.
TDateTime workModelAt(int h, int m, int s = 0, int ms = 0)
{
    return EncodeTime(h, m, s, ms);
}

// A day of the tests: Wednesday, 10 January 2024.
TDateTime day()
{
    return EncodeDate(2024, 1, 10);
}

TDateTime on(int h, int m, int s = 0, int ms = 0)
{
    return day() + workModelAt(h, m, s, ms);
}

// Writes each range as day, start, day, end and stamp mode. Days are counted from day(), so "1
// 00:00-1 06:00:00.000/2" lies on the following day. The start is shown to the minute only, the
// end to the millisecond.
std::string show(const TWTTimeRanges &ranges)
{
    std::string out;
    for (const TWTTimeRange &r : ranges) {
        const TTimeParts a = DecodeTime(r.fromtime);
        const TTimeParts b = DecodeTime(r.tilltime);
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s%lld %02d:%02d-%lld %02d:%02d:%02d.%03d/%d", out.empty() ? "" : ", ",
                      (long long)(DayNumberOf(r.fromtime) - DayNumberOf(day())), a.hour, a.minute,
                      (long long)(DayNumberOf(r.tilltime) - DayNumberOf(day())), b.hour, b.minute, b.second, b.msec,
                      int(r.stampmode));
        out += buf;
    }
    return out;
}

// Core time 09:00 to 15:00 inside a frame of 06:00 to 20:00. There are no fixed breaks; tests that
// need some add them.
TWTWorkmodelday coreDay()
{
    TWTWorkmodelday d;
    d.workmodelday_nr = QStringLiteral("{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}");
    d.coretime_from = workModelAt(9, 0);
    d.coretime_till = workModelAt(15, 0);
    d.frametime_from = workModelAt(6, 0);
    d.frametime_till = workModelAt(20, 0);
    return d;
}

// Only the model lists (no employments: the user lookups find nothing).
struct ScopedWorkmodelLists {
    ScopedWorkmodelLists() { WTWorkmodelsCreate(); }
    // Runs also when an ASSERT leaves the test early, so the global lists do not reach the next
    // test.
    ~ScopedWorkmodelLists() { WTWorkmodelsFree(); }
};

} // namespace

TEST(WTWorkmodelday, CoreFrameAndFlexTimeChecks)
{
    const TWTWorkmodelday d = coreDay();
    struct Case {
        TDateTime from, till;
        bool core, frame;
    };
    // A zero means that the stamp is missing and its side is not judged. The limits belong to the
    // allowed time and seconds are dropped: 09:00:59 still meets the core start at 09:00 and
    // 20:00:30 the frame end at 20:00, while 09:01 and 20:01 fail.
    const Case cases[] = {
        {on(8, 55), on(15, 0), true, true},
        {on(9, 1), on(15, 0), false, true},
        {0, on(14, 59), false, true},
        {0, on(15, 0, 59), true, true},
        {on(9, 0, 59), 0, true, true},
        {on(5, 59), on(20, 1), true, false},
        {on(6, 0), on(20, 0, 30), true, true},
        // A start at exactly midnight counts as no start: only the end is judged.
        {on(0, 0), on(14, 0), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(d.CheckCoreTime(c.from, c.till), c.core) << double(c.from) << " " << double(c.till);
        // On the day model the flex-time check gives the same answers as the core-time check.
        EXPECT_EQ(d.CheckFlexTime(c.from, c.till), c.core);
        EXPECT_EQ(d.CheckFrameTime(c.from, c.till), c.frame) << double(c.from) << " " << double(c.till);
    }
    // Without any times set, a day model accepts every one of these stamps.
    TWTWorkmodelday open;
    EXPECT_TRUE(open.CheckCoreTime(on(11, 0), on(12, 0)));
    EXPECT_TRUE(open.CheckFrameTime(on(3, 0), on(23, 0)));
    EXPECT_FALSE(d.CheckCoreTimeFrom(on(9, 30)));
    EXPECT_TRUE(d.CheckCoreTimeTill(on(16, 0)));
}

TEST(WTWorkmodelday, BreakCheckUsesOnlyDefinedBreaks)
{
    TWTWorkmodelday d;
    EXPECT_TRUE(d.CheckBreakTime(on(12, 10), on(12, 20)));
    d.fixedbreak1_from = workModelAt(12, 0);
    d.fixedbreak1_till = workModelAt(12, 30);
    d.fixedbreak2_till = workModelAt(14, 0);   // no from time: not defined
    // An end before the start means that the break runs over midnight, here from 23:30 to 00:30.
    d.fixedbreak3_from = workModelAt(23, 30);
    d.fixedbreak3_till = workModelAt(0, 30);   // over midnight
    EXPECT_FALSE(d.CheckBreakTime(on(12, 15), 0));
    // The end of the break still belongs to it: a stamp at 12:30 fails and one at 12:31 passes.
    EXPECT_FALSE(d.CheckBreakTime(on(8, 0), on(12, 30)));
    EXPECT_TRUE(d.CheckBreakTime(on(8, 0), on(12, 31)));
    // 13:59 lies shortly before the end of the second break, which has no start and so plays no
    // part.
    EXPECT_TRUE(d.CheckBreakTime(on(13, 0), on(13, 59)));
    // Only the time of day counts. 00:15 carries the same date as the start at 07:00, yet it falls
    // into the break over midnight.
    EXPECT_FALSE(d.CheckBreakTime(on(7, 0), on(0, 15)));
    EXPECT_FALSE(d.CheckBreakTime(on(23, 45), 0));
}

TEST(WTWorkmodelweek, WeekFiguresAndWeekLevelChecks)
{
    TWTWorkmodelday d8 = coreDay();
    d8.hoursday = 8;
    TWTWorkmodelweek w;
    w.hoursweek = 40;
    // All five days share d8 by pointer, so the fixed break added to d8 further down takes effect
    // in w at once. d8 has to outlive w.
    for (int n = 0; n < 5; ++n) {
        w.workmodelday_nr[n] = d8.workmodelday_nr;
        w.workmodelday[n] = &d8;
    }
    EXPECT_EQ(w.DaysPerWeek(), 5);
    EXPECT_DOUBLE_EQ(w.VacationdayHours(), 8.0);
    // An active vacation value replaces the quotient of 40 hours and 5 days, for HoursDay too.
    w.vacationvalueactive = true;
    w.vacationvalue = 7.5;
    EXPECT_DOUBLE_EQ(w.HoursDay(), 7.5);
    TWTWorkmodelweek empty;
    empty.hoursweek = 40;
    // With no day models there is nothing to divide by, and the result is 0.
    EXPECT_EQ(empty.VacationdayHours(), 0.0);

    // Wednesday has the day model, Sunday none.
    const TDateTime sunday = EncodeDate(2024, 1, 14);
    EXPECT_EQ(w.FindDay(day()), &d8);
    EXPECT_EQ(w.FindDay(sunday), nullptr);
    EXPECT_EQ(w.FindDayByDayOfWeek(0), nullptr);
    EXPECT_EQ(w.FindDayByDayOfWeek(8), nullptr);

    w.coretimeactive = true;
    EXPECT_FALSE(w.CheckCoreTimeOk(on(9, 30), on(15, 0)));
    EXPECT_TRUE(w.CheckCoreTimeOk(on(8, 30), on(15, 0)));
    // Sunday has no day model, and with core time active that counts as not met. The same holds
    // when both stamps are missing.
    EXPECT_FALSE(w.CheckCoreTimeOk(sunday + workModelAt(8, 0), sunday + workModelAt(16, 0)));
    EXPECT_FALSE(w.CheckCoreTimeOk(0, 0));
    w.hoursmode = wthmMonthTotal;
    // The same times failed above: a month model does not apply the core time.
    EXPECT_TRUE(w.CheckCoreTimeOk(on(9, 30), on(15, 0)));
    w.hoursmode = wthmDayTotal;
    w.frametimeactive = true;
    EXPECT_FALSE(w.CheckFrameTimeTillOk(on(21, 0)));
    w.flextimeactive = true;
    // Unlike the core-time check of the week, this one accepts a day without any stamps.
    EXPECT_TRUE(w.CheckFlexTimeOK(0, 0));
    EXPECT_FALSE(w.CheckFlexTimeOK(on(10, 0), 0));
    EXPECT_TRUE(w.CheckBreakTimeOk(on(12, 10), 0)); // break mode not fixed
    d8.fixedbreak1_from = workModelAt(12, 0);
    d8.fixedbreak1_till = workModelAt(12, 30);
    w.breakmode = wtbmFixBreak;
    // The stamp at 12:10 passed before; only the fixed break mode makes the breaks of the day
    // model count.
    EXPECT_FALSE(w.CheckBreakTimeOk(on(12, 10), 0));
    EXPECT_EQ(w.CalculateBreakHours(8, 0.25, 8), 0.0); // no break-time rule
}

TEST(WTWorkmodelweek, AlternatingWeeksFollowTheIsoWeekNumber)
{
    ScopedWorkmodelLists lists;
    const QString standard = QStringLiteral("{10000000-0000-0000-0000-000000000001}");
    const QString even = QStringLiteral("{10000000-0000-0000-0000-000000000002}");
    const QString odd = QStringLiteral("{10000000-0000-0000-0000-000000000003}");
    const QString inactive = QStringLiteral("{10000000-0000-0000-0000-000000000004}");
    for (const QString &key : {standard, even, odd, inactive}) {
        auto w = std::make_unique<TWTWorkmodelweek>();
        w->workmodelweek_nr = key;
        w->active = key != inactive;
        // The list takes over ownership, and the models are freed with it when lists goes out of
        // scope.
        gWorkmodelweeks->Workmodelweeks.push_back(std::move(w));
    }
    struct Case {
        TDateTime date;
        int week;
        QString expected;
    };
    const Case cases[] = {
        {EncodeDate(2024, 1, 3), 1, odd},
        {EncodeDate(2024, 1, 10), 2, even},
        {EncodeDate(2021, 1, 1), 53, odd},   // belongs to the last week of 2020
        {EncodeDate(2023, 1, 1), 52, even},  // a Sunday in week 52 of 2022
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WTIsoWeekNumber(c.date), c.week);
        // Odd and even follow the ISO week number, not the days elapsed. Week 53 of 2020 is
        // followed by week 1 of 2021, so the odd model applies two weeks running there.
        const TWTWorkmodelweek *w = GetWorkmodelWeekByShiftmode(wtwmsmAlternating, c.date, standard, even, odd);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->workmodelweek_nr, c.expected);
        EXPECT_EQ(GetWorkmodelWeekByShiftmode(wtwmsmStandard, c.date, standard, even, odd)->workmodelweek_nr,
                  standard);
    }
    // A shift mode that is neither standard nor alternating gives no model, and neither does an
    // inactive one.
    EXPECT_EQ(GetWorkmodelWeekByShiftmode(2, day(), standard, even, odd), nullptr);
    EXPECT_EQ(GetWorkmodelWeekByShiftmode(wtwmsmStandard, day(), inactive, even, odd), nullptr);
    EXPECT_EQ(GetWorkmodelWeekName(QString(), true), QString());
    // The flag chooses between the placeholder text and an empty name for a key that is not found.
    // An empty key gives an empty name even with the flag set.
    EXPECT_EQ(GetWorkmodelWeekName(inactive, true), QStringLiteral("[unbekannt]"));
    EXPECT_EQ(GetWorkmodelWeekName(inactive, false), QString());
    EXPECT_EQ(GetUserWorkmodelWeek(QString(), day()), nullptr);
    // Without a week model the answer falls back to the month total.
    EXPECT_EQ(GetUserHoursMode(QString(), day()), wthmMonthTotal);
}

TEST(WTWorkmodelweek, SplitsAtExtraChargeWindowsAndMidnight)
{
    TWTOvertimeRule rule;
    rule.active = true;
    rule.extracharge50_from = workModelAt(20, 0);
    rule.extracharge50_till = workModelAt(22, 0);
    TWTWorkmodelweek w;
    // The rule is linked, not copied, so the changes to it below act on the next call.
    w.overtimerule = &rule;

    TWTTimeRanges evening = {TWTTimeRange(on(18, 0), on(23, 0))};
    // The cuts at 20:00 and 22:00 turn one range into three without a gap.
    w.SplitTimestampsForExtraCharge(evening);
    EXPECT_EQ(show(evening), "0 18:00-0 20:00:00.000/0, 0 20:00-0 22:00:00.000/0, 0 22:00-0 23:00:00.000/0");

    TWTTimeRanges night = {TWTTimeRange(on(22, 0), day() + 1 + workModelAt(6, 0), wtsmDienstgang)};
    // The start at 22:00 is the end of the window and needs no cut. The part before midnight ends
    // within its own day, the next starts at 00:00, and both keep the stamp mode.
    w.SplitTimestampsForExtraCharge(night);
    EXPECT_EQ(show(night), "0 22:00-0 23:59:59.059/2, 1 00:00-1 06:00:00.000/2");

    // Pauses stay whole; an inactive rule or a window from midnight splits nothing.
    TWTTimeRanges pause = {TWTTimeRange(on(19, 0), on(21, 0), wtsmPause)};
    w.SplitTimestampsForExtraCharge(pause);
    EXPECT_EQ(pause.size(), 1u);
    rule.extracharge50_from = workModelAt(0, 0);
    TWTTimeRanges unset = {TWTTimeRange(on(18, 0), on(23, 0))};
    w.SplitTimestampsForExtraCharge(unset);
    EXPECT_EQ(unset.size(), 1u);
    rule.extracharge50_from = workModelAt(20, 0);
    rule.active = false;
    w.SplitTimestampsForExtraCharge(unset);
    EXPECT_EQ(unset.size(), 1u);

    // Both windows in one range; the ranges after a split are examined in turn.
    rule.active = true;
    rule.extracharge100_from = workModelAt(23, 0);
    rule.extracharge100_till = workModelAt(23, 30);
    TWTTimeRanges late = {TWTTimeRange(on(19, 0), on(23, 45))};
    // Four cut points, 20:00, 22:00, 23:00 and 23:30, all lie inside the range and give five
    // parts.
    w.SplitTimestampsForExtraCharge(late);
    EXPECT_EQ(show(late), "0 19:00-0 20:00:00.000/0, 0 20:00-0 22:00:00.000/0, 0 22:00-0 23:00:00.000/0, "
                          "0 23:00-0 23:30:00.000/0, 0 23:30-0 23:45:00.000/0");
    // Windows compare by time of day: a range ending after midnight at 01:00
    // does not end after 20:00 and is split at midnight only.
    TWTTimeRanges overnight = {TWTTimeRange(on(21, 0), day() + 1 + workModelAt(1, 0))};
    w.SplitTimestampsForExtraCharge(overnight);
    EXPECT_EQ(show(overnight), "0 21:00-0 23:59:59.059/0, 1 00:00-1 01:00:00.000/0");
}

TEST(WTWorkmodelweek, SplitAtAnEndPointDoesNothing)
{
    TWTTimeRanges r = {TWTTimeRange(on(8, 0), on(12, 0), wtsmWorktime, true, true, true)};
    // A cut at the start or the end would leave an empty range. The list stays as it is, flags
    // included.
    TWTWorkmodelweek::SplitTimeRangeAt(r, 0, workModelAt(8, 0), 0);
    TWTWorkmodelweek::SplitTimeRangeAt(r, 0, workModelAt(12, 0), 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].iscurrenttimestamp);
    TWTWorkmodelweek::SplitTimeRangeAt(r, 0, workModelAt(10, 0), 0);
    EXPECT_EQ(show(r), "0 08:00-0 10:00:00.000/0, 0 10:00-0 12:00:00.000/0");
    // After a real cut the first part no longer holds the current end, and the second starts at
    // the cut and not at a virtual start.
    EXPECT_FALSE(r[0].iscurrenttimestamp || r[1].isvirtual_from);
}

TEST(WTWorkmodelweek, LongestUninterruptedRangeBridgesGapsUpToTheBreak)
{
    TWTBreaktimeRule rule;
    rule.rule1_workhours = 6;
    TWTWorkmodelweek w;
    w.breaktimerule = &rule;
    const TWTTimeRanges ranges = {TWTTimeRange(on(8, 0), on(12, 0)), TWTTimeRange(on(12, 0), on(12, 20), wtsmPause),
                                  TWTTimeRange(on(12, 20), on(16, 0))};
    struct Case {
        int breakminutes;
        double hours;
    };
    // The pause lasts 20 minutes. If the rule asks for 30, it does not interrupt and both parts
    // add up without it: 240 + 220 = 460 minutes. If 15 are enough, it interrupts, and the longer
    // part of 4 hours remains. The 7.67 hours passed in are the day's working time, above the 6
    // hours of the rule.
    for (const Case c : {Case{30, 460 / 60.0}, Case{15, 4.0}}) {
        rule.rule1_breakminutes = c.breakminutes;
        EXPECT_NEAR(w.GetLongestUninterruptedRange(&ranges, 7.67), c.hours, 1e-9) << c.breakminutes;
    }
    EXPECT_EQ(w.GetLongestUninterruptedRange(nullptr, 8), 0.0);
    const TWTTimeRanges none;
    EXPECT_EQ(w.GetLongestUninterruptedRange(&none, 8), 0.0);
    // Without a rule every gap interrupts.
    w.breaktimerule = nullptr;
    EXPECT_NEAR(w.GetLongestUninterruptedRange(&ranges, 7.67), 4.0, 1e-9);
    // A range over midnight counts into the next day.
    const TWTTimeRanges night = {TWTTimeRange(on(22, 0), day() + 1 + workModelAt(3, 0))};
    EXPECT_NEAR(w.GetLongestUninterruptedRange(&night, 5), 5.0, 1e-9);
}

TEST(WTWorkmodelweek, CutOutFixedBreaks)
{
    TWTWorkmodelday d;
    d.workmodelday_nr = QStringLiteral("{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}");
    d.fixedbreak1_from = workModelAt(12, 0);
    d.fixedbreak1_till = workModelAt(12, 30);
    TWTWorkmodelweek w;
    w.breakmode = wtbmFixBreak;
    // With the same day model on every weekday the result does not depend on the date.
    for (auto &p : w.workmodelday)
        p = &d;

    TWTTimeRanges r = {TWTTimeRange(on(8, 0), on(16, 0))};
    // The break is taken out as a gap; no pause range is put in its place.
    w.CutOutFixedBreaks(r);
    EXPECT_EQ(show(r), "0 08:00-0 12:00:00.000/0, 0 12:30-0 16:00:00.000/0");

    TWTTimeRanges stamped = {TWTTimeRange(on(8, 0), on(12, 0)), TWTTimeRange(on(12, 0), on(12, 30), wtsmPause),
                             TWTTimeRange(on(12, 30), on(16, 0))};
    const std::string before = show(stamped);
    // The stamped pause already fills the break, so there is nothing left to cut.
    w.CutOutFixedBreaks(stamped);
    EXPECT_EQ(show(stamped), before);

    TWTTimeRanges edges = {TWTTimeRange(on(8, 0), on(12, 10)), TWTTimeRange(on(12, 20), on(15, 0)),
                           TWTTimeRange(on(12, 5), on(12, 25))};
    // Ends inside the break move to its limits: 12:10 back to 12:00 and 12:20 on to 12:30. A range
    // lying wholly inside, 12:05 to 12:25, is widened to the full break instead.
    w.CutOutFixedBreaks(edges);
    EXPECT_EQ(show(edges),
              "0 08:00-0 12:00:00.000/0, 0 12:30-0 15:00:00.000/0, 0 12:00-0 12:30:00.000/0");

    w.breakmode = wtbmFlexiBreak;
    TWTTimeRanges flexible = {TWTTimeRange(on(8, 0), on(16, 0))};
    // The day model still has its fixed break, but the week's break mode decides whether it is
    // cut.
    w.CutOutFixedBreaks(flexible);
    EXPECT_EQ(flexible.size(), 1u);
}
