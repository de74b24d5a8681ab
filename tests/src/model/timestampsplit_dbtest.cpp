// Splitting time entries, the overlap check and ending another user's running
// entry, on every test server; questions and inputs answered by the recording
// notifier, the stop of the running entry filled in by the test.
#include "timestampsplit.h"

#include "configuration.h"
#include "klrunningentry.h"
#include "minutesneeded.h"
#include "projecttotals.h"
#include "timeentries_testkit.h"
#include "timestampops.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kl;
using kl::test::juneAt;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

// The constant holds only the head of the refusal text. The range from start to end follows it, so
// tests can match it with startsWith or append the full range.
const QString kSplitRange = QStringLiteral("Der Trennzeitpunkt muss zwischen\r\n\r\n");

class TimestampSplitDbTest : public test::TimeEntriesDbTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the add helpers below write into its tables.
        TimeEntriesDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the helpers would run against a server that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(kUserS, QStringLiteral("Susi"), QStringLiteral("Sorglos"));
        addUser(U, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        addProject(A, QStringLiteral("Alpha"), 0);
        addProject(B, QStringLiteral("Beta"), 0);
        addTask(T, A, 0, QStringLiteral("Aufgabe eins"));
        // The running entry is state shared by the whole process, so a value left by an earlier
        // test would make the split treat the wrong entry as active.
        KLClearRunningEntry();
    }
    void TearDown() override
    {
        // The hook may hold a lambda that captures locals of the test body by reference. It is
        // emptied here so that nothing can call it after those locals are gone.
        KLProjectStopHook().set({});
        KLClearRunningEntry();
        TimeEntriesDbTest::TearDown();
    }

    const QString A = testKey(1), B = testKey(2), T = testKey(3), U = testKey(4), E = testKey(5);
};

// ---- split

TEST_F(TimestampSplitDbTest, ASplitToAnotherProjectMovesTheRestWithItsMinutes)
{
    // The entry spans 180 minutes with a break of 20, which gives the 160 net minutes. The two
    // updates below put the same 160 into the stored totals, so that the split can be checked as a
    // transfer between consistent sums.
    addEntry(E, kUserS, A, T, juneAt(2, 13, 0), juneAt(2, 16, 0), 20, 160);
    exec(QStringLiteral("update projects set minutesneeded = 160 where project_nr = ?"), {A});
    exec(QStringLiteral("update todo set minutesneeded = 160 where todo_nr = ?"), {T});
    grant({KLRightEditTimestamp});

    // After 180 minutes the point is the end itself: refused, nothing written.
    const QString before = allEntries() + allTotals();
    // The out parameter starts with old text to show that a refused split clears it and does not
    // merely leave it alone.
    QString second = QStringLiteral("alt");
    EXPECT_FALSE(SplitTimestamp(nullptr, E, 180, B, second));
    EXPECT_TRUE(second.isEmpty());
    // This has to be an ASSERT, since the next lines index into the list and would read past its
    // end if no message had been sent.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(str(notifier->messages[0].text), str(kSplitRange + QStringLiteral("02.06.2025 13:00 und 02.06.2025 "
                                                                       "16:00\r\n\r\nliegen.")));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel splitten"));
    EXPECT_EQ(allEntries() + allTotals(), before);

    // 100 minutes after 13:00 is 14:40. The whole break stays with the first part, which keeps 100
    // - 20 = 80 minutes, and the rest from 14:40 to 16:00 has 80 as well.
    EXPECT_TRUE(SplitTimestamp(nullptr, E, 100, B, second));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, E);
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), E), QDateTime(QDate(2025, 6, 2), QTime(14, 40)));
    EXPECT_EQ(entryMinutes(E), 80);
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), second), QDateTime(QDate(2025, 6, 2), QTime(14, 40)));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), second), QDateTime(QDate(2025, 6, 2), QTime(16, 0)));
    EXPECT_EQ(entryMinutes(second), 80);
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), second), B);
    // The second part still names task T although it now belongs to project B. The task total
    // checked below nevertheless drops from 160 to 80, so the minutes moved to B leave it.
    EXPECT_EQ(entryText(QStringLiteral("todo_nr"), second), T);
    EXPECT_EQ(entryText(QStringLiteral("user_nr"), second), kUserS);
    EXPECT_EQ(entryText(QStringLiteral("comment"), second), QStringLiteral("Kommentar"));
    EXPECT_EQ(entryText(QStringLiteral("location"), second), QStringLiteral("Büro"));
    // The query returns the flag itself and not a number of rows; the helper just reads one
    // number. The new part has to carry manualentry = 1.
    EXPECT_EQ(count(QStringLiteral("select manualentry from times where times_nr = :k"), {{"k", second}}), 1);
    EXPECT_EQ(projectMinutes(A), 80);
    EXPECT_EQ(projectMinutes(B), 80);
    EXPECT_EQ(taskMinutes(T), 80);
    // What a recalculation of both projects finds.
    EXPECT_EQ(RecalcProjectMinutes(A), 80);
    EXPECT_EQ(RecalcProjectMinutes(B), 80);
}

TEST_F(TimestampSplitDbTest, ThePointMustLieStrictlyInsideTheEntry)
{
    addEntry(E, kUserS, A, kNoneKey, juneAt(2, 8, 0), juneAt(2, 9, 0), 10, 50);
    exec(QStringLiteral("update projects set minutesneeded = 50 where project_nr = ?"), {A});
    grant({KLRightEditTimestamp});
    QString second;
    // For an entry from 08:00 to 09:00 these are the end itself, the start itself, a point before
    // the start and one past the end. Both borders are excluded, because either would leave a part
    // without any duration.
    for (int minutes : {60, 0, -5, 61}) {
        // Messages pile up in the notifier, so each round clears them before it expects exactly
        // one.
        notifier->messages.clear();
        EXPECT_FALSE(SplitTimestamp(nullptr, E, minutes, B, second)) << minutes;
        ASSERT_EQ(notifier->messages.size(), 1) << minutes;
        EXPECT_TRUE(notifier->messages[0].text.startsWith(kSplitRange)) << minutes;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 1);

    // 59 is the largest value allowed here. The first part gets 59 - 10 = 49 minutes and the
    // second the last single minute, so the 50 net minutes are kept in sum.
    EXPECT_TRUE(SplitTimestamp(nullptr, E, 59, B, second));
    EXPECT_EQ(entryMinutes(E), 49);
    EXPECT_EQ(entryMinutes(second), 1);
    EXPECT_EQ(projectMinutes(A), 49);
    EXPECT_EQ(projectMinutes(B), 1);
}

// An empty target key means that the rest after the point is dropped and not moved. The entry
// keeps 45 of its 120 minutes, and the totals of project and task fall by the same 75.
TEST_F(TimestampSplitDbTest, WithoutTargetTheEntryIsOnlyShortened)
{
    addEntry(E, kUserS, A, T, juneAt(2, 8, 0), juneAt(2, 10, 0), 0, 120);
    exec(QStringLiteral("update projects set minutesneeded = 120 where project_nr = ?"), {A});
    exec(QStringLiteral("update todo set minutesneeded = 120 where todo_nr = ?"), {T});
    grant({KLRightEditTimestamp});
    QString own;
    EXPECT_TRUE(SplitTimestamp(nullptr, E, 45, QString(), own));
    // With no second entry created, the out parameter returns the key of the shortened entry
    // itself.
    EXPECT_EQ(own, E);
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 1);
    EXPECT_EQ(entryMinutes(E), 45);
    EXPECT_EQ(projectMinutes(A), 45);
    EXPECT_EQ(taskMinutes(T), 45);
}

TEST_F(TimestampSplitDbTest, ARunningEntryGoesOnRunningOnTheTarget)
{
    // The clock stands at 10.03.2025 12:00; the entry runs since 09:00.
    addEntry(E, kUserS, A, T, EncodeDateTime(2025, 3, 10, 9, 0, 0), 0, 0, 0);
    // The entry is also made the active one of this process, which lets the test see below that
    // the split hands this role to the new part.
    KLRunningEntry().ActiveTimes_nr = E;
    grant({KLRightEditTimestamp});
    QString second;
    // A running entry has no end, so the current time takes its place as the upper border: 09:00
    // plus 180 minutes is 12:00, exactly now, and is refused like the end of a closed entry.
    EXPECT_FALSE(SplitTimestamp(nullptr, E, 180, B, second));   // not before now
    EXPECT_TRUE(SplitTimestamp(nullptr, E, 90, B, second));
    EXPECT_EQ(entryTime(QStringLiteral("tilltime"), E), QDateTime(QDate(2025, 3, 10), QTime(10, 30)));
    EXPECT_EQ(entryMinutes(E), 90);
    EXPECT_EQ(entryTime(QStringLiteral("fromtime"), second), QDateTime(QDate(2025, 3, 10), QTime(10, 30)));
    EXPECT_EQ(entryText(QStringLiteral("tilltime"), second), QStringLiteral("<null>"));
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), second), B);
    EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, second);
    // The closed first part counts now; the running rest counts at its stop.
    EXPECT_EQ(projectMinutes(A), 90);
    EXPECT_EQ(projectMinutes(B), 0);
    EXPECT_EQ(RecalcProjectMinutes(A), 90);
}

// The same split is tried with growing rights. Without the edit right it fails silently, with that
// right alone it fails with a message because the entry belongs to U, and with both it succeeds.
TEST_F(TimestampSplitDbTest, OtherUsersEntriesNeedTheirRightAndSplittingNeedsItsOwn)
{
    addEntry(E, U, A, kNoneKey, juneAt(2, 8, 0), juneAt(2, 10, 0), 0, 120);
    QString second;
    grant({});
    EXPECT_FALSE(SplitTimestamp(nullptr, E, 30, B, second));
    EXPECT_TRUE(notifier->messages.isEmpty());

    grant({KLRightEditTimestamp});
    EXPECT_FALSE(SplitTimestamp(nullptr, E, 30, B, second));
    EXPECT_EQ(notifier->texts(), QStringList{QStringLiteral("Sie können nur eigene Zeitstempel splitten.")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from times")), 1);

    grant({KLRightEditTimestamp, KLRightEditForeignTimestamps});
    EXPECT_TRUE(SplitTimestamp(nullptr, E, 30, B, second));
    // The new part stays with the owner of the entry and does not pass to the user who splits it.
    EXPECT_EQ(entryText(QStringLiteral("user_nr"), second), U);
}

// ---- overlaps

class TimestampOverlapDbTest : public TimestampSplitDbTest {
protected:
    // Two entries of U are added to the base data: a normal one from 09:00 to 10:00 and a
    // cancelled one from 12:00 to 13:00, which must not count as a clash.
    void SetUp() override
    {
        TimestampSplitDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addEntry(E, U, A, T, juneAt(2, 9, 0), juneAt(2, 10, 0), 0, 60);
        addEntry(testKey(6), U, A, kNoneKey, juneAt(2, 12, 0), juneAt(2, 13, 0), 0, 60, true);
        KLConfiguration()->AvoidOverlappingTimestamps = true;
    }
};

TEST_F(TimestampOverlapDbTest, AnEntryOverlapsWhenTheNewStartLiesBeforeItsEndAndTheNewEndAfterItsStart)
{
    // The field edited holds the key of the entry being changed, which is left out of the search,
    // and is empty for a new entry. The field asked tells whether the question is expected.
    struct Case {
        const char *what;
        TDateTime from, till;
        QString edited;
        bool asked;
    };
    // Both comparisons are strict. A new entry from 10:00 to 11:00 does not clash with 09:00 to
    // 10:00, since 10:00 is not before 10:00, but a start at 09:59:30 does, so seconds count and
    // are not rounded away.
    const Case cases[] = {
        {"touching the end", juneAt(2, 10, 0), juneAt(2, 11, 0), QString(), false},
        {"touching the start", juneAt(2, 8, 0), juneAt(2, 9, 0), QString(), false},
        {"starting 30 s before the end", juneAt(2, 9, 59, 30), juneAt(2, 11, 0), QString(), true},
        {"ending inside", juneAt(2, 8, 0), juneAt(2, 9, 30), QString(), true},
        {"covering it up to its end", juneAt(2, 8, 0), juneAt(2, 10, 0), QString(), true},
        {"covering it", juneAt(2, 8, 0), juneAt(2, 11, 0), QString(), true},
        {"inside the cancelled entry", juneAt(2, 12, 15), juneAt(2, 12, 45), QString(), false},
        {"the edited entry itself", juneAt(2, 9, 0), juneAt(2, 10, 30), E, false},
    };
    for (const Case &c : cases) {
        notifier->messages.clear();
        // The answer is No in each round, so the check returns false exactly when the question was
        // put, and true when there was nothing to ask.
        notifier->answers = {mrNo};
        EXPECT_EQ(CheckTimestampOverlap(nullptr, U, c.edited, c.from, c.till), !c.asked) << c.what;
        EXPECT_EQ(notifier->messages.size(), c.asked ? 1 : 0) << c.what;
    }
    // A clash is no hard refusal: with Yes the same kind of overlap lets the caller go on.
    notifier->answers = {mrYes};
    EXPECT_TRUE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 9, 30), juneAt(2, 9, 45)));
}

TEST_F(TimestampOverlapDbTest, TheQuestionNamesTheFirstClash)
{
    notifier->answers = {mrNo};
    EXPECT_FALSE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 9, 59, 30), juneAt(2, 11, 0)));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &q = notifier->messages[0];
    EXPECT_EQ(q.caption, QStringLiteral("Zeitstempelüberschneidung"));
    EXPECT_EQ(q.dontAskAgainKey, QStringLiteral("{9D2D3EA5-C7E1-4E8A-8B97-CDCA4ADAE60A}"));
    EXPECT_EQ(q.buttons, (QList<int>{mrYes, mrNo}));
    EXPECT_EQ(str(q.text),
              str(QStringLiteral("Der neue Zeitstempel überschneidet sich mit folgendem bereits vorhandenen "
                                     "Zeitstempel:\r\rProjekt: Kunde » Alpha\rAufgabe: Aufgabe eins\r\rVon/Bis: "
                                     "02.06.2025 09:00 - 02.06.2025 10:00\r\rKommentar: Kommentar\r\r"
                                     "Wollen Sie den Zeitstempel trotzdem anlegen?")));

    // Two clashes: the count, and the first by start.
    addEntry(testKey(7), U, B, kNoneKey, juneAt(2, 10, 0), juneAt(2, 10, 30), 0, 30);
    // QString::arg does not scan the text it inserts again, so the comment stored is literally "%1
    // %s". Such placeholders in the data must not disturb the text that is built for the question.
    exec(QStringLiteral("update times set comment = '%1' where times_nr = ?").arg(QStringLiteral("%1 %s")),
         {testKey(7)});
    notifier->messages.clear();
    EXPECT_FALSE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 9, 30), juneAt(2, 11, 0)));
    ASSERT_EQ(notifier->messages.size(), 1);
    // The new span from 09:30 to 11:00 meets both entries. The one starting at 09:00 is quoted,
    // hence Alpha, although the entry on Beta was added later.
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Der neue Zeitstempel überschneidet sich mit 2 bereits vorhandenen Zeitstempel, u.a.:"
                       "\r\rProjekt: Kunde » Alpha\r")));
}

TEST_F(TimestampOverlapDbTest, RunningEntriesAndOtherUsersNeverClashAndTheSwitchTurnsItOff)
{
    addEntry(testKey(8), U, A, kNoneKey, juneAt(2, 14, 0), 0, 0, 0);       // running
    addEntry(testKey(9), kUserS, A, kNoneKey, juneAt(2, 15, 0), juneAt(2, 16, 0), 0, 60);
    // The new span covers the start of neither entry by chance: it runs through the open entry
    // begun at 14:00 and all of the other user's hour from 15:00 to 16:00, and still no question
    // comes.
    EXPECT_TRUE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 14, 30), juneAt(2, 16, 30)));
    EXPECT_TRUE(notifier->messages.isEmpty());

    KLConfiguration()->AvoidOverlappingTimestamps = false;
    // With the switch off the check returns true before it sends a single statement, even for a
    // span identical to an existing entry.
    const QStringList sent = sentStatements(
        [&] { EXPECT_TRUE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 9, 0), juneAt(2, 10, 0))); });
    EXPECT_TRUE(sent.isEmpty());
    notifier->answers = {mrNo};
    // The last argument forces the check although the switch is off, so the question appears and
    // No makes it fail.
    EXPECT_FALSE(CheckTimestampOverlap(nullptr, U, QString(), juneAt(2, 9, 0), juneAt(2, 10, 0), true));
}

// ---- ending another user's running entry

struct StopCall {
    TDateTime end;
    QString user;
    bool noFollowUp = false, fromSwitch = false, keepEnd = false;
    QString comment;
};

TEST_F(TimestampSplitDbTest, AnotherUsersRunningEntryEndsThroughTheStopAfterQuestionAndInput)
{
    const TDateTime start = EncodeDateTime(2025, 3, 10, 9, 0, 0);
    addEntry(E, U, A, kNoneKey, start, 0, 0, 0);
    QList<StopCall> calls;
    bool throwOnce = true;
    KLProjectStopHook().set([&](void *, TDateTime &end, const QString &user, bool noFollowUp, bool fromSwitch,
                                const QString &comment, bool keepEnd) {
        // The first call raises and records nothing; later ones are recorded and report success.
        // The list therefore holds only stops that went through.
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("Stop fehlgeschlagen");
        }
        calls.append({end, user, noFollowUp, fromSwitch, keepEnd, comment});
        return true;
    });

    // No: nothing is asked further.
    notifier->answers = {mrNo};
    EXPECT_FALSE(FinishForeignTimestamp(nullptr, E));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich den laufenden Zeitstempel des Mitarbeiters \"Uwe Uhrig\" "
                             "abschließen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Fremden Zeitstempel abschließen"));
    EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());

    // Yes, then the input is cancelled.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_FALSE(FinishForeignTimestamp(nullptr, E));
    ASSERT_EQ(notifier->dateTimeQueries.size(), 1);
    EXPECT_EQ(notifier->dateTimeQueries[0].caption, QStringLiteral("Endzeit ändern"));
    EXPECT_EQ(notifier->dateTimeQueries[0].label, QStringLiteral("Datum/Zeit"));
    EXPECT_EQ(notifier->dateTimeQueries[0].prompt, QStringLiteral("Gestartet am:\r\n10.03.2025 09:00"));
    // The comparison for equality works because the clock of the test stands still.
    EXPECT_EQ(notifier->startDateTimes[0], Now());   // proposed: now
    // Neither the No nor the cancelled input has reached the hook, so its one exception is still
    // to come.
    EXPECT_TRUE(calls.isEmpty());

    // An end before the start is refused and asked again; a stop that raises
    // too; an end equal to the start is accepted.
    notifier->messages.clear();
    notifier->dateTimeQueries.clear();
    notifier->answers = {mrYes};
    // A TDateTime counts in days, so 1/1440 is one minute. The inputs are 08:59, refused before
    // the stop is called, then 09:00, where the hook raises, and 09:00 again, which is accepted.
    notifier->dateTimes = {start - 1.0 / 1440.0, start, start};
    EXPECT_TRUE(FinishForeignTimestamp(nullptr, E));
    EXPECT_EQ(notifier->dateTimeQueries.size(), 3);
    QStringList errors;
    // Message 0 is the question itself, so the errors start at index 1. The text of the exception
    // does not appear in them.
    for (int i = 1; i < notifier->messages.size(); ++i)
        errors << notifier->messages[i].caption + u':' + notifier->messages[i].text;
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Eingabeprüfung:Sie haben keine gültige Zeit eingegeben!\r\n\r\n"
                                                  "Die Uhrzeit muss nach dem 10.03.2025 09:00 liegen!"),
                                   QStringLiteral("Programmhinweis:Sie haben keine gültige Zeit eingegeben!")}));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].end, start);
    EXPECT_EQ(calls[0].user, U);
    EXPECT_TRUE(calls[0].noFollowUp);
    EXPECT_TRUE(calls[0].fromSwitch);
    EXPECT_TRUE(calls[0].keepEnd);
    EXPECT_TRUE(calls[0].comment.isEmpty());

    // Without an installed stop nothing ends; an unknown entry is not asked about.
    KLProjectStopHook().set({});
    notifier->answers = {mrYes};
    // The answer and the time are both valid, so the false below can only come from the missing
    // hook.
    notifier->dateTimes = {start};
    EXPECT_FALSE(FinishForeignTimestamp(nullptr, E));
    notifier->messages.clear();
    EXPECT_FALSE(FinishForeignTimestamp(nullptr, testKey(99)));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(TimestampSplitDbTest, KeysThatAreNoGuidTextReachNoStatement)
{
    // The right and the switch are both on, so that the refusals below come from the keys. With
    // the switch off, for instance, the overlap check would return true without looking further.
    grant({KLRightEditTimestamp});
    KLConfiguration()->AvoidOverlappingTimestamps = true;
    // The text begins with a complete valid key, so looking at its start is not enough to reject
    // it.
    const QString bad = E + QStringLiteral("' or '1'='1");
    QString out;
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(SplitTimestamp(nullptr, bad, 10, B, out));
        // The target of a split is checked like its entry, and the key of the edited entry like
        // the user's key below. One bad key among good ones is enough to stop the call.
        EXPECT_FALSE(SplitTimestamp(nullptr, E, 10, bad, out));
        EXPECT_FALSE(CheckTimestampOverlap(nullptr, bad, QString(), juneAt(2, 9, 0), juneAt(2, 10, 0)));
        EXPECT_FALSE(CheckTimestampOverlap(nullptr, U, bad, juneAt(2, 9, 0), juneAt(2, 10, 0)));
        EXPECT_FALSE(FinishForeignTimestamp(nullptr, bad));
    });
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
