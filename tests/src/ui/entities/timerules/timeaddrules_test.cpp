// The after-the-fact entry's arithmetic without a database: the three entry
// modes, the split over working days, the week fields and the next start.

#include "timeaddrules.h"

#include "datefunc.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks the calculations behind an after-the-fact entry by passing plain structs in and comparing
// the results with fixed numbers. KLTimeAddComputeSpan turns an input into start, end and worked
// minutes, and its result feeds the rule for the next start; the split, week, refusal and view
// functions are called on their own. Times of day are minutes since midnight, durations are
// minutes, and the daily working time is in hours. The tests share nothing but two constant keys
// and small helpers, so they do not depend on their order.
const QString kProject = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
const QString kUser = QStringLiteral("{71000000-0000-4000-8000-00000000000A}");

QString shown(TDateTime value) { return value.toQDateTime().toString(QStringLiteral("dd.MM. hh:mm")); }

// The day is Thursday 14 March 2024, and -1 stands for a time the mode does not take.
// input(klteHours, 480, -1, 240, 30) means a start at 08:00, no end, four hours of work and a
// pause of half an hour.
TKLTimeAddInput input(int mode, int from, int till, int hours, int pause)
{
    TKLTimeAddInput in;
    in.entryMode = mode;
    in.day = EncodeDate(2024, 3, 14);
    in.fromMinute = from;
    in.tillMinute = till;
    in.hoursMinutes = hours;
    in.pauseMinutes = pause;
    in.projectNr = kProject;
    in.userNr = kUser;
    return in;
}

struct ModeCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and free of blanks
    // and punctuation.
    const char *name;
    int mode, from, till, hours, pause;
    const char *start, *end;
    int minutes;
    // The start that the retroactive mode works out, as a minute of the day; -1 in the other
    // modes, where the start is entered.
    int retroStart;
};

class TimeAddModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TimeAddModes, TheSpanWrittenAndItsWorkedMinutesFollowTheMode)
{
    const ModeCase &c = GetParam();
    const TKLTimeAddSpan s = KLTimeAddComputeSpan(input(c.mode, c.from, c.till, c.hours, c.pause));
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(shown(s.from), QString::fromUtf8(c.start));
    EXPECT_EQ(shown(s.till), QString::fromUtf8(c.end));
    EXPECT_EQ(s.minutes, c.minutes);
    EXPECT_EQ(s.retroFromMinute, c.retroStart);
}

// An end before the start falls on the next day, so 22:00 to 02:00 is 240 minutes. A pause within
// from and till is taken off, 240 - 30 = 210. In the hours mode it moves the end instead, 08:00 +
// 240 + 30 = 12:30, and 240 stay worked. The retroactive mode goes back 120 minutes from 17:00 to
// 15:00, then the pause of 15 moves the end to 17:15.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimeAddModes,
    ::testing::Values(ModeCase{"FromTillOverMidnight", klteFromTill, 22 * 60, 2 * 60, 0, 0, "14.03. 22:00",
                               "15.03. 02:00", 240, -1},
                      ModeCase{"FromTillWithPauseInside", klteFromTill, 8 * 60, 12 * 60, 0, 30, "14.03. 08:00",
                               "14.03. 12:00", 210, -1},
                      ModeCase{"HoursAddThePauseOnTop", klteHours, 8 * 60, -1, 240, 30, "14.03. 08:00",
                               "14.03. 12:30", 240, -1},
                      ModeCase{"RetroactiveShowsTheStartAndEndsAfterThePause", klteRetroactive, -1, 17 * 60, 120,
                               15, "14.03. 15:00", "14.03. 17:15", 120, 15 * 60}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimeAddInput, MissingProjectUserDayOrHoursKeepsSavingOffAndMarksTheField)
{
    struct Case {
        const char *name;
        std::function<void(TKLTimeAddInput &)> change;
        std::function<bool(const TKLTimeAddMissing &)> marked;
    };
    // Each change spoils one field of an otherwise complete input, so the expected mark has a
    // single cause. Missing looks different per field: an empty key, day 0, zero hours or minute
    // -1. The price group counts as missing once it is required and none is set.
    const std::vector<Case> cases{
        {"project", [](TKLTimeAddInput &in) { in.projectNr.clear(); },
         [](const TKLTimeAddMissing &m) { return m.project; }},
        {"employee", [](TKLTimeAddInput &in) { in.userNr.clear(); }, [](const TKLTimeAddMissing &m) { return m.user; }},
        {"day", [](TKLTimeAddInput &in) { in.day = 0; }, [](const TKLTimeAddMissing &m) { return m.day; }},
        {"hours", [](TKLTimeAddInput &in) { in.hoursMinutes = 0; },
         [](const TKLTimeAddMissing &m) { return m.hours; }},
        {"start", [](TKLTimeAddInput &in) { in.fromMinute = -1; },
         [](const TKLTimeAddMissing &m) { return m.fromTime; }},
        {"price group", [](TKLTimeAddInput &in) { in.pricegroupRequired = true; },
         [](const TKLTimeAddMissing &m) { return m.pricegroup; }},
    };
    const TKLTimeAddInput complete = input(klteHours, 8 * 60, -1, 240, 0);
    // The loop below proves something only if the unchanged input is complete, so a failure here
    // ends the test.
    ASSERT_TRUE(KLTimeAddComputeSpan(complete).complete);
    const TKLTimeAddMissing none = KLTimeAddMissingInputs(complete);
    EXPECT_FALSE(none.project || none.user || none.day || none.fromTime || none.retroTill || none.hours ||
                 none.pricegroup);
    for (const Case &c : cases) {
        TKLTimeAddInput in = complete;
        c.change(in);
        EXPECT_FALSE(KLTimeAddComputeSpan(in).complete) << c.name;
        EXPECT_TRUE(c.marked(KLTimeAddMissingInputs(in))) << c.name;
    }
    // a task instead of a project will do
    TKLTimeAddInput task = complete;
    task.projectNr.clear();
    task.todoNr = kProject;
    EXPECT_TRUE(KLTimeAddComputeSpan(task).complete);
}

TEST(TimeAddInput, AnEndEqualToTheStartIsNoSpan)
{
    // Equal times give 0 minutes and not a full day, although an end before the start does roll
    // over to the next day.
    const TKLTimeAddSpan s = KLTimeAddComputeSpan(input(klteFromTill, 9 * 60, 9 * 60, 0, 0));
    EXPECT_EQ(s.minutes, 0);
    EXPECT_FALSE(s.complete);
    // a pause longer than the span gives negative minutes, painted as a warning
    const TKLTimeAddSpan p = KLTimeAddComputeSpan(input(klteFromTill, 9 * 60, 10 * 60, 0, 90));
    // 60 minutes less a pause of 90 gives -30. The value is not cut off at zero, so a caller has
    // to look at complete before using it.
    EXPECT_EQ(p.minutes, -30);
    EXPECT_TRUE(p.negative);
    EXPECT_FALSE(p.complete);
}

TEST(TimeAddSplit, LongEntriesOfferTheWorkingDaysTheyNeed)
{
    struct Case {
        int minutes;
        double daily;
        int days;
    };
    // 0 means that no split is offered. At 8 hours a day, 9 hours still pass whole and one minute
    // more needs 2 days. 20 / 8 = 2.5 is rounded up to 3, while 48 hours divide evenly into 6.
    // Daily hours of 0 give 0 as well.
    for (const Case &c : {Case{20 * 60, 8, 3}, Case{9 * 60, 8, 0}, Case{9 * 60 + 1, 8, 2}, Case{30 * 60, 0, 0},
                          Case{48 * 60, 8, 6}})
        EXPECT_EQ(KLTimeAddSplitDays(c.minutes, c.daily), c.days) << c.minutes << " at " << c.daily;
    EXPECT_EQ(KLTimeAddSplitQuestion(20 * 60, 3, 8),
              QStringLiteral("Wie wollen Sie die 20,00 Stunden auf 3 Arbeitstage (a 8,0 Stunden) aufteilen?"));
}

TEST(TimeAddSplit, MondayToFridayFromAFridaySkipsTheWeekendFromTheSameStart)
{
    // The arguments are first day, start minute, worked minutes, pause, daily hours and week mode.
    // Friday and Monday take 480 minutes each, and Tuesday gets the remaining 240.
    const QList<TKLTimeAddPart> parts =
        KLTimeAddSplitOverDays(EncodeDate(2024, 3, 15), 8 * 60, 20 * 60, 0, 8, kltwMonFri);
    ASSERT_EQ(parts.size(), 3);
    const QStringList expected{QStringLiteral("15.03. 08:00-16:00 480"), QStringLiteral("18.03. 08:00-16:00 480"),
                               QStringLiteral("19.03. 08:00-12:00 240")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(parts[i].from) + u'-' + parts[i].till.toQDateTime().toString(QStringLiteral("hh:mm")) +
                      u' ' + QString::number(parts[i].minutes),
                  expected[i]);
    // Monday to Saturday and every day take the Saturday and the Sunday
    EXPECT_EQ(shown(KLTimeAddSplitOverDays(EncodeDate(2024, 3, 15), 480, 1200, 0, 8, kltwMonSat)[1].from),
              QStringLiteral("16.03. 08:00"));
    // This call starts on Saturday 16 March, so its second part has to be the Sunday.
    EXPECT_EQ(shown(KLTimeAddSplitOverDays(EncodeDate(2024, 3, 16), 480, 1200, 0, 8, kltwMonSun)[1].from),
              QStringLiteral("17.03. 08:00"));
}

TEST(TimeAddSplit, EachPartSpansItsMinutesPlusItsPauseShareSoThatNothingIsLost)
{
    const QList<TKLTimeAddPart> parts =
        KLTimeAddSplitOverDays(EncodeDate(2024, 3, 15), 8 * 60, 20 * 60, 61, 8, kltwMonFri);
    ASSERT_EQ(parts.size(), 3);
    int worked = 0, pause = 0;
    for (const TKLTimeAddPart &p : parts) {
        // The dates are fractions of a day, so the difference is rounded to whole minutes; cutting
        // it off could lose one. The first part must give 480 + 20 = 500.
        const int span = int(std::llround((p.till.days() - p.from.days()) * 24 * 60));
        EXPECT_EQ(span, p.minutes + p.pause);
        worked += span - p.pause;
        pause += p.pause;
    }
    // 1200 and 61 are the numbers handed in. 61 does not divide by three, so the shares are 20, 20
    // and 21 and still add up.
    EXPECT_EQ(worked, 1200);
    EXPECT_EQ(pause, 61);
    EXPECT_EQ(parts[0].pause, 20);
    EXPECT_EQ(parts[2].pause, 21);   // the remainder goes to the last part
}

TEST(TimeAddWeek, TheDayButtonsStepAcrossWeeksAndYears)
{
    struct Case {
        TKLIsoWeekDay from;
        int direction;
        TKLIsoWeekDay to;
    };
    // A day is given as year, week and weekday, with Monday as 1 and Sunday as 7. The year is the
    // one the ISO week belongs to, so a step over its end depends on whether it has 52 or 53
    // weeks.
    const std::vector<Case> cases{
        {{2024, 11, 6}, +1, {2024, 11, 7}},   // Saturday -> Sunday
        {{2024, 11, 7}, +1, {2024, 12, 1}},   // Sunday -> Monday of the next week
        {{2024, 52, 7}, +1, {2025, 1, 1}},    // 2024 has 52 ISO weeks
        {{2020, 53, 7}, +1, {2021, 1, 1}},    // 2020 has 53
        {{2021, 1, 1}, -1, {2020, 53, 7}},    // back from Monday of week 1
        {{2024, 11, 3}, -1, {2024, 11, 2}},
    };
    for (const Case &c : cases) {
        const TKLIsoWeekDay got = KLIsoWeekStep(c.from, c.direction);
        EXPECT_EQ(got, c.to) << c.from.year << "/" << c.from.week << "/" << c.from.weekday << " -> " << got.year
                             << "/" << got.week << "/" << got.weekday;
        // the fields name the day they step to
        EXPECT_EQ(KLIsoWeekDayOf(DateFromIsoWeek(got.year, got.week, got.weekday)), got);
    }
    // the week of a day early in January belongs to the year before
    EXPECT_EQ(KLIsoWeekDayOf(EncodeDate(2021, 1, 3)), (TKLIsoWeekDay{2020, 53, 7}));
}

TEST(TimeAddNext, TheNextStartContinuesWhereTheEntryEndedOrAtEight)
{
    const TKLTimeAddInput fromTill = input(klteFromTill, 8 * 60, 10 * 60, 0, 0);
    EXPECT_EQ(KLTimeAddNextStartMinute(fromTill, KLTimeAddComputeSpan(fromTill), 8), 10 * 60);
    const TKLTimeAddInput hours = input(klteHours, 8 * 60, -1, 240, 30);
    // 08:00 plus 240 worked minutes is 12:00, although the span itself ends at 12:30: the pause
    // does not count towards the next start.
    EXPECT_EQ(KLTimeAddNextStartMinute(hours, KLTimeAddComputeSpan(hours), 8), 12 * 60);
    // hours beyond the daily hours plus one start the next entry at 08:00
    const TKLTimeAddInput longHours = input(klteHours, 10 * 60, -1, 600, 0);
    // 600 minutes are more than (8 + 1) * 60 = 540; otherwise the next start would be 20:00.
    EXPECT_EQ(KLTimeAddNextStartMinute(longHours, KLTimeAddComputeSpan(longHours), 8), 8 * 60);
}

TEST(TimeAddRefusal, TheChecksInFrontOfASaveRefuseInTheirOrderWithTheirTexts)
{
    struct Case {
        const char *name;
        std::function<void(TKLTimeAddFacts &)> change;
        const char *caption;
        const char *text;
    };
    // Each case starts from facts that allow the save and changes what one refusal needs. The
    // assignment case sets three of them: the assignment must be required, must be absent, and the
    // employee's name goes into the text.
    const std::vector<Case> cases{
        {"closed project", [](TKLTimeAddFacts &f) { f.projectBookable = false; }, "Nachtrag nicht möglich",
         "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."},
        {"not assigned",
         [](TKLTimeAddFacts &f) {
             f.assignmentRequired = true;
             f.assigned = false;
             f.employeeName = QStringLiteral("Anna Albers");
         },
         "Nachtrag", "Sie können nur Zeiten für Projekte erfassen die dem Mitarbeiter \"Anna Albers\" zugeordnet wurden."},
        {"no time account", [](TKLTimeAddFacts &f) { f.timeAccount = false; }, "Kein Zeitkonto",
         "Das Projekt \"Kunde - Alpha\" wurde nicht als Zeitkonto freigeschaltet"},
        {"another employee", [](TKLTimeAddFacts &f) { f.employeeIsCurrentUser = false; }, "Rechtesystem",
         "Sie haben nicht das Recht Zeiten für andere Mitarbeiter zu erfassen."},
        {"tasks only", [](TKLTimeAddFacts &f) { f.tasksOnly = true; }, "Zeiten nur über Aufgaben buchen",
         "Bei diesem Projekt können die Zeiten nur auf Aufgaben gebucht werden!"},
        {"before the range",
         [](TKLTimeAddFacts &f) {
             f.rangeActive = true;
             f.rangeDays = 30;
         },
         "Nachtrag nicht möglich", "Nachträge sind nur bis zu 30 Tage rückwirkend erlaubt."},
    };
    TKLTimeAddFacts ok;
    ok.projectNr = kProject;
    ok.projectName = QStringLiteral("Kunde - Alpha");
    TKLTimeAddInput in = input(klteHours, 8 * 60, -1, 240, 0);
    in.day = EncodeDate(2024, 2, 12);   // 31 days before the 14th of March
    const TDateTime today = EncodeDateTime(2024, 3, 14, 10, 0, 0);
    // The day is 31 days back and still passes, because the range is not active in these facts.
    // The last case turns it on with 30 days and has the same day refused.
    EXPECT_FALSE(KLTimeAddSaveRefusal(in, ok, today).refused());
    for (const Case &c : cases) {
        TKLTimeAddFacts f = ok;
        c.change(f);
        const TKLTimeAddRefusal r = KLTimeAddSaveRefusal(in, f, today);
        EXPECT_EQ(r.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.name;
    }
    // the range counts whole days back from today; administrators are not held by it
    TKLTimeAddFacts range = ok;
    range.rangeActive = true;
    range.rangeDays = 30;
    // 13 February is exactly 30 days back. Measured to 10:00 today the gap is a little more than
    // 30 days, so counting the time of day would wrongly refuse it.
    in.day = EncodeDate(2024, 2, 13);
    EXPECT_FALSE(KLTimeAddSaveRefusal(in, range, today).refused());
    in.day = EncodeDate(2024, 2, 1);
    // 1 February is 42 days back, outside the range, so the administrator flag alone lets it
    // through.
    range.isAdmin = true;
    EXPECT_FALSE(KLTimeAddSaveRefusal(in, range, today).refused());
    // a task on a tasks-only project is fine, and the employee right lets one book for others
    TKLTimeAddFacts task = ok;
    task.tasksOnly = true;
    task.hasTask = true;
    task.employeeIsCurrentUser = false;
    task.mayBookForOthers = true;
    EXPECT_FALSE(KLTimeAddSaveRefusal(in, task, today).refused());
}

TEST(TimeAddView, TheClientPanelNeedsTheModuleTheRightAndTheFilter)
{
    struct Case {
        // The first row has all three conditions set and each of the others turns one off, so
        // dropping a condition makes a row fail.
        bool module, right, filter, shown;
    } cases[] = {{true, true, true, true},
                 {false, true, true, false},
                 {true, false, true, false},
                 {true, true, false, false}};
    for (const Case &c : cases)
        EXPECT_EQ(KLTimeAddClientPanelVisible(c.module, c.right, c.filter), c.shown)
            << c.module << c.right << c.filter;
    const QString client = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
    // The key passes through while the first argument is true. False, the key made of ones and a
    // text that is no GUID each give an empty result.
    EXPECT_EQ(KLTimeAddProjectClientFilter(true, client), client);
    EXPECT_EQ(KLTimeAddProjectClientFilter(false, client), QString());
    EXPECT_EQ(KLTimeAddProjectClientFilter(true, QStringLiteral("{11111111-1111-1111-1111-111111111111}")), QString());
    EXPECT_EQ(KLTimeAddProjectClientFilter(true, QStringLiteral("Kunde")), QString());
}

TEST(TimeAddView, TheSlowReadHintNeedsTwoSecondsOverALongPeriod)
{
    // Both conditions have to hold. Exactly 2 seconds are enough for a whole year, 1 second is too
    // short even for all dates, and 30 seconds over a single month show nothing.
    struct Case {
        qint64 seconds;
        TqvKLTreeFilterDate filter;
        bool shown;
    } cases[] = {{3, klfdDateAll, true},          {3, klfdDateLast7Days, false}, {1, klfdDateAll, false},
                 {2, klfdDateThisYear, true},     {2, klfdDateLastYear, true},   {30, klfdDateThisMonth, false}};
    for (const Case &c : cases)
        EXPECT_EQ(KLTimeAddPerformanceHintVisible(c.seconds, c.filter), c.shown) << c.seconds << ' ' << int(c.filter);
}

TEST(TimeAddView, A12HourClockWidensTheTimeEdits)
{
    EXPECT_EQ(KLTimeAddTimeEditWidth(QStringLiteral("AM")), 64);
    EXPECT_LT(KLTimeAddTimeEditWidth(QString()), 64);
}

} // namespace
} // namespace kl
