// The work-time master-data views of kl-viewhost on a private X server: the
// work models (week models with their weekdays above the day models, among
// them two day models named "Früh") and the two rule lists over their sample
// rows, each leaving its picture in the screenshot folder for a person to
// look at. The duplicate day models show red.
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

// Pixels of the duplicate tint: red blended lightly over white.
int reddishPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 230 && c.green() > 180 && c.green() < 225 && c.blue() > 180 && c.blue() < 225 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(ViewhostWorktimeConfig, TheViewsLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    for (const char *demo : {"workmodels_demo.sql", "rulelists_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/") + QLatin1String(demo)), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *view;
        bool duplicates;
    } views[] = {{"workmodels", true}, {"overtimerules", false}, {"breaktimerules", false}};
    for (const auto &v : views) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(v.view) + QStringLiteral(".png"));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(
            KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                               QLatin1String(v.view), QStringLiteral("--size"),
                                               QStringLiteral("1100x750"), QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << v.view << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << v.view;
        EXPECT_EQ(image.size(), QSize(1100, 750)) << v.view;
        if (v.duplicates) {
            EXPECT_GT(reddishPixels(image), 2 * 400) << v.view;   // two tinted rows
        }
    }
}
