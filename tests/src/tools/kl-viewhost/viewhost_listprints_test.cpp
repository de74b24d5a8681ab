// The printed time-entry and task lists of kl-viewhost's views "times" and
// "tasks" with --print-pdf over the demo data: "Erfasste Zeiten" grouped by
// day (no date column, the long dates as group captions, the day's sums) and
// "Aufgaben" grouped by project (ballot boxes, sums), read back with pdftotext.

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "viewhost_testdb.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class ViewhostListPrints : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_EQ(db.create(), QString());
        for (const char *demo : {"times/times_demo.sql", "times/projects_demo.sql", "tasks/tasks_demo.sql"})
            ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/") + QLatin1String(demo)), QString());
    }
    // The first page of the view's print, laid out as on paper.
    QString printed(const char *view)
    {
        const QString pdf = db.dir() + QStringLiteral("/%1.pdf").arg(QLatin1String(view));
        const test::ToolRun run = test::runTool(
            KL_VIEWHOST_PATH, {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"),
                               QStringLiteral("2026-03-17T12:00"), QStringLiteral("--view"), QLatin1String(view),
                               QStringLiteral("--print-pdf"), pdf});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        const test::ToolRun text =
            test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                        pdf, QStringLiteral("-")});
        EXPECT_EQ(text.code, 0) << text.err.toStdString();
        return text.out;
    }
    test::TestHome home;
    test::ViewhostDatabase db;
};

TEST_F(ViewhostListPrints, TheTimeEntriesPrintGroupedByDay)
{
    const QString text = printed("times");
    ASSERT_TRUE(text.contains(QStringLiteral("Erfasste Zeiten"))) << text.toStdString();
    const qsizetype monday = text.indexOf(QStringLiteral("Montag, 2. März 2026"));
    const qsizetype tuesday = text.indexOf(QStringLiteral("Dienstag, 3. März 2026"));
    ASSERT_GE(monday, 0) << text.toStdString();
    ASSERT_GT(tuesday, monday) << text.toStdString();
    // grouped by day: the start and end times, no date column
    EXPECT_TRUE(text.contains(QStringLiteral("Von"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("02.03.2026"))) << text.toStdString();
    // the day's entry and its sum line: 4:30 hours, 540,00 €, twice
    const QString day = text.mid(monday, tuesday - monday);
    EXPECT_EQ(day.count(QStringLiteral("4:30")), 2) << day.toStdString();
    EXPECT_EQ(day.count(QStringLiteral("540,00 €")), 2) << day.toStdString();
}

TEST_F(ViewhostListPrints, TheTasksPrintWithBoxesAndGroupSums)
{
    const QString text = printed("tasks");
    ASSERT_TRUE(text.contains(QStringLiteral("Aufgaben"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("London Ltd. » [P-201] Support Hotline"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\u2610 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\u2611 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Summe:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Störung im Lager London beheben"))) << text.toStdString();
}

} // namespace
