// The check-reader schedule driven pass by pass with a fixed clock: first due
// times, the order of one pass, intervals measured from the end of a run,
// daily tasks that fell behind, failing tasks, and the manager's own tasks
// (clocks and the daily restart).
#include "cardreader.h"
#include "cardreaderschedule.h"
#include "kl_managertestenv.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::local;
using kl::test::str;

namespace {

// The schedule answers with TDateTime while the fixed clock is set with a QDateTime, so expected
// due times are built here and the moments of a pass with local().
TDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return EncodeDateTime(y, mo, d, h, mi, s);
}

// Moves the fixed clock to `moment` and runs one pass at that time.
QStringList passAt(TKLCardreaderSchedule &schedule, FixedClock &clock, const QDateTime &moment)
{
    // The clock must move before Now() is read. It also stays at this moment during the pass, and
    // a handler that moves it on changes the end of its run, from which an interval is counted.
    clock.set(moment);
    return schedule.RunDuePass(Now());
}

// Holds the clock that Now() follows in these tests. `fixed` is declared before `clock` because
// members are initialised in that order and `clock` is built from it; the shared pointer lets a
// test go on moving the time. It begins five seconds before midnight, so a daily task at 00:00 is
// only a few passes away.
class ScheduleTest : public ::testing::Test {
protected:
    ScheduleTest() : fixed(std::make_shared<FixedClock>(local(2024, 3, 4, 23, 59, 55))), clock(fixed) {}
    std::shared_ptr<FixedClock> fixed;
    ScopedClock clock;
};

TEST_F(ScheduleTest, FirstDueTimesFollowFromTheStart)
{
    TKLCardreaderSchedule s;
    s.AddDailyTask(QStringLiteral("midnight"), 0);
    s.AddDailyTask(QStringLiteral("three"), EncodeTime(3, 0, 0));
    // The second argument is the delay before the first run in milliseconds, the function gives
    // the interval after each run. Started at 01:00:00 the task is therefore first due at
    // 01:00:10, and the 3 s play no part yet.
    s.AddIntervalTask(QStringLiteral("ten seconds"), 10'000, [] { return qint64(3'000); });
    EXPECT_FALSE(s.Started());
    // A due time of zero means there is none: a task has it before Start, and an unknown name gets
    // it as well.
    EXPECT_EQ(s.DueTime(QStringLiteral("midnight")).days(), 0.0);
    EXPECT_TRUE(s.RunDuePass(Now()).isEmpty());   // nothing runs before the start

    // Started at 01:00: the daily tasks are first due on the next day, even 03:00.
    fixed->set(local(2024, 3, 4, 1, 0, 0));
    // At 01:00 the task for 03:00 could still run the same day, yet its first due time is 5.3.
    // 03:00: a daily task never runs on the day of the start.
    s.Start(Now());
    EXPECT_TRUE(s.Started());
    EXPECT_EQ(s.DueTime(QStringLiteral("midnight")), at(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(s.DueTime(QStringLiteral("three")), at(2024, 3, 5, 3, 0, 0));
    EXPECT_EQ(s.DueTime(QStringLiteral("ten seconds")), at(2024, 3, 4, 1, 0, 10));
    EXPECT_EQ(s.DueTime(QStringLiteral("unknown")).days(), 0.0);
    // The names come back in the order in which the tasks were added, not sorted by due time: "ten
    // seconds" is due first and stands last.
    EXPECT_EQ(s.TaskNames(), (QStringList{QStringLiteral("midnight"), QStringLiteral("three"),
                                          QStringLiteral("ten seconds")}));
}

TEST_F(ScheduleTest, IntervalIsCountedFromTheEndOfTheRun)
{
    TKLCardreaderSchedule s;
    int runs = 0;
    // Moving the clock inside the handler stands in for a slow run. Only the first run does so, so
    // the second one shows the plain interval from 12:00:18 to 12:00:21.
    s.AddIntervalTask(QStringLiteral("poll"), 10'000, [] { return qint64(3'000); }, [&] {
        ++runs;
        if (runs == 1)
            fixed->advanceMSecs(5'000);   // this poll takes five seconds
    });
    fixed->set(local(2024, 3, 4, 12, 0, 0));
    s.Start(Now());
    // One second early the task must not run; the next pass, exactly at the due time, must run it.
    EXPECT_TRUE(passAt(s, *fixed, local(2024, 3, 4, 12, 0, 9)).isEmpty());
    EXPECT_EQ(passAt(s, *fixed, local(2024, 3, 4, 12, 0, 10)), QStringList{QStringLiteral("poll")});
    // Ended at 12:00:15: next 3 s after that.
    EXPECT_EQ(s.DueTime(QStringLiteral("poll")), at(2024, 3, 4, 12, 0, 18));
    EXPECT_TRUE(passAt(s, *fixed, local(2024, 3, 4, 12, 0, 17)).isEmpty());
    // Counted from the start of the first run (12:00:10) the task would have been due at 12:00:13
    // and then run in the pass at 12:00:17 already.
    EXPECT_EQ(passAt(s, *fixed, local(2024, 3, 4, 12, 0, 18)).size(), 1);
    EXPECT_EQ(s.DueTime(QStringLiteral("poll")), at(2024, 3, 4, 12, 0, 21));
    EXPECT_EQ(runs, 2);
}

TEST_F(ScheduleTest, IntervalIsReadAfterEachRun)
{
    TKLCardreaderSchedule s;
    // Captured by reference, so the change after Start reaches the schedule. The run at 12:00:01
    // is followed by 7 s, giving 12:00:08; an interval kept from the start would give 12:00:04.
    qint64 interval = 3'000;
    s.AddIntervalTask(QStringLiteral("poll"), 1'000, [&] { return interval; });
    fixed->set(local(2024, 3, 4, 12, 0, 0));
    s.Start(Now());
    interval = 7'000;
    passAt(s, *fixed, local(2024, 3, 4, 12, 0, 1));
    EXPECT_EQ(s.DueTime(QStringLiteral("poll")), at(2024, 3, 4, 12, 0, 8));
}

TEST_F(ScheduleTest, DailyTaskThatFellBehindRunsOncePerPassUntilCaughtUp)
{
    TKLCardreaderSchedule s;
    int runs = 0;
    // The next due time is the last due time plus one day, not the next 03:00 after now. By 8.3.
    // 10:00 four runs are owed (5.3., 6.3., 7.3. and 8.3.), and a pass works off one of them.
    s.AddDailyTask(QStringLiteral("three"), EncodeTime(3, 0, 0), [&] { ++runs; });
    fixed->set(local(2024, 3, 4, 12, 0, 0));
    s.Start(Now());   // first due 5.3. 03:00
    // Nobody ran a pass for three days.
    const QDateTime late = local(2024, 3, 8, 10, 0, 0);
    EXPECT_EQ(passAt(s, *fixed, late).size(), 1);
    // After the first late run the due time has moved from 5.3. to 6.3. only, which is still in
    // the past, so the pass one second later finds the task due again.
    EXPECT_EQ(s.DueTime(QStringLiteral("three")), at(2024, 3, 6, 3, 0, 0));
    EXPECT_EQ(passAt(s, *fixed, late.addSecs(1)).size(), 1);
    EXPECT_EQ(passAt(s, *fixed, late.addSecs(2)).size(), 1);
    EXPECT_EQ(passAt(s, *fixed, late.addSecs(3)).size(), 1);   // the one due 8.3. 03:00
    // With the run for 8.3. done the next due time is 9.3. 03:00, which lies ahead, so the task
    // rests.
    EXPECT_TRUE(passAt(s, *fixed, late.addSecs(4)).isEmpty());
    EXPECT_EQ(s.DueTime(QStringLiteral("three")), at(2024, 3, 9, 3, 0, 0));
    EXPECT_EQ(runs, 4);
}

TEST_F(ScheduleTest, AFailingTaskIsReportedAndTheOthersStillRun)
{
    TKLCardreaderSchedule s;
    QStringList reported;
    int after = 0;
    // The failing task is added first on purpose: if its exception left the pass, "good" would
    // never get its turn.
    s.AddIntervalTask(QStringLiteral("bad"), 1'000, [] { return qint64(1'000); },
                      [] { throw Exception(QStringLiteral("boom")); });
    s.AddIntervalTask(QStringLiteral("good"), 1'000, [] { return qint64(1'000); }, [&] { ++after; });
    s.SetExceptionHandler([&](const QString &task, const QString &message) { reported << task + u':' + message; });
    s.Start(Now());
    // A task that threw still counts as run and is named in the result of the pass.
    EXPECT_EQ(passAt(s, *fixed, local(2024, 3, 4, 23, 59, 56)),
              (QStringList{QStringLiteral("bad"), QStringLiteral("good")}));
    EXPECT_EQ(reported, QStringList{QStringLiteral("bad:boom")});
    EXPECT_EQ(after, 1);
    // The failed run moves the due time on like any other, from 23:59:56 to 23:59:57, so the task
    // is tried again after its interval.
    EXPECT_EQ(s.DueTime(QStringLiteral("bad")), at(2024, 3, 4, 23, 59, 57));
}

TEST_F(ScheduleTest, HandlersCanBeInstalledLaterAndTasksReplacedByName)
{
    TKLCardreaderSchedule s;
    int a = 0;
    s.AddIntervalTask(QStringLiteral("hook"), 1'000, [] { return qint64(1'000); });
    // Task names are matched without regard to case. An unknown name yields false and adds no
    // task, as the list of names below shows.
    EXPECT_TRUE(s.SetTaskHandler(QStringLiteral("HOOK"), [&] { ++a; }));
    EXPECT_FALSE(s.SetTaskHandler(QStringLiteral("missing"), [] {}));
    // Adding a task under an existing name replaces its handler and its times and leaves one
    // entry. By 23:59:57 both first delays, 1 s and 2 s, would be over, so a result of 10 proves
    // that only the new handler ran; 1 or 11 would show the old one alive.
    s.AddIntervalTask(QStringLiteral("hook"), 2'000, [] { return qint64(1'000); }, [&] { a += 10; });
    EXPECT_EQ(s.TaskNames(), QStringList{QStringLiteral("hook")});
    s.Start(Now());
    passAt(s, *fixed, local(2024, 3, 4, 23, 59, 57));
    EXPECT_EQ(a, 10);
}

// ---------------------------------------------------------------- the manager's schedule

class ManagerScheduleTest : public ScheduleTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // config folder.
    void SetUp() override { ASSERT_TRUE(configDir.isValid()); }
    void writeIni(const QString &text) { kl::test::writeFile(configDir.iniPath(), text.toUtf8()); }
    // The log handler writes into the fixture, so the manager must not outlive it; the tests keep
    // it in a local variable. The tests write the INI before they call this.
    std::unique_ptr<TKLCardreader> makeManager()
    {
        auto m = std::make_unique<TKLCardreader>();
        m->SetOnLog([this](TKLCardreader *, const QString &line) { log << line; });
        return m;
    }
    kl::test::ManagerConfigDir configDir;
    QStringList log;
};

TEST_F(ManagerScheduleTest, TasksRunInTheirOrderWithTheirFirstDueTimes)
{
    writeIni(QString());
    auto m = makeManager();
    TKLCardreaderSchedule &s = m->Schedule();
    // This is also the order within one pass when several tasks are due together. The checks below
    // take their task names from this list by index.
    const QStringList order = {QStringLiteral("SetCorrectTimeAll"),   QStringLiteral("RestartDevice"),
                               QStringLiteral("CheckReader"),         QStringLiteral("CheckReaderCommands"),
                               QStringLiteral("CheckReaderCommandsDatabase"), QStringLiteral("WriteListUsers"),
                               QStringLiteral("EnsureHolidays")};
    EXPECT_EQ(s.TaskNames(), order);
    EXPECT_EQ(KLCardreaderTaskName(TKLCardreaderTask::CheckReader), QStringLiteral("CheckReader"));

    s.Start(Now());   // 4.3. 23:59:55
    EXPECT_EQ(s.DueTime(order[0]), at(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(s.DueTime(order[1]), at(2024, 3, 5, 0, 0, 0));
    // Counted from 23:59:55, the first delays are 10 s for CheckReader, 1 s for
    // CheckReaderCommands and 15 s for CheckReaderCommandsDatabase. The other four are daily tasks
    // with a fixed time of day.
    EXPECT_EQ(s.DueTime(order[2]), at(2024, 3, 5, 0, 0, 5));
    EXPECT_EQ(s.DueTime(order[3]), at(2024, 3, 4, 23, 59, 56));
    EXPECT_EQ(s.DueTime(order[4]), at(2024, 3, 5, 0, 0, 10));
    EXPECT_EQ(s.DueTime(order[5]), at(2024, 3, 5, 3, 0, 0));
    EXPECT_EQ(s.DueTime(order[6]), at(2024, 3, 5, 0, 30, 0));
}

TEST_F(ManagerScheduleTest, TheFirstPollDelayComesFromTheIni)
{
    struct Case {
        QString ini;
        TDateTime due;
    };
    // Without the key the delay is 10 s (00:00:05), a value of 1 gives 23:59:56. A negative value
    // counts as zero: -5 makes the poll due at the start itself and not at 23:59:50.
    const Case cases[] = {
        {QString(), at(2024, 3, 5, 0, 0, 5)},
        {QStringLiteral("[General]\nFirstPollDelay=1\n"), at(2024, 3, 4, 23, 59, 56)},
        {QStringLiteral("[General]\nFirstPollDelay=-5\n"), at(2024, 3, 4, 23, 59, 55)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        writeIni(c.ini);
        auto m = makeManager();
        m->Schedule().Start(Now());   // 4.3. 23:59:55
        EXPECT_EQ(m->Schedule().DueTime(QStringLiteral("CheckReader")), c.due);
    }
}

TEST_F(ManagerScheduleTest, StartedBeforeMidnightTheClocksComeFirstThenThePoll)
{
    writeIni(QString());
    auto m = makeManager();
    QList<QPair<QString, TDateTime>> ran;
    // The handler notes the time of each poll, so the test sees the interval between runs as well
    // as the passes. The command task gets an empty handler but keeps its place in the order.
    m->SetTaskHandler(TKLCardreaderTask::CheckReader, [&] { ran << qMakePair(QStringLiteral("poll"), Now()); });
    m->SetTaskHandler(TKLCardreaderTask::CheckReaderCommands, [&] {});
    m->Schedule().Start(Now());   // 23:59:55
    QList<QPair<QDateTime, QStringList>> passes;
    QDateTime t = local(2024, 3, 4, 23, 59, 55);
    // Fifteen passes, one per second, from 23:59:55 to 00:00:09. The poll runs at 00:00:05 and
    // 00:00:08; its next turn at 00:00:11 lies outside, which is why exactly two runs are
    // expected.
    for (int i = 0; i <= 14; ++i, t = t.addSecs(1))
        passes << qMakePair(t, passAt(m->Schedule(), *fixed, t));

    int clocksPass = -1, pollPass = -1;
    for (int i = 0; i < passes.size(); ++i) {
        // Only the first pass that holds the task is kept, later ones are ignored.
        if (clocksPass < 0 && passes[i].second.contains(QStringLiteral("SetCorrectTimeAll")))
            clocksPass = i;
        if (pollPass < 0 && passes[i].second.contains(QStringLiteral("CheckReader")))
            pollPass = i;
    }
    // Asserted, not only expected, because the next line uses the value as an index.
    ASSERT_GE(clocksPass, 0);
    EXPECT_EQ(passes[clocksPass].first, local(2024, 3, 5, 0, 0, 0));
    ASSERT_GE(pollPass, 0);
    EXPECT_EQ(passes[pollPass].first, local(2024, 3, 5, 0, 0, 5));
    EXPECT_LT(clocksPass, pollPass);
    ASSERT_EQ(ran.size(), 2);   // 00:00:05 and 00:00:08
    EXPECT_EQ(ran[1].second, at(2024, 3, 5, 0, 0, 8));
    // Within the midnight pass the clocks come before the restart and the commands.
    EXPECT_EQ(passes[clocksPass].second,
              (QStringList{QStringLiteral("SetCorrectTimeAll"), QStringLiteral("RestartDevice"),
                           QStringLiteral("CheckReaderCommands")}));
}

TEST_F(ManagerScheduleTest, DailyRestartOnlyWhenSwitchedOnInTheIni)
{
    for (bool on : {true, false}) {
        // The switch stands in [general], next to a [General] that differs only in case.
        writeIni(QStringLiteral("[General]\nLogging=1\n[general]\nautorestartcardreader=%1\n").arg(on ? 1 : 0));
        log.clear();
        // The round before left the clock at 6.3., so it goes back before the next manager starts.
        fixed->set(local(2024, 3, 4, 23, 59, 55));
        auto m = makeManager();
        EXPECT_EQ(m->RestartCardreaderOnceADay(), on);
        m->Schedule().Start(Now());
        // Two midnights, one restart each: two log lines when the switch is on, none when it is
        // off.
        for (int day = 5; day <= 6; ++day)
            passAt(m->Schedule(), *fixed, local(2024, 3, day, 0, 0, 0));
        EXPECT_EQ(log.count(QStringLiteral("============= RESTART DEVICES ==============================")), on ? 2 : 0)
            << on << str(log.join(u'\n'));
    }
}

TEST_F(ManagerScheduleTest, AFailingTaskIsLoggedAndCounted)
{
    writeIni(QString());
    auto m = makeManager();
    m->SetTaskHandler(TKLCardreaderTask::CheckReaderCommands, [] { throw Exception(QStringLiteral("kaputt")); });
    m->Schedule().Start(Now());
    // One second after the start only the command task is due, so the error count of 1 belongs to
    // it alone.
    passAt(m->Schedule(), *fixed, local(2024, 3, 4, 23, 59, 56));
    EXPECT_EQ(m->ErrorCount(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR (CheckReaderCommands): kaputt"))) << str(log.join(u'\n'));
}

// The other tests drive the schedule directly; this one goes through the manager's
// CheckReaderPass, which runs no task as long as the manager has not been switched on.
TEST_F(ManagerScheduleTest, NothingRunsWhileTheManagerIsOff)
{
    writeIni(QString());
    auto m = makeManager();
    int polls = 0;
    m->SetTaskHandler(TKLCardreaderTask::CheckReaderCommands, [&] { ++polls; });
    m->Schedule().Start(Now());
    fixed->set(local(2024, 3, 5, 0, 0, 30));
    // The pass reports true although no task ran, so the result does not tell whether work was
    // done.
    EXPECT_TRUE(m->CheckReaderPass(Now()));
    EXPECT_EQ(polls, 0);
    // The due time still lies 34 s in the past: an idle pass neither runs the overdue task nor
    // moves it on.
    EXPECT_EQ(m->Schedule().DueTime(QStringLiteral("CheckReaderCommands")), at(2024, 3, 4, 23, 59, 56));
}

} // namespace
