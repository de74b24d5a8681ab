// The picture crop dialog: cuts dragged with the mouse, a click closes, Esc
// keeps the cuts, the window fits the work area.
#include "kl_picturecrop.h"

#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_widgettest.h"
#include "klformpositions.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A picture whose pixel (x, y) tells where it came from: red = x, green = y.
QImage positions(int width, int height)
{
    // The format has no alpha channel, so pixel() returns opaque colours that compare equal to
    // qRgb().
    QImage image(width, height, QImage::Format_RGB32);
    // Values wrap at 256, so a colour names one place only within the first 256 columns and rows.
    // The pixels checked below stay within that range.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    return image;
}

// Points are in the coordinates of the box. A move reports no button of its own but the left one
// as held, as Qt does in a real drag.
void drag(QWidget *box, QPoint from, QPoint to)
{
    sendMouse(box, QEvent::MouseButtonPress, from);
    sendMouse(box, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(box, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(box, QEvent::MouseButtonRelease, to);
}

// One default monitor: 1920 x 1080 with a work area of 1920 x 1040.
struct CropFixture : ::testing::Test {
    ScopedKLScreen screen{std::make_shared<TKLMonitorScreen>()};
};

} // namespace

TEST_F(CropFixture, DragCutsThePictureBothWaysAndTheDialogStaysOpen)
{
    struct Case {
        QPoint from;
        QPoint to;
    };
    // Both directions must give the same cut. The end point is not included: 10 to 60 is 50 pixels
    // wide, and the last pixel comes from (59, 39).
    for (const Case &c : {Case{{10, 10}, {60, 40}}, Case{{60, 40}, {10, 10}}}) {
        QImage picture = positions(200, 100);
        bool openAfterCut = false;
        QSize shownAfterCut;
        // The callback has to be registered before ShowPictureCrop, which returns only once the
        // dialog is closed. That is also why it may capture the locals by reference, and why it
        // has to close the dialog itself.
        whenShown([&](QWidget *dialog) {
            auto *form = qobject_cast<TFrmQVKLImage *>(dialog);
            ASSERT_NE(form, nullptr);
            drag(form->paintBox(), c.from, c.to);
            openAfterCut = form->isVisible();
            shownAfterCut = form->paintBox()->size();
            keyClick(form, Qt::Key_Escape);
        });
        EXPECT_TRUE(ShowPictureCrop(nullptr, picture));
        EXPECT_TRUE(openAfterCut);
        EXPECT_EQ(shownAfterCut, QSize(50, 30));
        ASSERT_EQ(picture.size(), QSize(50, 30));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(10, 10, 128));
        EXPECT_EQ(picture.pixel(49, 29), qRgb(59, 39, 128));
    }
}

TEST_F(CropFixture, SeveralCutsInARowThenAClickCloses)
{
    QImage picture = positions(200, 100);
    bool closedByClick = false;
    whenShown([&](QWidget *dialog) {
        auto *form = qobject_cast<TFrmQVKLImage *>(dialog);
        drag(form->paintBox(), {10, 10}, {110, 90});   // 100 x 80 from (10, 10)
        // The box now shows the first cut, so the second drag counts from that cut's corner: 10 +
        // 20 = 30 and 10 + 30 = 40.
        drag(form->paintBox(), {20, 30}, {70, 50});    // 50 x 20 from (30, 40) of the uncut picture
        // Press and release at one point make no cut; they close the dialog and leave the 50 x 20
        // picture as it is.
        mouseClick(form->paintBox(), {5, 5});
        closedByClick = !form->isVisible();
        // If the click did not close the dialog, this does, so the test fails at the expectation
        // below instead of waiting forever.
        if (!closedByClick)
            form->close();
    });
    EXPECT_TRUE(ShowPictureCrop(nullptr, picture));
    EXPECT_TRUE(closedByClick);
    ASSERT_EQ(picture.size(), QSize(50, 20));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(30, 40, 128));
}

TEST_F(CropFixture, EscWithoutCutKeepsThePicture)
{
    QImage picture = positions(120, 80);
    // QImage shares its pixels until one copy is written to, so this copy keeps the old state even
    // if the dialog changes the picture.
    const QImage before = picture;
    whenShown([](QWidget *dialog) { keyClick(dialog, Qt::Key_Escape); });
    // The result is true without any cut, so it does not tell whether the picture changed.
    EXPECT_TRUE(ShowPictureCrop(nullptr, picture));
    EXPECT_EQ(picture, before);
}

TEST_F(CropFixture, DragBeyondThePictureIsClippedToIt)
{
    QImage picture = positions(200, 100);
    whenShown([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmQVKLImage *>(dialog);
        // The drag ends outside the 200 x 100 picture, so the cut stops at its edges: 200 - 150 =
        // 50 wide and 100 - 80 = 20 high.
        drag(form->paintBox(), {150, 80}, {400, 300});
        keyClick(form, Qt::Key_Escape);
    });
    ShowPictureCrop(nullptr, picture);
    ASSERT_EQ(picture.size(), QSize(50, 20));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(150, 80, 128));
}

TEST_F(CropFixture, WindowFitsPictureOnTheWorkArea)
{
    struct Case {
        QSize picture;
        QSize client;
    };
    // The large picture is limited to 40 less than the work area's width and 80 less than its
    // height: 1920 - 40 = 1880, 1040 - 80 = 960. One that fits keeps its width and gets 8 more in
    // height, 300 + 8 = 308.
    const Case cases[] = {
        {{3000, 2000}, {1880, 960}},
        {{400, 300}, {400, 308}},
        {{50, 20}, {200, 100}},   // never below the least size
    };
    for (const Case &c : cases) {
        QImage picture = positions(c.picture.width(), c.picture.height());
        QSize shown;
        QString title;
        whenShown([&](QWidget *dialog) {
            // Size and title are read before Esc, while the dialog is still open.
            shown = dialog->size();
            title = dialog->windowTitle();
            keyClick(dialog, Qt::Key_Escape);
        });
        ShowPictureCrop(nullptr, picture);
        EXPECT_EQ(shown, c.client) << c.picture.width();
        EXPECT_EQ(title, QStringLiteral("Bild zuschneiden"));
    }
}

TEST_F(CropFixture, DraggedRectangleIsShownAndTheWindowFollowsTheCut)
{
    QImage picture = positions(400, 300);
    QSize afterCut;
    QRgb frame = 0;
    whenShown([&](QWidget *dialog) {
        auto *form = qobject_cast<TFrmQVKLImage *>(dialog);
        // The steps of drag() are sent one by one here, because the release has to wait until the
        // rectangle has been looked at.
        sendMouse(form->paintBox(), QEvent::MouseButtonPress, {40, 30});
        sendMouse(form->paintBox(), QEvent::MouseMove, {300, 200}, Qt::NoButton, Qt::LeftButton);
        // The picture once the window has settled, for a person to look at.
        QTimer::singleShot(20, form, [&, form] {
            // Runs from the event loop after the outer callback has returned. Its local pointer
            // form is gone by then and is captured by copy; the test's own variables still exist,
            // as ShowPictureCrop has not returned.
            saveScreenshot(*form, QStringLiteral("picturecrop_dragging"));
            const QImage shown = form->paintBox()->grab().toImage();
            // Row 100 lies between the corners at 30 and 200, so only the left edge can cover the
            // picture here.
            frame = shown.pixel(40, 100);   // on the rectangle's left edge
            sendMouse(form->paintBox(), QEvent::MouseButtonRelease, {300, 200});
            afterCut = form->size();
            keyClick(form, Qt::Key_Escape);
        });
    });
    ShowPictureCrop(nullptr, picture);
    EXPECT_NE(frame, qRgb(40, 100, 128));   // the frame covers the picture there
    // The cut is 300 - 40 = 260 wide and 200 - 30 = 170 high; the window adds the same 8 in height
    // as when it opens.
    EXPECT_EQ(afterCut, QSize(260, 178));
    EXPECT_EQ(picture.size(), QSize(260, 170));
}
