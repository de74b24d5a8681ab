// The report designer in kl-viewhost on a private X server leaves its picture
// for a person to look at: the template's bands on the canvas with the first
// object chosen (its blue selection frame).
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

TEST(ViewhostReportDesigner, TheDesignerOnKLBASELeavesItsPictureWithTheChosenObjectFramed)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("report-designer.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                            {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                             QStringLiteral("report-designer"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1000);
    qsizetype framed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            framed += image.pixel(x, y) == qRgb(0x1E, 0x64, 0xC8);
    EXPECT_GT(framed, 100) << "the selection frame of the chosen object";
}
