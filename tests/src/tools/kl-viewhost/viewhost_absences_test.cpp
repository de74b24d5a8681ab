// The absence views of kl-viewhost on a private X server over the sample
// absences: the list of everyone's days by employee and the absence dialog on
// a vacation block, each leaving its picture in the screenshot folder for a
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

TEST(ViewhostAbsences, TheListAndTheDialogLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.createNew(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/absences_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *key, *size;
    } shots[] = {
        {"--view", "absences", nullptr, "900x560"},
        // Bernd Berger's Easter vacation
        {"--dialog", "absence-edit", "{D8000000-0000-4000-8000-000000000005}", nullptr},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.name) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QLatin1String(s.kind), QLatin1String(s.name)};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        if (s.size)
            args << QStringLiteral("--size") << QLatin1String(s.size);
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.name;
        EXPECT_GE(image.width(), 400) << s.name;
    }
}
