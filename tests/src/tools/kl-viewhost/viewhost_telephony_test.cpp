// The view host's telephony windows over the sample caller: "call" with a
// script whose call is connected shows the call dialog (not a message), a
// script without a connected call tells so, and "telephony-logger" shows the
// logger of the line.

#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(ViewhostTelephony, TheCallDialogOpensForTheScriptsConnectedCall)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(test::testsSourcePath("/fixtures/telephony/call_demo.sql")), QString());
    const QString connected = test::testsSourcePath("/fixtures/telephony/incoming.txt");
    const QString missed = db.dir() + QStringLiteral("/missed.txt");
    QFile f(missed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("t=0 begin 1 in 08215551234 4711\nt=0 end 1 in\n");
    f.close();
    // The call dialog is at least 400 high; the message box of a script
    // without a connected call is lower.
    const struct {
        const char *dialog;
        QString script;
        bool tall;
    } cases[] = {
        {"call", connected, true},
        {"call", missed, false},
        {"telephony-logger", connected, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        const QString png = db.dir() + QStringLiteral("/telephony%1.png").arg(++n);
        const test::ToolRun run = test::runTool(
            KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"), QStringLiteral("2026-06-10T12:00"),
                               QStringLiteral("--dialog"), QString::fromLatin1(c.dialog), QStringLiteral("--telephony-script"),
                               c.script, QStringLiteral("--screenshot"), png});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height() >= 400, c.tall) << image.height();
    }
}

} // namespace
