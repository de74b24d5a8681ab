// The view "users" of kl-viewhost on a private X server: the twenty sample
// employees grouped by workgroup, leaving the picture in the screenshot
// folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

// The picture comes from a separate kl-viewhost process. The test prepares the database and
// display it needs, then judges the run by its exit code and by counting pixels in the PNG it
// wrote.
TEST(ViewhostUsers, TheEmployeeListGroupedByWorkgroupLeavesItsPicture)
{
    // Locals are destroyed in reverse order, so the X server goes first, then the database, and
    // the home set up here outlives both.
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // An empty string means success here. Comparing with QString() instead of testing a flag makes
    // a failure print the returned error text.
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/users/users_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("users.png"));
    // Without this a picture left by an earlier run could satisfy the checks below. A missing file
    // only makes remove() return false, which does not matter.
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH,
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("users"), QStringLiteral("--size"),
         QStringLiteral("1000x600"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    // QImage does not throw on a missing or unreadable file but stays null, so this also proves
    // that the tool wrote a picture.
    ASSERT_FALSE(image.isNull());
    // the navy group captions: more than a few strong blue pixels
    int navy = 0;
    // The loop's x hides the X server of the same name, which keeps running until the test ends.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Plain navy (0, 0, 128) counts, black fails on blue and white fails on red. A
            // half-blended edge such as (127, 127, 191) is left out, so the full strokes carry the
            // count.
            navy += (c.blue() > 90 && c.red() < 40 && c.green() < 40) ? 1 : 0;
        }
    EXPECT_GT(navy, 200);
}

TEST(ViewhostUsers, TheEmployeeDialogOfAStoredAndOfANewEmployeeLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/users/useredit_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    // A null key leaves out --key altogether, which is how the dialog is asked for a new employee.
    const struct {
        const char *file, *key;
    } shots[] = {
        {"user-edit.png", "{E1000000-0000-4000-8000-000000000001}"},   // Max Meier with his stamp card
        {"user-edit-new.png", nullptr},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.file));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), QStringLiteral("user-edit")};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        // A failed ASSERT leaves the whole test, not just this round, so the second picture is not
        // taken once the first fails. The file name in the message tells which one it was.
        ASSERT_EQ(run.code, 0) << s.file << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.file;
        EXPECT_GE(image.width(), 400) << s.file;
    }
}

// Acceptance picture of the work-time page: Max Beispiel's day totals of
// February 2026 on "Arbeitszeiterfassung", opened with --page 8.
TEST(ViewhostUsers, TheEmployeeDialogOnItsWorkTimePageLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // All four scripts go into the same database in the listed order, and the first one that fails
    // ends the test with its path in the message.
    for (const char *fixture : {"/fixtures/worktime/worktimetotals_demo.sql", "/fixtures/users/workgroups_demo.sql",
                                "/fixtures/users/usergroups_demo.sql", "/fixtures/users/useredit_pages_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath(fixture)), QString()) << fixture;
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("user-edit-worktime.png"));
    QFile::remove(png);
    // The fixed --now lies in the month of the sample totals, so the call does not hand the tool
    // the day on which the test happens to run.
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), QStringLiteral("user-edit"),
                           QStringLiteral("--key"), QStringLiteral("{D1000000-0000-4000-8000-000000000002}"),
                           QStringLiteral("--page"), QStringLiteral("8"), QStringLiteral("--now"),
                           QStringLiteral("2026-02-27T12:00"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // the green ticks of the confirmed days stand in the list
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A bright green such as (0, 170, 0) counts. A dark green (0, 128, 0) misses the lower
            // bound of 150, and white fails on red and blue.
            green += (c.green() > 150 && c.red() < 80 && c.blue() < 80) ? 1 : 0;
        }
    EXPECT_GT(green, 100);
}
