// The state and estimate tests in front of a booking on every test server.
#include "projectguards.h"

#include "klmessaging.h"
#include "timeentries_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::str;
using kl::test::testKey;

namespace {

// The same text is expected for a project in a closed state and for no project at all.
const QString kBookText =
    QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.");

class ProjectGuardsDbTest : public test::TimeEntriesDbTest {};

// Each state is tested twice, through a stored project and as a bare number, so that both
// functions are held to the same list.
TEST_F(ProjectGuardsDbTest, TimesAreBookedOnlyInOpenStatesUnlessTheUserMayOverrideIt)
{
    struct Case {
        int state;
        bool bookable;
    };
    // Open are 0, 1 and the range from 100 to 109, tested at both ends and in the middle; 110 is
    // the first number behind it and is refused.
    const Case cases[] = {{0, true}, {1, true}, {100, true}, {105, true}, {109, true},
                          {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {110, false}};
    // Without any rights the state alone decides; the override right is granted only at the end of
    // the test.
    grant({});
    for (const Case &c : cases) {
        // The key follows from the state, such as 103 for state 3, so the last loop can find the
        // same projects again.
        const QString project = testKey(100 + c.state);
        addProject(project, QStringLiteral("P"), 0, c.state);
        notifier->messages.clear();
        EXPECT_EQ(CanBookTimeOnProject(nullptr, project, true), c.bookable) << c.state;
        // Called without the message flag, so the single message expected below must come from the
        // call before it.
        EXPECT_EQ(CanBookTimeInProjectState(nullptr, c.state, false), c.bookable) << c.state;
        if (c.bookable) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << c.state;
        } else {
            // Stops the test here if there is no message, as the next lines read the first entry.
            ASSERT_EQ(notifier->messages.size(), 1) << c.state;
            EXPECT_EQ(str(notifier->messages[0].text), str(kBookText));
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Nachtrag nicht möglich"));
            EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield"));
        }
    }
    // No project: refused; without the flag silently.
    notifier->messages.clear();
    // The none key yields a state of its own, which counts as not bookable.
    EXPECT_EQ(GetProjectState(kl::test::kNoneKey), KLProjectStateNoProject);
    EXPECT_FALSE(CanBookTimeOnProject(nullptr, QString(), false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // With the flag set, a missing project gives the same message as a closed one.
    EXPECT_FALSE(CanBookTimeOnProject(nullptr, kl::test::kNoneKey, true));
    EXPECT_EQ(notifier->texts(), QStringList{kBookText});

    // With the override right every state books, silently.
    grant({KLRightBookOnClosedProjects});
    notifier->messages.clear();
    for (const Case &c : cases)
        EXPECT_TRUE(CanBookTimeOnProject(nullptr, testKey(100 + c.state), true)) << c.state;
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectGuardsDbTest, TasksAndItemsAreRefusedOnClosedOrBilledProjects)
{
    addProject(testKey(1), QStringLiteral("Aktiv"), 0, 0);
    addProject(testKey(3), QStringLiteral("Abgeschlossen"), 0, 3);
    addProject(testKey(5), QStringLiteral("Abgerechnet"), 0, 5);
    EXPECT_TRUE(CanAddTaskToProject(nullptr, testKey(1), true));
    // A task may exist without a project, so an empty key is allowed here, whereas booking time
    // refuses it.
    EXPECT_TRUE(CanAddTaskToProject(nullptr, QString(), true));
    EXPECT_FALSE(CanAddTaskToProject(nullptr, testKey(3), true));
    // Refused without the flag, so it must add no text; the list below therefore holds two
    // messages for three refusals.
    EXPECT_FALSE(CanAddTaskToProject(nullptr, testKey(5), false));
    // Items are less strict than tasks: the finished project in state 3 still takes them, and only
    // the billed one in state 5 refuses.
    EXPECT_TRUE(CanAddItemToProject(nullptr, testKey(3), true));
    EXPECT_FALSE(CanAddItemToProject(nullptr, testKey(5), true));
    EXPECT_EQ(notifier->texts(),
              (QStringList{QStringLiteral("Sie können keine neuen Aufgaben für bereits abgeschlossene oder "
                                          "abgerechnete Projekte erstellen."),
                           QStringLiteral("Sie können keine neuen Leistungen für bereits abgerechnete Projekte "
                                          "erstellen.")}));
}

TEST_F(ProjectGuardsDbTest, EstimateTestsCountAgainstTheEstimate)
{
    const QString P = testKey(1);
    // 470 minutes are used of an estimated 480, which leaves 10 before the limit.
    addProject(P, QStringLiteral("Schätzung"), 470, 0, 480);
    // 5000 minutes used with an estimate of 0 would exceed any limit if 0 were taken as one.
    addProject(testKey(2), QStringLiteral("Ohne"), 5000, 0, 0);

    // Switched off: no warning before booking.
    config->ProjectsWarnOnEstimation = false;
    // 470 + 100 = 570 is above 480, so only the switch can explain the success.
    EXPECT_TRUE(CheckProjectEstimate(nullptr, P, 100, true));
    config->ProjectsWarnOnEstimation = true;
    // 470 + 10 = 480 just reaches the estimate, which is allowed; one minute more in the next call
    // gives 481 and is refused.
    EXPECT_TRUE(CheckProjectEstimate(nullptr, P, 10, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(CheckProjectEstimate(nullptr, P, 11, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektschätzung überschritten"));
    // Minutes are shown as hours: 480 is 8:00, and the 481 after the planned booking is 8:01.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Die Projektschätzung würde überschritten werden.\r\rProjekt: Kunde » Schätzung\r\r"
                             "Schätzung: 8:00  Benötigt: 8:01"));
    // An estimate of 0 is none.
    EXPECT_TRUE(CheckProjectEstimate(nullptr, testKey(2), 1000, true));
    EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, testKey(2), true, true));

    exec(QStringLiteral("update projects set minutesneeded = 480 where project_nr = ?"), {P});
    // With 480 of 480 minutes used, the last argument decides whether reaching the estimate
    // already counts as exceeding it.
    EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, P, false, false));
    EXPECT_TRUE(IsProjectEstimateExceeded(nullptr, P, false, true));
    // Nothing is left of the estimate; a missing project gives 0 too, so the result alone doesn't
    // tell the two apart.
    EXPECT_EQ(ProjectEstimateMinutesLeft(P), 0);
    EXPECT_EQ(ProjectEstimateMinutesLeft(QString()), 0);
}

TEST_F(ProjectGuardsDbTest, AnEstimateExceededBeforeTheBookingTellsBothPersonsInCharge)
{
    const QString P = testKey(1), lead = testKey(11), second = testKey(12);
    addUser(lead, QStringLiteral("Lea"), QStringLiteral("Leitung"));
    addUser(second, QStringLiteral("Stefan"), QStringLiteral("Stellvertreter"));
    addProject(P, QStringLiteral("Schätzung"), 500, 0, 480, lead, second);
    // This switch outlives the fixture's data, so the test turns it off again at its end.
    KLSetInternalMessagingActive(true);
    config->ProjectsWarnOnEstimation = true;

    // 500 - 30 = 470 lay below the estimate: silent.
    EXPECT_TRUE(CheckProjectEstimation(nullptr, P, 30, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from messaging")), 0);

    exec(QStringLiteral("update projects set minutesneeded = 520 where project_nr = ?"), {P});
    // 520 - 30 = 490 was already above 480 before the booking, so this time it is reported.
    EXPECT_FALSE(CheckProjectEstimation(nullptr, P, 30, true));
    // One stored message for each of the two persons in charge, besides the one shown to the user.
    EXPECT_EQ(count(QStringLiteral("select count(*) from messaging where command = 21 and notificationobject_nr "
                                   "= :p and user_nr in (:a, :b)"),
                    {{"p", P}, {"a", lead}, {"b", second}}),
              2);
    ASSERT_EQ(notifier->messages.size(), 1);
    // The text names the 490 minutes from before the booking as 8:10, not the 520 now stored.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Die Projektschätzung wurde überschritten.\r\rProjekt: Kunde » Schätzung\r\r"
                             "Schätzung: 8:00  Benötigt: 8:10"));

    // Off: nothing is told.
    config->ProjectsWarnOnEstimation = false;
    EXPECT_TRUE(CheckProjectEstimation(nullptr, P, 30, true));
    // The two are those sent above; the call with the switch off added none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from messaging")), 2);
    KLSetInternalMessagingActive(false);
}

TEST_F(ProjectGuardsDbTest, KeysThatAreNoGuidTextReachNoStatement)
{
    // Switched on, so that the estimate functions can't return early merely because warnings are
    // off.
    config->ProjectsWarnOnEstimation = true;
    // Starts with a complete key, so a test of only the beginning of the text would let it
    // through.
    const QString bad = testKey(1) + QStringLiteral("' or '1'='1");
    const QStringList sent = sentStatements([&] {
        EXPECT_EQ(GetProjectState(bad), KLProjectStateNoProject);
        EXPECT_FALSE(CanBookTimeOnProject(nullptr, bad, false));
        // For a bad key the estimate functions report no excess, while booking is refused: a
        // project that can't be found has no limit to break, but no time can go to it either.
        EXPECT_TRUE(CheckProjectEstimate(nullptr, bad, 10, false));
        EXPECT_TRUE(CheckProjectEstimation(nullptr, bad, 10, false));
        EXPECT_FALSE(IsProjectEstimateExceeded(nullptr, bad, false, true));
        EXPECT_EQ(ProjectEstimateMinutesLeft(QStringLiteral("kaputt")), 0);
    });
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
}

} // namespace
