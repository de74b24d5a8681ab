// Time entries dragged from a time-entry list onto a task of the task list, on
// SQLite (the database of projects_testdb.h, Anna signed in, with the bookable
// project "Ziel" and its task "Dach"): the list's selected entries move to the
// task's project and task; onto a row without project, or without the list
// they were dragged from, nothing is written.

#include "../projectrules/projects_testdb.h"

#include "dbfactory.h"
#include "kl_statementlogmarks.h"
#include "kl_testrights.h"
#include "kluserparams.h"
#include "projecttreeenabling.h"
#include "qvmeminifile.h"
#include "rightsfilters.h"
#include "tasktree.h"
#include "timestampsdragdrop.h"
#include "timestampstree.h"

#include <QMimeData>

namespace kl::test {
namespace {

namespace r = projecttreerights;

const QString kTtZiel = prProject(21);
const QString kTtTask = QStringLiteral("{7A000000-0000-4000-8000-000000000021}");
const QString kTtAnnas = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");   // 60 minutes on "Alpha Bau"

class TasksTimestampsDropDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addProject(kTtZiel, kTtZiel, kPrBau, QStringLiteral("Ziel"), 0, 1, kPrTypeA, 0, 0, 0);
        exec(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, minutesneeded, "
                            "lastchange) values (?, ?, ?, 0, 0, :utcnow)"),
             {QStringLiteral("{7E000000-0000-4000-8000-000000000021}"), kTtZiel, kPrAnna});
        exec(QStringLiteral("insert into todo (todo_nr, text, project_nr, user_nr, lastchange) "
                            "values (?, 'Dach', ?, ?, :utcnow)"),
             {kTtTask, kTtZiel, kPrAnna});
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));

        tasks = std::make_unique<TqvKLTreeTodo>();
        tasks->UserfieldCaptionsReader = [] { return QStringList(); };
        tasks->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kPrAnna;
            s.builtInUser = true;
            return s;
        };
        tasks->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kPrAnna;
            return env;
        };
        tasks->RowsReader = [](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            TKLTodoRow dach;
            dach.todo_nr = kTtTask;
            dach.text = QStringLiteral("Dach");
            dach.user_nr = kPrAnna;
            dach.project_nr = kTtZiel;
            dach.myparent_project_nr = kTtZiel;
            rows.push_back(dach);
            // a task of no project
            TKLTodoRow loose;
            loose.todo_nr = QStringLiteral("{7A000000-0000-4000-8000-000000000022}");
            loose.text = QStringLiteral("Lose");
            loose.user_nr = kPrAnna;
            rows.push_back(loose);
            return true;
        };
        tasks->SetVisibilitymode(klvmAll);
        tasks->SetDisplayDataWithoutMaster(true);
        tasks->Initialize(0);
        tasks->View.FilterState = klfstdAll;
        tasks->View.GroupBy = klgbtdNone;
        ASSERT_TRUE(tasks->Read());
    }

    void TearDown() override
    {
        tasks.reset();
        times.reset();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        KLDBSetConnectionParamsText(QString());
        ProjectsDbTest::TearDown();
    }

    // Every user's entries of March with Anna's entry selected and focused.
    void readTimes()
    {
        times = std::make_unique<TqvKLTreeTimestamps>();
        times->Initialize(0);
        times->Filter().GroupBy = klgbtsProject;
        times->Filter().GroupByUser = false;
        times->Read();
        times->ClearSelection();
        ASSERT_NE(times->FindByNr(kTtAnnas), nullptr);
        times->SetSelected(times->FindByNr(kTtAnnas), true);
        times->SetFocusedNode(times->FindByNr(kTtAnnas));
    }

    // The test's own look at the entry (no statement of the program).
    QString entry(const char *column)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from times where times_nr = :k").arg(QLatin1String(column)),
                                         {{QStringLiteral("k"), kTtAnnas}}, false, main);
        return q->Eof() ? QString() : q->Fields(0).AsString().toUpper();
    }

    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::unique_ptr<TqvKLTreeTodo> tasks;
    std::unique_ptr<TqvKLTreeTimestamps> times;
};

TEST_F(TasksTimestampsDropDb, OnATaskTheSelectedEntriesMoveToItsProjectAndTask)
{
    KLGrantRightsForTest({r::TimestampEdit, r::TimestampsOfOthers, KLRightAllTimes});
    readTimes();
    const std::unique_ptr<QMimeData> data = KLTimestampsMimeData({kTtAnnas});
    EXPECT_TRUE(tasks->DropTodos(times.get(), *data, tasks->FindTodoNode(kTtTask)))
        << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(entry("project_nr"), kTtZiel);
    EXPECT_EQ(entry("todo_nr"), kTtTask);
}

TEST_F(TasksTimestampsDropDb, OnATaskWithoutProjectOrWithoutTheListDraggedFromNothingIsWritten)
{
    const std::unique_ptr<QMimeData> data = KLTimestampsMimeData({kTtAnnas});
    // the task of no project
    KLGrantRightsForTest({r::TimestampEdit, r::TimestampsOfOthers, KLRightAllTimes});
    readTimes();
    const QString task = entry("todo_nr");
    EXPECT_FALSE(tasks->DropTodos(times.get(), *data,
                                  tasks->FindTodoNode(QStringLiteral("{7A000000-0000-4000-8000-000000000022}"))));
    EXPECT_EQ(entry("project_nr"), kAlphaBau);
    // keys of time entries without the list they came from
    EXPECT_FALSE(tasks->DropTodos(nullptr, *data, tasks->FindTodoNode(kTtTask)));
    EXPECT_EQ(entry("project_nr"), kAlphaBau);
    EXPECT_EQ(entry("todo_nr"), task);
}

} // namespace
} // namespace kl::test
