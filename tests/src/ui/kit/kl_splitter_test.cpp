#include "kl_splitter.h"

#include "kl_colors.h"
#include "kl_widgettest.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;

// Twelve steps up to 400 pixels, then one per 35 pixels; one dot more than steps.
TEST(SplitterDots, CountFollowsTheWidth)
{
    const struct {
        int width, dots;
    } cases[] = {{300, 13}, {400, 13}, {401, 12}, {1000, 29}};
    for (const auto &c : cases)
        EXPECT_EQ(SplitterDots(c.width, 5, false).count, c.dots) << c.width;
}

// A horizontal bar steps right from the centre, starting two steps back; a
// vertical bar steps down.
TEST(SplitterDots, StartAndStepByOrientation)
{
    const TSplitterDots across = SplitterDots(1000, 5, false);   // n = 28
    EXPECT_EQ(across.step, QPoint(3, 0));
    EXPECT_EQ(across.first, QPoint((1000 - 84) / 2 - 6, 2));
    const TSplitterDots down = SplitterDots(5, 300, true);       // n = 12
    EXPECT_EQ(down.step, QPoint(0, 3));
    EXPECT_EQ(down.first, QPoint(2, (300 - 36) / 2 - 6));
}

// The handle paints the dots: a highlight pixel with a shadow pixel at its top left.
TEST(SplitterPainting, HandleShowsTheDots)
{
    QWidget form;
    form.resize(400, 300);
    TSplitter splitter(Qt::Horizontal, &form);
    splitter.resize(400, 300);
    splitter.addWidget(new QLabel(QStringLiteral("links")));
    splitter.addWidget(new QLabel(QStringLiteral("rechts")));
    form.show();
    QSplitterHandle *handle = splitter.handle(1);
    ASSERT_NE(handle, nullptr);
    const QImage image = handle->grab().toImage();
    const TSplitterDots dots = SplitterDots(handle->width(), handle->height(), true);
    const QPoint last = dots.first + (dots.count - 1) * dots.step;
    for (const QPoint at : {dots.first, last}) {
        EXPECT_EQ(image.pixelColor(at).rgb(), KLColorFromStored(clBtnShadow).rgb()) << at.x() << "," << at.y();
        EXPECT_EQ(image.pixelColor(at + QPoint(1, 1)).rgb(), KLColorFromStored(clBtnHighlight).rgb());
    }
    // Below the last dot the form's colour.
    EXPECT_EQ(image.pixelColor(last + QPoint(0, 3)).rgb(), form.palette().color(QPalette::Window).rgb());
}
