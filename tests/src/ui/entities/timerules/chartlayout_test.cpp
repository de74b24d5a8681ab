// Where the texts of a pie go: the labels of its slices clear of each other
// and within the plot area, and the legend below a tall pie in rows that keep
// each caption whole.

#include "chartlayout.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// The labels of the time-entry demo's pie: hours per project, the largest
// slice moved out, label texts of the 7-point font.
std::vector<TKLPieLabel> demoLabels()
{
    const struct {
        double hours;
        double width;
    } slices[] = {{24.25, 78}, {7.0, 70}, {3.5, 66}, {2.25, 64}, {0.5, 64}};
    std::vector<TKLPieLabel> labels;
    for (const auto &s : slices)
        labels.push_back({s.hours, labels.empty() ? 0.1 : 0.0, QSizeF(s.width, 12)});
    return labels;
}

double total(const std::vector<TKLPieLabel> &labels)
{
    double t = 0;
    for (const TKLPieLabel &l : labels)
        t += l.value;
    return t;
}

// Whether any two of the rectangles that are not empty overlap.
bool anyOverlap(const std::vector<QRectF> &rects)
{
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].isEmpty() && !rects[j].isEmpty() && rects[i].intersects(rects[j]))
                return true;
    return false;
}

TEST(ChartLayout, ALabelSitsAboveTheEndOfItsArmOnTheSideOfItsSlice)
{
    const QPointF c(200, 200);
    const TKLPieLabel label{1, 0, QSizeF(60, 12)};
    // a slice around 3 o'clock: the text starts at the arm's end, right of it
    // (the arm starts the gap off the slice's edge)
    const QRectF right = KLPieLabelRect(c, 100, 80, 20, label, 0.1);
    EXPECT_NEAR(right.left(), 200 + 110 + KLPieLabelGap, 1e-9);
    EXPECT_NEAR(right.bottom(), 200, 1e-9);
    // around 9 o'clock: the text ends at the arm's end, left of it
    const QRectF left = KLPieLabelRect(c, 100, 260, 20, label, 0.1);
    EXPECT_NEAR(left.right(), 200 - 110 - KLPieLabelGap, 1e-9);
    // moved out by a tenth of the radius: the arm starts that much further out
    const QRectF moved = KLPieLabelRect(c, 100, 80, 20, TKLPieLabel{1, 0.1, QSizeF(60, 12)}, 0.1);
    EXPECT_NEAR(moved.left(), 200 + 120 + KLPieLabelGap, 1e-9);
}

TEST(ChartLayout, TheDemosSmallSlicesLabelsOverlapWithOneArmButNotWhenLaidOut)
{
    const std::vector<TKLPieLabel> labels = demoLabels();
    const QRectF plot(0, 0, 440, 520);
    const double radius = 220 * 0.5;
    // every label on the same short arm, as the pie drew them: two touch
    std::vector<QRectF> fixed;
    double start = 0;
    for (const TKLPieLabel &l : labels) {
        const double span = l.value * 360 / total(labels);
        fixed.push_back(KLPieLabelRect(plot.center(), radius, start, span, l, 0.1));
        start += span;
    }
    EXPECT_TRUE(anyOverlap(fixed));

    const TKLPieLabelLayout layout = KLLayoutPieLabels(labels, plot, plot, 0.5);
    ASSERT_EQ(layout.rects.size(), labels.size());
    EXPECT_FALSE(anyOverlap(layout.rects));
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(layout.visible[i]) << i;
        EXPECT_TRUE(plot.contains(layout.rects[i])) << i;
    }
    // the room was there at the size asked for: the pie keeps it
    EXPECT_DOUBLE_EQ(layout.pieSize, 0.5);
    // the largest slice keeps the short arm
    EXPECT_DOUBLE_EQ(layout.armFactor[0], KLPieArmFactors[0]);
}

TEST(ChartLayout, ANarrowPlotAreaShrinksThePieUntilTheLabelsFit)
{
    const std::vector<TKLPieLabel> labels = demoLabels();
    const QRectF plot(0, 0, 260, 500);
    const TKLPieLabelLayout layout = KLLayoutPieLabels(labels, plot, plot, 0.5);
    EXPECT_LT(layout.pieSize, 0.5);
    EXPECT_GE(layout.pieSize, KLPieSmallestSize - 1e-9);
    EXPECT_FALSE(anyOverlap(layout.rects));
    // the large slices keep their labels, whole
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(layout.visible[i]) << i;
        EXPECT_TRUE(plot.contains(layout.rects[i])) << i;
    }
}

TEST(ChartLayout, LabelsKeepOffTheToolButtons)
{
    const std::vector<TKLPieLabel> labels{{1, 0, QSizeF(60, 12)}, {1, 0, QSizeF(60, 12)}};
    const QRectF plot(0, 0, 400, 400);
    // the first slice's label would go up to the right, where the buttons are
    const std::vector<QRectF> buttons{QRectF(330, 0, 70, 200)};
    const TKLPieLabelLayout free = KLLayoutPieLabels(labels, plot, plot, 0.5);
    ASSERT_TRUE(free.rects[0].intersects(buttons[0]));
    const TKLPieLabelLayout layout = KLLayoutPieLabels(labels, plot, plot, 0.5, buttons);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(layout.visible[i]) << i;
        EXPECT_FALSE(layout.rects[i].intersects(buttons[0])) << i;
    }
    EXPECT_LT(layout.pieSize, 0.5);
}

TEST(ChartLayout, TheLegendBelowKeepsEveryCaptionWholeInAsManyRowsAsNeeded)
{
    const struct {
        std::vector<double> widths;
        double rowWidth;
        int rows;
    } cases[] = {
        {{80, 80, 80}, 400, 1},
        {{280, 250, 260, 240, 60}, 420, 4},
        {{150, 150, 150, 60}, 400, 2},
        {{}, 400, 0},
    };
    for (const auto &c : cases) {
        const TKLLegendLayout layout = KLLayoutLegendRows(c.widths, c.rowWidth, 18);
        EXPECT_EQ(layout.rows, c.rows) << c.widths.size();
        EXPECT_DOUBLE_EQ(layout.height, 18.0 * c.rows);
        ASSERT_EQ(layout.entries.size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_DOUBLE_EQ(layout.entries[i].width(), c.widths[i]) << i;
            EXPECT_LE(layout.entries[i].right(), c.rowWidth) << i;
        }
        for (size_t i = 0; i < layout.entries.size(); ++i)
            for (size_t j = i + 1; j < layout.entries.size(); ++j)
                EXPECT_FALSE(layout.entries[i].intersects(layout.entries[j])) << i << " " << j;
    }
    // one wider than the row is cut to it
    EXPECT_DOUBLE_EQ(KLLayoutLegendRows({500}, 300, 18).entries[0].width(), 300);
}

} // namespace
} // namespace kl
