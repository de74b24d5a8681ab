// The rights-group view of kl-viewhost on a private X server: the demo
// groups in rights mode with the focused "Personalabteilung" opened; the
// group's category "Allgemein" and its anonymisation right are drawn maroon
// (the focused group itself in the selection's text colour, which stays
// readable on it), and the picture stays in the screenshot folder for a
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

namespace {

// Pixels of the maroon text colour (RGB 128, 0, 0 and its anti-aliased edge).
int maroonPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() >= 100 && c.red() <= 170 && c.green() < 50 && c.blue() < 50 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(ViewhostUsergroups, TheRightsGroupViewMarksTheGroupHoldingTheAnonymisationRight)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/users/usergroups_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("usergroups.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH,
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("usergroups"),
         QStringLiteral("--key"), QStringLiteral("{0D200000-0000-4000-8000-000000000002}"), QStringLiteral("--size"),
         QStringLiteral("1000x900"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(maroonPixels(image), 150);
}
