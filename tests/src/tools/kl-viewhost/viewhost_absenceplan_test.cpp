// The team absence plan of kl-viewhost on a private X server over the sample
// plan (ten employees, their absences and open requests of March 2026): the
// month view at 1200 x 600 leaves its picture in the screenshot folder for a
// person to look at.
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

TEST(ViewhostAbsencePlan, TheMonthViewOfTenEmployeesLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.createNew(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/absenceplan_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("absence-plan.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                           QStringLiteral("absence-plan"), QStringLiteral("--size"),
                                           QStringLiteral("1200x600"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 600));
}
