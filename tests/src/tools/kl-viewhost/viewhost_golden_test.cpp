// The picture of the view demo-users taken by kl-viewhost on a private X
// server matches the reviewed golden picture within a small tolerance
// (scripts/viewhost-golden.sh writes a new one for a person to look at).
#include "viewhost_testdb.h"

#include "kl_goldenimage.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_xserver.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The tolerance: a few pixels off by a little pass, a changed pixel block does not.
TEST(GoldenImageCompare, CountsThePixelsBeyondTheTolerance)
{
    QImage base(40, 20, QImage::Format_RGB32);
    base.fill(QColor(200, 200, 200));
    const struct {
        const char *what;
        QColor colour;
        int pixels;
        qsizetype differing;
    } cases[] = {
        {"the same", QColor(200, 200, 200), 0, 0},
        {"slightly lighter", QColor(210, 190, 224), 30, 0},
        {"beyond the tolerance", QColor(200, 200, 225), 30, 30},
        {"another colour", QColor(0, 0, 0), 5, 5},
    };
    for (const auto &c : cases) {
        QImage changed = base.copy();
        for (int i = 0; i < c.pixels; ++i)
            changed.setPixelColor(i % 40, i / 40, c.colour);
        EXPECT_EQ(test::DifferingPixels(base, changed, 24), c.differing) << c.what;
    }
}

TEST(ViewhostGolden, DemoUsersMatchesTheReviewedPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const QString png = db.dir() + QStringLiteral("/demo-users.png");
    const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                            {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                             QStringLiteral("demo-users"), QStringLiteral("--size"),
                                             QStringLiteral("900x500"), QStringLiteral("--screenshot"), png});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(900, 500));
    test::ExpectMatchesGolden(png, ::kl::test::testsSourcePath("/src/tools/kl-viewhost/golden/demo-users_900x500.png"));
}

} // namespace
