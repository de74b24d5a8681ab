// The overtime views and dialogs of kl-viewhost on a private X server over the
// sample accounts and bookings, leaving their pictures in the screenshot
// folder for a person to look at.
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

// Runs the viewhost program once per picture, as a separate process over one SQLite file filled
// from the overtime sample. The database, the sample rows and the X server have to be in place
// before the first run, so each of these steps is an ASSERT that ends the test when it fails.
TEST(ViewhostOvertime, AccountsBookingsAndBothDialogsLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/overtime_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *key, *picture;
    } runs[] = {
        {"--view", "overtime-accounts", nullptr, "overtime-accounts.png"},
        {"--view", "overtimes", nullptr, "overtimes.png"},
        {"--dialog", "overtimeaccount-edit", "{0E100000-0000-4000-8000-000000000001}", "overtimeaccount-edit.png"},
        {"--dialog", "overtime-edit", "{0E200000-0000-4000-8000-000000000005}", "overtime-edit.png"},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        const QString png = QDir(test::screenshotDir()).filePath(QString::fromLatin1(r.picture));
        // A picture left by an earlier run would satisfy the checks below even if this run wrote
        // none, so it is removed first.
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QString::fromLatin1(r.kind),
                         QString::fromLatin1(r.name), QStringLiteral("--screenshot"), png};
        if (r.key)
            args << QStringLiteral("--key") << QString::fromLatin1(r.key);
        // The dialogs run without --size, so for them the lower bound of 400 pixels below meets a
        // width this test did not set; the views ask for 900.
        if (QLatin1String(r.kind) == QLatin1String("--view"))
            args << QStringLiteral("--size") << QStringLiteral("900x450");
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 400);
    }
}
