// Single time entries added, cancelled, copied, moved and changed, with the
// minute totals of projects, tasks and assignments, on every test server.
#include "timestampops.h"

#include "klitemchanged.h"
#include "minutesneeded.h"
#include "projectguards.h"
#include "projecttotals.h"
#include "timeentries_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::juneAt;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

// Records the item-changed notices next to the database checks, so a test can compare both what
// was stored and what was announced.
class TimestampOpsDbTest : public test::TimeEntriesDbTest {
protected:
    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set only after the base SetUp has succeeded. The lambda keeps a pointer to this fixture;
        // of the notice it records type, state and key and drops the receiver and the other text.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &guid, TKLItemChangedState &state) {
            broadcasts << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(guid);
        });
    }
    void TearDown() override
    {
        // The hook points into this fixture, so it goes first, before the base class takes its own
        // state down and the object is destroyed.
        KLClearOnItemChanged();
        TimeEntriesDbTest::TearDown();
    }
    // Has to build the same text as the hook in SetUp; a change of format in one place needs the
    // same change in the other.
    static QString told(TKLItemType type, TKLItemChangedState state, const QString &key)
    {
        return QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key);
    }

    // A, B projects; T a task of A; U a user assigned to both; entry E of U
    // on A and T, 90 minutes booked everywhere.
    void bookedEntry()
    {
        // Turns project assignments on, so that the minutes in the userprojects rows are expected
        // to move along with those of projects and tasks.
        config->UseProjectAssignments = true;
        addUser(U, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        addProject(A, QStringLiteral("A"), 90);
        addProject(B, QStringLiteral("B"), 0);
        addTask(T, A, 90);
        assign(testKey(20), U, A, 90);
        assign(testKey(21), U, B, 0);
        // 8:00 to 9:30 without a pause is 90 minutes, the same number given above to A, T and the
        // assignment of U to A. The tests count from this balanced state.
        addEntry(E, U, A, T, juneAt(2, 8, 0), juneAt(2, 9, 30), 0, 90);
    }

    // Keys 20 and 21 are taken by the assignments in bookedEntry. Rows a test adds need other
    // numbers, and 99 has to stay unused because tests take it as a missing entry.
    const QString A = testKey(1), B = testKey(2), T = testKey(3), U = testKey(4), E = testKey(5);
    QStringList broadcasts;
};

TEST_F(TimestampOpsDbTest, ACancelTakesTheMinutesOffOnceOnly)
{
    bookedEntry();
    grant({});
    // An empty grant takes all rights away, so the refusal comes from the missing right although
    // the keys and minutes fit.
    EXPECT_FALSE(DeleteTimestamp(E, A, T, U, 90));   // no delete right
    EXPECT_EQ(entryText(QStringLiteral("storniert"), E), QStringLiteral("<null>"));

    grant({KLRightDeleteTimestamp});
    EXPECT_TRUE(DeleteTimestamp(E, A, T, U, 90));
    EXPECT_NE(entryText(QStringLiteral("storniert"), E), QStringLiteral("<null>"));
    EXPECT_EQ(entryText(QStringLiteral("storniertvon_nr"), E), kUserS);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(taskMinutes(T), 0);
    EXPECT_EQ(userMinutes(U, A), 0);
    // The list comparison fixes the order too: the entry, then its project, then its task. The
    // changed assignment total sends no notice.
    EXPECT_EQ(broadcasts, (QStringList{told(klitTimestamp, klicsDelete, E),
                                       told(klitProject, klicsUpdateAndKeepSelection, A),
                                       told(klitTodo, klicsUpdateAndKeepSelection, T)}));

    // A second call (double click, another user) finds no live row.
    broadcasts.clear();
    // The caller still passes 90 minutes here. Were they taken off without checking the row, the
    // totals would fall to -90.
    EXPECT_FALSE(DeleteTimestamp(E, A, T, U, 90));
    EXPECT_FALSE(DeleteTimestamp(E, QString(), QString(), QString(), 0));
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(taskMinutes(T), 0);
    EXPECT_EQ(userMinutes(U, A), 0);
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(TimestampOpsDbTest, ACancelWithoutProjectKeyTakesTheStoredValues)
{
    bookedEntry();
    addEntry(testKey(6), U, A, kNoneKey, juneAt(3, 8, 0), juneAt(3, 8, 30), 0, 30);
    addEntry(testKey(7), U, kNoneKey, T, juneAt(3, 9, 0), juneAt(3, 9, 15), 0, 15);
    // addEntry leaves totals alone, so they are raised by hand: 90 + 30 = 120 for A, and 90 + 15 =
    // 105 for T. The assignment stays at 90.
    exec(QStringLiteral("update projects set minutesneeded = 120 where project_nr = ?"), {A});
    exec(QStringLiteral("update todo set minutesneeded = 105 where todo_nr = ?"), {T});
    grant({KLRightDeleteTimestamp});

    // Without a task: the task totals stay.
    EXPECT_TRUE(DeleteTimestamp(testKey(6), QString(), QString(), QString(), 0, false));
    // The 30 minutes come from the stored row, as the call passes 0: 120 - 30 = 90 for the project
    // and 90 - 30 = 60 for the assignment.
    EXPECT_EQ(projectMinutes(A), 90);
    EXPECT_EQ(taskMinutes(T), 105);
    EXPECT_EQ(userMinutes(U, A), 60);
    // On the empty project key: only the task.
    EXPECT_TRUE(DeleteTimestamp(testKey(7), QString(), QString(), QString(), 0, false));
    EXPECT_EQ(projectMinutes(A), 90);
    EXPECT_EQ(taskMinutes(T), 90);
    // Both cancels passed false as the last argument, which keeps them from sending notices.
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(TimestampOpsDbTest, TotalsMoveByTheSignedDelta)
{
    bookedEntry();
    // The last three numbers are the totals expected after the step for project A, task T and the
    // assignment of U to A.
    struct Case {
        const char *what;
        QString project, task;
        int delta;
        bool result;
        int a, t, ua;
    };
    // The steps run one after another on the same rows, so each expectation builds on the one
    // before: A goes 90, 105, 105, 100, 100. Reordering or adding a step changes the numbers after
    // it. In the last step the task key is good, yet its total must stay too.
    const Case cases[] = {
        {"project, task and user", A, T, 15, true, 105, 105, 105},
        {"a delta of 0 changes nothing", A, T, 0, true, 105, 105, 105},
        {"project only", A, kNoneKey, -5, true, 100, 105, 100},
        {"task only", kNoneKey, T, -5, true, 100, 100, 100},
        {"a key that is no GUID text", QStringLiteral("{kaputt}"), T, 7, false, 100, 100, 100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AddMinutesToTotals(c.project, c.task, U, c.delta), c.result) << c.what;
        EXPECT_EQ(projectMinutes(A), c.a) << c.what;
        EXPECT_EQ(taskMinutes(T), c.t) << c.what;
        EXPECT_EQ(userMinutes(U, A), c.ua) << c.what;
    }
    // Takes a positive amount and subtracts it: 100 - 10 = 90. An amount of 0 returns false here,
    // while AddMinutesToTotals returns true for a delta of 0.
    EXPECT_TRUE(SubtractTaskMinutes(T, 10));
    EXPECT_EQ(taskMinutes(T), 90);
    EXPECT_FALSE(SubtractTaskMinutes(T, 0));
    EXPECT_FALSE(SubtractTaskMinutes(kNoneKey, 10));
    EXPECT_EQ(taskMinutes(T), 90);
}

TEST_F(TimestampOpsDbTest, AMovedEntryTakesItsMinutesAlongOnce)
{
    bookedEntry();
    EXPECT_TRUE(MoveTimestamp(E, B));
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), E), B);
    // T belongs to A, so a move to another project without naming a task leaves the entry with the
    // none key.
    EXPECT_EQ(entryText(QStringLiteral("todo_nr"), E), kNoneKey);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(projectMinutes(B), 90);
    EXPECT_EQ(taskMinutes(T), 0);
    EXPECT_EQ(userMinutes(U, B), 90);
    // The stored totals are what a recalculation finds.
    EXPECT_EQ(RecalcProjectMinutes(A), -1);
    EXPECT_EQ(RecalcProjectMinutes(B), 90);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(projectMinutes(B), 90);

    // To the same project without a task: the task stays; with one: it is set.
    exec(QStringLiteral("update times set todo_nr = ? where times_nr = ?"), {T, E});
    EXPECT_TRUE(MoveTimestamp(E, B));
    EXPECT_EQ(entryText(QStringLiteral("todo_nr"), E), T);
    // The task was put back by a direct update that booked nothing on T, so only the project
    // totals are compared after this move.
    EXPECT_TRUE(MoveTimestamp(E, A, T));
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), E), A);
    EXPECT_EQ(projectMinutes(A), 90);
    EXPECT_EQ(projectMinutes(B), 0);

    EXPECT_FALSE(MoveTimestamp(testKey(99), B));   // no such entry
}

TEST_F(TimestampOpsDbTest, AnAddedEntryCountsAndIsNotBilledOnAnUnbilledProject)
{
    // The last argument is the accountmode: 0 for A, while B keeps the default 2. This difference
    // is what gives the new entries state 1 and state 0 below.
    addProject(A, QStringLiteral("A"), 0, 0, 0, kNoneKey, kNoneKey, 0);
    addProject(B, QStringLiteral("B"), 0);
    grant({});
    EXPECT_FALSE(AddTimestamp(QString(), A, QString(), juneAt(2, 8, 0), juneAt(2, 9, 0), 0, QString(), QString()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 0);

    grant({KLRightAddTimestamp});
    // One hour less a pause of 10 gives the 50 minutes checked below. The empty user key stands
    // for the signed-in user.
    EXPECT_TRUE(AddTimestamp(QString(), A, QString(), juneAt(2, 8, 0), juneAt(2, 9, 0), 10,
                             QStringLiteral("Notiz"), QString()));
    // 22:00 to 1:00 on the next day gives 180 minutes. The final false suppresses the notices, so
    // the two counted below come from the call before.
    EXPECT_TRUE(AddTimestamp(U, B, QString(), juneAt(2, 22, 0), juneAt(3, 1, 0), 0, QString(), QString(), false));
    EXPECT_EQ(count(QStringLiteral("select state from times where project_nr = :p"), {{"p", A}}), 1);
    EXPECT_EQ(count(QStringLiteral("select state from times where project_nr = :p"), {{"p", B}}), 0);
    EXPECT_EQ(text(QStringLiteral("select user_nr from times where project_nr = :p"), {{"p", A}}), kUserS);
    EXPECT_EQ(projectMinutes(A), 50);
    EXPECT_EQ(projectMinutes(B), 180);
    ASSERT_EQ(broadcasts.size(), 2);
    // The first notice carries the key of the new entry, which AddTimestamp does not hand back, so
    // only the project notice is compared.
    EXPECT_EQ(broadcasts[1], told(klitProject, klicsUpdateAndKeepSelection, A));
}

TEST_F(TimestampOpsDbTest, CopiesAreFreshEntriesOnTheDayOrOfTheUser)
{
    bookedEntry();
    const QString night = testKey(6);
    addEntry(night, U, A, T, juneAt(2, 22, 0), juneAt(3, 1, 0), 0, 180);
    // Gives the source an archive key, so that the none key checked on the copy shows the key was
    // not carried over.
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {testKey(77), night});
    exec(QStringLiteral("update projects set minutesneeded = 270 where project_nr = ?"), {A});

    QString copy;
    // Only the day of the target counts: 15:00 is ignored and the copy starts at 22:00 as its
    // source does.
    EXPECT_TRUE(CopyTimestampToDate(night, copy, juneAt(10, 15, 0)));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), copy), QDateTime(QDate(2025, 6, 10), QTime(22, 0)));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), copy), QDateTime(QDate(2025, 6, 10), QTime(1, 0)));
    EXPECT_EQ(entryTime(QStringLiteral("itemdate"), copy).date(), QDate(2025, 6, 10));
    EXPECT_EQ(entryMinutes(copy), 180);   // the end before the start lies on the next day
    EXPECT_EQ(entryText(QStringLiteral("creator_nr"), copy), kUserS);
    EXPECT_EQ(entryText(QStringLiteral("bookingarchive_nr"), copy), kNoneKey);
    EXPECT_EQ(entryText(QStringLiteral("comment"), copy), QStringLiteral("Kommentar"));

    QString forUser;
    const QString V = testKey(8);
    EXPECT_TRUE(CopyTimestampToUser(E, V, forUser));
    EXPECT_EQ(entryText(QStringLiteral("user_nr"), forUser), V);
    EXPECT_EQ(entryMinutes(forUser), 90);
    // The copies count like new entries: the totals agree with a recalculation.
    const int stored = projectMinutes(A);
    // The entries on A now come to 90 + 180 + 180 + 90 = 540 minutes. Comparing with the stored
    // value shows that both copies were booked on the project.
    EXPECT_EQ(RecalcProjectMinutes(A), stored);

    // A closed project takes no copies without the override right.
    grant({});
    exec(QStringLiteral("update projects set state = 3 where project_nr = ?"), {A});
    const QString before = allEntries();
    // Starts with a text so that the empty result below proves the refused call cleared it.
    QString refused = QStringLiteral("alt");
    EXPECT_FALSE(CopyTimestampToDate(E, refused, juneAt(11, 0, 0)));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_FALSE(CopyTimestampToUser(E, V, refused));
    EXPECT_EQ(allEntries(), before);
    grant({KLRightBookOnClosedProjects});
    EXPECT_TRUE(CopyTimestampToDate(E, refused, juneAt(11, 0, 0)));
}

TEST_F(TimestampOpsDbTest, StartEndLocationPricegroupAndActivityAreSet)
{
    bookedEntry();
    EXPECT_TRUE(SetTimestampFromTime(E, juneAt(1, 23, 30)));
    // From 23:30 on 1 June to 9:30 on 2 June is 10 hours. The item date follows the start, and the
    // project total moves by the difference between new and old minutes.
    EXPECT_EQ(entryMinutes(E), 600);
    EXPECT_EQ(entryTime(QStringLiteral("itemdate"), E).date(), QDate(2025, 6, 1));
    EXPECT_EQ(projectMinutes(A), 600);
    EXPECT_TRUE(SetTimestampFromTime(E, juneAt(2, 8, 30)));
    EXPECT_EQ(entryMinutes(E), 60);
    EXPECT_TRUE(SetTimestampTillTime(E, juneAt(2, 10, 0)));
    // The start is now 8:30, so an end of 10:00 gives 90 minutes again, and the totals return to
    // where they began.
    EXPECT_EQ(entryMinutes(E), 90);
    EXPECT_EQ(projectMinutes(A), 90);
    EXPECT_EQ(taskMinutes(T), 90);

    grant({});
    EXPECT_FALSE(SetTimestampLocation(E, QStringLiteral("Baustelle")));
    grant({KLRightEditTimestamp});
    // The quotes in the text check that the value is stored character for character.
    EXPECT_TRUE(SetTimestampLocation(E, QStringLiteral("Baustelle 'Nord'"), false));
    EXPECT_EQ(entryText(QStringLiteral("location"), E), QStringLiteral("Baustelle 'Nord'"));
    EXPECT_FALSE(SetTimestampLocation(testKey(99), QStringLiteral("x")));

    EXPECT_TRUE(SetTimestampPricegroup(E, testKey(50)));
    EXPECT_EQ(entryText(QStringLiteral("pricegroup_nr"), E), testKey(50));
    EXPECT_TRUE(SetTimestampActivity(E, testKey(51), false));
    EXPECT_EQ(entryText(QStringLiteral("activity_nr"), E), testKey(51));
    // An empty key removes the activity; the column then holds the none key, not NULL.
    EXPECT_TRUE(SetTimestampActivity(E, QString(), false));
    EXPECT_EQ(entryText(QStringLiteral("activity_nr"), E), kNoneKey);
}

TEST_F(TimestampOpsDbTest, KeysThatAreNoGuidTextReachNoStatement)
{
    bookedEntry();
    // All rights the calls might ask for are granted, so a refusal cannot come from a missing
    // right and hide a key that went unchecked.
    grant({KLRightAddTimestamp, KLRightDeleteTimestamp, KLRightEditTimestamp});
    // The text starts with a complete good key, so a check of the first characters alone would
    // accept it.
    const QString bad = E + QStringLiteral("' or '1'='1");
    QString copy;
    // Several calls pair a good key with the bad one, in either place. Both keys therefore have to
    // be checked before the first statement, even before a mere select.
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(DeleteTimestamp(bad, A, T, U, 90));
        EXPECT_FALSE(DeleteTimestamp(E, bad, T, U, 90));
        EXPECT_FALSE(AddTimestamp(U, bad, QString(), juneAt(2, 8, 0), juneAt(2, 9, 0), 0, QString(), QString()));
        EXPECT_FALSE(CopyTimestampToDate(bad, copy, juneAt(3, 0, 0)));
        EXPECT_FALSE(CopyTimestampToUser(E, bad, copy));
        EXPECT_FALSE(MoveTimestamp(E, bad));
        EXPECT_FALSE(MoveTimestamp(bad, B));
        EXPECT_FALSE(SetTimestampFromTime(bad, juneAt(2, 8, 0)));
        EXPECT_FALSE(SetTimestampTillTime(bad, juneAt(2, 8, 0)));
        EXPECT_FALSE(SetTimestampLocation(bad, QStringLiteral("x")));
        EXPECT_FALSE(SetTimestampPricegroup(E, bad));
        EXPECT_FALSE(SetTimestampActivity(bad, testKey(51)));
        EXPECT_FALSE(AddMinutesToTotals(A, bad, U, 5));
        EXPECT_FALSE(SubtractTaskMinutes(bad, 5));
    });
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
    // Read after the recording has ended, as this check sends a select of its own.
    EXPECT_EQ(projectMinutes(A), 90);
}

} // namespace
