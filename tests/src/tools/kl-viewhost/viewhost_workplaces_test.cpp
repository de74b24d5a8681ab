// The workplace view and dialog of kl-viewhost on a private X server over the
// sample workplaces: the list grouped by department (the group captions in
// navy) and the dialog of "Montage", each leaving its picture in the
// screenshot folder for a person to look at.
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

// Pixels of the group captions' navy text.
int navyPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() < 60 && c.green() < 60 && c.blue() > 100 ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(ViewhostWorkplaces, TheViewAndTheDialogLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/workplaces_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *key;
        int minNavy;
    } shots[] = {
        {"--view", "workplaces", nullptr, 4 * 60},   // four group captions
        {"--dialog", "workplace", "{5E000000-0000-4000-8000-000000000001}", 0},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.name) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QLatin1String(s.kind), QLatin1String(s.name)};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.name;
        EXPECT_GE(navyPixels(image), s.minNavy) << s.name;
    }
}
