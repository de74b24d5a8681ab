// The vacation-account view of kl-viewhost on a private X server over the
// sample accounts of three employees: grouped by employee, every group open,
// left in the screenshot folder for a person to look at. The employee rows
// are painted in bold navy.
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

// The rows of the first column that hold navy text (blue well above red and green).
int navyRows(const QImage &image, int width)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool navy = false;
        for (int x = 0; x < width && !navy; ++x) {
            const QColor c = image.pixelColor(x, y);
            navy = c.blue() > 90 && c.blue() < 170 && c.red() < 60 && c.green() < 60;
        }
        rows += navy ? 1 : 0;
    }
    return rows;
}

} // namespace

TEST(ViewhostVacationAccounts, TheAccountsOfThreeEmployeesShowGroupedByEmployee)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/vacationaccounts/vacationaccounts_demo.sql")),
              QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("vacation-accounts.png"));
    QFile::remove(png);
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                           QStringLiteral("vacation-accounts"), QStringLiteral("--size"),
                                           QStringLiteral("1000x500"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 500));
    // three employee captions in bold navy, about ten pixel rows of text each
    const int rows = navyRows(image, 150);
    EXPECT_GE(rows, 18);
    EXPECT_LE(rows, 45);
}
