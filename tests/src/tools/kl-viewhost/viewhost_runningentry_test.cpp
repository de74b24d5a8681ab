// The view "running-entry" as a program: it reads the projects and the status
// of the signed-in user on a new database and leaves its picture.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Builds a database with one project, runs the view host on it as a separate process and judges
// the run by its exit code and the picture it saved.
TEST(ViewhostRunningEntry, ShowsTheProjectsAndTheStatusOfTheSignedInUser)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // The row names itself as its parent project, and its key is the one that --key passes to the
    // view below.
    const test::ToolRun project = test::runTool(
        KLDB_TOOL_PATH,
        {QStringLiteral("sql"), QStringLiteral("--sqlite"), db.file(),
         QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, "
                        "timeaccount) values ('{5A5A0000-0000-4000-8000-000000000010}', "
                        "'{5A5A0000-0000-4000-8000-000000000010}', 'Umbau Lager', 0, 1, 1)")});
    ASSERT_EQ(project.code, 0) << project.err.toStdString();
    const QString png = db.dir() + QStringLiteral("/running-entry.png");
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH,
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("running-entry"),
         QStringLiteral("--key"), QStringLiteral("{5A5A0000-0000-4000-8000-000000000010}"), QStringLiteral("--size"),
         QStringLiteral("460x380"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    // An image that could not be loaded has the size 0 x 0, so this comparison also fails when the
    // run left no readable picture.
    EXPECT_EQ(image.size(), QSize(460, 380));
}

} // namespace
