// The work-time configuration window in kl-viewhost on a private X server:
// the work-model page and the settings page over the default data, each
// leaving its picture in the screenshot folder for a person to look at, taken
// once the window has loaded; and a page number it refuses.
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

namespace {

// Rows of the picture's middle that are not one flat colour: the loading
// panel alone leaves almost all of them flat.
int busyRows(const QImage &image)
{
    int rows = 0;
    for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y) {
        const QRgb first = image.pixel(0, y);
        for (int x = 1; x < image.width(); ++x)
            if (image.pixel(x, y) != first) {
                ++rows;
                break;
            }
    }
    return rows;
}

} // namespace

TEST(ViewhostWTConfigWindow, TheWorkModelAndSettingsPagesLeaveTheirPicturesOnceLoaded)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    for (const char *page : {"0", "9"}) {
        const QString png =
            QDir(test::screenshotDir()).filePath(QStringLiteral("wtconfig-page%1.png").arg(QLatin1String(page)));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(
            KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                               QStringLiteral("wtconfig"), QStringLiteral("--page"),
                                               QLatin1String(page), QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << page << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_GT(image.width(), 600) << page;
        EXPECT_GT(busyRows(image), image.height() / 5) << page << ": the loading panel was taken";
    }
}

TEST(ViewhostWTConfigWindow, APageThatIsNoNumberIsRefused)
{
    for (const char *page : {"x", "-1", "1.5"}) {
        const test::ToolRun run =
            test::runTool(KL_VIEWHOST_PATH,
                          {QStringLiteral("--sqlite"), QStringLiteral("/tmp/x"), QStringLiteral("--dialog"),
                           QStringLiteral("wtconfig"), QStringLiteral("--page"), QLatin1String(page)});
        EXPECT_EQ(run.code, 2) << page;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--page needs a page number"))) << run.err.toStdString();
    }
}
