// The employee picker and the network user selection of kl-viewhost on a
// private X server, each leaving its picture in the screenshot folder for a
// person to look at: the picker over the sample employees with one of them
// preselected (its selection bar is the one strongly coloured area), the
// network user selection over its demo directory.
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

int colourfulPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int high = std::max({c.red(), c.green(), c.blue()});
            const int low = std::min({c.red(), c.green(), c.blue()});
            count += high - low > 90 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(ViewhostUserPicker, ThePickerAndTheNetworkSelectionLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/users/userpicker_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *name, *key;
        int minColourful;
    } shots[] = {
        // Max Meier preselected: a selection bar across the list
        {"user-picker", "{D1000001-0000-4000-8000-000000000004}", 3000},
        {"network-users", nullptr, 0},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.name) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), QLatin1String(s.name)};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.name;
        EXPECT_GE(colourfulPixels(image), s.minColourful) << s.name;
    }
}
