// The search field and the employee picker in kl-viewhost on a private X
// server: the form opens against the database and leaves its picture in the
// screenshot folder for a person to look at.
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

TEST(ViewhostPickersBase, TheEmployeePickerFormLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("picker-user.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                            {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                             QStringLiteral("picker-user"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 60);
}
