// The reminder dialog and the reminder and security-level buttons in
// kl-viewhost on a private X server: both open against the database and leave
// their pictures in the screenshot folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostReminder, TheReminderDialogAndTheButtonsLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *dialog;
        int minWidth, minHeight;
    } cases[] = {{"reminder", 450, 380}, {"reminder-buttons", 500, 60}};
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.dialog);
        const QString png = QDir(test::screenshotDir()).filePath(name + QStringLiteral(".png"));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                                {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), name,
                                                 QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << c.dialog << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.dialog;
        EXPECT_GE(image.width(), c.minWidth) << c.dialog;
        EXPECT_GE(image.height(), c.minHeight) << c.dialog;
    }
}
