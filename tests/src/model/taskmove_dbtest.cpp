// A task moved to another project with its document links and time entries,
// and its note counter, on every test server.
#include "taskmove.h"

#include "klitemchanged.h"
#include "klmessaging.h"
#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the move of a task between projects and the recount of its notes against a real database,
// then reads the rows back. The fixture seeds two projects whose stored total of 999 fits no sum
// of entries, so a recompute shows as a changed number and its absence as 999. Calls are judged by
// their return value, the rows they leave, the internal messages and the item broadcasts. Unusable
// keys must be refused before the first statement.
const int T = 5;          // the task
const int X = 10, Y = 11; // its user, another user

class TaskmoveDbTest : public ProjectTablesDbTest {
protected:
    void SetUp() override
    {
        ProjectTablesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        config->UseProjectAssignments = false;
        // Project 1 with the task and its entries, project 2 the target with an
        // entry of its own; the stored totals are stale on purpose.
        addProject(1, 1, 999);
        addProject(2, 2, 999);
        // The task starts as read by X, so a cleared readdate after a move is visible. Its 75
        // minutes are the live entries 45 + 30.
        exec(QStringLiteral("insert into todo (todo_nr,project_nr,user_nr,minutesneeded,readdate) values "
                            "(?,?,?,75,:now)"),
             {key(T), key(1), key(X)});
        addTime(20, 1, T, 45);
        addTime(21, 1, T, 30);
        addTime(22, 1, T, 60, true);   // cancelled: moves along, counts nowhere
        addTime(23, 1, 0, 15);          // another entry of project 1
        addTime(24, 2, 0, 10);
        exec(QStringLiteral("insert into documentprojects (documentproject_nr,document_nr,project_nr,todo_nr) values "
                            "(?,?,?,?)"),
             {key(30), key(31), key(1), key(T)});
        // A link of project 1 that names no task; a move of the task must leave it behind.
        exec(QStringLiteral("insert into documentprojects (documentproject_nr,document_nr,project_nr,todo_nr) values "
                            "(?,?,?,?)"),
             {key(32), key(33), key(1), kNone});
        KLSetInternalMessagingActive(true);
    }
    void TearDown() override
    {
        // Messaging switch and change handler outlive the fixture object, and TearDown also runs
        // after a skipped SetUp, so both are reset here. The handler of the note counter test
        // captures a local list and must not be called during a later test.
        KLSetInternalMessagingActive(false);
        KLClearOnItemChanged();
        ProjectTablesDbTest::TearDown();
    }
    void addTime(int n, int project, int task, int minutes, bool cancelled = false)
    {
        // Only the cancel mark is spliced into the text, as :now or NULL; the other values are
        // bound. Task 0 stands for an entry without a task and is stored as kNone.
        exec(QStringLiteral("insert into times (times_nr,project_nr,todo_nr,user_nr,minutesneeded,storniert) values "
                            "(?,?,?,?,?,%1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key(n), key(project), task ? key(task) : kNone, key(X), minutes});
    }
    QString projectOf(const QString &table, const QString &keyColumn, int n)
    {
        return value(QStringLiteral("select project_nr from %1 where %2 = :v0").arg(table, keyColumn), {key(n)});
    }
    int projectMinutes(int n)
    {
        return number(QStringLiteral("select minutesneeded from projects where project_nr = :v0"), {key(n)});
    }
    QString task(const QString &column)
    {
        return value(QStringLiteral("select %1 from todo where todo_nr = :v0").arg(column), {key(T)});
    }
};

TEST_F(TaskmoveDbTest, MovingToAnotherProjectTakesLinksAndEntriesAlongAndRecomputesBothProjects)
{
    EXPECT_TRUE(MoveTaskToProject(key(T), key(2), key(Y), true));
    EXPECT_EQ(task(QStringLiteral("project_nr")), key(2));
    EXPECT_EQ(task(QStringLiteral("user_nr")), key(Y));
    EXPECT_EQ(task(QStringLiteral("readdate")), QStringLiteral("<null>")) << "unread for the new user";
    EXPECT_EQ(projectOf(QStringLiteral("documentprojects"), QStringLiteral("documentproject_nr"), 30), key(2));
    EXPECT_EQ(projectOf(QStringLiteral("documentprojects"), QStringLiteral("documentproject_nr"), 32), key(1));
    for (int entry : {20, 21, 22})
        EXPECT_EQ(projectOf(QStringLiteral("times"), QStringLiteral("times_nr"), entry), key(2)) << entry;
    EXPECT_EQ(projectOf(QStringLiteral("times"), QStringLiteral("times_nr"), 23), key(1));
    // Project 1 keeps only entry 23 with 15. Project 2 has its own 10 plus 45 + 30, which is 85;
    // the cancelled 60 moved too but is not added.
    EXPECT_EQ(projectMinutes(1), 15);
    EXPECT_EQ(projectMinutes(2), 85);
    auto q = KLDBOpenSQL(QStringLiteral("select command,user_nr,notificationobject_nr from messaging"), false, main);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0).AsInteger(), 7);
    EXPECT_EQ(q->Fields(1).AsString(), key(Y));
    EXPECT_EQ(q->Fields(2).AsString(), key(T));
}

TEST_F(TaskmoveDbTest, MovingToTheSameProjectChangesNoEntriesAndRecomputesNothing)
{
    // The rows run in order on the same data, so each starts with the user the previous one left,
    // and messages is a running total, not a count per row.
    struct Case {
        const char *name;
        QString user;
        bool notify;
        int messages;
    };
    const Case cases[] = {
        {"no user", QString(), true, 0},
        {"the same user", key(X), true, 0},
        {"another user, no notice", key(Y), false, 0},
        {"another user", key(X), true, 1},   // the task is Y's after the row above
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(MoveTaskToProject(key(T), key(1), c.user, c.notify)) << c.name;
        EXPECT_EQ(task(QStringLiteral("project_nr")), key(1)) << c.name;
        // The seeded entries carry no lastchange, so one touched row would already raise this
        // count, even if its project stayed the same.
        EXPECT_EQ(number(QStringLiteral("select count(*) from times where lastchange is not null")), 0) << c.name;
        EXPECT_EQ(value(QStringLiteral("select lastchange from documentprojects where documentproject_nr = :v0"),
                        {key(30)}),
                  QStringLiteral("<null>"))
            << c.name;
        EXPECT_EQ(projectMinutes(1), 999) << c.name;
        EXPECT_EQ(projectMinutes(2), 999) << c.name;
        EXPECT_EQ(rows(QStringLiteral("messaging")), c.messages) << c.name;
    }
    // The signed-in user takes the task: it stays read.
    exec(QStringLiteral("update todo set readdate = :now"));
    EXPECT_TRUE(MoveTaskToProject(key(T), key(1), kSignedIn, true));
    EXPECT_NE(task(QStringLiteral("readdate")), QStringLiteral("<null>"));
}

TEST_F(TaskmoveDbTest, ATaskWithoutEntriesMovesWithoutRecomputing)
{
    // Entries 20 to 22 go, the cancelled one included, so no entry moves and both totals stay at
    // 999. Without a user argument the task keeps X and its read mark.
    exec(QStringLiteral("delete from times where todo_nr = ?"), {key(T)});
    EXPECT_TRUE(MoveTaskToProject(key(T), key(2)));
    EXPECT_EQ(task(QStringLiteral("project_nr")), key(2));
    EXPECT_EQ(task(QStringLiteral("user_nr")), key(X));
    EXPECT_NE(task(QStringLiteral("readdate")), QStringLiteral("<null>"));
    EXPECT_EQ(projectMinutes(1), 999);
    EXPECT_EQ(projectMinutes(2), 999);
}

TEST_F(TaskmoveDbTest, AFailedEntryMoveLeavesTheTaskWhereItWas)
{
    // Without this table the step for the document links fails, and task, entries and messages
    // must all be as before: the move is one unit.
    exec(QStringLiteral("drop table documentprojects"));
    EXPECT_FALSE(MoveTaskToProject(key(T), key(2), key(Y), true));
    EXPECT_EQ(task(QStringLiteral("project_nr")), key(1));
    EXPECT_EQ(task(QStringLiteral("user_nr")), key(X));
    EXPECT_EQ(projectOf(QStringLiteral("times"), QStringLiteral("times_nr"), 20), key(1));
    EXPECT_EQ(rows(QStringLiteral("messaging")), 0);
}

TEST_F(TaskmoveDbTest, NoteCounterCountsTheLiveNotesOfALiveTask)
{
    // Three live notes on T count. The cancelled note 43 and note 44 of another task do not.
    for (int n : {40, 41, 42})
        exec(QStringLiteral("insert into notes (note_nr,todo_nr,storniert) values (?,?,NULL)"), {key(n), key(T)});
    exec(QStringLiteral("insert into notes (note_nr,todo_nr,storniert) values (?,?,:now)"), {key(43), key(T)});
    exec(QStringLiteral("insert into notes (note_nr,todo_nr,storniert) values (?,?,NULL)"), {key(44), key(6)});
    QStringList heard;
    KLSetOnItemChanged([&](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &guid,
                           TKLItemChangedState &state) {
        heard << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(guid);
    });

    EXPECT_EQ(CountTaskNotes(key(T)), 3);
    EXPECT_EQ(UpdateTaskNoteCount(key(T)), 3);
    EXPECT_EQ(task(QStringLiteral("notecount")), QStringLiteral("3"));
    EXPECT_NE(task(QStringLiteral("lastchange")), QStringLiteral("<null>"));
    EXPECT_TRUE(heard.isEmpty());

    exec(QStringLiteral("update notes set storniert = :now where note_nr = ?"), {key(40)});
    EXPECT_EQ(UpdateTaskNoteCount(key(T), true), 2);
    EXPECT_EQ(task(QStringLiteral("notecount")), QStringLiteral("2"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("%1/%2/%3").arg(int(klitTodo)).arg(int(klicsUpdateAndKeepSelection)).arg(key(T))});

    // A cancelled task keeps its counter.
    exec(QStringLiteral("update todo set storniert = :now"));
    exec(QStringLiteral("update notes set storniert = :now"));
    // The return value is the fresh count, 0, while the stored counter stays at 2 because the task
    // row is cancelled.
    EXPECT_EQ(UpdateTaskNoteCount(key(T)), 0);
    EXPECT_EQ(task(QStringLiteral("notecount")), QStringLiteral("2"));
}

TEST_F(TaskmoveDbTest, EmptyOrBadKeysSendNoStatement)
{
    // Well formed except for the trailing blank, which is enough to be refused.
    const QString bad = QStringLiteral("{00000005-0000-4000-8000-000000000000} ");
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(MoveTaskToProject(QString(), key(2)));
                  EXPECT_FALSE(MoveTaskToProject(key(T), kNone));
                  EXPECT_FALSE(MoveTaskToProject(bad, key(2)));
                  EXPECT_FALSE(MoveTaskToProject(key(T), bad));
                  // Task and project are valid here, so the bad user key alone must stop the move
                  // before anything is sent.
                  EXPECT_FALSE(MoveTaskToProject(key(T), key(2), bad, true));
                  EXPECT_EQ(UpdateTaskNoteCount(QString(), true), 0);
                  EXPECT_EQ(UpdateTaskNoteCount(bad, true), 0);
                  EXPECT_EQ(CountTaskNotes(kNone), 0);
              }),
              0);
    EXPECT_EQ(task(QStringLiteral("project_nr")), key(1));
}

} // namespace
