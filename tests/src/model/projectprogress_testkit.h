#pragma once
// Fixture of the progress question on every server: the project "Umbau" with
// 200 booked and 240 estimated minutes at progress 50, asked at the stop, and
// the query switched on for all projects.

#include "configuration.h"
#include "timeentries_testkit.h"

#include <gtest/gtest.h>

namespace kl::test {

class ProjectProgressTestBase : public TimeEntriesDbTest {
protected:
    ProjectProgressTestBase()
    {
        needLevelTables({QStringLiteral("projecttypes"), QStringLiteral("projectprogress"),
                         QStringLiteral("notes"), QStringLiteral("reminders"), QStringLiteral("workgroups"),
                         QStringLiteral("workgroupprojects"), QStringLiteral("documentprojects")});
    }
    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // What a project's save touches.
        ASSERT_NE(KLConfiguration(), nullptr);
        KLConfiguration()->ProgressReminder = true;
        addProject(P, QStringLiteral("Umbau"), 200, 0, 240);
        exec(QStringLiteral("update projects set progress = 50, progressmode = 1 where project_nr = ?"), {P});
    }
    void TearDown() override
    {
        if (KLConfiguration())
            KLConfiguration()->ProgressReminder = true;
        TimeEntriesDbTest::TearDown();
    }
    // "progress/progressmode" of the project as stored.
    QString progressRow()
    {
        return text(QStringLiteral("select progress from projects where project_nr = :k"), {{"k", P}}) + u'/' +
               text(QStringLiteral("select progressmode from projects where project_nr = :k"), {{"k", P}});
    }
    const QString P = testKey(1);
};

} // namespace kl::test
