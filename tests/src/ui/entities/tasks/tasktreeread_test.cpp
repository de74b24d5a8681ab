// The task tree reading, its rows given by a reader of its own instead of a
// database: grouped by user with the task pool's captions; no current user
// or no master key; the footer only while a minutes column is shown; one
// task read again, moved or gone with its emptied group; the broadcasts; an
// abort by the progress handler; the selection properties. (The expansion
// kept over a read is the cells' part: SaveExpansionState and
// RestoreExpansionState.)

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test::tasktreeread {
namespace {

const QString kReadAnna = QStringLiteral("{A6000000-0000-4000-8000-00000000000A}");
// Stands for no value: as a task's user it puts the task into the pool, and each row also carries
// it as its category.
const QString kReadNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kReadProject = QStringLiteral("{A8000000-0000-4000-8000-000000000001}");
const QString kReadOther = QStringLiteral("{A8000000-0000-4000-8000-000000000002}");
// The number fills the last twelve places with leading zeros, so readKey(250) ends in
// 000000000250.
QString readKey(int n) { return QStringLiteral("{AA000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// The minutes grow with the number, so a sum tells which tasks were counted: tasks 1 to 3 need 10
// + 20 + 30 = 60 and are estimated at 120. A project other than kReadProject is called "Beta".
TKLTodoRow readRow(int n, const QString &user, const QString &project = kReadProject)
{
    TKLTodoRow r;
    r.todo_nr = readKey(n);
    r.todonumber = n;
    r.text = QStringLiteral("Aufgabe %1").arg(n);
    r.user_nr = user;
    r.project_nr = project;
    r.myparent_project_nr = project;
    r.projectname = project == kReadProject ? QStringLiteral("Alpha") : QStringLiteral("Beta");
    r.clientname = QStringLiteral("Bau & Co");
    r.todocategory_nr = kReadNone;
    r.minutesneeded = 10 * n;
    r.minutesestimated = 20 * n;
    return r;
}

// The vector db plays the database. Tests change it and then read again or send a broadcast, and
// compare the top-level captions, counts and sums of the tree with it.
class TodoTreeRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = std::make_unique<TqvKLTreeTodo>();
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kReadAnna;
            s.builtInUser = true;
            s.taskPool = true;
            s.tasksOfOthers = true;
            return s;
        };
        t->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kReadAnna;
            // Knows one name; a caption for another user, such as that of the pool, has to come
            // from the tree itself.
            env.userName = [](const QString &u) { return u == kReadAnna ? QStringLiteral("Anna Albers") : QString(); };
            return env;
        };
        // A statement with the parameter td_key gets that one task, a statement without it gets
        // the whole list. An unknown key yields no rows but still true, which is how the tree
        // learns that a task is gone rather than that the read failed. The rows come in the order
        // of db, whatever the statement's order by says.
        t->RowsReader = [this](const TKLTodoStatement &st, std::vector<TKLTodoRow> &rows) {
            ++reads;
            statements << st.sql;
            QString key;
            for (const auto &p : st.params)
                if (p.first == QStringLiteral("td_key"))
                    key = p.second.toString();
            for (const TKLTodoRow &r : db)
                if (key.isEmpty() || r.todo_nr == key)
                    rows.push_back(r);
            return true;
        };
        t->SlowReadNotice = [this](const QString &text) { notices << text; };
        // the rights of the minutes columns
        t->EnvProvider = [] {
            TKLTodosEnv env;
            env.viewEstimates = env.durationsVisible = true;
            return env;
        };
        t->SetVisibilitymode(klvmAll);
        // The fixture sets no master key, so reading depends on this switch; one test turns it off
        // to see the tree emptied.
        t->SetDisplayDataWithoutMaster(true);
        t->Initialize(0);
        t->View.FilterState = klfstdAll;
        t->View.GroupBy = klgbtdUser;
        // The column numbers are looked up by caption after Initialize, because the tests show and
        // hide these two columns.
        needed = column(QStringLiteral("Benötigt"));
        estimated = column(QStringLiteral("Geschätzt"));
        t->resize(500, 300);
        t->show();
    }

    // The column of the caption, added when the header has none.
    int column(const QString &caption)
    {
        for (int c = 0; c < t->ColumnCount(); ++c)
            if (t->ColumnCaption(c) == caption)
                return c;
        return t->AddColumn(caption, 60, 20, -1, true);
    }
    // Lists the top level from first to last, so a comparison checks the order of the groups too.
    // The footer gets a fixed word in place of a caption.
    QStringList rootCaptions() const
    {
        QStringList names;
        for (PVirtualNode n = t->GetFirstChild(nullptr); n; n = t->GetNextSibling(n))
            names << (t->Rec(n)->Nodetype == nttdFooter ? QStringLiteral("(footer)") : t->Rec(n)->groupbytext);
        return names;
    }

    // User, settings and clock are declared before the tree and so outlive it, as members are
    // destroyed in reverse order.
    ScopedCurrentUser user{kReadAnna};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc()));
    ScopedClock pinned{clock};
    std::unique_ptr<TqvKLTreeTodo> t;
    // Two tasks of Anna and one of the pool: grouped by user this makes two groups and the footer.
    std::vector<TKLTodoRow> db{readRow(1, kReadAnna), readRow(2, kReadAnna), readRow(3, kReadNone)};
    QStringList statements;
    QStringList notices;
    int reads = 0;
    int needed = -1;
    int estimated = -1;
};

TEST_F(TodoTreeRead, GroupedByUserThePoolTaskIsInTheGeneralPoolAndShowsThePool)
{
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(rootCaptions(), (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("Allgemeiner Aufgabenpool"),
                                           QStringLiteral("(footer)")}));
    PVirtualNode pool = t->FindTodoNode(readKey(3));
    ASSERT_TRUE(pool);
    EXPECT_EQ(t->Rec(pool)->username, QStringLiteral("< Aufgabenpool >"));
    EXPECT_EQ(t->Rec(t->NodeParent(pool))->nodeimageindex, 100);
    EXPECT_EQ(t->Count(), 3);
    // The totals span both groups: 10 + 20 of Anna and 30 of the pool, with the estimates twice as
    // high.
    EXPECT_EQ(t->TotalMinutesNeeded(), 60);
    EXPECT_EQ(t->TotalMinutesEstimated(), 120);
    EXPECT_EQ(t->SQL_data, statements.last());
    EXPECT_TRUE(t->SQL_data.contains(QStringLiteral("order by t.user_nr")));
}

TEST_F(TodoTreeRead, WithoutACurrentUserNothingIsReadAndTheTreeStays)
{
    ASSERT_TRUE(t->Read());
    KLClearCurrentUser();
    EXPECT_FALSE(t->Read());
    // Still the one read from before: the missing user ends Read before the reader is asked, and
    // the three old tasks stay in view.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(t->Count(), 3);
}

TEST_F(TodoTreeRead, WithoutAMasterKeyTheTreeIsEmptiedUnlessItMayShowData)
{
    ASSERT_TRUE(t->Read());
    t->SetDisplayDataWithoutMaster(false);
    EXPECT_FALSE(t->Read());
    // Unlike the case without a user, this refusal clears the tree, footer included, also without
    // asking the reader.
    EXPECT_EQ(t->RootNodeCount(), 0);
    EXPECT_EQ(reads, 1);
    // With a master key the data may be shown although the switch is still off.
    t->View.MasterProject_Nr = kReadProject;
    EXPECT_TRUE(t->Read());
    EXPECT_EQ(t->Count(), 3);
}

TEST_F(TodoTreeRead, TheFooterShowsOnlyWhileNeededOrEstimatedIsVisible)
{
    t->SetColumnVisible(needed, false);
    ASSERT_TRUE(t->Read());
    // Hiding one minutes column is not enough to lose the footer, which is the last node of the
    // top level.
    EXPECT_EQ(t->FindTodoNodeByType(nttdFooter), t->GetLastChild(nullptr)) << "the estimate alone";
    t->SetColumnVisible(estimated, false);
    // Recalculating adds or removes the footer by itself; the rows are not read again.
    t->RecalcGroupSum();
    EXPECT_EQ(t->FindTodoNodeByType(nttdFooter), nullptr);
    t->SetColumnVisible(needed, true);
    t->RecalcGroupSum();
    EXPECT_NE(t->FindTodoNodeByType(nttdFooter), nullptr);
    // Anna's group holds tasks 1 and 2, so 10 + 20 = 30.
    EXPECT_EQ(t->Rec(t->GetFirstChild(nullptr))->minutesneeded, 30);
}

TEST_F(TodoTreeRead, ATaskReadAgainMovesAndAGoneTaskTakesItsEmptiedGroupWithIt)
{
    ASSERT_TRUE(t->Read());
    // the pool task is given to Anna: the pool group goes
    db[2].user_nr = kReadAnna;
    // Reads the one task by its key and returns its node, now below Anna. The pool group had no
    // other task and disappears.
    PVirtualNode moved = t->AddTodoEntry(readKey(3));
    ASSERT_TRUE(moved);
    EXPECT_EQ(rootCaptions(), (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("(footer)")}));
    EXPECT_EQ(t->Rec(t->NodeParent(moved))->user_nr, kReadAnna);
    // a task of the pool appears with its group
    db.push_back(readRow(4, kReadNone));
    TKLItemChangedState state = klicsNew;
    t->ItemChanged(klitTodo, state, readKey(4), QString(), nullptr);
    // Anna's group, the pool group made anew for task 4, and the footer.
    EXPECT_EQ(rootCaptions().size(), 3);
    // gone from the database: node and group go
    db.pop_back();
    // The reader finds no row for the key, so the old node is removed and null comes back.
    EXPECT_EQ(t->AddTodoEntry(readKey(4)), nullptr);
    EXPECT_EQ(rootCaptions(), (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("(footer)")}));
    // The 40 minutes of task 4 have left the total again: 10 + 20 + 30.
    EXPECT_EQ(t->TotalMinutesNeeded(), 60);
    // a deleted task by broadcast
    state = klicsDelete;
    t->ItemChanged(klitTodo, state, readKey(1), QString(), nullptr);
    EXPECT_EQ(t->FindTodoNode(readKey(1)), nullptr);
    // Tasks 2 and 3 are left, both of them now Anna's.
    EXPECT_EQ(t->Count(), 2);
    // a handled broadcast reads nothing
    const int before = reads;
    state = klicsHandled;
    t->ItemChanged(klitTodo, state, readKey(2), QString(), nullptr);
    EXPECT_EQ(reads, before);
}

TEST_F(TodoTreeRead, ADeletedProjectTakesItsTasksAndTheGroupsTheyEmptied)
{
    // A task of the other project in Anna's group keeps that group alive, while the pool group
    // loses its single task.
    db.push_back(readRow(5, kReadAnna, kReadOther));
    ASSERT_TRUE(t->Read());
    // the project is deleted: its tasks leave, the groups they emptied too
    TKLItemChangedState state = klicsDelete;
    t->ItemChanged(klitProject, state, kReadProject, QString(), nullptr);
    EXPECT_EQ(t->Count(), 1);
    EXPECT_NE(t->FindTodoNode(readKey(5)), nullptr);
    EXPECT_EQ(rootCaptions(), (QStringList{QStringLiteral("Anna Albers"), QStringLiteral("(footer)")}));
    // Task 5 alone remains, with 10 * 5 minutes.
    EXPECT_EQ(t->TotalMinutesNeeded(), 50);
}

TEST_F(TodoTreeRead, TheProgressHandlerStopsTheReadWithTheRowsSoFar)
{
    db.clear();
    for (int n = 1; n <= 250; ++n)
        db.push_back(readRow(n, kReadAnna));
    QList<int> positions;
    t->OnReadProgress = [&](QObject *, int position, int, bool &abortreading, TqvKLReadProgress state) {
        positions << position;
        // Asks for the stop at position 30 of 250. The handler is called every ten rows, and the
        // rows up to that point stay in the tree.
        if (state == rpProgress && position >= 30)
            abortreading = true;
    };
    // An aborted read still counts as a success; ReadingAborted is what tells the difference.
    ASSERT_TRUE(t->Read());
    EXPECT_TRUE(t->ReadingAborted);
    EXPECT_EQ(t->Count(), 30);
    EXPECT_EQ(positions.first(), 0);
    EXPECT_EQ(positions.mid(1, 3), (QList<int>{10, 20, 30}));
}

TEST_F(TodoTreeRead, EscapeStopsTheReadAtTheNextHundredAfterTheFirst)
{
    db.clear();
    for (int n = 1; n <= 450; ++n)
        db.push_back(readRow(n, kReadAnna));
    t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
        rows = db;
        // pressed while the rows come in
        QCoreApplication::postEvent(t.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        return true;
    };
    ASSERT_TRUE(t->Read());
    EXPECT_TRUE(t->ReadingAborted);
    // The stop comes at 200 of 450 rows, not at 100.
    EXPECT_EQ(t->Count(), 200);
    // the next read is not aborted
    t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
        rows = db;
        return true;
    };
    ASSERT_TRUE(t->Read());
    // The flag belongs to a single read and is cleared by the next one, which gets through the 450
    // rows.
    EXPECT_FALSE(t->ReadingAborted);
    EXPECT_EQ(t->Count(), 450);
}

TEST_F(TodoTreeRead, TheSelectionNamesTheFocusedTaskAndListsTheSelectedOnes)
{
    ASSERT_TRUE(t->Read());
    // Focusing the task also selects it, as the list of selected keys below shows.
    t->SetSelectedTodo_Nr(readKey(2));
    EXPECT_EQ(t->SelectedTodo_Nr(), readKey(2));
    // Number in brackets, the task's text, then client and project in parentheses.
    EXPECT_EQ(t->SelectedObjecttext(), QStringLiteral("[2] Aufgabe 2 (Bau & Co » Alpha)"));
    EXPECT_EQ(t->SelectedProject_Nr(), kReadProject);
    t->SetSelected(t->FindTodoNode(readKey(1)), true);
    // The keys follow the order in the tree and not that of selecting: task 2 was chosen first but
    // comes second.
    EXPECT_EQ(t->SelectedListTodo_Nr(), readKey(1) + u';' + readKey(2));
    // a group: no task key, its caption
    t->SetFocusedNode(t->GetFirstChild(nullptr));
    EXPECT_TRUE(t->SelectedTodo_Nr().isEmpty());
    EXPECT_EQ(t->SelectedObjecttext(), QStringLiteral("Anna Albers"));
    // a new task below the group takes its worker
    QString client, project, worker, category, package;
    // Starts at a value other than the expected one, so the normal priority found below must have
    // been set by the call.
    TKLPriority priority = klpriLowest;
    t->GetFilterBeforeAdd(client, project, worker, category, priority, package);
    EXPECT_EQ(worker, kReadAnna);
    EXPECT_EQ(priority, klpriNormal);
}

TEST_F(TodoTreeRead, ASlowReadShowsTheNoticeOnce)
{
    t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
        // Moves the fixed clock seven seconds on while the rows are fetched, so the read seems
        // slow without any waiting.
        clock->advanceMSecs(7000);
        rows = db;
        return true;
    };
    ASSERT_TRUE(t->Read());
    // One notice for the whole read; the check has to stop the test on failure because the text is
    // read next.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der 3 Aufgaben "
                                                     "vergleichsweise langsam war. (7 Sek.)")))
        << notices[0].toStdString();
}

} // namespace
} // namespace kl::test::tasktreeread
