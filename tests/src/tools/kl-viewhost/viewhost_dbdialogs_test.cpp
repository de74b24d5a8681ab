// The patch progress, database login and reconnect dialogs in kl-viewhost on a
// private X server: each opens against a new database at its size and leaves
// its picture in the screenshot folder for a person to look at.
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

TEST(ViewhostDbDialogs, EachDialogLeavesItsPictureAtItsSize)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    struct Case {
        const char *name;
        QSize size;
    };
    const Case cases[] = {{"patch-progress", QSize(614, 407)}, {"db-login", QSize(404, 273)}, {"db-reconnect", QSize(480, 340)}};
    for (const Case &c : cases) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(c.name) + QStringLiteral(".png"));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                                {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                                 QLatin1String(c.name), QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << c.name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
}
