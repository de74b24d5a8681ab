// The holiday-calendar view of kl-viewhost on a private X server over the
// default calendars, with "Nordrhein-Westfalen" focused: it reads its rows
// without a message box and leaves its picture in the screenshot folder for a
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

TEST(ViewhostHolidayCalendars, TheCalendarViewLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("holidaycalendars.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH,
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("holidaycalendars"),
         QStringLiteral("--key"), QStringLiteral("{04F089FA-C233-4A9D-BB35-189061B5512F}"), QStringLiteral("--size"),
         QStringLiteral("900x700"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 900);
}
