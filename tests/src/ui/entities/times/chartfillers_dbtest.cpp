// The progress chart of "Umbau" (the database of chartfillers_testdb.h) on
// every test server: its dates label the axis in the regional form whatever
// form the server hands them over in.

#include "../timerules/chartfillers_testdb.h"

#include "chartfillers.h"

namespace kl::test {
namespace {

using ChartFillersDb = ChartFillersDbTest;

TEST_F(ChartFillersDb, ProgressDatesLabelTheAxisInTheRegionalForm)
{
    TqvKLDBChart chart;
    CalcChartProjectProgress(&chart, kCfUmbau, 0, 0);
    ASSERT_TRUE(chart.Active()) << chart.LastError().toStdString();
    QStringList labels;
    for (const TKLChartItem &item : chart.Points())
        labels << item.caption;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("01.02.2024"), QStringLiteral("01.03.2024"),
                                   QStringLiteral("12.03.2024")}));
}

} // namespace
} // namespace kl::test
