// The crop rectangle, the drag that makes it and the crop dialog's client size.
#include "kl_picturecroprules.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// One drag on the test picture with the outcome expected on release; cut stays a null rectangle
// for the outcomes that cut nothing.
struct DragCase {
    const char *name;
    QPoint from;
    QPoint to;
    TKLCropRelease outcome;
    QRect cut;
};

const QSize kPicture(200, 100);

// Width and height are the distance between the two corners, so the lower right corner itself lies
// outside the cut: 10 to 60 gives 50 columns, 10 to 59. The picture's edges then clip it: 150 to
// 260 on a width of 200 keeps 50. Releasing on the pressed point closes, while a drag without
// width, or one wholly outside, gives None.
const DragCase kDragCases[] = {
    {"down-right", {10, 10}, {60, 40}, TKLCropRelease::Cut, QRect(10, 10, 50, 30)},
    {"up-left", {60, 40}, {10, 10}, TKLCropRelease::Cut, QRect(10, 10, 50, 30)},
    {"up-right", {10, 40}, {60, 10}, TKLCropRelease::Cut, QRect(10, 10, 50, 30)},
    {"click", {30, 30}, {30, 30}, TKLCropRelease::Close, QRect()},
    {"beyond right and bottom", {150, 80}, {260, 140}, TKLCropRelease::Cut, QRect(150, 80, 50, 20)},
    {"beyond left and top", {-20, -10}, {40, 30}, TKLCropRelease::Cut, QRect(0, 0, 40, 30)},
    {"whole picture and more", {-5, -5}, {205, 105}, TKLCropRelease::Cut, QRect(0, 0, 200, 100)},
    {"only a line", {10, 10}, {10, 50}, TKLCropRelease::None, QRect()},
    {"outside the picture", {210, 10}, {260, 40}, TKLCropRelease::None, QRect()},
};

} // namespace

TEST(PictureCrop, DragGivesTheClippedRectangleOrClosesOnAClick)
{
    for (const DragCase &c : kDragCases) {
        TKLCropDrag drag;
        drag.press(c.from);
        EXPECT_TRUE(drag.dragging()) << c.name;
        // The cut is measured from press to release, so this halfway stop must not influence it.
        drag.move((c.from + c.to) / 2);
        drag.move(c.to);
        QRect cut;
        EXPECT_EQ(int(drag.release(c.to, kPicture, &cut)), int(c.outcome)) << c.name;
        EXPECT_EQ(cut, c.cut) << c.name;
        EXPECT_FALSE(drag.dragging()) << c.name;
    }
}

TEST(PictureCrop, ReleaseWithoutPressDoesNothing)
{
    TKLCropDrag drag;
    drag.move({50, 50});
    // A recognisable starting value shows that release leaves the output alone when no press came
    // first.
    QRect cut(1, 2, 3, 4);
    EXPECT_EQ(drag.release({60, 60}, kPicture, &cut), TKLCropRelease::None);
    EXPECT_EQ(cut, QRect(1, 2, 3, 4));
}

TEST(PictureCrop, RubberBandFollowsTheMouseOnlyWhileDragging)
{
    TKLCropDrag drag;
    EXPECT_TRUE(drag.rubberBand().isNull());
    drag.press({60, 40});
    drag.move({10, 10});
    // A QRect built from two points includes both corners, so the band measures 51 by 31, one more
    // each way than the 50 by 30 cut of the same drag.
    EXPECT_EQ(drag.rubberBand(), QRect(QPoint(10, 10), QPoint(60, 40)));
    // The output pointer may be null; the drag still ends and the band disappears.
    drag.release({10, 10}, kPicture, nullptr);
    EXPECT_TRUE(drag.rubberBand().isNull());
}

TEST(PictureCrop, CutKeepsThePixelsOfTheRectangle)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(10, 10, Qt::red);     // first pixel inside
    picture.setPixelColor(59, 39, Qt::blue);    // last pixel inside
    picture.setPixelColor(60, 40, Qt::green);   // first pixel outside
    const QImage cut = KLCropImage(picture, QRect(10, 10, 50, 30));
    ASSERT_EQ(cut.size(), QSize(50, 30));
    EXPECT_EQ(cut.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(cut.pixelColor(49, 29), QColor(Qt::blue));
    // A null rectangle means no cut and returns the full size, while one reaching past the edge is
    // clipped.
    EXPECT_EQ(KLCropImage(picture, QRect()).size(), picture.size());
    EXPECT_EQ(KLCropImage(picture, QRect(150, 80, 100, 100)).size(), QSize(50, 20));
}

TEST(PictureCrop, ClientSizeKeepsThePictureOnTheWorkArea)
{
    // The limit is 40 less in width and 80 less in height, here 1880 by 960. Below it, the height
    // is the picture's plus 8 plus the last argument: 100 + 8 + 12 = 120. A height of 952 just
    // reaches the limit, as 952 + 8 = 960.
    const QRect workArea(0, 0, 1920, 1040);
    EXPECT_EQ(KLCropClientSize({3000, 2000}, workArea, 0), QSize(1880, 960));
    EXPECT_EQ(KLCropClientSize({200, 100}, workArea, 0), QSize(200, 108));
    EXPECT_EQ(KLCropClientSize({200, 100}, workArea, 12), QSize(200, 120));
    EXPECT_EQ(KLCropClientSize({1880, 952}, workArea, 0), QSize(1880, 960));
    EXPECT_EQ(KLCropClientSize({1000, 500}, QRect(1920, 0, 1280, 984), 0), QSize(1000, 508));
}
