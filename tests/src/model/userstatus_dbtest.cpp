// The status of the running entry and the user's booked minutes, read in the
// calling thread and as a pool task on a connection of its own.
#include "userstatus.h"

#include "configuration.h"
#include "klrunningentry.h"
#include "pricetables_testkit.h"
#include "timeentries_testkit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::str;
using kl::test::testKey;

namespace {

// Reads a user's running time entry and booked minutes and checks them against a hand-made set of
// entries at a fixed time. The same status is read directly with ReadActiveUserStatus and through
// KLBLActiveUserStatusReadThread, whose result arrives by callback once the events are processed.
// That is why a QCoreApplication has to exist and why awaitThreadRead keeps the event loop going.
// Both ways also update the process-wide running entry, which SetUp and TearDown therefore clear.
// Further tests cover the minute sums by period, price groups and tables, interruptions and the
// external price of an entry.
QCoreApplication *application()
{
    // QCoreApplication keeps references to argc and argv for as long as it lives, so they must be
    // static and not locals of the first call.
    static int argc = 1;
    static char name[] = "userstatus_dbtest";
    static char *argv[] = {name, nullptr};
    // Created only if the process has no application yet, since Qt allows just one. It is not
    // deleted and serves the tests that follow.
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return QCoreApplication::instance() ? QCoreApplication::instance() : app;
}

TDateTime marchAt(int day, int hour, int minute) { return EncodeDateTime(2026, 3, day, hour, minute, 0); }

class UserStatusDbTest : public test::TimeEntriesDbTest {
protected:
    // The constructor runs before SetUp, so the extra table is already on the list when the base
    // class sets up the database.
    UserStatusDbTest()
    {
        needLevelTables({QStringLiteral("projecttypes")});
    }
    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        application();
        // Running entry, shown status and light mode belong to the process and not to the fixture;
        // values left by an earlier test would leak into this one.
        KLClearRunningEntry();
        ActiveUserStatus() = TKLUserStatusData();
        KLSetStatusLightMode(false);
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Typ', 14)"),
             {kType});
        // Being a Sunday, the 15th is the last day of a week that began on Monday the 9th. Entries
        // of the 8th or the 16th are in the same month but in other weeks.
        clock->set(QDateTime(QDate(2026, 3, 15), QTime(10, 0), QTimeZone::systemTimeZone()));   // a Sunday
    }
    void TearDown() override
    {
        // The order matters: first the pool reads end, then their results are delivered, then the
        // running entry is cleared. Cleared earlier, it could be filled again by a late result.
        // The base class comes last, when no read is using the tables any more.
        KLWaitForStatusReads();
        QCoreApplication::processEvents();
        KLClearRunningEntry();
        TimeEntriesDbTest::TearDown();
    }

    // Adds a project and then sets what addProject is not given here, its type and its number. The
    // number is "P-" plus the name, so a displayed name can be searched for it. Projects with
    // accountmode 0 are left out of the minute sums.
    void project(const QString &key, const QString &name, int accountmode, int estimate = 0, int minutes = 0)
    {
        addProject(key, name, minutes, 0, estimate, kNoneKey, kNoneKey, accountmode);
        exec(QStringLiteral("update projects set projecttype_nr = ?, projectnumber = ? where project_nr = ?"),
             QVariantList{kType, QString(QStringLiteral("P-") + name), key});
    }

    // The fixture of the week: user U runs P since 07:30 (12 finished pause
    // minutes, paused since 09:55) and has closed entries around it.
    void weekOfU()
    {
        // The 105 minutes needed match the entries that count for this project: 60 on the 9th and
        // 45 on the 8th.
        project(P, QStringLiteral("P"), 1, 600, 105);
        project(N, QStringLiteral("N"), 0);
        addTask(T, P, 0, QStringLiteral("Aufgabe"));
        addEntry(testKey(20), U, P, kNoneKey, marchAt(9, 8, 0), marchAt(9, 9, 0), 0, 60);
        addEntry(testKey(21), U, P, T, marchAt(8, 8, 0), marchAt(8, 8, 45), 0, 45);
        // These 30 minutes belong to the project with accountmode 0 and are missing from the
        // expected sums.
        addEntry(testKey(22), U, N, kNoneKey, marchAt(11, 8, 0), marchAt(11, 8, 30), 0, 30);
        // The last argument takes this entry out of the sums: its 20 minutes appear in none of the
        // expected values.
        addEntry(testKey(23), U, P, kNoneKey, marchAt(12, 8, 0), marchAt(12, 8, 20), 0, 20, true);
        // An end of 0 marks the entry as still running. Its 12 are the finished pause minutes, and
        // its own minutes stay 0 until it is closed.
        addEntry(R, U, P, T, marchAt(15, 7, 30), 0, 12, 0);
        exec(QStringLiteral("update times set pausedsince = ? where times_nr = ?"),
             {marchAt(15, 9, 55).toQDateTime(), R});
    }

    // Waits for the pool read's result to be handed over; whether it was taken.
    void awaitThreadRead(const bool &called)
    {
        QElapsedTimer timer;
        timer.start();
        // Waiting for the worker is not enough, because the callback runs in this thread while
        // events are processed. The flag comes in by reference, so the loop sees the callback set
        // it. After 20 seconds the loop ends without a failure, so callers must check the flag
        // themselves.
        while (!called && timer.elapsed() < 20000) {
            KLWaitForStatusReads();
            QCoreApplication::processEvents();
        }
    }

    const QString P = testKey(1), N = testKey(2), T = testKey(3), U = testKey(4), R = testKey(10);
    const QString kType = testKey(700);
};

TEST_F(UserStatusDbTest, TheRunningEntryItsPauseAndTheSumsOfWeekAndMonth)
{
    weekOfU();
    TKLUserStatusData s;
    // Set beforehand to show that the read keeps this one value while it fills the rest.
    s.IsIdlePause = true;
    ASSERT_TRUE(ReadActiveUserStatus(s, U, true, true));

    EXPECT_EQ(s.activetimes_nr, R);
    EXPECT_EQ(s.activeproject_nr, P);
    EXPECT_EQ(s.activetodo_nr, T);
    // The project has no parent and counts as its own main project.
    EXPECT_EQ(s.activeparentproject_nr, P);
    EXPECT_EQ(s.activeclient_nr, kClient);
    EXPECT_EQ(s.activetimestamptotal, 133);   // 150 less 12 finished and 5 running pause minutes
    // Just the finished pause minutes; the pause still going on is reported by its start time on
    // the next line.
    EXPECT_EQ(s.activetimestamppause, 12);
    EXPECT_EQ(s.activetimestamppausesince.toQDateTime(), marchAt(15, 9, 55).toQDateTime());
    EXPECT_EQ(s.activetimestampcomment, QStringLiteral("Kommentar"));
    // The running entry is the only one of the 15th, and its minutes are not booked yet, so today
    // stays 0 although 133 minutes have passed.
    EXPECT_EQ(s.UserMinutesNeededToday, 0);
    EXPECT_EQ(s.ProjectMinutesNeededDay, 0);
    // Monday the 9th gives 60. The 45 of Sunday the 8th belong to the week before and appear only
    // in the month: 60 + 45 = 105.
    EXPECT_EQ(s.UserMinutesNeededWeek, 60);
    EXPECT_EQ(s.UserMinutesNeededMonth, 105);
    EXPECT_EQ(s.ProjectMinutesNeededTotal, 105);
    EXPECT_EQ(s.MainProjectMinutesNeededtotal, 105);
    // Of the closed entries only the one of the 8th names this task.
    EXPECT_EQ(s.TodoMinutesNeededTotal, 45);
    EXPECT_EQ(s.activetodosubject, QStringLiteral("Aufgabe"));
    EXPECT_EQ(s.activeprojecticon, 14);
    EXPECT_EQ(s.activeprojectaccountmode, 1);
    EXPECT_TRUE(s.activeprojectIsMainproject);
    EXPECT_EQ(s.MinutesEstimatedProject, 600);
    EXPECT_EQ(s.MinutesNeededProject, 105);
    // What is left of the estimate: 600 - 105 = 495. The running entry is not deducted.
    EXPECT_EQ(s.MinutesEstimateRemainingProject, 495);
    EXPECT_EQ(s.MinutesEstimateRemainingMainProject, 495);
    EXPECT_EQ(s.activeprojectname.contains(QStringLiteral("P-P")), false);   // numbers only when asked
    EXPECT_TRUE(s.activeprojectname.endsWith(QStringLiteral("P")));
    EXPECT_TRUE(s.IsIdlePause);
    EXPECT_EQ(s._lastread.toQDateTime(), marchAt(15, 10, 0).toQDateTime());
    // The read has a second result besides the struct: the process-wide running entry now names
    // the same entry, project, task and main project.
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, R);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    EXPECT_EQ(KLRunningEntry().ActiveTodo_nr, T);
    EXPECT_EQ(KLRunningEntry().ActiveParentProject_nr, P);
}

TEST_F(UserStatusDbTest, ThePoolReadOnItsOwnConnectionGivesTheSameStatus)
{
    weekOfU();
    TKLUserStatusData inThread;
    ASSERT_TRUE(ReadActiveUserStatus(inThread, U, true, true));
    // The direct read has just filled the running entry. Without clearing it, the checks further
    // down would pass even if the pool read did not set it.
    KLClearRunningEntry();

    TKLUserStatusData &shown = ActiveUserStatus();
    bool called = false, taken = false;
    KLBLActiveUserStatusReadThread(&shown, false, U, true, true, [&](bool t) {
        called = true;
        taken = t;
    });
    EXPECT_TRUE(shown.activetimes_nr.isEmpty());   // nothing before the main thread takes it over
    awaitThreadRead(called);
    // Has to be checked before the values: after a timeout the status would still be empty and the
    // comparisons would mislead.
    ASSERT_TRUE(called);
    EXPECT_TRUE(taken);
    EXPECT_EQ(shown.activetimestamptotal, inThread.activetimestamptotal);
    EXPECT_EQ(shown.UserMinutesNeededToday, inThread.UserMinutesNeededToday);
    EXPECT_EQ(shown.UserMinutesNeededWeek, inThread.UserMinutesNeededWeek);
    EXPECT_EQ(shown.UserMinutesNeededMonth, inThread.UserMinutesNeededMonth);
    EXPECT_EQ(shown.ProjectMinutesNeededTotal, inThread.ProjectMinutesNeededTotal);
    EXPECT_EQ(shown.TodoMinutesNeededTotal, inThread.TodoMinutesNeededTotal);
    EXPECT_EQ(shown.activetimes_nr, R);
    EXPECT_EQ(shown.activeproject_nr, P);
    EXPECT_EQ(shown.activetodo_nr, T);
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, R);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    EXPECT_EQ(KLRunningEntry().ActiveTodo_nr, T);
    EXPECT_EQ(KLRunningEntry().ActiveParentProject_nr, P);

    // A read begun before this program's own stop is out of date: dropped.
    TKLUserStatusData before = shown;
    // Closes the running entry in the database with the 133 minutes it had reached; the status in
    // memory does not know about it yet.
    exec(QStringLiteral("update times set tilltime = :now, minutesneeded = 133 where times_nr = ?"), {R});
    // The flag is still true from the first read; awaitThreadRead would return at once without
    // waiting.
    called = false;
    KLBLActiveUserStatusReadThread(&shown, false, U, true, true, [&](bool t) {
        called = true;
        taken = t;
    });
    // Must come after the read was started and before its result is delivered: it is what makes
    // that read out of date. The callback is still called, but with false, and neither the shown
    // status nor the running entry changes.
    KLNoteRunningEntryChange();
    awaitThreadRead(called);
    ASSERT_TRUE(called);
    EXPECT_FALSE(taken);
    EXPECT_EQ(shown.activetimes_nr, before.activetimes_nr);
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, R);

    // Begun after it: taken over, nothing runs any more.
    called = false;
    KLBLActiveUserStatusReadThread(&shown, false, U, true, true, [&](bool t) {
        called = true;
        taken = t;
    });
    awaitThreadRead(called);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(shown.activetimes_nr.isEmpty());
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());
    // The entry is closed now and lies on the 15th, so its 133 minutes count for today.
    EXPECT_EQ(shown.UserMinutesNeededToday, 133);
}

TEST_F(UserStatusDbTest, WithoutARunningEntryOrWithoutAUser)
{
    project(P, QStringLiteral("P"), 1);
    addEntry(testKey(20), U, P, kNoneKey, marchAt(15, 8, 0), marchAt(15, 9, 0), 0, 60);
    // A key of no existing entry, to see whether the read clears it when nothing is running.
    KLRunningEntry().ActiveTimes_nr = testKey(99);

    TKLUserStatusData s;
    // An old project that must be gone after the read, while IsIdlePause has to survive it.
    s.activeproject_nr = P;
    s.IsIdlePause = true;
    // No running entry is a normal answer and gives true; false is kept for a user without a
    // usable key.
    EXPECT_TRUE(ReadActiveUserStatus(s, U, true, true));
    EXPECT_TRUE(s.activetimes_nr.isEmpty());
    EXPECT_TRUE(s.activeproject_nr.isEmpty());
    EXPECT_EQ(s.activetimestamptotal, 0);
    EXPECT_EQ(s.ProjectMinutesNeededDay, 0);   // no running project
    EXPECT_EQ(s.UserMinutesNeededToday, 60);
    EXPECT_TRUE(s.IsIdlePause);
    EXPECT_EQ(s._lastread.toQDateTime(), marchAt(15, 10, 0).toQDateTime());
    EXPECT_TRUE(KLRunningEntry().ActiveTimes_nr.isEmpty());

    // For the none key and for malformed text the read fails, yet the struct is emptied and
    // _lastread is set. The process-wide running entry keeps its value, in contrast to the
    // successful read above.
    for (const QString &user : {kNoneKey, QStringLiteral("{kein-schluessel}")}) {
        KLRunningEntry().ActiveTimes_nr = testKey(99);
        TKLUserStatusData none;
        none.activeproject_nr = P;
        EXPECT_FALSE(ReadActiveUserStatus(none, user, true, true)) << str(user);
        EXPECT_TRUE(none.activeproject_nr.isEmpty());
        EXPECT_NE(double(none._lastread), 0.0);
        EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, testKey(99));   // nothing taken over
    }
}

TEST_F(UserStatusDbTest, TheMinuteSumsByPeriodAndNarrowing)
{
    weekOfU();
    const QString other = testKey(5);
    project(other, QStringLiteral("O"), 2);
    // Makes the new project a subproject, so that the sums of the project and of the main project
    // differ by its 10 minutes.
    exec(QStringLiteral("update projects set parent_project_nr = ? where project_nr = ?"), {P, other});
    addEntry(testKey(30), U, other, kNoneKey, marchAt(15, 6, 0), marchAt(15, 6, 10), 0, 10);
    addEntry(testKey(31), U, P, kNoneKey, marchAt(31, 8, 0), marchAt(31, 8, 5), 0, 5);     // later this month
    addEntry(testKey(32), U, P, kNoneKey, marchAt(16, 8, 0), marchAt(16, 8, 7), 0, 7);     // next week
    addEntry(testKey(33), U, P, kNoneKey, EncodeDateTime(2026, 1, 2, 8, 0, 0), EncodeDateTime(2026, 1, 2, 9, 0, 0),
             0, 60);
    addEntry(testKey(34), U, P, kNoneKey, EncodeDateTime(2025, 12, 31, 8, 0, 0),
             EncodeDateTime(2025, 12, 31, 8, 1, 0), 0, 1);
    addEntry(testKey(35), testKey(6), P, kNoneKey, marchAt(15, 8, 0), marchAt(15, 9, 0), 0, 60);   // someone else
    struct Case {
        const char *what;
        int period;
        QString client, main, project, task;
        int minutes;
    };
    // The sums grow with the period: today 10; week 60 + 10 = 70; month 70 + 45 + 5 + 7 = 127;
    // year 127 + 60 = 187; all time 187 + 1 = 188. Entries later than the clock count if they lie
    // in the period. The project alone has 188 - 10 = 178, the main project all 188. A malformed
    // key gives 0 and is not ignored as an empty one is.
    const Case cases[] = {
        {"today", klmpToday, {}, {}, {}, {}, 10},
        {"an unknown period counts as today", 9, {}, {}, {}, {}, 10},
        {"the week from Monday to Sunday", klmpWeek, {}, {}, {}, {}, 70},
        {"the calendar month", klmpMonth, {}, {}, {}, {}, 127},
        {"the calendar year", klmpYear, {}, {}, {}, {}, 187},
        {"all time", klmpAll, {}, {}, {}, {}, 188},
        {"all time of the project", klmpAll, {}, {}, P, {}, 178},
        {"all time of the main project", klmpAll, {}, P, {}, {}, 188},
        {"all time of the task", klmpAll, {}, {}, P, T, 45},
        {"all time of the client", klmpAll, kClient, {}, {}, {}, 188},
        {"another client", klmpAll, testKey(801), {}, {}, {}, 0},
        {"a key that is no GUID text", klmpAll, {}, {}, QStringLiteral("x' or '1'='1"), {}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetUserMinutesNeeded(nullptr, U, c.period, c.client, c.main, c.project, c.task), c.minutes)
            << c.what;
    // A malformed user key gives 0 as well, even for all time.
    EXPECT_EQ(GetUserMinutesNeeded(nullptr, QStringLiteral("{kaputt}"), klmpAll), 0);
}

TEST_F(UserStatusDbTest, WithPriceTablesTheGroupAndTheTableInForce)
{
    // These tables are needed only by the tests with price tables, so they are created here and
    // not for the whole fixture.
    createLevelTables({QStringLiteral("pricetables"), QStringLiteral("pricegroups"), QStringLiteral("pricegrouprates"),
                       QStringLiteral("pricetabledays")});
    const QString table = testKey(600), version = testKey(601), group = testKey(602);
    test::writeStandardPricetable([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                  table, version, group, false);
    test::ScopedProcessPricetables process;
    // Loads the price tables into the process, so it must follow the writing of the rows above.
    ASSERT_TRUE(ReloadPricetables(main));
    config->ModuleActivePricetables = true;
    weekOfU();
    // The group is stored at the entry and the table at the project. That is why the group is
    // expected in both cases below, but the table only if the project takes its rates from there.
    exec(QStringLiteral("update times set pricegroup_nr = ? where times_nr = ?"), {group, R});
    exec(QStringLiteral("update projects set pricetable_id_nr = ? where project_nr = ?"), {table, P});

    struct Case {
        const char *what;
        int getpricefrom;
        QString table;
        int currency;
    } const cases[] = {
        {"rates from the price table", 4, table, 1031},
        {"rates from the project: no table", 0, QString(), 0},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("update projects set getpricefrom = ? where project_nr = ?"), {c.getpricefrom, P});
        // Each case is read directly and through the pool, to hold both ways to the same result.
        for (bool inThread : {false, true}) {
            TKLUserStatusData s;
            if (inThread) {
                bool called = false;
                KLBLActiveUserStatusReadThread(&s, true, U, true, true, [&](bool) { called = true; });
                // The status and the flag are locals that the pool read writes to, so the test
                // must wait here before they go out of scope.
                awaitThreadRead(called);
                ASSERT_TRUE(called) << c.what;
            } else {
                ASSERT_TRUE(ReadActiveUserStatus(s, U, true, true)) << c.what;
            }
            EXPECT_EQ(s.activepricegroup_nr, group) << c.what;
            EXPECT_EQ(s.activepricegroupname, QStringLiteral("Beratung")) << c.what;
            EXPECT_EQ(s.activepricetable_id_nr, c.table) << c.what;
            // Compares two truths: the name must contain the table's name if a table is expected,
            // and must not contain it otherwise.
            EXPECT_EQ(s.activepricetablename.contains(QStringLiteral("Standard 2026")), !c.table.isEmpty()) << c.what;
            EXPECT_EQ(s.ActiveClientCurrency_Lcid, c.currency) << c.what;
        }
    }
    config->ModuleActivePricetables = false;
}

// The project of the telephone call in progress runs as an interruption.
TEST_F(UserStatusDbTest, TheProjectOfTheCallInProgressIsAnInterruption)
{
    weekOfU();
    // Only the first element spells out std::pair; the list takes its type from it. The cases are
    // no call, a call for another project and a call for the project that is running.
    for (const auto &[call, interruption] : {std::pair{QString(), false}, {N, false}, {P, true}}) {
        KLRunningEntry().InterruptProject_nr = call;
        TKLUserStatusData s;
        ASSERT_TRUE(ReadActiveUserStatus(s, U, false, false));
        EXPECT_EQ(s.ActiveProjectIsInterrupt, interruption) << str(call);
        bool called = false;
        // The call's project is not set again: the direct read leaves it in the running entry, and
        // the pool read has to find it there.
        KLBLActiveUserStatusReadThread(&s, true, U, false, false, [&](bool) { called = true; });
        awaitThreadRead(called);
        ASSERT_TRUE(called);
        EXPECT_EQ(s.ActiveProjectIsInterrupt, interruption) << str(call);
    }
}

// What an entry is worth to the client: by the rates of its project, the
// signed-in user or its price table; nothing for projects without billing.
TEST_F(UserStatusDbTest, TheExternalPriceOfAnEntry)
{
    createLevelTables({QStringLiteral("pricetables"), QStringLiteral("pricegroups"), QStringLiteral("pricegrouprates"),
                       QStringLiteral("pricetabledays")});
    const QString table = testKey(600), version = testKey(601), group = testKey(602), entry = testKey(20);
    test::writeStandardPricetable([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                  table, version, group, false);
    // The group's rate in the price table is 120.00 for 60 minutes. Project and user get other
    // rates below, so the price shows where it came from.
    exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, "
                        "billingunit, priceperday, fulltimestampmode) values (?, ?, ?, {e 120.00}, 60, 0, 0)"),
         {testKey(603), version, group});
    test::ScopedProcessPricetables process;
    ASSERT_TRUE(ReloadPricetables(main));
    // Remembered in order to be put back at the end, like the signed-in user below.
    const bool savedTables = config->ModuleActivePricetables;
    config->ModuleActivePricetables = true;
    project(P, QStringLiteral("P"), 2);
    exec(QStringLiteral("update projects set priceperbillingunit = {e 60.00}, billingunit = 60, roundmode = 0, "
                        "flatrateprice = 0, pricetable_id_nr = ? where project_nr = ?"),
         {table, P});
    // The internal rate of 40.00 is there to be told apart: it would give 20.00 for the half hour,
    // where 45.00 is expected.
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, loginmode, billingunit, priceperbillingunit, "
                        "priceperbillingunitinternal) values (?, 'Uta', 'U', 0, 60, {e 90.00}, {e 40.00})"),
         {U});
    // The user's rates are looked up for whoever is signed in, so the test signs in the user it
    // has just written.
    TKLCurrentUser user = KLCurrentUser();
    const TKLCurrentUser before = user;
    user.userNr = U;
    KLSetCurrentUser(user);
    addEntry(entry, U, P, kNoneKey, marchAt(15, 8, 0), marchAt(15, 8, 30), 0, 30);
    exec(QStringLiteral("update times set pricegroup_nr = ? where times_nr = ?"), {group, entry});
    struct Case {
        const char *what;
        int accountmode, getpricefrom;
        QString times;
        Currency price;
    } const cases[] = {
        {"rates of the project", 2, 0, entry, 300000},
        {"rates of the user", 2, 2, entry, 450000},
        {"rates of the price table", 2, 4, entry, 600000},
        {"internal only", 1, 0, entry, 0},
        {"no billing", 0, 0, entry, 0},
        {"no such entry", 2, 0, testKey(21), 0},
        {"no key text", 2, 0, QStringLiteral("{kein-schluessel}"), 0},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("update projects set accountmode = ?, getpricefrom = ? where project_nr = ?"),
             {c.accountmode, c.getpricefrom, P});
        // Declared anew for each case and compared afterwards, because the call must leave the
        // caller's minutes unchanged.
        int minutes = 30;
        EXPECT_EQ(GetTimestampExternalPrice(nullptr, minutes, c.times), c.price) << c.what;
        EXPECT_EQ(minutes, 30);
    }
    // The signed-in user and the module switch apply to the whole process and would otherwise
    // change the tests that follow.
    KLSetCurrentUser(before);
    config->ModuleActivePricetables = savedTables;
}

} // namespace
