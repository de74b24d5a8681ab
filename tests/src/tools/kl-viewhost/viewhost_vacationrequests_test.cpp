// The vacation-request views of kl-viewhost on a private X server over the
// sample requests: the list of everyone's requests in every state and the
// request dialog on an open and on a rejected request, each leaving its
// picture in the screenshot folder for a person to look at.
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

TEST(ViewhostVacationRequests, TheListAndTheDialogLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.createNew(), QString());
    for (const char *fixture : {"absences_demo.sql", "vacationrequests_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/") + QLatin1String(fixture)),
                  QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *key, *size, *picture;
    } shots[] = {
        {"--view", "vacation-requests", nullptr, "1200x420", "vacation-requests"},
        // Anna Abel's summer, still open; Bernd Berger's rejected week in August
        {"--dialog", "vacationrequest-edit", "{DA000000-0000-4000-8000-000000000001}", nullptr,
         "vacationrequest-edit"},
        {"--dialog", "vacationrequest-edit", "{DA000000-0000-4000-8000-000000000004}", nullptr,
         "vacationrequest-edit-rejected"},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.picture) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QLatin1String(s.kind), QLatin1String(s.name)};
        if (s.key)
            args << QStringLiteral("--key") << QLatin1String(s.key);
        if (s.size)
            args << QStringLiteral("--size") << QLatin1String(s.size);
        args << QStringLiteral("--screenshot") << png;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.picture << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.picture;
        EXPECT_GE(image.width(), 400) << s.picture;
    }
}
