// The project picker dialogs in kl-viewhost on a private X server, over the
// demo projects: the picker and the one to restore a deleted project each
// open and leave their picture in the screenshot folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostProjectPicker, BothDialogsLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/times/times_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    for (const char *name : {"pickerdialog-project", "pickerdialog-project-restore"}) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(name) + QStringLiteral(".png"));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(),
                                                                    QStringLiteral("--dialog"), QLatin1String(name),
                                                                    QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GE(image.width(), 400) << name;
        EXPECT_GE(image.height(), 400) << name;
    }
}
