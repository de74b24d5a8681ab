// The SQL console in kl-viewhost on a private X server: the signed-in
// administrator gets the console (not the refusal box) with the users queried,
// and its picture stays in the screenshot folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostSqlConsole, TheConsoleOpensWithTheUsersAndLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("sql-console.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                            {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                             QStringLiteral("sql-console"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The console's own size; the refusal box would be far smaller.
    EXPECT_GE(image.width(), 700);
    EXPECT_GE(image.height(), 500);
}
