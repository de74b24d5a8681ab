#pragma once
// The task list's fixture (taskwrites_dbfixture.h) for the task import: a
// folder of the test's own for copies of the calendar fixture, and the rights
// to create and edit tasks.

#include "../taskrules/taskwrites_dbfixture.h"

#include "kl_testlocations.h"
#include "tasktreetypes.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace kl::test {

class TaskImportDbFixture : public TaskWritesDbTest {
protected:
    void SetUp() override
    {
        TaskWritesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        KLGrantRightsForTest({KLRightTodoCreate, KLRightTodoEdit});
    }

    // A copy of tasks_import.ics with the mode, in the test's folder.
    QString fixtureCopy(unsigned mode = 0640)
    {
        const QString target = dir.filePath(QStringLiteral("aufgaben.ics"));
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(testsSourcePath("/fixtures/tasks/tasks_import.ics"), target));
        EXPECT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
        return target;
    }
    int todoRows() { return countOf(QStringLiteral("select count(*) from todo")); }

    QTemporaryDir dir;
};

} // namespace kl::test
