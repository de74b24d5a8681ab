// Minute totals of projects, assignments and tasks recomputed from the time
// entries, one project and the batch, on every test server.
#include "projecttotals.h"

#include "kl_testmaindb.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// Gives, for example, {00000701-0000-4000-8000-000000000000} for 701. The tests keep users,
// assignments, tasks and entries in separate number ranges so that a key shows what it belongs to.
QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Each test gets its own tables and fills them through the add helpers. The insert texts and their
// value lists are separate functions, so that the same pair serves a single row and the bulk
// insert of the large batch test.
class ProjecttotalsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        // The base may have skipped or failed the test, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("projects"),
                    {QStringLiteral("project_nr varchar(38) not null primary key"),
                     QStringLiteral("parent_project_nr varchar(38)"), QStringLiteral("client_nr varchar(38)"),
                     QStringLiteral("projectname varchar(100)"), QStringLiteral("subprojectorder integer"),
                     QStringLiteral("accountmode integer"), QStringLiteral("state integer"),
                     QStringLiteral("minutesneeded integer"), QStringLiteral("archived DT"),
                     QStringLiteral("date_created DT"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("times"),
                    {QStringLiteral("times_nr varchar(38) not null primary key"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("todo_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                     QStringLiteral("minutesneeded integer"), QStringLiteral("storniert DT")});
        // The tests insert here without naming columns, so the order is part of the contract: key,
        // user, project, minutes, cancel mark. A column added or moved breaks those inserts.
        createTable(QStringLiteral("userprojects"),
                    {QStringLiteral("userproject_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("minutesneeded integer"), QStringLiteral("storniert DT")});
        // Filled by position as well: key, project, minutes, cancel mark.
        createTable(QStringLiteral("todo"),
                    {QStringLiteral("todo_nr varchar(38) not null primary key"), QStringLiteral("project_nr varchar(38)"),
                     QStringLiteral("minutesneeded integer"), QStringLiteral("storniert DT")});
    }

    static QString projectInsert(bool archived = false, int createdYear = 2024)
    {
        // Eight values are bound; the archive mark and the creation date are put into the text.
        // For 2024 the date becomes {dt 2024-06-01 00:00:00}. storniert is not listed, so the
        // project is live.
        return QStringLiteral("insert into projects (project_nr,parent_project_nr,client_nr,projectname,subprojectorder,"
                              "accountmode,state,minutesneeded,archived,date_created) values (?,?,?,?,?,?,?,?,%1,%2)")
            .arg(archived ? QStringLiteral(":now") : QStringLiteral("NULL"),
                 QStringLiteral("{dt %1-06-01 00:00:00}").arg(createdYear));
    }
    // parent: the project itself for a main project.
    static QVariantList projectValues(int n, int parent, const QString &name, int accountmode, const QVariant &minutes,
                                      int state = 0, const QString &client = key(900))
    {
        // The order must match the column list in projectInsert(). The number n serves twice, as
        // key and as subprojectorder.
        return {key(n), key(parent), client, name, n, accountmode, state, minutes};
    }
    void addProject(int n, int parent, const QString &name, int accountmode, const QVariant &minutes, int state = 0,
                    const QString &client = key(900), bool archived = false, int createdYear = 2024)
    {
        exec(projectInsert(archived, createdYear), projectValues(n, parent, name, accountmode, minutes, state, client));
    }
    static QString timeInsert(bool cancelled = false)
    {
        // Five values are bound, in the order timeValues() supplies them; the cancel mark is part
        // of the text.
        return QStringLiteral("insert into times (times_nr,project_nr,todo_nr,user_nr,minutesneeded,storniert) "
                              "values (?,?,?,?,?,%1)")
            .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL"));
    }
    static QVariantList timeValues(int n, int project, int minutes, int user = 500, const QString &todo = kNone)
    {
        // User 500 and no task are the defaults, so a test names them just where they matter.
        return {key(n), key(project), todo, key(user), minutes};
    }
    void addTime(int n, int project, int minutes, int user = 500, const QString &todo = kNone,
                 bool cancelled = false)
    {
        exec(timeInsert(cancelled), timeValues(n, project, minutes, user, todo));
    }
    QVariant value(const QString &sql)
    {
        // No row and NULL both give an invalid QVariant, which is not equal to QVariant(0). A test
        // that expects 0 therefore proves that a zero was really stored.
        auto q = KLDBOpenSQL(sql, false, main);
        return q->IsEmpty() || q->Fields(0).IsNull() ? QVariant() : QVariant(q->Fields(0).AsInteger());
    }
    QVariant projectTotal(int n)
    {
        return value(QStringLiteral("select minutesneeded from projects where project_nr = '%1'").arg(key(n)));
    }
};

TEST_F(ProjecttotalsDbTest, MainProjectCountsOnlyBillableSubprojects)
{
    // Starts with NULL as its total, so the recalculation also has to cope with a project that
    // never had one.
    addProject(1, 1, QStringLiteral("Main"), 2, QVariant());
    addProject(2, 1, QStringLiteral("Billable"), 2, 0);
    // Account mode 0 keeps this subproject's 60 minutes out of the main project's total.
    addProject(3, 1, QStringLiteral("Internal"), 0, 0);
    addTime(10, 1, 30);
    addTime(11, 2, 45);
    addTime(12, 3, 60);
    addTime(13, 1, 100, 500, kNone, true);   // cancelled: never counts
    exec(QStringLiteral("insert into times (times_nr,project_nr,todo_nr,user_nr) values (?,?,?,?)"),
         {key(14), key(1), kNone, key(500)});   // no minutes: never counts

    // 30 of its own and 45 of the billable subproject make 75. The 60 internal minutes, the
    // cancelled 100 and the entry without minutes stay out.
    EXPECT_EQ(RecalcProjectMinutes(key(1)), 75);
    EXPECT_EQ(projectTotal(1), QVariant(75));
    // Asked for directly, the internal project does get its own total; its account mode matters
    // just for the sum of the main project.
    EXPECT_EQ(RecalcProjectMinutes(key(3), false, false, main), 60);
    EXPECT_EQ(projectTotal(3), QVariant(60));
}

TEST_F(ProjecttotalsDbTest, ProjectWithoutEntriesEndsAtZeroAndMalformedKeysAreRefused)
{
    addProject(1, 1, QStringLiteral("Empty"), 2, 50);
    // The result is -1 when there is nothing to sum, yet the stored 50 is still replaced by 0, as
    // the next check shows. So -1 does not mean that nothing was written.
    EXPECT_EQ(RecalcProjectMinutes(key(1)), -1);
    EXPECT_EQ(projectTotal(1), QVariant(0));

    // Project 2 has 30 booked minutes but a stored total of 7, so a recalculation that got through
    // would be visible as 30.
    addTime(10, 2, 30);
    addProject(2, 2, QStringLiteral("Other"), 2, 7);
    // Empty text, text that is no key, a valid key with SQL appended, and a key whose last group
    // is one digit short.
    for (const QString &bad : QStringList{QString(), QStringLiteral("abc"), key(2) + QStringLiteral("' or '1'='1"),
                               QStringLiteral("{00000002-0000-4000-8000-00000000000}")}) {
        EXPECT_EQ(RecalcProjectMinutes(bad, false, true), -1) << bad.toStdString();
    }
    EXPECT_EQ(projectTotal(2), QVariant(7));   // untouched by the refused keys
}

TEST_F(ProjecttotalsDbTest, AssignmentTotalsPerUserOnlyWithProjectAssignments)
{
    addProject(1, 1, QStringLiteral("Main"), 2, 0);
    // Account mode 1 counts towards the main project just like mode 2: the 85 below contain its 25
    // minutes.
    addProject(2, 1, QStringLiteral("Sub"), 1, 0);
    addTime(10, 1, 20, 501);
    addTime(11, 2, 25, 501);
    addTime(12, 1, 40, 502);
    // Starts with a wrong total of 999, the next one with NULL, and the third is cancelled, to
    // cover each starting state.
    exec(QStringLiteral("insert into userprojects values (?,?,?,?,NULL)"), {key(601), key(501), key(1), 999});
    exec(QStringLiteral("insert into userprojects values (?,?,?,?,NULL)"), {key(602), key(502), key(1), QVariant()});
    exec(QStringLiteral("insert into userprojects values (?,?,?,?,:now)"), {key(603), key(502), key(1), 5});

    KLSysConfiguration()->UseProjectAssignments = true;
    EXPECT_EQ(RecalcProjectMinutes(key(1)), 85);
    const QString up = QStringLiteral("select minutesneeded from userprojects where userproject_nr = '%1'");
    // User 501 is assigned to the main project alone, but the 25 minutes from the subproject are
    // included: 20 + 25 = 45.
    EXPECT_EQ(value(up.arg(key(601))), QVariant(45));
    EXPECT_EQ(value(up.arg(key(602))), QVariant(40));
    EXPECT_EQ(value(up.arg(key(603))), QVariant(5));   // cancelled assignment stays

    // With the setting off, live assignment totals are set to 0 rather than left as they were,
    // while the project total remains 85.
    KLSysConfiguration()->UseProjectAssignments = false;
    EXPECT_EQ(RecalcProjectMinutes(key(1)), 85);
    EXPECT_EQ(value(up.arg(key(601))), QVariant(0));
    EXPECT_EQ(value(up.arg(key(602))), QVariant(0));
}

TEST_F(ProjecttotalsDbTest, TaskOfSubprojectIsRecalculatedWithItsOwnProject)
{
    addProject(1, 1, QStringLiteral("Main"), 2, 0);
    addProject(2, 1, QStringLiteral("Sub"), 2, 0);
    exec(QStringLiteral("insert into todo values (?,?,?,NULL)"), {key(701), key(2), 3});
    exec(QStringLiteral("insert into todo values (?,?,?,NULL)"), {key(702), key(1), 9});
    addTime(10, 2, 50, 500, key(701));
    addTime(11, 1, 15, 500, key(702));
    addTime(12, 1, 15, 500, key(702));
    addTime(13, 1, 99, 500, kNone);   // booked without task
    const QString task = QStringLiteral("select minutesneeded from todo where todo_nr = '%1'");

    // 50 from the subproject, 15 + 15 on task 702 and 99 without a task make 179.
    EXPECT_EQ(RecalcProjectMinutes(key(1)), 179);
    EXPECT_EQ(value(task.arg(key(702))), QVariant(30));
    EXPECT_EQ(value(task.arg(key(701))), QVariant(3));   // the subproject's task waits for its project

    // The subproject with the parent flag: its task, its total and the main project's one level up.
    exec(QStringLiteral("update projects set minutesneeded = 1"));
    // The result is the total of the project asked for, 50, and not the 179 that is written to the
    // main project on the way up.
    EXPECT_EQ(RecalcProjectMinutes(key(2), false, true), 50);
    EXPECT_EQ(value(task.arg(key(701))), QVariant(50));
    EXPECT_EQ(projectTotal(1), QVariant(179));

    // Loaded settings with the task module off: task totals are left alone.
    KLSysConfiguration()->sysparams.WriteString(QStringLiteral("Config"), QStringLiteral("x"), QStringLiteral("1"));
    KLSysConfiguration()->ModuleActiveTodo = false;
    // 1 is a total the entries cannot produce, so finding it again proves that the task was not
    // written.
    exec(QStringLiteral("update todo set minutesneeded = 1"));
    EXPECT_EQ(RecalcProjectMinutes(key(2)), 50);
    EXPECT_EQ(value(task.arg(key(701))), QVariant(1));
    KLSysConfiguration()->ModuleActiveTodo = true;
    // The same call with the module on writes the task again, which shows that the setting alone
    // made the difference.
    EXPECT_EQ(RecalcProjectMinutes(key(2)), 50);
    EXPECT_EQ(value(task.arg(key(701))), QVariant(50));
}

// A progress window that records what it is shown and cancels on request.
class TestProgress : public TKLHeadlessProgressWindow {
public:
    // The batch calls this once per project before it recalculates that project, so cancelling
    // here still keeps the current one from being written.
    void ProcessMessages() override
    {
        ++processed;
        if (cancelAtPosition > 0 && position_ >= cancelAtPosition)
            Cancel();
    }
    QStringList texts;
    void SetText(const QString &text) override
    {
        // Recorded first, then passed on, so the window keeps its normal behaviour.
        texts << text;
        TKLHeadlessProgressWindow::SetText(text);
    }
    int processed = 0;
    // 0 means that the run is not cancelled.
    int cancelAtPosition = 0;
};

TEST_F(ProjecttotalsDbTest, BatchCountsChangedTotalsOnly)
{
    // The five projects cover the possible outcomes: 10 becomes 80, 20 stays, an empty total
    // becomes 30, 40 becomes 0, and the archived one keeps 70 although 11 minutes are booked.
    addProject(1, 1, QStringLiteral("A changed"), 2, 10);
    addProject(2, 2, QStringLiteral("B right"), 2, 20);
    addProject(3, 3, QStringLiteral("C was empty"), 2, QVariant());
    addProject(4, 4, QStringLiteral("D loses"), 2, 40);
    addProject(5, 5, QStringLiteral("E archived"), 2, 70, 0, key(900), true);
    addTime(10, 1, 80);
    addTime(11, 2, 20);
    addTime(12, 3, 30);
    addTime(13, 5, 11);

    TestProgress progress;
    // Three totals are written but just one is counted. A change from empty or to zero is not part
    // of the result; project 1 has a total before and after.
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), main, &progress), 1);
    EXPECT_EQ(progress.caption_, QStringLiteral("Projektsummenabgleich"));
    // The archived project is missing from the list, so the window counts to 4 and not to 5.
    EXPECT_EQ(progress.max_, 4);
    EXPECT_EQ(progress.position_, 4);
    EXPECT_EQ(progress.processed, 4);
    EXPECT_EQ(progress.texts.value(3), QStringLiteral("Summiere Projekt 4 / 4"));
    // Minutes are shown as hours and minutes: 10 is 0:10 and 80 is 1:20. The uncounted changes of
    // projects 3 and 4 leave no line here.
    EXPECT_EQ(progress.details_, QStringList{QStringLiteral("A changed: Alte Summe = 0:10, Neue Summe = 1:20")});
    EXPECT_EQ(projectTotal(1), QVariant(80));
    EXPECT_EQ(projectTotal(3), QVariant(30));
    EXPECT_EQ(projectTotal(4), QVariant(0));
    EXPECT_EQ(projectTotal(5), QVariant(70));   // archived projects are left alone
    // Without the message flag the run ends silently, even though a total changed.
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Totals already right: nothing changes; the result message reports it.
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), nullptr, nullptr, 0, true), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektsummenabgleich"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Es wurden 0 Projektsummen durch die Neuberechung geändert."));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
}

TEST_F(ProjecttotalsDbTest, BatchFiltersAndCancel)
{
    // Project 1 is open and from 2020, project 2 is its subproject with state 1, project 3 belongs
    // to another client. Each filter below therefore picks a different set.
    addProject(1, 1, QStringLiteral("Client A main"), 2, 1, 0, key(901), false, 2020);
    addProject(2, 1, QStringLiteral("Client A sub"), 2, 1, 1, key(901), false, 2024);
    addProject(3, 3, QStringLiteral("Client B"), 2, 1, 0, key(902), false, 2024);
    for (int p = 1; p <= 3; ++p)
        addTime(10 + p, p, 5);

    // One filter combination per row; an empty key and a date of 0 leave that filter out.
    struct Case {
        const char *name;
        QString client;
        QString mainProject;
        TDateTime since;
        bool openOnly;
        int expectedMax;
    };
    // Client 901 and main project 1 each select projects 1 and 2, the date selects 2 and 3, and
    // open only selects 1 and 3. Client 902 combined with open only leaves project 3.
    const Case cases[] = {
        {"all", QString(), QString(), 0, false, 3},
        {"client", key(901), QString(), 0, false, 2},
        {"main project", QString(), key(1), 0, false, 2},
        {"created since", QString(), QString(), EncodeDate(2023, 1, 1), false, 2},
        {"open only", QString(), QString(), 0, true, 2},
        {"client and open", key(902), QString(), 0, true, 1},
        {"none key filters nothing", kNone, kNone, 0, false, 3},
    };
    for (const Case &c : cases) {
        // Must not be 0, since a change from zero is not counted. From 1, project 1 goes to 10
        // with its subproject's minutes and the others go to 5, so each listed project counts.
        exec(QStringLiteral("update projects set minutesneeded = 1"));
        TestProgress progress;
        // EXPECT_EQ takes max_ by reference, so the comparison sees the value the batch has set
        // during the call.
        EXPECT_EQ(RecalcAllProjectTotals(nullptr, c.client, c.mainProject, main, &progress, c.since, false,
                                         c.openOnly),
                  progress.max_)
            << c.name;   // every listed project changes from 1 to 5
        EXPECT_EQ(progress.max_, c.expectedMax) << c.name;
    }

    // No project matches: 0 at once, the window is not touched.
    TestProgress untouched;
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, key(999), QString(), main, &untouched), 0);
    EXPECT_EQ(untouched.caption_, QString());

    // Cancelled during the first project: nothing is recalculated.
    exec(QStringLiteral("update projects set minutesneeded = 1"));
    TestProgress cancelling;
    // The first project is already at position 1 when the window cancels.
    cancelling.cancelAtPosition = 1;
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), main, &cancelling, 0, true), 0);
    // Three projects at 1 each: not even the first one was written.
    EXPECT_EQ(value(QStringLiteral("select sum(minutesneeded) from projects")), QVariant(3));
    // A cancelled run still reports its result. The runs before it did not ask for a message, so
    // this is the single one.
    ASSERT_EQ(notifier->messages.size(), 1);
}

TEST_F(ProjecttotalsDbTest, BatchOverMainProjectsReportsTheChangedTotalThroughTheNotifier)
{
    struct Row {
        QVariant stored;
        int booked;   // 0: no entry
        bool archived;
        int expected;
    };
    // In order: already right, changed, from zero, to zero, archived. Four of them end at the
    // booked minutes, the archived one keeps its 10.
    const Row rows[] = {{100, 100, false, 100}, {50, 80, false, 80}, {0, 30, false, 30},
                        {40, 0, false, 0},      {10, 20, true, 10}};
    int n = 0;
    for (const Row &r : rows) {
        ++n;
        // Each row becomes a main project of its own, numbered from 1 in table order; the check
        // below counts the same way to find it again.
        addProject(n, n, QStringLiteral("P%1").arg(n), 2, r.stored, 0, key(900), r.archived);
        if (r.booked > 0)
            addTime(100 + n, n, r.booked);
    }
    // Just the step from 50 to 80 counts. The totals that start or end at 0 are corrected as well
    // but do not add to the number in the message.
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), nullptr, nullptr, 0, true), 1);
    n = 0;
    for (const Row &r : rows)
        EXPECT_EQ(projectTotal(++n), QVariant(r.expected)) << n;
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text.toStdString(),
              "Es wurden 1 Projektsummen durch die Neuberechung geändert.");
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektsummenabgleich"));
}

// The batch reads the totals of many projects at a time instead of summing
// the entries once per project: over 300 main projects (each with a billable
// subproject, an assignment and a task) whose totals are right already it
// sends a few reads per 200 projects and writes nothing; after one entry more
// it writes the one project, assignment and task that changed.
TEST_F(ProjecttotalsDbTest, BatchOverManyProjectsReadsInRoundsAndWritesOnlyWhatChanged)
{
    constexpr int kMains = 300;
    KLSysConfiguration()->UseProjectAssignments = true;
    {
        QList<QVariantList> projects, assignments, tasks, times;
        for (int p = 1; p <= kMains; ++p) {
            const int sub = 1000 + p;
            // The main project has p minutes of its own and 10 from its subproject, so p + 10 is
            // already right. For p = 250 that is 260.
            projects << projectValues(p, p, QStringLiteral("Haupt %1").arg(p), 2, p + 10)
                     << projectValues(sub, p, QStringLiteral("Teil %1").arg(p), 2, 10);
            assignments.append({key(2000 + p), key(500), key(p), p + 10});
            // The task holds p and not p + 10, because the subproject's entry is booked without a
            // task.
            tasks.append({key(3000 + p), key(p), p});
            times << timeValues(4000 + p, p, p, 500, key(3000 + p)) << timeValues(5000 + p, sub, 10);
        }
        // All 1800 rows go in as one transaction: 600 projects, 300 assignments, 300 tasks and 600
        // entries.
        TKLTransaction transaction(*main);
        execRepeated(projectInsert(), projects);
        execRepeated(QStringLiteral("insert into userprojects values (?,?,?,?,NULL)"), assignments);
        execRepeated(QStringLiteral("insert into todo values (?,?,?,NULL)"), tasks);
        execRepeated(timeInsert(), times);
        transaction.commit();
    }

    QStringList sent;
    // Set after the inserts, so that the list holds nothing but the statements of the batch.
    main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), main), 0);
    main->SetStatementObserver({});
    // Two for the list of the 600 projects, four per round of 200.
    EXPECT_LE(sent.size(), 14) << sent.size() << " statements";
    EXPECT_EQ(sent.filter(QStringLiteral("update"), Qt::CaseInsensitive), QStringList());

    // Both entries are booked while no observer is set, so their inserts do not show up in the
    // count.
    addTime(6000, 1000 + 250, 5);   // a subproject of main project 250
    addTime(6001, 250, 7, 500, key(3250));
    sent.clear();
    main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), main), 2);   // main 250 and its subproject
    main->SetStatementObserver({});
    // Two projects, assignment 2250 and task 3250. The subproject has neither an assignment nor a
    // task of its own.
    EXPECT_EQ(sent.filter(QStringLiteral("update"), Qt::CaseInsensitive).size(), 4) << sent.join(u'\n').toStdString();
    EXPECT_EQ(projectTotal(250), QVariant(250 + 10 + 5 + 7));
    EXPECT_EQ(projectTotal(1250), QVariant(15));
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from userprojects where userproject_nr = '%1'").arg(key(2250))),
              QVariant(250 + 10 + 5 + 7));
    // The 5 minutes on the subproject carry no task, so the task grows by 7 alone, from 250 to
    // 257.
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from todo where todo_nr = '%1'").arg(key(3250))),
              QVariant(250 + 7));
    // A neighbour in the same round keeps its total.
    EXPECT_EQ(projectTotal(249), QVariant(249 + 10));
}

// A progress window held paused at one project while an entry is booked on a
// later project of the same round: the batch reads that project again after
// the pause and writes the total with the new entry.
class PausingProgress : public TKLHeadlessProgressWindow {
public:
    // Reports a pause while the run stands at pauseAt, until resumed is set. After that the same
    // position no longer pauses.
    bool Paused() const override { return position_ == pauseAt && !resumed; }
    // The user lets the run go on while the window waits (the second call at that project).
    void ProcessMessages() override
    {
        // calls is raised just while paused. The first call at that project does nothing and the
        // second one books the entry and ends the pause, so the entry arrives after the round has
        // been read.
        if (Paused() && ++calls > 1) {
            whilePaused();
            resumed = true;
        }
    }
    int pauseAt = 0;
    int calls = 0;
    bool resumed = false;
    // Must be set before the run reaches pauseAt, because calling an empty std::function throws.
    std::function<void()> whilePaused;
};

TEST_F(ProjecttotalsDbTest, AfterAPauseTheBatchReadsTheRestOfItsRoundAgain)
{
    // Three projects fit into one round, so the total of project 3 has already been read when the
    // run pauses at project 2.
    for (int p = 1; p <= 3; ++p) {
        addProject(p, p, QStringLiteral("P%1").arg(p), 2, 0);
        addTime(10 + p, p, 10 * p);
    }
    PausingProgress progress;
    progress.pauseAt = 2;
    progress.whilePaused = [this] { addTime(20, 3, 5); };
    // The stored totals start at 0, so all three are written and none is counted.
    EXPECT_EQ(RecalcAllProjectTotals(nullptr, QString(), QString(), main, &progress), 0);
    EXPECT_TRUE(progress.resumed);
    EXPECT_EQ(projectTotal(1), QVariant(10));
    EXPECT_EQ(projectTotal(2), QVariant(20));
    // 30 + 5; the figures read before the pause would have given 30.
    EXPECT_EQ(projectTotal(3), QVariant(35));
}

TEST_F(ProjecttotalsDbTest, ATaskTotalIsTheSumOfItsLiveEntries)
{
    // Neither project has a row in this test: a task total needs just the task and its entries.
    exec(QStringLiteral("insert into todo values (?,?,?,NULL)"), {key(701), key(1), 10});
    exec(QStringLiteral("insert into todo values (?,?,?,NULL)"), {key(702), key(1), 10});
    addTime(10, 1, 30, 500, key(701));
    addTime(11, 2, 45, 501, key(701));   // another project and user count too
    addTime(12, 1, 20, 500, key(701), true);
    const QString task = QStringLiteral("select minutesneeded from todo where todo_nr = '%1'");

    // 30 + 45 = 75; the cancelled 20 are left out.
    EXPECT_TRUE(RecalcTaskMinutes(key(701)));
    EXPECT_EQ(value(task.arg(key(701))), QVariant(75));
    EXPECT_TRUE(RecalcTaskMinutes(key(702), main));   // no entries: 0
    EXPECT_EQ(value(task.arg(key(702))), QVariant(0));

    // Loaded settings with the task module off: nothing is written.
    KLSysConfiguration()->sysparams.WriteString(QStringLiteral("Config"), QStringLiteral("x"), QStringLiteral("1"));
    KLSysConfiguration()->ModuleActiveTodo = false;
    exec(QStringLiteral("update todo set minutesneeded = 1"));
    // The result is true although nothing is written: a module that is off is not an error, unlike
    // the malformed keys below.
    EXPECT_TRUE(RecalcTaskMinutes(key(701)));
    EXPECT_EQ(value(task.arg(key(701))), QVariant(1));

    // A key that is no GUID text reaches no statement.
    KLSysConfiguration()->ModuleActiveTodo = true;
    // The module is on again here, so it is the key check and not the setting that keeps the
    // statements back.
    int sent = 0;
    main->SetStatementObserver([&sent](const QString &) { ++sent; });
    EXPECT_FALSE(RecalcTaskMinutes(key(701) + QStringLiteral("' or '1'='1")));
    EXPECT_FALSE(RecalcTaskMinutes(QString()));
    main->SetStatementObserver({});
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(value(task.arg(key(701))), QVariant(1));
}

} // namespace
