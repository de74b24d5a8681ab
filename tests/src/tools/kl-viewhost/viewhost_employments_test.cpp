// The employment views of kl-viewhost on a private X server over the sample
// employments: everyone's employments by department with the six active
// ones tinted green in the date column, and the employment dialog on
// alternating weeks, each leaving its picture in the screenshot folder for a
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

// The pixel rows of the band whose middle pixel carries the green tint of an
// active employment (green above blue, not grey).
int tintedRows(const QImage &image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        rows += c.green() > c.blue() + 20 && c.green() >= c.red() && c.green() > 200 ? 1 : 0;
    }
    return rows;
}

test::ToolRun shoot(const QString &file, const QStringList &what, const QString &png)
{
    QFile::remove(png);
    return test::runTool(KL_VIEWHOST_PATH,
                         QStringList{QStringLiteral("--sqlite"), file} + what + QStringList{QStringLiteral("--screenshot"), png});
}

} // namespace

TEST(ViewhostEmployments, TheListTintsTheActiveEmploymentsAndTheDialogLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/employments/employments_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString list = QDir(test::screenshotDir()).filePath(QStringLiteral("employments.png"));
    test::ToolRun run = shoot(db.file(), {QStringLiteral("--view"), QStringLiteral("employments"),
                                          QStringLiteral("--size"), QStringLiteral("1100x500")},
                              list);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(list);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1100, 500));
    // the date column starts after the employee column (wider for the group captions)
    int best = 0;
    for (int xs = 200; xs < 330; xs += 10)
        best = std::max(best, tintedRows(image, xs));
    // six active employments of about 21 pixel rows each; the ended and the future ones untinted
    EXPECT_GE(best, 6 * 15) << best;
    EXPECT_LE(best, 6 * 24) << best;

    const QString dialog = QDir(test::screenshotDir()).filePath(QStringLiteral("employment-edit.png"));
    run = shoot(db.file(), {QStringLiteral("--dialog"), QStringLiteral("employment-edit"), QStringLiteral("--key"),
                            QStringLiteral("{0E400000-0000-4000-8000-000000000003}")},
                dialog);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage form(dialog);
    ASSERT_FALSE(form.isNull());
    EXPECT_GE(form.width(), 600);
    EXPECT_GE(form.height(), 400);
}
