// The organisation views of kl-viewhost on a private X server: the company
// sites, the departments grouped by site with their members, the site and
// department dialogs over the sample organisation, and the absence types
// grouped by category with their colour squares, each leaving its picture in
// the screenshot folder for a person to look at.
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

// Pixels of a strong colour (the colour squares; grey, white, black and the
// light row tints are not).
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

TEST(ViewhostOrganisation, TheViewsAndDialogsLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    for (const char *demo : {"organisation_demo.sql", "absencetypes_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/") + QLatin1String(demo)), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *key;
        int minColourful;
    } shots[] = {
        {"--view", "companysites", nullptr, 0},
        {"--view", "departments", nullptr, 0},
        // "Nord"
        {"--dialog", "companysite", "{0A100000-0000-4000-8000-000000000001}", 0},
        {"--dialog", "department", nullptr, 0},
        // the toolbar and the navy group captions give about 1,200 strong
        // pixels; the colour squares of the listed types more than as many again
        {"--view", "absencetypes", nullptr, 2500},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.name) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QLatin1String(s.kind), QLatin1String(s.name)};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        if (QLatin1String(s.kind) == QLatin1String("--view"))
            args << QStringLiteral("--size") << QStringLiteral("1000x650");
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.name;
        EXPECT_GE(colourfulPixels(image), s.minColourful) << s.name;
    }
}
