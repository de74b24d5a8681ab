#include "viewhost_charts.h"

#include "chartcontrols.h"

#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

// Both pies show the sample month folded to ten slices, "Weitere" among them;
// the SQL-fed charts hold their sample points as bars and as an area.
TEST(ViewhostCharts, PiesWithWeitereBesideBarsAndArea)
{
    TViewhostView view = CreateChartsView(TViewhostContext{});
    ASSERT_TRUE(view.window);
    const QList<TqvKLChart3D *> pies = view.window->findChildren<TqvKLChart3D *>();
    ASSERT_EQ(pies.size(), 2);
    for (const TqvKLChart3D *pie : pies) {
        ASSERT_NE(pie->GetMySeries(), nullptr);
        EXPECT_EQ(pie->GetMySeries()->count(), 10);
        int others = 0;
        for (const QLegendMarker *marker : pie->chart()->legend()->markers(pie->GetMySeries()))
            others += marker->label() == QStringLiteral("Weitere");
        EXPECT_EQ(others, 1);
    }
    const QList<TqvKLDBChart *> charts = view.window->findChildren<TqvKLDBChart *>();
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0]->ChartType(), TKLDBChartType::Bar);
    EXPECT_EQ(charts[0]->Points().size(), 12u);
    EXPECT_EQ(charts[1]->ChartType(), TKLDBChartType::Area);
    EXPECT_EQ(charts[1]->Points().size(), 8u);
}
