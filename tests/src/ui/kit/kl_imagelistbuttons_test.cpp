#include "kl_imagelistbuttons.h"

#include "configuration.h"
#include "kl_widgettest.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

namespace {
// Per-user settings of a fresh user; the icon modules are freed after each test.
class ImageListButtons : public ::testing::Test {
protected:
    void SetUp() override { KLConfigurationCreate(); }
    void TearDown() override
    {
        FreeIconModules();
        KLConfigurationFree();
    }
    static QImage glyphOf(const QAbstractButton &button)
    {
        return button.icon().isNull() ? QImage() : button.icon().pixmap(button.iconSize()).toImage();
    }
};
} // namespace

// The list picture at 96 DPI keeps its size; at 144 a 16-pixel icon becomes 24; at 120, 20.
TEST(ImageListGlyph, SizeByDpi)
{
    EXPECT_EQ(ImageListGlyphSize(16, 16, 96), QSize(16, 16));
    EXPECT_EQ(ImageListGlyphSize(16, 16, 144), QSize(24, 24));
    EXPECT_EQ(ImageListGlyphSize(16, 16, 120), QSize(20, 20));
    TKLImageList list(QStringLiteral("test"), 16, 16);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    list.add(red);
    EXPECT_EQ(ImageListGlyph(&list, 0, 144).size(), QSize(24, 24));
    EXPECT_EQ(ImageListGlyph(&list, 0, 144).pixelColor(12, 12), QColor(Qt::red));
    EXPECT_TRUE(ImageListGlyph(&list, 1, 96).isNull());
    EXPECT_TRUE(ImageListGlyph(&list, -1, 96).isNull());
    EXPECT_TRUE(ImageListGlyph(nullptr, 0, 96).isNull());
}

// The push button shows the GUI list's picture; -1 removes it; an index
// beyond the list keeps the picture.
TEST_F(ImageListButtons, PushButtonFollowsTheIndex)
{
    TqvKLButtonImagelist button;
    EXPECT_EQ(button.size(), QSize(27, 27));
    EXPECT_EQ(button.Imageindex(), -1);
    ASSERT_NE(button.Imagelist(), nullptr);
    EXPECT_EQ(button.Imagelist(), GetGuiIconList(false));
    button.SetImageindex(3);
    const QImage shown = glyphOf(button);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              GetGuiIconList(false)->image(3).convertToFormat(QImage::Format_ARGB32));
    button.SetImageindex(100000);
    EXPECT_EQ(glyphOf(button), shown);
    button.SetImageindex(-1);
    EXPECT_TRUE(button.icon().isNull());
}

// The speed button keeps its last picture for -1.
TEST_F(ImageListButtons, SpeedButtonKeepsItsPicture)
{
    TqvKLSpeedButtonImagelist button;
    EXPECT_EQ(button.size(), QSize(27, 27));
    button.SetImageindex(5);
    ASSERT_FALSE(button.icon().isNull());
    button.SetImageindex(-1);
    EXPECT_FALSE(button.icon().isNull());
}

// After the GUI mode changed, reloading shows the same index from the other
// mode's list; an assigned list does not last.
TEST_F(ImageListButtons, ReloadFollowsTheGuiMode)
{
    KLConfiguration()->GUIMode = gmColored;
    TqvKLButtonImagelist button;
    button.SetImageindex(7);
    TKLImageList coloured(QStringLiteral("other"), 16, 16);
    button.SetImagelist(&coloured);
    EXPECT_EQ(button.Imagelist(), GetGuiIconList(false));
    KLConfiguration()->GUIMode = gmClassic;
    button.Loaded();
    EXPECT_EQ(button.Imagelist(), GetGuiIconList(false));
    EXPECT_EQ(glyphOf(button).convertToFormat(QImage::Format_ARGB32),
              GetGuiIconList(false)->image(7).convertToFormat(QImage::Format_ARGB32));

    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    for (const int index : {0, 1, 2, 3, 4, 5, 6, 7}) {
        auto *b = new TqvKLButtonImagelist(&row);
        b->SetImageindex(index);
        layout->addWidget(b);
    }
    row.show();
    kl::test::saveScreenshot(row, QStringLiteral("kit_imagelist_buttons"));
}
