// Tasks copied, saved as templates, cancelled with what hangs on them and
// given to another user, on every test server.
#include "taskops.h"

#include "configuration.h"
#include "taskmove.h"
#include "tasks_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::juneAt;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

// Runs copying, template saving, cancelling, reassigning and moving of tasks against a database
// and reads the outcome back from the tables. The fixtures build on each other: the testkit's base
// gives the users, project A and a pinned clock, this one adds project B, and two subclasses seed
// what cancelling and reassigning need. Tests call the operation, then compare rows, questions
// asked, internal messages and broadcasts. For unusable keys they record the statements sent,
// which must be none.
class TaskOpsDbTest : public test::TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addProject(B, QStringLiteral("Neubau"), 0);
    }

    // The task T of U1 on A, numbered 7 beside task 12, with counters and minutes.
    void sourceTask()
    {
        // The same row object is written twice with only subject and number changed, so T2 also
        // has the counters and minutes of T. T2's 12 is the highest number, which decides what a
        // copy gets.
        TaskRow t;
        t.creator = U2;
        t.subject = QStringLiteral("Dach decken");
        t.number = 7;
        t.minutes = 90;
        t.notes = 1;
        t.attachments = 1;
        t.state = 2;
        addTaskRow(T, t);
        t.subject = QStringLiteral("Andere");
        t.number = 12;
        addTaskRow(T2, t);
        addNote(testKey(40), T);
        addEntry(testKey(41), U1, A, T, juneAt(2, 8, 0), juneAt(2, 9, 30), 0, 90);
    }
    int rowsOfTask(const QString &table, const QString &task)
    {
        // Cancelled rows count too, as there is no filter on storniert.
        return count(QStringLiteral("select count(*) from %1 where todo_nr = :k").arg(table), {{"k", task}});
    }

    const QString B = testKey(2), T = testKey(3), T2 = testKey(4), G = testKey(7);
};

TEST_F(TaskOpsDbTest, ACopyStartsFreshOnTheTargetAndTakesNoNotesOrEntries)
{
    sourceTask();
    QString outKey = QStringLiteral("stale");
    const QString copy = CopyTask(T, B, U2, &outKey);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, T);
    EXPECT_EQ(outKey, copy);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), B);
    EXPECT_EQ(taskText(copy, QStringLiteral("user_nr")), U2);
    EXPECT_EQ(taskText(copy, QStringLiteral("creator_nr")), kUserS);
    // The source row was created in January 2025, so the pinned clock's moment cannot be a copied
    // value.
    EXPECT_EQ(taskTime(copy, QStringLiteral("date_created")), now.toQDateTime());
    // The next number is the highest one plus 1: with 7 and 12 present it is 13, not 8 after the
    // source's own.
    EXPECT_EQ(taskNumber(copy, QStringLiteral("todonumber")), 13) << "numbered anew";
    EXPECT_EQ(taskNumber(copy, QStringLiteral("minutesneeded")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("notecount")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("istemplate")), 0);
    EXPECT_EQ(taskText(copy, QStringLiteral("storniert")), QStringLiteral("<null>"));
    // The rest is the source's.
    EXPECT_EQ(taskText(copy, QStringLiteral("text")), QStringLiteral("Dach decken"));
    EXPECT_EQ(taskNumber(copy, QStringLiteral("priority")), 2);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("taskstate")), 2);
    EXPECT_EQ(rowsOfTask(QStringLiteral("notes"), copy), 0);
    EXPECT_EQ(rowsOfTask(QStringLiteral("times"), copy), 0);
    // The source is untouched.
    EXPECT_EQ(taskText(T, QStringLiteral("project_nr")), A);
    EXPECT_EQ(taskNumber(T, QStringLiteral("todonumber")), 7);
}

TEST_F(TaskOpsDbTest, ACopyTakesCopiesOfTheLiveDocumentsAlong)
{
    sourceTask();
    addDocument(testKey(50), testKey(51), T, A);
    addDocument(testKey(52), testKey(53), T, A);
    // Only the link is cancelled, the document itself stays live. That is enough to leave it out
    // of the copy.
    exec(QStringLiteral("update documentprojects set storniert = :now where documentproject_nr = ?"), {testKey(53)});
    const QString copy = CopyTask(T, B);
    ASSERT_FALSE(copy.isEmpty());
    auto q = KLDBOpenSQLParams(QStringLiteral("select document_nr, project_nr, client_nr from documentprojects "
                                              "where todo_nr = :k and storniert is null"),
                               {{"k", copy}}, false, main);
    ASSERT_EQ(q->RecordCount(), 1);
    const QString document = q->Fields(0).AsString();
    EXPECT_NE(document, testKey(50)) << "a copy of the document, not a second link";
    EXPECT_EQ(q->Fields(1).AsString(), B);
    EXPECT_EQ(q->Fields(2).AsString(), kClient);
    EXPECT_EQ(text(QStringLiteral("select title from documents where document_nr = :k"), {{"k", document}}),
              QStringLiteral("Plan"));
    // The source's stored counter is 1 as well; adding the new link to a copied counter would give
    // 2.
    EXPECT_EQ(taskNumber(copy, QStringLiteral("attachmentcount")), 1) << "counted once, by its link";
    EXPECT_EQ(rowsOfTask(QStringLiteral("documentprojects"), T), 2) << "the source keeps its links";
}

TEST_F(TaskOpsDbTest, ACopyWithoutTargetsKeepsProjectAndUserUnlessSingleUser)
{
    sourceTask();
    const QString copy = CopyTask(T);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), A);
    EXPECT_EQ(taskText(copy, QStringLiteral("user_nr")), U1);

    KLSetSingleUser(true);
    // The same call in single-user mode gives the copy to the signed-in user S instead of the
    // source's U1.
    const QString single = CopyTask(T);
    EXPECT_EQ(taskText(single, QStringLiteral("user_nr")), kUserS);
    EXPECT_EQ(taskText(single, QStringLiteral("project_nr")), A);
}

TEST_F(TaskOpsDbTest, ACopyOfATemplateIsATask)
{
    TaskRow t;
    // The template belongs to no project, so the copy's project can only come from the target B.
    // Its number is 0 and it is the only task, hence the copy's number 0 + 1 = 1.
    t.project = kNoneKey;
    t.isTemplate = true;
    t.group = G;
    addTaskRow(T, t);
    const QString copy = CopyTask(T, B);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("istemplate")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("todonumber")), 1);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), B);
}

TEST_F(TaskOpsDbTest, SavingAsTemplateCopiesATaskButRewritesATemplate)
{
    sourceTask();
    QString templateNr;
    const QString made = SaveTaskAsTemplate(T, G, &templateNr);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_NE(made, T);
    EXPECT_EQ(templateNr, made);
    EXPECT_EQ(taskNumber(made, QStringLiteral("istemplate")), 1);
    EXPECT_EQ(taskText(made, QStringLiteral("todogroup_nr")), G);
    EXPECT_EQ(taskText(made, QStringLiteral("text")), QStringLiteral("Dach decken"));
    // The source's stored counter is 1, so 0 here is a reset and not a copied value.
    EXPECT_EQ(taskNumber(made, QStringLiteral("attachmentcount")), 0) << "no documents go along";
    EXPECT_EQ(taskNumber(T, QStringLiteral("istemplate")), 0);

    // Saving the template again keeps its key: still one template row.
    const int before = rowCount(QStringLiteral("todo"));
    // The same key and an unchanged row count together show that the row was rewritten in place.
    EXPECT_EQ(SaveTaskAsTemplate(made, QString()), made);
    EXPECT_EQ(rowCount(QStringLiteral("todo")), before);
    EXPECT_EQ(taskText(made, QStringLiteral("todogroup_nr")), G) << "no group given: the group stays";
}

TEST_F(TaskOpsDbTest, NothingIsCopiedFromAMissingTaskOrForUnusableKeys)
{
    sourceTask();
    const int before = rowCount(QStringLiteral("todo"));
    QString outKey = QStringLiteral("stale");
    // Key 99 is well formed but belongs to no task. The out parameter must then be emptied, lest
    // the caller go on with an old key.
    EXPECT_TRUE(CopyTask(testKey(99), B, QString(), &outKey).isEmpty());
    EXPECT_TRUE(outKey.isEmpty());
    EXPECT_TRUE(SaveTaskAsTemplate(testKey(99)).isEmpty());
    const QString bad = QStringLiteral("x' or '1'='1");
    // Keys are checked for their form before any SQL is sent; one unusable argument stops the call
    // even when the others are good.
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_TRUE(CopyTask(bad).isEmpty());
                    EXPECT_TRUE(CopyTask(QString()).isEmpty());
                    EXPECT_TRUE(CopyTask(kNoneKey).isEmpty());
                    EXPECT_TRUE(CopyTask(T, bad).isEmpty());
                    EXPECT_TRUE(CopyTask(T, B, bad).isEmpty());
                    EXPECT_TRUE(SaveTaskAsTemplate(T, bad).isEmpty());
                }).isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("todo")), before);
}

// T with three entries (60 + 45 + 45), a note, a document that task T2
// links too and an open reminder; project A also has an entry of 30 minutes
// on T2; the stored total of A is stale.
class DeleteTaskDbTest : public TaskOpsDbTest {
protected:
    void SetUp() override
    {
        TaskOpsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // T's 150 minutes are 60 + 45 + 45 and T2's 30 is its own entry. Together 180 would be the
        // right total of A, so the 999 set below shows whether anyone recomputed.
        TaskRow t;
        t.minutes = 150;
        t.notes = 1;
        t.attachments = 1;
        addTaskRow(T, t);
        t.minutes = 30;
        addTaskRow(T2, t);
        exec(QStringLiteral("update projects set minutesneeded = 999 where project_nr = ?"), {A});
        addEntry(E1, U1, A, T, juneAt(2, 8, 0), juneAt(2, 9, 0), 0, 60);
        addEntry(E2, U1, A, T, juneAt(3, 8, 0), juneAt(3, 8, 45), 0, 45);
        addEntry(E3, U1, A, T, juneAt(4, 8, 0), juneAt(4, 8, 45), 0, 45);
        addEntry(E4, U1, A, T2, juneAt(4, 9, 0), juneAt(4, 9, 30), 0, 30);
        addNote(N, T);
        addDocument(D, L, T, A);
        // Written by hand because addDocument would make a second document, while here T and T2
        // must share one.
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, project_nr, todo_nr) "
                             "values (?, ?, ?, ?)"),
             {L2, D, A, T2});
        addReminder(R, T, U1);
        config->ModuleActiveNotes = true;
        config->ModuleActiveDMS = true;
        grant({KLRightDeleteTask});
    }
    // Whether each row hanging on T is cancelled: task, entries, note, document, its link to T, reminder.
    QString cancelled()
    {
        // One mark per row in the order of the list below, x for cancelled. So "xxxx---x" means
        // task, entries and reminder are cancelled while note, document and link stay.
        QString marks;
        // The first element spells out std::tuple because the type of the braced list is deduced
        // from it; the plain braces after it are converted to that type.
        for (const auto &[table, column, key] :
             {std::tuple{"todo", "todo_nr", T}, {"times", "times_nr", E1}, {"times", "times_nr", E2},
              {"times", "times_nr", E3}, {"notes", "note_nr", N}, {"documents", "document_nr", D},
              {"documentprojects", "documentproject_nr", L}, {"reminders", "reminder_nr", R}})
            marks += isCancelled(QLatin1String(table), QLatin1String(column), key) ? u'x' : u'-';
        return marks;
    }

    const QString E1 = testKey(21), E2 = testKey(22), E3 = testKey(23), E4 = testKey(24), N = testKey(25),
                  D = testKey(26), L = testKey(27), L2 = testKey(28), R = testKey(29);
};

TEST_F(DeleteTaskDbTest, AskedAndConfirmedItCancelsTheTaskWithAllThatHangsOnItAndRecomputesTheProject)
{
    notifier->answers = {mrYes};
    // With the third argument true the user is asked first; the fourth, when true, suppresses the
    // broadcasts.
    EXPECT_TRUE(DeleteTask(nullptr, T, true, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    // The question counts the live entries of T alone; E4 belongs to T2 and is not in the 3.
    EXPECT_EQ(str(notifier->messages[0].text),
              "Es sind 3 Zeitstempel für diese Aufgabe erfasst worden.\r\rWollen Sie die Aufgabe trotzdem löschen?");
    EXPECT_EQ(str(notifier->messages[0].caption), "Zeitstempel löschen");
    EXPECT_EQ(str(cancelled()), "xxxxxxxx");
    EXPECT_EQ(entryText(QStringLiteral("storniertvon_nr"), E1), kUserS);
    EXPECT_FALSE(isCancelled(QStringLiteral("times"), QStringLiteral("times_nr"), E4));
    // The document goes although T2 links it too; T2's link stays.
    EXPECT_FALSE(isCancelled(QStringLiteral("documentprojects"), QStringLiteral("documentproject_nr"), L2));
    // 60 + 45 + 45 are cancelled, so only E4's 30 remain of the project's 180.
    EXPECT_EQ(projectMinutes(A), 30);
    // The order is part of the comparison: project first, then the task, then a reread of the
    // entry list that names no key.
    EXPECT_EQ(broadcasts, (QStringList{told(klitProject, klicsUpdateAndKeepSelection, A),
                                       told(klitTodo, klicsDelete, T), told(klitTimestamp, klicsRereadList, {})}));
}

TEST_F(DeleteTaskDbTest, RefusedOrAnsweredNoNothingIsCancelled)
{
    notifier->answers = {mrNo};
    EXPECT_FALSE(DeleteTask(nullptr, T, true, false));
    EXPECT_EQ(notifier->messages.size(), 1);
    // Headless nobody answers: the question's default is no.
    notifier->answers.clear();
    EXPECT_FALSE(DeleteTask(nullptr, T, true, false));
    EXPECT_EQ(notifier->messages.last().defaultResult, mrNo);

    grant({});
    // No question is requested here, so the lacking right alone stops the call, before any
    // statement.
    EXPECT_TRUE(sentStatements([&] { EXPECT_FALSE(DeleteTask(nullptr, T, false, false)); }).isEmpty());
    grant({KLRightDeleteTask});
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_FALSE(DeleteTask(nullptr, QString(), false, false));
                    EXPECT_FALSE(DeleteTask(nullptr, QStringLiteral("{x}' or 1=1 --"), false, false));
                }).isEmpty());
    EXPECT_EQ(str(cancelled()), "--------");
    EXPECT_EQ(projectMinutes(A), 999);
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(DeleteTaskDbTest, SilentWithoutModulesItLeavesNotesAndDocumentsAndAnnouncesNothing)
{
    // With both modules off, note, document and document link are left alone, while the reminder
    // is still cancelled.
    config->ModuleActiveNotes = false;
    config->ModuleActiveDMS = false;
    EXPECT_TRUE(DeleteTask(nullptr, T, false, true));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "without ask nothing is asked";
    EXPECT_EQ(str(cancelled()), "xxxx---x");
    // Silent only holds back the broadcasts; the project total is still recomputed.
    EXPECT_EQ(projectMinutes(A), 30);
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(DeleteTaskDbTest, ATaskWithoutEntriesIsCancelledWithoutAQuestion)
{
    exec(QStringLiteral("update times set storniert = :now where todo_nr = ?"), {T});
    // An answer of no is ready, so the call would fail if the question were asked after all.
    // Entries already cancelled do not count as recorded ones.
    notifier->answers = {mrNo};
    EXPECT_TRUE(DeleteTask(nullptr, T, true, false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), T));
    EXPECT_EQ(projectMinutes(A), 999) << "no entries cancelled: nothing recomputed";
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsDelete, T)});
}

TEST_F(DeleteTaskDbTest, WhenOneCancelFailsNoneStays)
{
    // Cancelling the document link now fails, and the steps for task, note, reminder and entries
    // must not last either. Broadcasts stay out too, so nobody hears of a cancel that did not
    // happen.
    exec(QStringLiteral("drop table documentprojects"));
    EXPECT_FALSE(DeleteTask(nullptr, T, false, false));
    EXPECT_FALSE(isCancelled(QStringLiteral("todo"), QStringLiteral("todo_nr"), T));
    EXPECT_FALSE(isCancelled(QStringLiteral("notes"), QStringLiteral("note_nr"), N));
    EXPECT_FALSE(isCancelled(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), R));
    EXPECT_FALSE(isCancelled(QStringLiteral("times"), QStringLiteral("times_nr"), E1));
    EXPECT_TRUE(broadcasts.isEmpty());
}

class ReassignTaskDbTest : public TaskOpsDbTest {
protected:
    void SetUp() override
    {
        TaskOpsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TaskRow t;
        t.creator = U1;
        addTaskRow(T, t);
        exec(QStringLiteral("update todo set readdate = :now"));
        addReminder(R, T, U1);
        KLSetInternalMessagingActive(true);
        KLConfiguration()->TodoAddNoteOnStateChange = true;
    }
    const QString R = testKey(30);
};

TEST_F(ReassignTaskDbTest, TheNewUserGetsTaskAndRemindersUnreadAndIsToldWithTheCreator)
{
    EXPECT_TRUE(ReassignTask(T, U2, true));
    EXPECT_EQ(taskText(T, QStringLiteral("user_nr")), U2);
    EXPECT_EQ(taskText(T, QStringLiteral("readdate")), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("select user_nr from reminders where reminder_nr = :k"), {{"k", R}}), U2);
    // messages() sorts by command and user, so this text does not depend on the order of writing.
    // Command 7 goes to the new user, 13 to the creator.
    EXPECT_EQ(messages(), str(QStringLiteral("7>%1 13>%2").arg(U2, U1)));
    EXPECT_EQ(str(noteSubjects(T)), "Bearbeiter geändert auf Vera Vogt:Bearbeiter geändert auf Vera Vogt");
    EXPECT_EQ(taskNumber(T, QStringLiteral("notecount")), 1);
    // The reminder broadcast carries the key of the task, not the reminder's own R.
    EXPECT_EQ(broadcasts, QStringList{told(klitReminder, klicsUpdateAndKeepSelection, T)});
}

TEST_F(ReassignTaskDbTest, WithoutNoticeNobodyIsToldAndTheSignedInUserKeepsItRead)
{
    EXPECT_TRUE(ReassignTask(T, kUserS, false));
    EXPECT_EQ(taskText(T, QStringLiteral("user_nr")), kUserS);
    // The signed-in user takes the task here, so the read mark stays, unlike in the handover to
    // U2.
    EXPECT_NE(taskText(T, QStringLiteral("readdate")), QStringLiteral("<null>"));
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(noteSubjects(T).isEmpty());

    // Into the task pool with notice: the note names the pool.
    EXPECT_TRUE(ReassignTask(T, kNoneKey, true));
    EXPECT_EQ(str(noteSubjects(T)), "Bearbeiter geändert auf Aufgabenpool:Bearbeiter geändert auf Aufgabenpool");
    // The pool has no recipient, so command 7 drops out and only the creator is told.
    EXPECT_EQ(messages(), str(QStringLiteral("13>") + U1));

    // kNoneKey means the pool and is accepted above, but an empty user key is refused, as is a
    // text that is no key at all.
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_FALSE(ReassignTask(T, QString(), true));
                    EXPECT_FALSE(ReassignTask(QString(), U2, true));
                    EXPECT_FALSE(ReassignTask(T, QStringLiteral("U2"), true));
                }).isEmpty());
}

TEST_F(TaskOpsDbTest, AMovedTaskTakesEntriesAndLinkAlongAndBothProjectsAreRecomputed)
{
    TaskRow t;
    t.minutes = 90;
    t.attachments = 1;
    addTaskRow(T, t);
    addEntry(testKey(41), U1, A, T, juneAt(2, 8, 0), juneAt(2, 9, 0), 0, 60);
    addEntry(testKey(42), U1, A, T, juneAt(3, 8, 0), juneAt(3, 8, 30), 0, 30);
    addDocument(testKey(43), testKey(44), T, A);
    // The total is right before the move, 60 + 30, and must fall to 0 on A while B rises from 0 to
    // 90.
    exec(QStringLiteral("update projects set minutesneeded = 90 where project_nr = ?"), {A});

    EXPECT_TRUE(MoveTaskToProject(T, B));
    EXPECT_EQ(taskText(T, QStringLiteral("project_nr")), B);
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), testKey(41)), B);
    EXPECT_EQ(entryText(QStringLiteral("project_nr"), testKey(42)), B);
    EXPECT_EQ(text(QStringLiteral("select project_nr from documentprojects where documentproject_nr = :k"),
                   {{"k", testKey(44)}}),
              B);
    EXPECT_EQ(projectMinutes(A), 0);
    EXPECT_EQ(projectMinutes(B), 90);
}

TEST_F(TaskOpsDbTest, TheAttachmentCounterCountsTheLiveLinksOfALiveTask)
{
    sourceTask();
    // T gets one live and one cancelled link, T2 a live one of its own, so only 1 may be counted
    // for T.
    addDocument(testKey(50), testKey(51), T, A);
    addDocument(testKey(52), testKey(53), T, A);
    addDocument(testKey(54), testKey(55), T2, A);
    exec(QStringLiteral("update documentprojects set storniert = :now where documentproject_nr = ?"), {testKey(53)});
    EXPECT_EQ(CountTaskAttachments(T), 1);
    EXPECT_EQ(UpdateTaskAttachmentCount(T, true), 1);
    EXPECT_EQ(taskNumber(T, QStringLiteral("attachmentcount")), 1);
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T)});
    exec(QStringLiteral("update todo set storniert = :now where todo_nr = ?"), {T});
    exec(QStringLiteral("update documentprojects set storniert = :now"));
    // The recount is returned even though it is not stored for this task.
    EXPECT_EQ(UpdateTaskAttachmentCount(T), 0);
    EXPECT_EQ(taskNumber(T, QStringLiteral("attachmentcount")), 1) << "a cancelled task keeps its counter";
    EXPECT_EQ(CountTaskAttachments(QString()), 0);
}

} // namespace
