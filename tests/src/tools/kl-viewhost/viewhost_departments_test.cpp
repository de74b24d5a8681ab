// The department view of kl-viewhost on a private X server over the sample
// organisation: the departments grouped by site with their members, left in
// the screenshot folder for a person to look at. The site rows are painted
// in navy, the members show below their departments.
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

// Pixels of the site rows' text: navy, blue well above red and green.
int navyPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 90 && c.blue() < 170 && c.red() < 60 && c.green() < 60 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(ViewhostDepartments, TheGroupedViewWithMembersLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/organisation_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("departments.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                           QStringLiteral("departments"), QStringLiteral("--size"),
                                           QStringLiteral("1000x500"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 500));
    // three site captions ("Ohne Standort", "Nord", "Süd") in bold navy
    EXPECT_GT(navyPixels(image), 150);
}
