// The history views of kl-viewhost on a private X server over the sample
// history: the list of a client's entries by day and project, the entry
// dialog on a stored entry and on a new entry at a project's start, each
// leaving its picture in the screenshot folder for a person to look at.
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

TEST(ViewhostHistory, TheListAndTheEntryDialogLeaveTheirPictures)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.createNew(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/history/history_demo.sql")), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const struct {
        const char *kind, *name, *file, *key, *size;
    } shots[] = {
        // "Schreinerei Holzwurm GmbH": two days, two users
        {"--view", "history", "history", "{D7B10000-0000-4000-8000-000000000011}", "1000x560"},
        // Emil Ebert's entry of two lines at "Kundenhaus"
        {"--dialog", "history-edit", "history-entry", "{D7B10000-0000-4000-8000-000000000046}", "760x560"},
        // a new entry of "Küchenmontage" as at the project's start
        {"--dialog", "history-edit", "history-entry-start", "{D7B10000-0000-4000-8000-000000000021}", "760x560"},
    };
    for (const auto &s : shots) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(s.file) + QStringLiteral(".png"));
        QFile::remove(png);
        const QStringList args{QStringLiteral("--sqlite"), db.file(),          QStringLiteral("--now"),
                               QStringLiteral("2024-03-14T12:00"), QLatin1String(s.kind),
                               QLatin1String(s.name),        QStringLiteral("--key"),
                               QLatin1String(s.key),         QStringLiteral("--size"),
                               QLatin1String(s.size),        QStringLiteral("--screenshot"),
                               png};
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        ASSERT_EQ(run.code, 0) << s.file << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << s.file;
        EXPECT_GE(image.width(), 400) << s.file;
    }
}
