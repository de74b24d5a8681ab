// The running time entry on every test server: start, switch, pause, stop with
// rounding and totals, the double stop from two program instances, the
// refusals and the retroactive start; answers scripted.
#include "runningentry.h"

#include "configuration.h"
#include "dbfactory.h"
#include "kl_scriptedinteraction.h"
#include "kladconnection.h"
#include "klrunningentry.h"
#include "kl_sysutils.h"
#include "modelsql.h"
#include "timestampops.h"
#include "timestampsplit.h"
#include "timetexts.h"
#include "userstatus.h"
#include "pricetables_testkit.h"
#include "sysconfiguration.h"
#include "rights.h"

#include <QCoreApplication>
#include <functional>
#include "objectnames.h"
#include "projectops.h"
#include "projects_testkit.h"
#include "runningentry_testkit.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

using test::marchAt;

// Each test scripts the user's answers, starts, pauses or stops entries through the public
// functions, and then compares three places that must agree: the row in times, the totals stored
// on project and task, and the process-wide KLRunningEntry(). Messages and dialogs are read back
// from notifier and interaction.
class RunningEntryDbTest : public test::RunningEntryTestBase {
protected:
    void SetUp() override
    {
        RunningEntryTestBase::SetUp();
        // A skip or fatal failure in the base's SetUp leaves only that function, so it has to be
        // checked here before the fixture is used further.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Quick starts are refused without this setting; the test of that refusal switches it off
        // again itself.
        settings->QuickStartActive = true;
    }

    // Starts by project, by task with an empty project, or by both. With askRetro set, the minutes
    // to go back are asked for first, and the answer comes from notifier->numbers.
    bool start(const QString &project, const QString &task = QString(), bool askRetro = false)
    {
        return StartTimestampSimple(nullptr, project, task, QString(), askRetro, QString(), 0);
    }
    // Passes true as the third argument, which ends the entry without starting anything after it.
    // Tests that expect a follow-up, such as the stop project or the project interrupted by a
    // call, call StopTimestampNow themselves with false in that place.
    bool stopNow() { return StopTimestampNow(nullptr, QString(), true, false, QString(), false); }
    // Counts the entries that are not cancelled, running ones included, since tilltime is not
    // looked at.
    int liveEntries(const QString &project)
    {
        return count(QStringLiteral("select count(*) from times where project_nr = :p and storniert is null"),
                     {{"p", project}});
    }

    const QString T = testKey(3);
};

// The switch needs no stop in between: the second start closes the running entry, books its
// minutes and takes over the running status. Old end and new start are the same minute, so no time
// is lost or counted twice.
TEST_F(RunningEntryDbTest, StartingAnotherProjectClosesTheRunningOneAtTheNewStart)
{
    at(marchAt(9, 9, 0, 40));
    ASSERT_TRUE(start(P));
    const QString first = KLRunningEntry().ActiveTimes_nr;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    // Seconds are cut off, not rounded: 09:00:40 is stored as 09:00, and further down 10:17:59
    // becomes 10:17, where rounding would give 10:18.
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), first), marchAt(9, 9, 0));

    at(marchAt(9, 10, 17, 59));
    ASSERT_TRUE(start(Q));
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), first), marchAt(9, 9, 0));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), first), marchAt(9, 10, 17));
    // From 09:00 to 10:17 are 77 minutes, computed from the stored full minutes.
    EXPECT_EQ(entryMinutes(first), 77);
    EXPECT_EQ(projectMinutes(P), 77);
    const QString second = KLRunningEntry().ActiveTimes_nr;
    EXPECT_NE(second, first);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, Q);
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), second), Q);
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), second), marchAt(9, 10, 17));
    // The text "<null>" is what the helper returns for a null column; a null tilltime is the mark
    // of an entry that still runs.
    EXPECT_EQ(entryText(QStringLiteral("tilltime"), second), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("select lastactiveproject_nr from users where user_nr = :u"), {{"u", kUserS}}), P);
    EXPECT_EQ(text(QStringLiteral("select activeproject_nr from users where user_nr = :u"), {{"u", kUserS}}), Q);
    // A running entry adds nothing to its project's total; the minutes are booked when it is
    // closed.
    EXPECT_EQ(projectMinutes(Q), 0);
}

// Pause and rounding act one after the other: from 14:00 to 14:40 are 40 minutes, less 4 of pause
// leaves 36, and the rounding turns these into 45. The stored end is then moved to fit, 14:00 + 45
// + 4 = 14:49.
TEST_F(RunningEntryDbTest, PauseAndRoundingShapeTheClosedEntry)
{
    exec(QStringLiteral("update projects set fulltimestampmode = 4, fulltimestampthreshold = 0 where project_nr = ?"),
         {Q});
    at(marchAt(9, 14, 0));
    ASSERT_TRUE(start(Q));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 14, 5, 30));
    // The same call both opens and closes a pause. The first one fills pausedsince, the second, at
    // 14:09:10, clears it and adds the time between to minutespause.
    ASSERT_TRUE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
    EXPECT_FALSE(entryText(QStringLiteral("pausedsince"), entry) == QStringLiteral("<null>"));
    at(marchAt(9, 14, 9, 10));
    ASSERT_TRUE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
    EXPECT_EQ(entryText(QStringLiteral("pausedsince"), entry), QStringLiteral("<null>"));
    at(marchAt(9, 14, 40, 20));
    ASSERT_TRUE(stopNow());

    // The pause lasted 3 minutes 40 seconds and counts as 4, the distance between the minutes
    // 14:05 and 14:09.
    EXPECT_EQ(count(QStringLiteral("select minutespause from times where times_nr = :k"), {{"k", entry}}), 4);
    EXPECT_EQ(entryMinutes(entry), 45);
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), entry), marchAt(9, 14, 49));
    // The real end is kept beside the rounded one, so that the 14:40 can still be told from the
    // 14:49 in tilltime.
    EXPECT_EQ(entryTime(QStringLiteral("tilltimebeforerounding"), entry), marchAt(9, 14, 40));
    // The rounding mode is copied from the project to the entry, which therefore records the mode
    // it was closed with.
    EXPECT_EQ(count(QStringLiteral("select fulltimestampmode from times where times_nr = :k"), {{"k", entry}}), 4);
    EXPECT_EQ(projectMinutes(Q), 45);
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
    EXPECT_TRUE(KLRunningEntry().ActiveProject_nr.isEmpty());
}

// From 16:00:05 to 16:00:50 both ends fall into the minute 16:00, which makes an entry of 0
// minutes. Such a row is deleted outright and not just marked as cancelled, so the count below
// needs no condition on storniert.
TEST_F(RunningEntryDbTest, AStopWithinTheStartMinuteRemovesTheRow)
{
    // With this setting the notice about the deleted entry is looked for among interaction->alerts
    // instead of the notifier's messages.
    settings->UseBalloonHint = true;
    at(marchAt(9, 16, 0, 5));
    ASSERT_TRUE(start(P));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 16, 0, 50));
    ASSERT_TRUE(stopNow());
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where times_nr = :k"), {{"k", entry}}), 0);
    EXPECT_EQ(projectMinutes(P), 0);
    // Two alerts came in over start and stop, and the deletion notice is the second. The size is
    // asserted first because the next check reads index 1.
    ASSERT_EQ(interaction->alerts.size(), 2);
    EXPECT_TRUE(interaction->alerts[1].message.endsWith(
        QStringLiteral("Der Zeitstempel beträgt weniger als 1 Minute und wird gelöscht.")))
        << str(interaction->alerts[1].message);
}

// Two program instances of the same user on two connections: the second
// stop finds the entry closed and books nothing.
TEST_F(RunningEntryDbTest, ASecondStopOfTheSameEntryBooksNothing)
{
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    // Taken as a copy: KLRunningEntry() is one status for the whole process, and the stop further
    // down empties it.
    const TKLRunningEntry instanceA = KLRunningEntry();

    // Instance B reads the status: the same running entry.
    std::unique_ptr<TKLADConnection> second = KLDBCreateConnection(false);
    // Fatal on purpose, since the pointer is used as the main connection right after.
    ASSERT_NE(second, nullptr);
    // While the override is set, the second connection takes the place of the main one. The
    // earlier connection has to be put back each time, at the latest before second is destroyed at
    // the end of the test.
    TKLADConnection *previous = KLDBSetMainConnectionOverride(second.get());
    TKLRunningEntry instanceB;
    instanceB.ActiveTimes_nr = KLModelFirstValue(nullptr,
                                                 QStringLiteral("select times_nr from times where user_nr = :u and "
                                                                "tilltime is null and storniert is null"),
                                                 {{QStringLiteral("u"), kUserS}});
    instanceB.ActiveProject_nr = KLModelFirstValue(nullptr,
                                                   QStringLiteral("select project_nr from times where times_nr = :t"),
                                                   {{QStringLiteral("t"), instanceB.ActiveTimes_nr}});
    KLDBSetMainConnectionOverride(previous);
    EXPECT_EQ(instanceB.ActiveTimes_nr, instanceA.ActiveTimes_nr);

    at(marchAt(9, 9, 0));
    ASSERT_TRUE(stopNow());   // instance A

    at(marchAt(9, 9, 30));
    previous = KLDBSetMainConnectionOverride(second.get());
    // One process plays both instances: the stop of instance A has emptied the shared status, so
    // what B had read before is put in its place. B thus still believes that the entry is running.
    KLRunningEntry() = instanceB;
    const bool secondStop = stopNow();   // instance B
    KLDBSetMainConnectionOverride(previous);
    // A stop that finds the entry closed already counts as success, because the state the caller
    // wanted is reached.
    EXPECT_TRUE(secondStop);
    // Nothing booked: the status is read again.
    EXPECT_TRUE(broadcasts.contains(told(klitStatus, klicsRereadItem, QString()))) << str(broadcasts.join(u' '));
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
    EXPECT_TRUE(KLRunningEntry().ActiveProject_nr.isEmpty());

    const QString entry = instanceA.ActiveTimes_nr;
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), entry), marchAt(9, 8, 0));
    // The end stays at A's 09:00 with 60 minutes. Had the stop of B written as well, the entry
    // would end at 09:30 and hold 90.
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), entry), marchAt(9, 9, 0));
    EXPECT_EQ(entryMinutes(entry), 60);
    EXPECT_EQ(projectMinutes(P), 60);
    // No second row came into being either: the one entry of P is still the only one.
    EXPECT_EQ(liveEntries(P), 1);
}

// Runs the cases in order on the same project row, and each setup also undoes the obstacle of the
// one before it. The order of the list therefore matters, and a new case has to clear what its
// predecessor left behind.
TEST_F(RunningEntryDbTest, RefusedStartsWriteNothing)
{
    grant({KLRightProjectStart, KLRightTaskStart});
    addTask(T, P, 0, QStringLiteral("Aufgabe"));
    struct Case {
        const char *name;
        QString setup;
        QVariantList values;
        QString project, task, caption, text;
    };
    // Read once from the database, because three of the expected messages quote the project's
    // name.
    const QString name = KLGetProjectname(P);
    const QList<Case> cases = {
        {"archived", QStringLiteral("update projects set archived = ? where project_nr = ?"),
         {marchAt(1, 12, 0), P}, P, QString(), QStringLiteral("Projekt archiviert"),
         QStringLiteral("Das Projekt \"%1\" wurde bereits archiviert und kann nicht mehr gestartet werden.").arg(name)},
        {"billed", QStringLiteral("update projects set archived = null, state = 5 where project_nr = ?"), {P}, P,
         QString(), QStringLiteral("Projekt abgerechnet"),
         QStringLiteral("Das Projekt \"%1\" wurde bereits abgerechnet und kann nicht mehr gestartet werden.").arg(name)},
        {"no time account", QStringLiteral("update projects set state = 0, timeaccount = 0 where project_nr = ?"),
         {P}, P, QString(), QStringLiteral("Kein Zeitkonto"),
         QStringLiteral("Das Projekt \"%1\" wurde nicht als Zeitkonto freigeschaltet").arg(name)},
        {"done task", QStringLiteral("update todo set donedate = ? where todo_nr = ?"), {marchAt(2, 9, 0), T},
         QString(), T, QStringLiteral("Aufgabe bereits erledigt"),
         QStringLiteral("Diese Aufgabe ist bereits abgeschlossen und kann nicht gestartet werden.")},
    };
    at(marchAt(9, 9, 0));
    for (const Case &c : cases) {
        // The case before took away the time account of P, the project of the task. Without giving
        // it back, the start could be refused for the project and the task's own message would not
        // be reached.
        if (QString::fromLatin1(c.name) == QStringLiteral("done task"))
            exec(QStringLiteral("update projects set timeaccount = 1 where project_nr = ?"), {P});
        exec(c.setup, c.values);
        notifier->messages.clear();
        EXPECT_FALSE(start(c.project, c.task)) << c.name;
        // Exactly one message per refusal: the first obstacle found ends the start. The fatal
        // check also guards the index 0 used below.
        ASSERT_EQ(notifier->messages.size(), 1) << c.name;
        EXPECT_EQ(notifier->messages[0].caption, c.caption) << c.name;
        EXPECT_EQ(str(notifier->messages[0].text), str(c.text)) << c.name;
        // Counts the whole table, so an entry written for another project or without one would
        // show up too.
        EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 0) << c.name;
        EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty()) << c.name;
    }
}

// Starting by task alone has three effects: the project is taken from the task's row, the entry
// carries both keys, and the state of the task goes from 0 to 2.
TEST_F(RunningEntryDbTest, AStartedTaskIsInProgress)
{
    grant({KLRightProjectStart, KLRightTaskStart});
    addTask(T, P, 0, QStringLiteral("Aufgabe"));
    // The state is set explicitly so that the 2 found afterwards can only come from the start.
    exec(QStringLiteral("update todo set taskstate = 0 where todo_nr = ?"), {T});
    at(marchAt(9, 9, 0));
    ASSERT_TRUE(start(QString(), T));
    EXPECT_EQ(count(QStringLiteral("select taskstate from todo where todo_nr = :t"), {{"t", T}}), 2);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    EXPECT_EQ(KLRunningEntry().ActiveTodo_nr, T);
    EXPECT_EQ(entryText(QStringLiteral("todo_nr"), KLRunningEntry().ActiveTimes_nr), T);
}

// The entered minutes are counted back from 10:00. The new start must lie after the 09:30 at which
// the running entry began, since that entry is closed at the new start and would otherwise end
// before or at its own beginning.
TEST_F(RunningEntryDbTest, ARetroactiveStartIsAskedAgainUntilItLiesAfterTheRunningStart)
{
    grant({KLRightProjectStart, KLRightStartProjectsInPast});
    at(marchAt(9, 9, 30));
    ASSERT_TRUE(start(P));
    const QString old = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 10, 0));
    // Both signs count backwards. 120 leads to 08:00, before the running start at 09:30, and is
    // refused with a message; -20 leads to 09:40 and is accepted.
    notifier->numbers = {120, -20};
    notifier->messages.clear();
    ASSERT_TRUE(start(Q, QString(), true));
    // Two queries and one message: a refused input is asked for again within the same call, not
    // handed back to the caller as a failure.
    ASSERT_EQ(notifier->numberQueries.size(), 2);
    EXPECT_EQ(notifier->numberQueries[0].caption, QStringLiteral("Projekt rückwirkend starten"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(str(notifier->messages[0].text),
              str(QStringLiteral("Sie können hier keine Zeit wählen die vor/gleich dem Startzeitpunkt des laufenden "
                                 "Zeitstempels (09.03.2026 09:30) liegt.")));
    // The old entry ends at the entered time, not at the 10:00 of the input, and so gets 10
    // minutes, from 09:30 to 09:40.
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), old), marchAt(9, 9, 40));
    EXPECT_EQ(entryMinutes(old), 10);
    EXPECT_EQ(projectMinutes(P), 10);
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), KLRunningEntry().ActiveTimes_nr), marchAt(9, 9, 40));
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, Q);
}

// No number is scripted here, which the notifier answers like a cancelled input. The start is then
// given up as a whole; it does not fall back to starting at the current time.
TEST_F(RunningEntryDbTest, CancellingTheRetroactiveInputStartsNothing)
{
    grant({KLRightProjectStart, KLRightStartProjectsInPast});
    at(marchAt(9, 10, 0));
    EXPECT_FALSE(start(P, QString(), true));
    // Asked once: a cancelled input is final, unlike one that was refused.
    EXPECT_EQ(notifier->numberQueries.size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 0);
}

// Three calls against one entry that runs since 08:00: an end before the start, a cancelled input,
// and a valid end. Only the last may close the entry, and the first two must leave the running
// status as it was.
TEST_F(RunningEntryDbTest, CuttingStopsAtTheEnteredEndAfterTheStart)
{
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 10, 0));
    // Before the start: refused with its message, asked no more, still running.
    notifier->dateTimes = {TDateTime::fromQDateTime(marchAt(9, 7, 30))};
    // An impossible end gives up the call after its message, whereas the retroactive start asks
    // again.
    EXPECT_FALSE(CutActiveTimestamp(nullptr));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel kürzen"));
    EXPECT_EQ(str(notifier->messages[0].text),
              str(QStringLiteral("Fehler: Der Endzeitpunkt muss nach dem Startzeitpunkt liegen!")));
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, entry);
    // Cancelled: nothing.
    EXPECT_FALSE(CutActiveTimestamp(nullptr));
    // The list of scripted times was used up by the first call, so this second query was the
    // cancelled one.
    EXPECT_EQ(notifier->dateTimeQueries.size(), 2);
    // The input is offered with the current time, 10:00, as its start value.
    EXPECT_EQ(notifier->startDateTimes[1], TDateTime::fromQDateTime(marchAt(9, 10, 0)));

    notifier->dateTimes = {TDateTime::fromQDateTime(marchAt(9, 9, 15))};
    // From 08:00 to the entered 09:15 are 75 minutes; the 45 minutes up to the current 10:00 are
    // not booked.
    EXPECT_TRUE(CutActiveTimestamp(nullptr));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), entry), marchAt(9, 9, 15));
    EXPECT_EQ(entryMinutes(entry), 75);
    EXPECT_EQ(projectMinutes(P), 75);
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
}

// Discarding asks first. A "no" leaves the entry running; a "yes" stops it and then cancels it, so
// that its 40 minutes do not remain on the project.
TEST_F(RunningEntryDbTest, DiscardingStopsAndCancelsTheEntryWithItsMinutes)
{
    grant({KLRightProjectStart, KLRightDeleteTimestamp});
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 8, 40));
    notifier->answers = {mrNo};
    EXPECT_FALSE(DiscardActiveTimestamp(nullptr));
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, entry);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));

    notifier->answers = {mrYes};
    EXPECT_TRUE(DiscardActiveTimestamp(nullptr));
    EXPECT_EQ(liveEntries(P), 0);
    // The row is still there with storniert set, unlike an entry of less than a minute, which is
    // deleted.
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where times_nr = :k and storniert is not null"),
                    {{"k", entry}}),
              1);
    // Stopping books minutes and cancelling must take them off again; a missing second step would
    // leave 40 here.
    EXPECT_EQ(projectMinutes(P), 0);
}

// The project is picked before anything is stopped, so that a cancelled choice can leave the
// running entry untouched. After a choice the entry is stopped and moved, keeping its key and its
// times.
TEST_F(RunningEntryDbTest, RebookingMovesTheStoppedEntryToThePickedProject)
{
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 8, 30));
    // The picker cancelled (as the desktop's until its window lands): still running.
    EXPECT_FALSE(RebookActiveTimestamp(nullptr));
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, entry);
    ASSERT_EQ(interaction->projectPicks.size(), 1);
    EXPECT_EQ(interaction->projectPicks[0].caption, QStringLiteral("Zeitstempel umbuchen"));
    // The picker is given the project the entry is on at the moment.
    EXPECT_EQ(interaction->projectPicks[0].projectNr, P);
    EXPECT_EQ(interaction->projectPicks[0].mode, 384);

    interaction->projects = {Q};
    EXPECT_TRUE(RebookActiveTimestamp(nullptr));
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), entry), Q);
    EXPECT_EQ(entryMinutes(entry), 30);
    // All 30 minutes change sides: the totals of both projects are recalculated, the one left as
    // well as the one entered.
    EXPECT_EQ(projectMinutes(P), 0);
    EXPECT_EQ(projectMinutes(Q), 30);
}

TEST_F(RunningEntryDbTest, RebookingToATaskKeepsTheProject)
{
    grant({KLRightProjectStart, KLRightTaskStart});
    addTask(T, P, 0, QStringLiteral("Aufgabe"));
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    const QString entry = KLRunningEntry().ActiveTimes_nr;
    at(marchAt(9, 8, 20));
    interaction->tasks = {T};
    EXPECT_TRUE(RebookActiveTimestampToTask(nullptr));
    ASSERT_EQ(interaction->taskPicks.size(), 1);
    EXPECT_EQ(interaction->taskPicks[0].projectNr, P);
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), entry), P);
    EXPECT_EQ(entryText(QStringLiteral("todo_nr"), entry), T);
    // The same 20 minutes appear in both totals, that of the project and that of the task. They
    // are two views of one entry and not to be added up.
    EXPECT_EQ(projectMinutes(P), 20);
    EXPECT_EQ(taskMinutes(T), 20);
}

// The installed stop serves the procedures that end an entry through the hooks.
TEST_F(RunningEntryDbTest, TheHooksStopOwnAndForeignEntries)
{
    // Another user with a running entry of his own, which the stop of a foreign entry must reach
    // without touching the signed-in user's.
    const QString other = testKey(4), foreign = testKey(5);
    addUser(other, QStringLiteral("Olga"), QStringLiteral("Ott"));
    addEntry(foreign, other, Q, kNoneKey, TDateTime::fromQDateTime(marchAt(9, 8, 0)), 0, 0, 0);
    at(marchAt(9, 8, 30));
    ASSERT_TRUE(start(P));
    const QString own = KLRunningEntry().ActiveTimes_nr;

    at(marchAt(9, 9, 30));
    // For a foreign entry the end is asked for: 09:10 and not the current 09:30, which makes 70
    // minutes from 08:00.
    notifier->dateTimes = {TDateTime::fromQDateTime(marchAt(9, 9, 10))};
    EXPECT_TRUE(FinishForeignTimestamp(nullptr, foreign));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), foreign), marchAt(9, 9, 10));
    EXPECT_EQ(entryMinutes(foreign), 70);
    EXPECT_EQ(projectMinutes(Q), 70);
    // The signed-in user's entry runs on.
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, own);
    EXPECT_EQ(entryText(QStringLiteral("tilltime"), own), QStringLiteral("<null>"));

    // Ends the signed-in user's entry at the current time, without asking: 08:30 to 09:30, 60
    // minutes.
    EXPECT_TRUE(StopActiveTimestamp(nullptr));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), own), marchAt(9, 9, 30));
    EXPECT_EQ(projectMinutes(P), 60);
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
}

// A quick-start project is created, started and, at its stop, dealt with as
// the user setting says.
TEST_F(RunningEntryDbTest, TheQuickStartFollowUpDealsWithTheBookedTime)
{
    grant({KLRightProjectStart, KLRightNewProject1, KLRightDeleteProject, KLRightDeleteTimestamp});
    // Finds the quick-start project by the beginning of its name among those not cancelled. It
    // reads a single value, so no such project may be left over from an earlier case.
    const auto quickProject = [&] {
        return text(QStringLiteral("select project_nr from projects where projectname like 'Schnellstart%' and "
                                   "storniert is null"));
    };
    // One row per follow-up: the setting, the scripted buttons, picks and names that answer its
    // questions, and what must be left of the project afterwards. An empty list stands for a
    // question closed without a choice.
    struct Case {
        const char *name;
        TKLQuickStartAction action;
        QList<int> buttons;
        QStringList picks;
        QStringList names;
        bool projectKept;
        int minutesOnP;
        QString newName;
    };
    const QList<Case> cases = {
        {"move the entry", klqsMoveTimestampToProject, {}, {P}, {}, false, 30, QString()},
        {"name it", klqsQueryProjectname, {}, {}, {QStringLiteral("Kunde O'Brien")}, true, 0,
         QStringLiteral("Kunde O\"Brien")},
        {"menu: discard", klqsOpenMenu, {101}, {}, {}, false, 0, QString()},
        {"menu: nothing", klqsOpenMenu, {}, {}, {}, true, 0, QString()},
    };
    int day = 2;
    for (const Case &c : cases) {
        // Every case gets a day of its own, from the 3rd on, so that its times do not overlap
        // those of the case before.
        ++day;
        settings->QuickStartAction = c.action;
        // The program hint first, then the follow-up menu.
        notifier->answers = QList<int>{mrOk} + c.buttons;
        notifier->textEntries = c.names;
        interaction->projects = c.picks;
        at(marchAt(day, 10, 0));
        ASSERT_TRUE(StartQuickStartProject(nullptr, kClient)) << c.name;
        const QString quick = quickProject();
        ASSERT_FALSE(quick.isEmpty()) << c.name;
        // The expected name is formed from Now() as well, down to the time of day, so it has to be
        // compared before the test moves on to 10:30.
        EXPECT_EQ(projectText(quick, "projectname"),
                  QStringLiteral("Schnellstart ") + FormatDateTime(QStringLiteral("ddd, "), Now()) + DateTimeToStr(Now()))
            << c.name;
        EXPECT_TRUE(KLRunningEntry().QuickStartProjectRunning) << c.name;
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        at(marchAt(day, 10, 30));
        // The minutes of P add up over the cases, so the check below compares the growth during
        // this stop and not the total.
        const int before = projectMinutes(P);
        // The follow-up belongs to the stop: its questions are answered and its effects written by
        // the time this call returns.
        ASSERT_TRUE(stopNow()) << c.name;
        EXPECT_FALSE(KLRunningEntry().QuickStartProjectRunning) << c.name;
        EXPECT_EQ(projectMinutes(P) - before, c.minutesOnP) << c.name;
        // Moving or discarding the entry leaves the quick-start project empty, and it is
        // cancelled; a project that was named or left alone stays.
        EXPECT_EQ(projectText(quick, "storniert") == QStringLiteral("<null>"), c.projectKept) << c.name;
        if (!c.newName.isEmpty()) {
            // The apostrophe of the entered O'Brien is stored as a double quote.
            EXPECT_EQ(projectText(quick, "projectname"), c.newName) << c.name;
        }
        // Moved means the same row with another project_nr, not a new entry on P.
        if (c.minutesOnP > 0) {
            EXPECT_EQ(entryText(QStringLiteral("project_nr"), entry), P) << c.name;
        }
        // Cancels a project that was kept, as otherwise quickProject would find it again in the
        // next case.
        if (c.projectKept)
            exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {quick});
    }
}

// Two conditions checked one at a time: first the setting is on and the right is missing, then a
// right to create projects is there and the setting is off. Either one missing is enough to
// refuse.
TEST_F(RunningEntryDbTest, AQuickStartNeedsTheSettingAndARightToCreateProjects)
{
    grant({KLRightProjectStart});
    EXPECT_FALSE(StartQuickStartProject(nullptr, kClient));
    grant({KLRightProjectStart, KLRightNewProject2});
    settings->QuickStartActive = false;
    EXPECT_FALSE(StartQuickStartProject(nullptr, kClient));
    // Still the two projects of the base fixture; a quick start would have added a third.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects")), 2);
    // These refusals are silent, unlike those of an archived or billed project.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// Warning and capping have separate limits. 10080 is 7 * 24 * 60 and passes, 10081 is warned about
// but stored in full, and 40000 is warned about and stored as 32000.
TEST_F(RunningEntryDbTest, ImplausibleSpansAreWarnedAndCapped)
{
    struct Case {
        int runMinutes;
        int stored;
        bool warned;
    };
    // Seven days exactly pass unwarned; beyond 32000 minutes are stored as 32000.
    const QList<Case> cases = {{10080, 10080, false}, {10081, 10081, true}, {40000, 32000, true}};
    // Cancelling the row at the end of a case does not touch the project's stored total, so it
    // grows on: 10080, then 20161, then 52161.
    int total = 0;
    for (const Case &c : cases) {
        notifier->messages.clear();
        // Every case starts at the same moment; the entry of the case before is cancelled by then.
        at(marchAt(1, 6, 0));
        ASSERT_TRUE(start(P)) << c.runMinutes;
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        at(marchAt(1, 6, 0).addSecs(60 * c.runMinutes));
        ASSERT_TRUE(stopNow()) << c.runMinutes;
        EXPECT_EQ(entryMinutes(entry), c.stored) << c.runMinutes;
        total += c.stored;
        EXPECT_EQ(projectMinutes(P), total) << c.runMinutes;
        ASSERT_EQ(notifier->messages.size(), c.warned ? 1 : 0) << c.runMinutes;
        if (c.warned) {
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Debugmeldung"));
            // The text names the length that is stored, so for 10081 minutes it gives that number
            // although nothing is cut.
            EXPECT_TRUE(notifier->messages[0].text.endsWith(
                QStringLiteral("Der Zeitstempel wird auf %1min gekürzt.").arg(c.stored)))
                << str(notifier->messages[0].text);
        }
        // Marks the row directly in the table, past the functions that would recalculate the
        // total.
        exec(QStringLiteral("update times set storniert = :now where times_nr = ?"), {entry});
    }
}

// Goes through one morning: a pause from 08:00 to 08:10 without a pause project, then from 09:00
// on with one. The return value differs: true when the entry itself was paused or continued, false
// when the pause was turned into a change of project.
TEST_F(RunningEntryDbTest, PausingLocksTheWorkstationOrStartsThePauseProject)
{
    settings->LockWorkstationOnPause = true;
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    ASSERT_TRUE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
    EXPECT_EQ(interaction->locks, 1);
    // A silent call closes the pause without locking.
    at(marchAt(9, 8, 10));
    // The second argument makes the call silent.
    ASSERT_TRUE(PauseActiveTimestamp(nullptr, true, QString(), false, 0, false));
    EXPECT_EQ(interaction->locks, 1);
    EXPECT_EQ(count(QStringLiteral("select minutespause from times where times_nr = :k"),
                    {{"k", KLRunningEntry().ActiveTimes_nr}}),
              10);

    // With a pause project: pausing starts it, pausing again returns to the last project.
    settings->ActionStartProjectOnPause = Q;
    at(marchAt(9, 9, 0));
    EXPECT_FALSE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, Q);
    EXPECT_EQ(interaction->locks, 2);
    // 08:00 to 09:00 less the 10 minutes of the first pause leaves 50.
    EXPECT_EQ(projectMinutes(P), 50);
    at(marchAt(9, 9, 15));
    // The same call with the pause project running goes the other way: Q is closed with its 15
    // minutes, 09:00 to 09:15, and P starts again.
    EXPECT_FALSE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    EXPECT_EQ(projectMinutes(Q), 15);
}

// The project's history and time-entry modes at start and stop.
TEST_F(RunningEntryDbTest, TheProjectModesWriteHistoryAndCommentsOrOpenTheDialogs)
{
    grant({KLRightProjectStart, KLRightHistoryAdd, KLRightEditTimestamp});
    struct Case {
        const char *name;
        int historyMode, timestampMode;
        QString history;    // the history text after the stop (empty: none)
        QString comment;    // the comment after the start and after the stop
        QString commentAfterStop;
        int historyDialogs, entryDialogs;
    };
    // The modes mean the same in both columns: 4 writes the text at the start, 5 at the stop, 3
    // opens the dialog at both, 2 at the stop only. The last two numbers count the dialogs over
    // start and stop together.
    const QList<Case> cases = {
        {"history text on start", 4, 0, QStringLiteral("Historie"), QString(), QString(), 0, 0},
        {"history text on stop", 5, 0, QStringLiteral("Historie"), QString(), QString(), 0, 0},
        {"comment on start", 0, 4, QString(), QStringLiteral("Kommentar"), QStringLiteral("Kommentar"), 0, 0},
        {"comment on stop", 0, 5, QString(), QString(), QStringLiteral("Kommentar"), 0, 0},
        {"dialogs on start and stop", 3, 3, QString(), QString(), QString(), 2, 2},
        {"dialogs on stop", 2, 2, QString(), QString(), QString(), 1, 1},
    };
    exec(QStringLiteral("update projects set addhistorytext = 'Historie', addtimestamptext = 'Kommentar' where "
                        "project_nr = ?"),
         {P});
    int hour = 7;
    for (const Case &c : cases) {
        // Emptied for each case, because the check reads a single history text of P and would
        // otherwise see one from an earlier case.
        exec(QStringLiteral("delete from history"));
        interaction->editedHistoryProjects.clear();
        interaction->editedTimeEntries.clear();
        exec(QStringLiteral("update projects set addhistorymode = ?, addtimestampmode = ? where project_nr = ?"),
             {c.historyMode, c.timestampMode, P});
        at(marchAt(9, ++hour, 0));
        ASSERT_TRUE(start(P)) << c.name;
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        const QString comment = entryText(QStringLiteral("comment"), entry);
        // Read while the entry still runs, which is what tells mode 4 from mode 5. A null comment
        // is taken as the empty text used in the table of cases.
        EXPECT_EQ(comment == QStringLiteral("<null>") ? QString() : comment, c.comment) << c.name;
        at(marchAt(9, hour, 30));
        ASSERT_TRUE(stopNow()) << c.name;
        const QString stopComment = entryText(QStringLiteral("comment"), entry);
        EXPECT_EQ(stopComment == QStringLiteral("<null>") ? QString() : stopComment, c.commentAfterStop) << c.name;
        const QString history = text(QStringLiteral("select text from history where project_nr = :p"), {{"p", P}});
        // Here "<no row>" is the expected outcome when no history was written, and it too is
        // mapped to the empty text. The history is only read after the stop, so the two text modes
        // look alike in this check.
        EXPECT_EQ(history == QStringLiteral("<no row>") ? QString() : history, c.history) << c.name;
        EXPECT_EQ(interaction->editedHistoryProjects.size(), c.historyDialogs) << c.name;
        EXPECT_EQ(interaction->editedTimeEntries.size(), c.entryDialogs) << c.name;
        EXPECT_EQ(entryMinutes(entry), 30) << c.name;
    }
}

// Both switches must be on, the user's reminder setting and the mode of the project; with either
// one off the stop asks nothing.
TEST_F(RunningEntryDbTest, TheProgressQuestionFollowsTheStopWhenTheProjectAsks)
{
    // The first element names std::tuple so that the type of the list can be deduced; the shorter
    // ones after it are converted to that type.
    for (const auto &[reminder, mode, asked] : {std::tuple{true, 1, 1}, {true, 0, 0}, {false, 1, 0}}) {
        interaction->progressProjects.clear();
        settings->ProgressReminder = reminder;
        exec(QStringLiteral("update projects set progressmode = ? where project_nr = ?"), {mode, P});
        at(marchAt(10, 8, 0));
        ASSERT_TRUE(start(P));
        at(marchAt(10, 8, 20));
        ASSERT_TRUE(stopNow());
        EXPECT_EQ(interaction->progressProjects.size(), asked) << reminder << mode;
    }
}

// The group is looked for in a fixed order: the one given to the start, that of the user's
// assignment to the project, that of the user, and last a fixed default. The first that is set
// wins, and kNoneKey counts as not set.
TEST_F(RunningEntryDbTest, WithPriceTablesTheEntryTakesTheFirstPriceGroupSet)
{
    const QString given = testKey(60), assigned = testKey(61), ofUser = testKey(62);
    const QString fallback = QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}");
    config->ModuleActivePricetables = true;
    // Creates the assignment of the user to P, whose price group the loop then changes from case
    // to case.
    assign(testKey(70), kUserS, P);
    struct Case {
        const char *name;
        QString given, assignment, user, expected;
    };
    // Each case removes one more source from the front, so that the next in line has to show. The
    // sources behind it stay filled to prove that they are passed over.
    const QList<Case> cases = {
        {"given", given, assigned, ofUser, given},
        {"assignment", QString(), assigned, ofUser, assigned},
        {"user", QString(), kNoneKey, ofUser, ofUser},
        {"default", QString(), kNoneKey, kNoneKey, fallback},
    };
    int hour = 7;
    for (const Case &c : cases) {
        exec(QStringLiteral("update userprojects set pricegroup_nr = ? where user_nr = ?"), {c.assignment, kUserS});
        exec(QStringLiteral("update users set pricegroup_nr = ? where user_nr = ?"), {c.user, kUserS});
        at(marchAt(9, ++hour, 0));
        // Calls the full start function, since the short form used by start() has no argument for
        // a price group.
        ASSERT_TRUE(StartTimestamp(nullptr, P, QString(), QString(), false, QString(), 0, true, QString(), c.given,
                                   QString(), QString(), QString()))
            << c.name;
        EXPECT_EQ(entryText(QStringLiteral("pricegroup_nr"), KLRunningEntry().ActiveTimes_nr), c.expected) << c.name;
        at(marchAt(9, hour, 30));
        ASSERT_TRUE(stopNow()) << c.name;
    }
}

// After an automatic pause the reminder decides what becomes of it.
TEST_F(RunningEntryDbTest, TheReminderAfterAnAutomaticPauseStrikesAcceptsOrMovesIt)
{
    // The right to add entries is granted as well, because moving a part of the pause creates an
    // entry of its own.
    grant({KLRightProjectStart, KLRightAddTimestamp});
    settings->UseIdlePauseShowMenu = true;
    // Set to 5, below the 20 minutes of the pause in the cases, so that the menu is due.
    settings->UseIdlePauseShowMenuMinutes = 5;
    struct Case {
        const char *name;
        int answer;
        bool result;
        int pause;          // minutes of pause on the entry afterwards
        bool stillPaused;
        int movedMinutes;   // booked on Q
    };
    // The pause always lasts 20 minutes. Struck it leaves 0, accepted all 20; moving 15 leaves 5
    // on the entry and books 15 on Q. Closing the menu decides nothing, so the call returns false
    // and the entry stays paused.
    const QList<Case> cases = {
        {"strike", 100, true, 0, false, 0},
        {"accept", 102, true, 20, false, 0},
        {"move 15 minutes", 101, true, 5, false, 15},
        {"closed", mrCancel, false, 0, true, 0},
    };
    int day = 10;
    for (const Case &c : cases) {
        ++day;
        // The case before leaves an entry running or paused. Status, rows and totals are all
        // reset, since the checks below compare absolute minutes.
        KLClearRunningEntry();
        exec(QStringLiteral("delete from times"));
        exec(QStringLiteral("update projects set minutesneeded = 0"));
        notifier->messages.clear();
        notifier->answers = {c.answer};
        // Scripted for every case but asked for only when a part of the pause is moved.
        notifier->numbers = {15};
        interaction->projects = {Q};
        at(marchAt(day, 8, 0));
        ASSERT_TRUE(start(P)) << c.name;
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        // The fifth argument sets the pause to begin at 09:00, as an automatic pause does, instead
        // of at the moment of the call.
        ASSERT_TRUE(PauseActiveTimestamp(nullptr, false, QString(), false, TDateTime::fromQDateTime(marchAt(day, 9, 0)),
                                         false))
            << c.name;
        at(marchAt(day, 9, 20));
        // With the fourth argument true, the call that would simply end the pause asks the
        // reminder first.
        EXPECT_EQ(PauseActiveTimestamp(nullptr, false, QString(), true, 0, false), c.result) << c.name;
        ASSERT_FALSE(notifier->messages.isEmpty()) << c.name;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Erinnerung")) << c.name;
        EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("vor 20 Minuten automatisch pausiert")))
            << str(notifier->messages[0].text);
        EXPECT_EQ(count(QStringLiteral("select coalesce(minutespause,0) from times where times_nr = :k"),
                        {{"k", entry}}),
                  c.pause)
            << c.name;
        EXPECT_EQ(entryText(QStringLiteral("pausedsince"), entry) != QStringLiteral("<null>"), c.stillPaused) << c.name;
        EXPECT_EQ(projectMinutes(Q), c.movedMinutes) << c.name;
        if (c.movedMinutes > 0) {
            // The entry ends where the moved time begins; P runs again from now.
            EXPECT_EQ(entryTime(QStringLiteral("tilltime"), entry), marchAt(day, 9, 5)) << c.name;
            // 08:00 to 09:05 are 65 minutes, less the remaining 5 of pause makes 60.
            EXPECT_EQ(entryMinutes(entry), 60) << c.name;
            EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P) << c.name;
            EXPECT_EQ(entryTime(QStringLiteral("fromtime"), KLRunningEntry().ActiveTimes_nr), marchAt(day, 9, 20));
            // The moved time lies at the end of the pause, 09:05 to 09:20, and joins the new entry
            // of P without a gap.
            EXPECT_EQ(dateTime(QStringLiteral("select tilltime from times where project_nr = :q"), {{"q", Q}}),
                      marchAt(day, 9, 20));
        } else {
            EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, entry) << c.name;
        }
    }
}

// The stop project: asked before it is stopped by hand, started after other stops.
TEST_F(RunningEntryDbTest, TheStopProjectFollowsAStopAndIsOnlyStoppedAfterAQuestion)
{
    // The stop project only starts when a stop is made with false as its third argument, so this
    // test does not use stopNow().
    settings->ActionStartProjectOnStop = Q;
    at(marchAt(9, 8, 0));
    ASSERT_TRUE(start(P));
    at(marchAt(9, 9, 0));
    ASSERT_TRUE(StopTimestampNow(nullptr, QString(), false, false, QString(), false));
    EXPECT_EQ(projectMinutes(P), 60);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, Q);
    const QString stopEntry = KLRunningEntry().ActiveTimes_nr;
    // Starts in the minute in which the entry before it ended, so the time stays covered.
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), stopEntry), marchAt(9, 9, 0));

    at(marchAt(9, 9, 30));
    notifier->answers = {mrNo};
    // A "no" makes the stop fail and leaves the entry open; the caller can tell from the false
    // that the project still runs.
    EXPECT_FALSE(StopTimestampNow(nullptr, QString(), false, false, QString(), false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Stoppprojekt anhalten"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{4D85C9B3-B6E1-4DF8-8365-1168B504205E}"));
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, stopEntry);
    EXPECT_EQ(entryText(QStringLiteral("tilltime"), stopEntry), QStringLiteral("<null>"));

    notifier->answers = {mrYes};
    // Stopping the stop project does not start it once more, otherwise it could never be ended.
    EXPECT_TRUE(StopTimestampNow(nullptr, QString(), false, false, QString(), false));
    EXPECT_EQ(projectMinutes(Q), 30);
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
}

// With the setting on, stopping a task closes its entry and opens a new one on the same project
// without a task; with it off, nothing runs afterwards.
TEST_F(RunningEntryDbTest, WithTheTaskSettingTheProjectRunsOnAfterItsTaskStops)
{
    grant({KLRightProjectStart, KLRightTaskStart});
    addTask(T, P, 0, QStringLiteral("Aufgabe"));
    for (const bool restart : {true, false}) {
        KLClearRunningEntry();
        settings->TodoStartProjectOnStop = restart;
        // A day for each round, so that the two entries of 45 minutes do not overlap.
        at(marchAt(restart ? 9 : 10, 8, 0));
        ASSERT_TRUE(start(QString(), T));
        at(marchAt(restart ? 9 : 10, 8, 45));
        ASSERT_TRUE(StopTimestampNow(nullptr, QString(), false, false, QString(), false));
        EXPECT_EQ(KLRunningEntry().ActiveProject_nr, restart ? P : QString()) << restart;
        EXPECT_TRUE(KLRunningEntry().ActiveTodo_nr.isEmpty()) << restart;
        if (restart) {
            EXPECT_EQ(entryText(QStringLiteral("todo_nr"), KLRunningEntry().ActiveTimes_nr), kNoneKey);
            // Ends the restarted project within its own start minute, which books nothing and
            // leaves the second round with no running entry.
            ASSERT_TRUE(stopNow());
        }
    }
    // 45 minutes from each of the two rounds; the time after a restart would belong to the project
    // alone.
    EXPECT_EQ(taskMinutes(T), 90);
    settings->TodoStartProjectOnStop = false;
}

// The quick-start name reaches the database as a bound value.
TEST_F(RunningEntryDbTest, TheQuickStartNameIsStoredAsEntered)
{
    // The first name would end a quoted literal and begin another statement if it were pasted into
    // the SQL text; the second shows that blanks at both ends are kept.
    for (const QString &entered : {QStringLiteral("Kunde O'Brien; drop table projects --"),
                                   QStringLiteral("  Wartung  ")}) {
        notifier->textEntries = {entered};
        EXPECT_TRUE(AskQuickStartProjectName(nullptr, P)) << str(entered);
        QString expected = entered;
        // The one change made to the input: apostrophes become double quotes.
        expected.replace(u'\'', u'"');
        EXPECT_EQ(text(QStringLiteral("select projectname from projects where project_nr = :p"), {{"p", P}}),
                  expected);
    }
    // A name of blanks only is refused, although blanks around a name are stored.
    notifier->textEntries = {QStringLiteral("   ")};
    EXPECT_FALSE(AskQuickStartProjectName(nullptr, P));
    // The table and both of its rows are still there after the name that contains a drop
    // statement.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects")), 2);
}

// The form of a key is checked before any SQL is built, so not even a reading statement is sent. A
// valid project does not help when the task key is malformed, as the second call shows.
TEST_F(RunningEntryDbTest, KeysThatAreNoGuidTextReachNoStatement)
{
    at(marchAt(9, 9, 0));
    // Collects the statements sent while the function runs; the expectations on the results sit
    // inside it for that reason.
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(start(QStringLiteral("P' or 1=1 --")));
        EXPECT_FALSE(start(P, QStringLiteral("x'y")));
        EXPECT_FALSE(AskQuickStartProjectName(nullptr, QStringLiteral("kein Schlüssel")));
        EXPECT_TRUE(GetRunningTimes_nr(QStringLiteral("'; delete from times")).isEmpty());
    });
    EXPECT_TRUE(sent.isEmpty()) << str(sent.join(u'\n'));
}

// A telephone call interrupts the running project: the call's entry keeps the
// call-log row and, when it stops, the project that ran before comes back.
TEST_F(RunningEntryDbTest, AnInterruptionByACallReturnsToTheProjectThatRanBefore)
{
    // The third project R takes part so that a switch during the call can be told from the return
    // to P.
    const QString R = testKey(4), call = testKey(80);
    addProject(R, QStringLiteral("Projekt R"), 0, 0, 0, kNoneKey, kNoneKey, 1);
    // A project without a time account refuses to start, so the new one gets it here.
    exec(QStringLiteral("update projects set timeaccount = 1 where project_nr = ?"), {R});
    const bool savedCti = config->ModuleActiveCTI;
    struct Case {
        const char *name;
        bool cti;
        bool switchToR;       // another project started during the call instead of a stop
        QString running;      // afterwards
        QString callLogOnQ;   // ctilog_nr of the call's entry
    };
    const QList<Case> cases = {
        {"stop of the call", true, false, P, call},
        {"another project during the call", true, true, R, call},
        {"without telephony", false, false, P, kNoneKey},
    };
    int day = 9;
    for (const Case &c : cases) {
        // Days 10 to 12, one for each case.
        ++day;
        KLClearRunningEntry();
        config->ModuleActiveCTI = c.cti;
        at(marchAt(day, 8, 0));
        ASSERT_TRUE(start(P)) << c.name;
        // Sets by hand what an incoming call leaves in the status: the project that interrupts and
        // the row of the call log. Both must be there before the start of Q, which uses them.
        KLRunningEntry().InterruptProject_nr = Q;
        KLRunningEntry().CallCtilog_nr = call;
        at(marchAt(day, 9, 0));
        ASSERT_TRUE(start(Q)) << c.name;
        const QString callEntry = KLRunningEntry().ActiveTimes_nr;
        // The start of the call's project remembers P as the one to return to.
        EXPECT_EQ(KLRunningEntry().LastActiveProject_nr, P) << c.name;
        at(marchAt(day, 9, 10));
        if (c.switchToR)
            ASSERT_TRUE(start(R)) << c.name;
        else
            ASSERT_TRUE(StopTimestampNow(nullptr, QString(), false, false, QString(), false)) << c.name;
        // The call's project never becomes the one to come back to.
        EXPECT_EQ(KLRunningEntry().LastActiveProject_nr, P) << c.name;
        // The mark is used up by then; if it stayed, a later ordinary start of Q would pass for an
        // interruption as well.
        EXPECT_TRUE(KLRunningEntry().InterruptProject_nr.isEmpty()) << c.name;
        EXPECT_EQ(KLRunningEntry().ActiveProject_nr, c.running) << c.name << str(notifier->texts().join(u'\n'));
        // Whichever project follows begins at 09:10, the minute in which the call's entry of 10
        // minutes ended.
        EXPECT_EQ(entryTime(QStringLiteral("fromtime"), KLRunningEntry().ActiveTimes_nr), marchAt(day, 9, 10))
            << c.name;
        EXPECT_EQ(entryMinutes(callEntry), 10) << c.name;
        const QString log = entryText(QStringLiteral("ctilog_nr"), callEntry);
        // Compares whether the key is the call's, not the key itself: without the telephony module
        // it is enough that the call was not recorded.
        EXPECT_EQ(log == call, c.callLogOnQ == call) << c.name << " " << str(log);
        // Ends whatever runs now, without a follow-up, so that the next case starts from nothing.
        ASSERT_TRUE(stopNow()) << c.name;
    }
    // The test changed this for its cases, so the earlier value is put back.
    config->ModuleActiveCTI = savedCti;
}

// A started entry takes the given activity, else the signed-in user's default one.
TEST_F(RunningEntryDbTest, TheEntryTakesTheGivenOrTheUsersDefaultActivity)
{
    const TKLCurrentUser before = KLCurrentUser();
    const QString given = testKey(90), ofUser = testKey(91);
    struct Case {
        const char *name;
        QString given, userDefault, expected;
    };
    // A given activity wins over the user's default; with neither, the column holds kNoneKey and
    // not null.
    const QList<Case> cases = {
        {"given", given, ofUser, given},
        {"the user's default", QString(), ofUser, ofUser},
        {"none", QString(), QString(), kNoneKey},
    };
    int hour = 7;
    for (const Case &c : cases) {
        // Starts from the saved user each time, so that only the default activity differs between
        // the cases.
        TKLCurrentUser user = before;
        user.defaultActivityNr = c.userDefault;
        KLSetCurrentUser(user);
        at(marchAt(9, ++hour, 0));
        ASSERT_TRUE(StartTimestamp(nullptr, P, QString(), QString(), false, QString(), 0, true, c.given, QString(),
                                   QString(), QString(), QString()))
            << c.name;
        EXPECT_EQ(entryText(QStringLiteral("activity_nr"), KLRunningEntry().ActiveTimes_nr), c.expected) << c.name;
        at(marchAt(9, hour, 30));
        ASSERT_TRUE(stopNow()) << c.name;
    }
    // The signed-in user is shared by the whole process, so the one from before the test is put
    // back.
    KLSetCurrentUser(before);
}

// With starts refused past the estimate, the time beyond it goes to another
// project or lapses, as the user chooses; the question comes again until an
// action completes or it is closed.
TEST_F(RunningEntryDbTest, TimeBeyondTheEstimateIsRebookedOrLapses)
{
    grant({KLRightProjectStart, KLRightEditTimestamp});
    const bool savedNoStart = config->ProjectsNoStartOnEstimationExceeded;
    config->ProjectsNoStartOnEstimationExceeded = true;
    // With an estimate of 60 and a run from 08:00 to 09:30, each case is 30 minutes over.
    exec(QStringLiteral("update projects set minutesestimated = 60 where project_nr = ?"), {P});
    struct Case {
        const char *name;
        QList<int> answers;
        QStringList picks;
        int questions;
        int onP, onQ;   // minutes booked afterwards
        QString till;   // end of the entry
    };
    // Lapse cuts the entry to 09:00 and drops the 30 minutes; rebook cuts it too and books them on
    // Q. Picking no project brings the question back, hence two questions there. Closing the
    // question keeps all 90 minutes on P.
    const QList<Case> cases = {
        {"lapse", {101}, {}, 1, 60, 0, QStringLiteral("09:00")},
        {"rebook", {100}, {Q}, 1, 60, 30, QStringLiteral("09:00")},
        {"no project picked, then lapse", {100, 101}, {}, 2, 60, 0, QStringLiteral("09:00")},
        {"closed", {mrCancel}, {}, 1, 90, 0, QStringLiteral("09:30")},
    };
    int day = 9;
    for (const Case &c : cases) {
        ++day;
        exec(QStringLiteral("delete from times"));
        // The excess is measured against the minutes already booked, so each case has to start
        // from a total of 0.
        exec(QStringLiteral("update projects set minutesneeded = 0"));
        notifier->messages.clear();
        notifier->answers = c.answers;
        interaction->projects = c.picks;
        at(marchAt(day, 8, 0));
        ASSERT_TRUE(start(P)) << c.name;
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        at(marchAt(day, 9, 30));
        ASSERT_TRUE(stopNow()) << c.name;
        ASSERT_EQ(notifier->messages.size(), c.questions) << c.name << "\n" << str(notifier->texts().join(u'\n'));
        const auto &question = notifier->messages[0];
        EXPECT_EQ(question.caption, QStringLiteral("Projektschätzung überschritten")) << c.name;
        EXPECT_EQ(question.icon, QStringLiteral("icoClock")) << c.name;
        EXPECT_EQ(question.text, QStringLiteral("Die Projektschätzung wurde um %1h überschritten.\r\n\r\nWas wollen "
                                                "Sie mit der überschüssigen Zeit machen?")
                                     .arg(KLMinutesToTimeStringDecimal(30)))
            << str(question.text);
        EXPECT_EQ(projectMinutes(P), c.onP) << c.name;
        EXPECT_EQ(projectMinutes(Q), c.onQ) << c.name;
        // The total began at 0 and this is the only entry on P, so entry and project hold the same
        // number.
        EXPECT_EQ(entryMinutes(entry), c.onP) << c.name;
        EXPECT_EQ(entryTime(QStringLiteral("tilltime"), entry).time().toString(QStringLiteral("hh:mm")), c.till)
            << c.name;
    }
    // Booked beyond the estimate before: nothing to split, the warning only.
    exec(QStringLiteral("delete from times"));
    exec(QStringLiteral("update projects set minutesneeded = 0"));
    notifier->messages.clear();
    notifier->answers = {};
    at(marchAt(20, 8, 0));
    ASSERT_TRUE(start(P));
    // Written after the start on purpose: with the estimate already used up, the setting switched
    // on above would refuse the start.
    exec(QStringLiteral("update projects set minutesneeded = 60 where project_nr = ?"), {P});
    at(marchAt(20, 8, 30));
    ASSERT_TRUE(stopNow());
    // Looks for the caption instead of counting messages, because a warning may still come.
    for (const auto &m : notifier->messages)
        EXPECT_NE(m.caption, QStringLiteral("Projektschätzung überschritten"));
    // 60 booked before plus the 30 of this entry; nothing was cut off.
    EXPECT_EQ(projectMinutes(P), 90);
    config->ProjectsNoStartOnEstimationExceeded = savedNoStart;
}

// Starts are allowed past the estimate: the stop warns once about it.
TEST_F(RunningEntryDbTest, PastTheEstimateTheStopWarnsOnce)
{
    const bool savedWarn = config->ProjectsWarnOnEstimation;
    const bool savedNoStart = config->ProjectsNoStartOnEstimationExceeded;
    config->ProjectsWarnOnEstimation = true;
    config->ProjectsNoStartOnEstimationExceeded = false;
    // The project is exactly at its estimate of 60 already, so every further minute lies beyond
    // it.
    exec(QStringLiteral("update projects set minutesestimated = 60, minutesneeded = 60 where project_nr = ?"), {P});
    at(marchAt(9, 8, 0));
    notifier->messages.clear();
    ASSERT_TRUE(start(P));
    // Remembers how many messages the start brought, so that the check after the stop counts only
    // those of the stop.
    const int atStart = notifier->messages.size();
    at(marchAt(9, 8, 30));
    ASSERT_TRUE(stopNow());
    EXPECT_EQ(notifier->messages.size() - atStart, 1) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(projectMinutes(P), 90);
    config->ProjectsWarnOnEstimation = savedWarn;
    config->ProjectsNoStartOnEstimationExceeded = savedNoStart;
}

// A project priced from a price table rounds by the rate of the entry's price
// group, and the closed entry is split at the day factors of the table.
TEST_F(RunningEntryDbTest, APriceTableRoundsTheEntryAndSplitsItAtItsDayFactors)
{
    createLevelTables({QStringLiteral("pricetables"), QStringLiteral("pricegroups"), QStringLiteral("pricegrouprates"),
                       QStringLiteral("pricetabledays")});
    const QString table = testKey(600), version = testKey(601), group = testKey(602);
    test::writeStandardPricetable([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                  table, version, group, true);
    // This rate carries its own rounding, mode 4 with threshold 0, the same values that turn 36
    // minutes into 45 in the rounding test of a project.
    exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, "
                        "billingunit, priceperday, fulltimestampmode, fulltimestampthreshold) values "
                        "(?, ?, ?, {e 90.00}, 60, 0, 4, 0)"),
         {testKey(603), version, group});
    // Two spans for the weekdays 1 to 5: 07:00 to 19:00 with factor 1.0 and 19:00 to midnight with
    // 1.5. Midnight as an end is written as 0. The border at 19:00 is where an entry gets split.
    for (const auto &[key, from, till, factor] :
         {std::tuple{testKey(604), 7, 19, 1.0}, std::tuple{testKey(605), 19, 0, 1.5}})
        exec(QStringLiteral("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
                            "date_fromtime, date_tilltime, factor, active) values (?, ?, 1, 5, ?, ?, ?, 1)"),
             {key, version, EncodeTime(from, 0, 0).toQDateTime(), EncodeTime(till, 0, 0).toQDateTime(), factor});
    test::ScopedProcessPricetables process;
    // Comes after the inserts, as the reload can only pick up rows that are already there.
    ASSERT_TRUE(ReloadPricetables(main));
    config->ModuleActivePricetables = true;
    exec(QStringLiteral("update projects set getpricefrom = 4, accountmode = 2, pricetable_id_nr = ? where "
                         "project_nr = ?"),
         {table, P});
    struct Case {
        const char *name;
        int getpricefrom;
        QTime from, till;
        QStringList parts;   // "from-till minutes" of P's entries
    };
    // 7 minutes become 15 by the rate, which moves the end to 08:15. Two hours across 19:00 become
    // two entries of 60 each. With getpricefrom 0 the rate is not consulted, and the 7 minutes
    // stay as they are.
    const QList<Case> cases = {
        {"rounded by the rate", 4, QTime(8, 0), QTime(8, 7), {QStringLiteral("08:00-08:15 15")}},
        {"split at 19:00", 4, QTime(18, 0), QTime(20, 0),
         {QStringLiteral("18:00-19:00 60"), QStringLiteral("19:00-20:00 60")}},
        {"rates of the project: not rounded", 0, QTime(8, 0), QTime(8, 7), {QStringLiteral("08:00-08:07 7")}},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("delete from times"));
        exec(QStringLiteral("update projects set getpricefrom = ? where project_nr = ?"), {c.getpricefrom, P});
        at(QDateTime(QDate(2026, 3, 9), c.from));   // a Monday
        // Names the price group explicitly, so that the entry gets the group whose rate was set up
        // above.
        ASSERT_TRUE(StartTimestamp(nullptr, P, QString(), QString(), false, QString(), 0, true, QString(), group,
                                   QString(), QString(), QString()))
            << c.name;
        at(QDateTime(QDate(2026, 3, 9), c.till));
        ASSERT_TRUE(stopNow()) << c.name;
        QStringList parts;
        // Sorted by start because the parts are compared as a list, and without cancelled rows, so
        // that only the entries left after the split are seen.
        auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime, tilltime, minutesneeded from times where "
                                                  "project_nr = :p and storniert is null order by fromtime"),
                                   {{QStringLiteral("p"), P}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            parts << QStringLiteral("%1-%2 %3")
                         .arg(q->Fields(0).AsDateTime().toQDateTime().time().toString(QStringLiteral("hh:mm")),
                              q->Fields(1).AsDateTime().toQDateTime().time().toString(QStringLiteral("hh:mm")))
                         .arg(q->Fields(2).AsInteger());
        EXPECT_EQ(parts, c.parts) << c.name << "\n" << str(parts.join(u'\n'));
    }
    config->ModuleActivePricetables = false;
}

// Every start, stop and pause makes status reads begun before it out of date.
TEST_F(RunningEntryDbTest, StartPauseAndStopDropStatusReadsBegunBefore)
{
    static int argc = 1;
    static char name[] = "runningentry_dbtest";
    static char *argv[] = {name, nullptr};
    // Creates an application object only if the process has none yet. It keeps referring to argc
    // and argv, which is why these are static too, and it is never deleted, so it serves later
    // tests as well.
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    // The order matters: the pause needs the entry of the start, and the stop ends what the two
    // before it left.
    const std::function<bool()> actions[] = {
        [this] { return start(P); },
        [] { return PauseActiveTimestamp(nullptr, false, QString(), false, 0, false); },
        [this] { return stopNow(); },
    };
    int minute = 0;
    for (const auto &action : actions) {
        // taken begins as true, so only a callback that really reports false can pass the last
        // check.
        bool called = false, taken = true;
        // Started before the action, so the read is under way or done when the status changes. The
        // callback writes to locals of this round by reference and must therefore have run before
        // the round ends.
        KLBLActiveUserStatusReadThread(&ActiveUserStatus(), false, kUserS, false, false, [&](bool t) {
            called = true;
            taken = t;
        });
        // The actions take place at 08:05, 08:10 and 08:15, so the entry is longer than a minute
        // when it is stopped.
        at(marchAt(9, 8, minute += 5));
        ASSERT_TRUE(action());
        // First the reads have to finish, then the event loop is turned, up to 50 times, until the
        // callback has come. The limit keeps a callback that never arrives from hanging the test.
        KLWaitForStatusReads();
        for (int i = 0; i < 50 && !called; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(called);
        // The result was discarded: it may describe the state before the action and would
        // overwrite the newer one.
        EXPECT_FALSE(taken);
    }
}

} // namespace
