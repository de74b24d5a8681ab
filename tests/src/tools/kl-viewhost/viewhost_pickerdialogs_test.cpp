// The picker dialogs of work groups, contacts, tasks and invoices in
// kl-viewhost on a private X server: each opens on the sample rows of
// tests/fixtures/pickertrees, with a preset row where --key names one, and
// leaves its picture in the screenshot folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostPickerDialogs, EachDialogLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/pickertrees/pickerdialogs_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const std::pair<const char *, const char *> dialogs[] = {
        {"pickerdialog-workgroup", "{D0000003-0000-4000-8000-000000000002}"},
        {"pickerdialog-contact", ""},
        {"pickerdialog-todo", "{D0000005-0000-4000-8000-000000000002}"},
        {"pickerdialog-invoice", "{D0000006-0000-4000-8000-000000000001}"},
    };
    for (const auto &[name, key] : dialogs) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(name) + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args{QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), QLatin1String(name),
                         QStringLiteral("--screenshot"), png};
        if (*key)
            args << QStringLiteral("--key") << QLatin1String(key);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GE(image.width(), 400) << name;
        EXPECT_GE(image.height(), 300) << name;
    }
}
