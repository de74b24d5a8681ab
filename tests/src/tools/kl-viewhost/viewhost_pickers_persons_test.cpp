// The client, contact and work-group pickers in kl-viewhost on a private X
// server: each view shows the empty picker and the one holding the --key or
// else the first row by name, and leaves its picture in the screenshot folder
// for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"
#include "kldb_tool_path.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// One client with a contact and one work group, written with the kldb tool.
QString addPersonRows(const test::ViewhostDatabase &db)
{
    const QStringList rows = {
        QStringLiteral("insert into clients (client_nr, clientname, clientid, active, securitylevel) values "
                       "('{5A5A0000-0000-4000-8000-000000000101}', 'Muster GmbH', 1042, 1, 0)"),
        QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name, salutation, active) "
                       "values ('{5A5A0000-0000-4000-8000-000000000201}', '{5A5A0000-0000-4000-8000-000000000101}', 0, "
                       "'Anna', 'Zeller', 3, 1)"),
        QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, icon) values "
                       "('{5A5A0000-0000-4000-8000-000000000301}', 'Vertrieb', 'VT', 0)"),
    };
    for (const QString &sql : rows) {
        const test::ToolRun run = test::runTool(KLDB_TOOL_PATH,
                                                {QStringLiteral("sql"), QStringLiteral("--sqlite"), db.file(), sql});
        if (run.code != 0)
            return QStringLiteral("kldb sql: ") + run.err;
    }
    return QString();
}

TEST(ViewhostPersonPickers, EachViewLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(addPersonRows(db), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        QString name;
        QString key;   // empty: the first row by name
    } views[] = {
        {QStringLiteral("picker-client"), QString()},
        {QStringLiteral("picker-contact"), QString()},
        {QStringLiteral("picker-workgroup"), QStringLiteral("{5A5A0000-0000-4000-8000-000000000301}")},
    };
    for (const auto &[name, key] : views) {
        const QString png = QDir(test::screenshotDir()).filePath(QStringLiteral("viewhost-") + name + QStringLiteral(".png"));
        QFile::remove(png);
        QStringList args = {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), name,
                            QStringLiteral("--screenshot"), png};
        if (!key.isEmpty())
            args << QStringLiteral("--key") << key;
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        EXPECT_EQ(run.code, 0) << name.toStdString() << ": " << run.err.toStdString();
        const QImage image(png);
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_GT(image.width(), 300) << name.toStdString();
        EXPECT_GT(image.height(), 60) << name.toStdString();
    }
}

} // namespace
