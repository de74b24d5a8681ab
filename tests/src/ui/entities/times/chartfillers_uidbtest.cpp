// The three project charts filled from the database of chartfillers_testdb.h:
// each gets its title, its chart type and the points of its statement, and a
// range without entries leaves an active, empty chart.

#include "../timerules/chartfillers_testdb.h"

#include "chartfillers.h"

#include <QAreaSeries>
#include <QChart>
#include <QPieSeries>
#include <QStackedBarSeries>

namespace kl::test {
namespace {

using ChartFillersUi = ChartFillersDbTest;

// Has the filler functions set up a chart in one call each, then compares title, chart type, Qt
// series and points with the entries of the test database. Points are reduced to pairs of caption
// and value, so a whole result is compared at once, including its order. The bar chart is filled
// twice on the same object, so the second call must replace all that the first one left.
std::vector<TCfPoint> pointsOf(const TqvKLDBChart &chart)
{
    std::vector<TCfPoint> points;
    for (const TKLChartItem &item : chart.Points())
        points.push_back({item.caption.trimmed(), item.value});
    return points;
}

TEST_F(ChartFillersUi, HoursPerMonthShowAsBarsTitledWithTheProject)
{
    TqvKLDBChart chart;
    CalcChartHoursByMonth(&chart, kCfMueller, kCfUmbau, QString(), 0, 0, klvmAll);
    EXPECT_TRUE(chart.Active()) << chart.LastError().toStdString();
    EXPECT_EQ(chart.Title(), QStringLiteral("Projekt: ") + KLGetProjectname(kCfUmbau, true, true));
    EXPECT_EQ(chart.chart()->title(), chart.Title());
    EXPECT_EQ(chart.ChartType(), TKLDBChartType::Bar);
    EXPECT_NE(qobject_cast<QStackedBarSeries *>(chart.GetMySeries()), nullptr);
    // Both dates are 0 here, and the entries of February and March come back, the earlier month
    // first.
    EXPECT_EQ(pointsOf(chart),
              (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 0.75}}));

    // refilled for a range without entries: empty, still active, no error
    CalcChartHoursByMonth(&chart, kCfMueller, QString(), QString(), EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 2),
                          klvmAll);
    EXPECT_TRUE(chart.Active());
    EXPECT_TRUE(chart.LastError().isEmpty());
    EXPECT_TRUE(chart.Points().empty());
    // With no project given the title names the client instead, which also shows that the
    // project's title has been replaced.
    EXPECT_EQ(chart.Title(), QStringLiteral("Kunde: ") + KLGetClientname(kCfMueller, true));
}

TEST_F(ChartFillersUi, HoursPerEmployeeShowAsPieAndProgressAsArea)
{
    TqvKLDBChart pie;
    CalcChartHoursByUser(&pie, kCfMueller, kCfUmbau, kCfUmbau, klfdDateAll, 0, 0, klvmAll);
    EXPECT_TRUE(pie.Active()) << pie.LastError().toStdString();
    EXPECT_EQ(pie.Title(), QStringLiteral("Zeitverbrauch pro Mitarbeiter - Alles"));
    EXPECT_NE(qobject_cast<QPieSeries *>(pie.GetMySeries()), nullptr);
    // These are the same 2.25 hours of the project as in the bars, this time split by employee
    // instead of by month.
    EXPECT_EQ(pointsOf(pie), (std::vector<TCfPoint>{{QStringLiteral("Anna Albers"), 1.5},
                                                    {QStringLiteral("Dr. Bernd Bauer"), 0.75}}));

    TqvKLDBChart area;
    CalcChartProjectProgress(&area, kCfUmbau, 0, 0);
    EXPECT_TRUE(area.Active()) << area.LastError().toStdString();
    EXPECT_EQ(area.Title(), QStringLiteral("Projekt: ") + KLGetProjectname(kCfUmbau, true, true));
    EXPECT_NE(qobject_cast<QAreaSeries *>(area.GetMySeries()), nullptr);
    // The comparison includes the order, so the dates must run forward along the axis as the
    // values go from 10 over 40 to 60.
    EXPECT_EQ(pointsOf(area), (std::vector<TCfPoint>{{QStringLiteral("01.02.2024"), 10},
                                                     {QStringLiteral("01.03.2024"), 40},
                                                     {QStringLiteral("12.03.2024"), 60}}));
}

} // namespace
} // namespace kl::test
