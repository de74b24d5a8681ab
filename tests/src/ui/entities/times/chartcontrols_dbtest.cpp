// The SQL-fed chart on every test server: its query with bound values becomes
// its points in result order, coloured by position; a query that fails leaves
// it inactive and empty with the cause.
#include "chartcontrols.h"

#include "kl_testmaindb.h"

#include <QStackedBarSeries>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Each test gets a freshly filled four-row table on the test server and a chart of its own. The
// setters only hand over SQL, parameters, field names and chart type; the query runs when the
// chart is opened, by SetActive(true) in one case and by Open() in the other. The outcome is then
// read back through Active, LastError and Points, and in the good case from the Qt series too.
class DBChartDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this
        // override has to stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("chartmonths"), {QStringLiteral("pos integer"), QStringLiteral("monthname varchar(20)"),
                                                    QStringLiteral("hours integer"), QStringLiteral("kind integer")});
        const int hours[] = {90, 45, 120, 30};
        // Positions 1 to 3 get kind 1 and position 4 gets kind 2, so a query for kind 1 yields 90,
        // 45 and 120, and the 30 must not appear.
        for (int i = 0; i < 4; ++i)
            exec(QStringLiteral("insert into chartmonths (pos, monthname, hours, kind) values (?, ?, ?, ?)"),
                 {i + 1, QStringLiteral("%1/2024").arg(i + 1), hours[i], i == 3 ? 2 : 1});
    }
};

} // namespace

TEST_F(DBChartDbTest, OpenShowsTheRowsAsPointsInResultOrder)
{
    TqvKLDBChart chart;
    chart.SetSQL({QStringLiteral("select hours, monthname from chartmonths"),
                  QStringLiteral("where kind = :kind order by pos")});
    chart.SetParams({{QStringLiteral(":kind"), 1}});
    chart.SetFieldnameValue(QStringLiteral("hours"));
    chart.SetFieldnameXAxis(QStringLiteral("monthname"));
    chart.SetChartType(TKLDBChartType::Bar);
    chart.SetActive(true);
    EXPECT_TRUE(chart.Active());
    EXPECT_EQ(chart.LastError(), QString());
    ASSERT_EQ(chart.Points().size(), 3u);
    EXPECT_EQ(chart.Points()[0].caption, QStringLiteral("1/2024"));
    EXPECT_DOUBLE_EQ(chart.Points()[0].value, 90);
    EXPECT_EQ(chart.Points()[2].caption, QStringLiteral("3/2024"));
    EXPECT_DOUBLE_EQ(chart.Points()[2].value, 120);
    EXPECT_EQ(chart.Points()[1].color, KLChartPaletteColor(1));
    auto *bars = qobject_cast<QStackedBarSeries *>(chart.GetMySeries());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 3);
}

TEST_F(DBChartDbTest, FailingQueryLeavesTheChartInactiveAndEmpty)
{
    TqvKLDBChart chart;
    chart.SetChartType(TKLDBChartType::Pie);
    // A point set by hand beforehand gives the last check its meaning: the failed opening has to
    // clear the list, not merely leave it unfilled.
    chart.SetPoints({{5, QStringLiteral("alt"), 0, 0}});
    chart.SetSQL({QStringLiteral("select hours, monthname from chart_missing")});
    chart.SetFieldnameValue(QStringLiteral("hours"));
    chart.SetFieldnameXAxis(QStringLiteral("monthname"));
    chart.Open();
    EXPECT_FALSE(chart.Active());
    EXPECT_FALSE(chart.LastError().isEmpty());
    EXPECT_TRUE(chart.Points().empty());
}
