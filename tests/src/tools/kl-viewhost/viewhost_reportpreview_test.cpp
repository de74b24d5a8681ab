// The report previews in kl-viewhost on a private X server: the list's first
// page and the page with rich text and the QR code leave their pictures for a
// person to look at; zbarimg reads the QR code off the screen.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostReportPreview, TheListAndTheQRCodePageLeaveTheirPicturesAndTheCodeReadsBack)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    const char *views[] = {"report-preview", "report-preview-richtext"};
    for (const char *view : views) {
        const QString name = QString::fromLatin1(view);
        const QString png = QDir(test::screenshotDir()).filePath(name + QStringLiteral(".png"));
        QFile::remove(png);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                                {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), name,
                                                 QStringLiteral("--size"), QStringLiteral("1000x1300"),
                                                 QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << view << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << view;
        EXPECT_GE(image.width(), 1000) << view;
        EXPECT_GE(image.height(), 1300) << view;
    }
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbar-tools are not installed";
    const QStringList args{QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                           QDir(test::screenshotDir()).filePath(QStringLiteral("report-preview-richtext.png"))};
    const test::ToolRun read = test::runTool(zbarimg, args);
    EXPECT_EQ(read.out.trimmed(), QStringLiteral("Rechnung 2024-0815 Müller GmbH 1.230,00 EUR"));
}
