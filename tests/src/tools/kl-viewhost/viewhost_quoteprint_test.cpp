// The view "quotes" of kl-viewhost printed with --print-pdf over the quote
// demo and read back with pdftotext: the title "Angebote", the state groups,
// one line per listed quote (the thirty quotes, no template) and the group
// sums only under a group of one currency, no list sum over two.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

TEST(ViewhostQuotePrint, TheListReportPrintsOneLinePerQuoteUnderItsStateGroup)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/quotes/quotes_demo.sql")), QString());
    const QString pdf = db.dir() + QStringLiteral("/quotes.pdf");
    const test::ToolRun run = test::runTool(
        KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"),
                           QStringLiteral("2026-06-10T12:00"), QStringLiteral("--view"), QStringLiteral("quotes"),
                           QStringLiteral("--print-pdf"), pdf});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const test::ToolRun text =
        test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    const QString out = text.out;
    EXPECT_TRUE(out.contains(QStringLiteral("Angebote"))) << out.toStdString();
    // every quote on exactly one line; the templates are not listed
    for (int n = 1; n <= 30; ++n) {
        const QString number = QStringLiteral("AN-2026-%1").arg(n, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(out.count(number), 1) << number.toStdString() << "\n" << out.toStdString();
    }
    EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("AN-2026-\\d{3}"))), 30) << out.toStdString();
    // the groups of the five states, and sums under the groups of euros only
    for (const char *state : {"Angeboten", "Angenommen", "Abgelehnt", "Abgeschlossen", "In Bearbeitung"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(state))) << state;
    // (the Swiss client's francs stand in the groups offered, declined and
    // finished: only accepted and in processing are summed, and not the list)
    EXPECT_EQ(out.count(QStringLiteral("Summe:")), 2) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("Gesamt:")), 0) << out.toStdString();
}
