// A range that ends with a go at 23:59:59 (the first day of a night shift
// entered by hand) is read as ending at 23:59 but counts its minutes to
// 24:00: in the day total, in the longest span of work, and through the cuts
// at fixed breaks and extra-charge windows, where only the piece that keeps
// the old end keeps the mark. Without a database.

#include "wtdaycalc.h"

#include "wtbreaktimerules.h"
#include "wtovertimerules.h"
#include "wtworkmodels.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kDayEndWorkdayModel = QStringLiteral("{D1000000-0000-4000-8000-000000000001}");

// Wednesday, 4 March 2026.
TDateTime on(int h, int m)
{
    return EncodeDate(2026, 3, 4) + EncodeTime(h, m, 0);
}

TWTTimeRange endingTheDay(TDateTime from, TWTStampMode mode = wtsmWorktime)
{
    return TWTTimeRange(from, on(23, 59), mode, false, false, false, true);
}

// "hh:mm-hh:mm" with a "*" for the mark, per range.
std::string showDayEnd(const TWTTimeRanges &ranges)
{
    std::string out;
    for (const TWTTimeRange &r : ranges) {
        if (!out.empty())
            out += ", ";
        out += r.fromtime.toQDateTime().toString(QStringLiteral("hh:mm")).toStdString() + "-" +
               r.tilltime.toQDateTime().toString(QStringLiteral("hh:mm")).toStdString() + (r.tillendsday ? "*" : "");
    }
    return out;
}

} // namespace

TEST(WTDayEnd, TheDayTotalCountsTheLastMinuteOfTheDay)
{
    TWTWorkmodelday weekday;
    weekday.workmodelday_nr = kDayEndWorkdayModel;
    weekday.active = true;
    weekday.hoursday = 8;
    TWTOvertimeRule overtime;
    overtime.active = true;
    TWTWorkmodelweek week;
    week.active = true;
    for (int d = 0; d < 7; ++d) {
        week.workmodelday_nr[d] = kDayEndWorkdayModel;
        week.workmodelday[d] = &weekday;
    }
    week.overtimerule = &overtime;
    struct Case {
        const char *what;
        bool mark;
        double actual;
    };
    for (const Case c : {Case{"marked", true, 2.0}, Case{"a go at 23:59", false, 119 / 60.0}}) {
        SCOPED_TRACE(c.what);
        TWTDayCalcInput in;
        in.day = EncodeDate(2026, 3, 4);
        in.today = EncodeDate(2026, 3, 16);
        in.week = &week;
        in.daymodel = &weekday;
        in.firstComeIsWorkday = true;
        in.pairs.emplace_back(on(22, 0), on(23, 59), wtsmWorktime, false, false, false, c.mark);
        const TWTDayCalcResult r = CalculateWorktimetotal(in);
        EXPECT_NEAR(r.actualhours, c.actual, 1e-6);
        EXPECT_NEAR(r.overtimehours, c.actual - 8, 1e-6);
        // The last go stays as it was read.
        EXPECT_EQ(r.lastgo.toQDateTime(), on(23, 59).toQDateTime());
    }
    // A running pair has no end to count.
    TWTDayCalcInput running;
    running.day = EncodeDate(2026, 3, 4);
    running.today = running.day;
    running.week = &week;
    running.daymodel = &weekday;
    running.pairs.emplace_back(on(22, 0), on(23, 59), wtsmWorktime, false, false, true, true);
    EXPECT_NEAR(CalculateWorktimetotal(running).actualhours, 0.0, 1e-6);
}

TEST(WTDayEnd, OnlyThePieceThatKeepsTheEndKeepsTheMark)
{
    TWTOvertimeRule rule;
    rule.active = true;
    rule.extracharge50_from = EncodeTime(20, 0, 0);
    rule.extracharge50_till = EncodeTime(22, 0, 0);
    rule.extracharge100_from = EncodeTime(23, 0, 0);
    rule.extracharge100_till = EncodeTime(23, 30, 0);
    TWTWorkmodelweek w;
    w.overtimerule = &rule;
    TWTTimeRanges late = {endingTheDay(on(19, 0))};
    w.SplitTimestampsForExtraCharge(late);
    EXPECT_EQ(showDayEnd(late), "19:00-20:00, 20:00-22:00, 22:00-23:00, 23:00-23:30, 23:30-23:59*");

    struct Case {
        const char *what;
        int breakFromH, breakFromM, breakTillH, breakTillM;
        const char *expected;
    };
    const Case cases[] = {
        {"a break inside", 21, 0, 21, 30, "20:00-21:00, 21:30-23:59*"},
        {"a break over the end", 23, 0, 23, 59, "20:00-23:00"},
        {"a break over the start", 19, 0, 20, 30, "20:30-23:59*"},
    };
    TWTWorkmodelday d;
    d.workmodelday_nr = kDayEndWorkdayModel;
    TWTWorkmodelweek fixed;
    fixed.breakmode = wtbmFixBreak;
    for (auto &p : fixed.workmodelday)
        p = &d;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        d.fixedbreak1_from = EncodeTime(c.breakFromH, c.breakFromM, 0);
        d.fixedbreak1_till = EncodeTime(c.breakTillH, c.breakTillM, 0);
        TWTTimeRanges ranges = {endingTheDay(on(20, 0))};
        fixed.CutOutFixedBreaks(ranges);
        EXPECT_EQ(showDayEnd(ranges), c.expected);
    }
}

TEST(WTDayEnd, TheLongestSpanOfWorkRunsToMidnight)
{
    TWTWorkmodelweek w;
    const TWTTimeRanges ranges = {endingTheDay(on(18, 0))};
    EXPECT_NEAR(w.GetLongestUninterruptedRange(&ranges, 6), 6.0, 1e-9);
}
