// Minutes added to projects, tasks and user assignments by relative updates,
// with and without project assignments and change stamps, on every test server.
#include "minutesneeded.h"

#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class MinutesneededDbTest : public ProjectTablesDbTest {
protected:
    void SetUp() override
    {
        ProjectTablesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addProject(1, 1, 100);
        addProject(2, 2, 7);
        addAssignment(80, 10, 1, kNone, false, 100);
        addAssignment(81, 10, 1, kNone, true, 40);   // cancelled: never counts
        exec(QStringLiteral("insert into todo (todo_nr,project_nr,minutesneeded) values (?,?,30)"), {key(5), key(1)});
    }
    void TearDown() override
    {
        SetMinuteStampSwitch(false);
        ProjectTablesDbTest::TearDown();
    }
    int projectMinutes(int n)
    {
        return number(QStringLiteral("select minutesneeded from projects where project_nr = :v0"), {key(n)});
    }
    int assignmentMinutes(int n)
    {
        return number(QStringLiteral("select minutesneeded from userprojects where userproject_nr = :v0"), {key(n)});
    }
    int taskMinutes() { return number(QStringLiteral("select minutesneeded from todo")); }
};

TEST_F(MinutesneededDbTest, MinutesGoToAssignmentProjectAndTask)
{
    struct Case {
        const char *name;
        bool assignments;
        QString task;
        int minutes;
        int assignment, project, todo;   // expected totals
    };
    const Case cases[] = {
        {"assignments on, with task", true, key(5), 45, 145, 145, 75},
        {"assignments off", false, key(5), 45, 100, 145, 75},
        {"negative, no task", true, QString(), -25, 75, 75, 30},
        {"none-key task", true, kNone, 10, 110, 110, 30},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("update projects set minutesneeded = 100, lastchange = NULL, LastChangeBy_Nr = NULL "
                            "where project_nr = ?"),
             {key(1)});
        exec(QStringLiteral("update userprojects set minutesneeded = 100 where userproject_nr = ?"), {key(80)});
        exec(QStringLiteral("update todo set minutesneeded = 30, lastchange = NULL"));
        config->UseProjectAssignments = c.assignments;
        EXPECT_TRUE(AddMinutesNeeded(main, key(1), c.task, c.minutes, key(10))) << c.name;
        EXPECT_EQ(assignmentMinutes(80), c.assignment) << c.name;
        EXPECT_EQ(assignmentMinutes(81), 40) << c.name;
        EXPECT_EQ(projectMinutes(1), c.project) << c.name;
        EXPECT_EQ(projectMinutes(2), 7) << c.name;
        EXPECT_EQ(taskMinutes(), c.todo) << c.name;
        EXPECT_EQ(value(QStringLiteral("select LastChangeBy_Nr from projects where project_nr = :v0"), {key(1)}),
                  kSignedIn)
            << c.name;
        EXPECT_NE(value(QStringLiteral("select lastchange from projects where project_nr = :v0"), {key(1)}),
                  QStringLiteral("<null>"))
            << c.name;
    }
}

TEST_F(MinutesneededDbTest, TheAssignmentStepDecidesWhetherTheProjectIsUpdated)
{
    // The assignment statement cannot run: with assignments on nothing else
    // runs; with them off the project and task are booked.
    exec(QStringLiteral("drop table userprojects"));
    config->UseProjectAssignments = true;
    EXPECT_FALSE(AddMinutesNeeded(main, key(1), key(5), 20, key(10)));
    EXPECT_EQ(projectMinutes(1), 100);
    EXPECT_EQ(taskMinutes(), 30);

    config->UseProjectAssignments = false;
    EXPECT_TRUE(AddMinutesNeeded(main, key(1), key(5), 20, key(10)));
    EXPECT_EQ(projectMinutes(1), 120);
    EXPECT_EQ(taskMinutes(), 50);

    // A failing project update leaves the task alone.
    exec(QStringLiteral("drop table projects"));
    EXPECT_FALSE(AddMinutesNeeded(main, key(1), key(5), 20, key(10)));
    EXPECT_EQ(taskMinutes(), 50);
}

TEST_F(MinutesneededDbTest, TheStampSwitchLeavesLastChangeAlone)
{
    config->UseProjectAssignments = false;
    SetMinuteStampSwitch(true);
    EXPECT_TRUE(AddMinutesNeeded(nullptr, key(1), key(5), 5, key(10)));
    EXPECT_EQ(projectMinutes(1), 105);
    EXPECT_EQ(taskMinutes(), 35);
    EXPECT_EQ(value(QStringLiteral("select lastchange from projects where project_nr = :v0"), {key(1)}),
              QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select lastchange from todo")), QStringLiteral("<null>"));
    EXPECT_EQ(value(QStringLiteral("select LastChangeBy_Nr from projects where project_nr = :v0"), {key(1)}),
              kSignedIn);

    SetMinuteStampSwitch(false);
    EXPECT_TRUE(AddMinutesNeeded(nullptr, key(1), key(5), 5, key(10)));
    EXPECT_NE(value(QStringLiteral("select lastchange from todo")), QStringLiteral("<null>"));
}

TEST_F(MinutesneededDbTest, KeysThatAreNoKeysSendNoStatement)
{
    const QString bad = QStringLiteral("1 or 1=1");
    config->UseProjectAssignments = true;
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(AddMinutesNeeded(main, bad, key(5), 10, key(10)));
                  EXPECT_FALSE(AddMinutesNeeded(main, key(1), bad, 10, key(10)));
                  EXPECT_FALSE(AddMinutesNeeded(main, key(1), key(5), 10, bad));
                  EXPECT_FALSE(AddMinutesNeeded(main, QString(), key(5), 10, key(10)));
              }),
              0);
    EXPECT_EQ(projectMinutes(1), 100);
}

} // namespace
