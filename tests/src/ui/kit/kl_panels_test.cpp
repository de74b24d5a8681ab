#include "kl_panels.h"

#include "kl_colors.h"
#include "kl_widgettest.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kl;

// Classic mode: white 21-pixel bar; modern and coloured: 23 pixels, $F9F9F9,
// unshaded, caption line $C0C0C0.
TEST(HeaderPanelLook, ByGuiMode)
{
    const TqvHeaderPanelLook classic = HeaderPanelLook(gmClassic);
    EXPECT_EQ(classic.captionHeight, 21);
    EXPECT_EQ(classic.captionColor, 0xFFFFFFu);
    EXPECT_EQ(classic.captionGradientEnd, 0xFFFFFFu);
    EXPECT_TRUE(classic.shaded);
    EXPECT_EQ(classic.captionLineColor, 0xDED8A4u);
    EXPECT_EQ(classic.captionFontColor, 0x404040u);
    for (const TGuiMode mode : {gmModern, gmColored}) {
        const TqvHeaderPanelLook look = HeaderPanelLook(mode);
        EXPECT_EQ(look.captionHeight, 23);
        EXPECT_EQ(look.captionColor, 0xF9F9F9u);
        EXPECT_EQ(look.captionGradientEnd, 0xF9F9F9u);
        EXPECT_FALSE(look.shaded);
        EXPECT_EQ(look.captionLineColor, 0xC0C0C0u);
    }
}

// The coloured mode (no configuration: the default) paints the bar, the line
// two pixels above its bottom and the frame without a top edge.
TEST(HeaderPanel, PaintsBarLineAndFrame)
{
    TqvKLHeaderPanel panel;
    panel.resize(300, 120);
    panel.SetCaption(QStringLiteral("Aufgaben"));
    panel.show();
    EXPECT_EQ(panel.Look().captionHeight, 23);
    EXPECT_EQ(panel.Caption(), QStringLiteral("Aufgaben"));
    const QImage image = panel.grab().toImage();
    const QRgb line = KLColorFromStored(0xC0C0C0).rgb();
    EXPECT_EQ(image.pixel(150, 21), line);
    EXPECT_EQ(image.pixel(299, 60), line);
    EXPECT_EQ(image.pixel(150, 119), line);
    EXPECT_EQ(image.pixel(0, 60), line);
    EXPECT_EQ(image.pixel(150, 10), KLColorFromStored(0xF9F9F9).rgb());
    kl::test::saveScreenshot(panel, QStringLiteral("kit_header_panel"));
}

// Switched off before it shows, the panel keeps its own look.
TEST(HeaderPanel, AutoPresetsOffKeepsTheLook)
{
    TqvKLHeaderPanel panel;
    panel.SetAutoPresets(false);
    QFont font = panel.font();
    font.setPointSize(14);
    panel.setFont(font);
    panel.show();
    EXPECT_EQ(panel.font().pointSize(), 14);
    panel.SetAutoPresets(true);
    EXPECT_EQ(panel.font().pointSize(), 9);
}

namespace {
void hover(QWidget &widget, bool enter)
{
    if (enter) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &event);
    }
}
} // namespace

// Hover events fire once per change and never on a disabled panel; the frame
// is etched: shadow outside at the top left, highlight inside.
TEST(GroupboxPanel, HoverAndFrame)
{
    TqvGroupboxPanel panel;
    panel.resize(100, 60);
    int entered = 0, left = 0;
    panel.OnMouseEnter = [&] { ++entered; };
    panel.OnMouseLeave = [&] { ++left; };
    hover(panel, true);
    hover(panel, true);
    hover(panel, false);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
    panel.setEnabled(false);
    hover(panel, true);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(panel.Hovered());
    EXPECT_EQ(panel.contentsMargins(), QMargins(3, 3, 3, 3));

    panel.setEnabled(true);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixel(0, 30), KLColorFromStored(clBtnShadow).rgb());
    EXPECT_EQ(image.pixel(1, 30), KLColorFromStored(clBtnHighlight).rgb());
    EXPECT_EQ(image.pixel(98, 30), KLColorFromStored(clBtnShadow).rgb());
    EXPECT_EQ(image.pixel(99, 30), KLColorFromStored(clBtnHighlight).rgb());
}

// The busy indicator plays the named animation: 24 x 24 like its frames,
// runs while active, steps through every frame and starts again.
TEST(ProgressCircle, PlaysTheNamedAnimation)
{
    const TKLNamedAnimation animation = KLLoadNamedAnimation(QStringLiteral("gifProgressCircleSticksSmall"));
    ASSERT_GT(animation.frames.size(), 1);
    TQVProgressCircle circle;
    EXPECT_EQ(circle.size(), QSize(24, 24));
    EXPECT_EQ(circle.FrameCount(), animation.frames.size());
    EXPECT_FALSE(circle.Active());
    circle.SetActive(true);
    EXPECT_TRUE(circle.Active());
    circle.SetActive(false);
    EXPECT_FALSE(circle.Active());
    circle.setAttribute(Qt::WA_TranslucentBackground);
    std::vector<QImage> shown;
    for (int i = 0; i < circle.FrameCount(); ++i) {
        EXPECT_EQ(circle.Frame(), i);
        QImage grabbed(circle.size(), QImage::Format_ARGB32_Premultiplied);
        grabbed.fill(Qt::transparent);
        circle.render(&grabbed, QPoint(), QRegion(), QWidget::DrawChildren);
        // What is drawn is the frame of the animation.
        EXPECT_EQ(grabbed, animation.frames[i].convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << i;
        shown.push_back(grabbed);
        circle.NextFrame();
    }
    EXPECT_EQ(circle.Frame(), 0);
    EXPECT_NE(shown[0], shown[1]);
    // Every frame side by side, for a person to look at.
    QLabel strip;
    QImage frames(int(shown.size()) * 28, 28, QImage::Format_ARGB32);
    frames.fill(Qt::white);
    QPainter painter(&frames);
    for (std::size_t i = 0; i < shown.size(); ++i)
        painter.drawImage(QPoint(int(i) * 28 + 2, 2), shown[i]);
    painter.end();
    strip.setPixmap(QPixmap::fromImage(frames.scaled(frames.size() * 2)));
    strip.resize(strip.pixmap().size());
    kl::test::saveScreenshot(strip, QStringLiteral("kit_busy_frames"));
}
