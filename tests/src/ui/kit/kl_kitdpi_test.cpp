// The kit's fixed sizes on faked monitors: 96 and 120 DPI keep the sizes,
// 144 DPI scales them by one and a half (rounded half up; the header panel's
// caption bar cut down).
#include "kl_formplacement.h"
#include "kl_iconlists.h"
#include "kl_dropdowndriver.h"
#include "kl_imagelistbuttons.h"
#include "kl_label.h"
#include "kl_panels.h"
#include "kl_wizardheader.h"
#include "klformpositions.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct DpiCase {
    int dpi;
    int classicCaption, modernCaption, blankHeader, icon, infoHeight, infoMargin;
    int labelGlyph;   // a 16-pixel PNG glyph of a label or list picture of a button (scaled at every resolution but 96)
    int arrowArea;    // the drop-down button's arrow area (scaled above 96)
    friend void PrintTo(const DpiCase &c, std::ostream *os) { *os << c.dpi << " DPI"; }
};
const DpiCase kCases[] = {
    {96, 21, 23, 36, 32, 44, 3, 16, 13},
    {120, 21, 23, 36, 32, 44, 3, 20, 16},
    {144, 31, 34, 54, 48, 66, 5, 24, 19},   // 21 and 23 × 1.5 cut down, 3 × 1.5 round half up
};

// One monitor at the resolution; every widget of the tests sits on it.
std::shared_ptr<TKLScreen> screenAt(int dpi)
{
    const TKLMonitor monitor{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), dpi};
    return std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{monitor});
}

class KitDpiTest : public ::testing::TestWithParam<DpiCase> {
protected:
    void SetUp() override { KLConfigurationCreate(); }
    void TearDown() override
    {
        FreeIconModules();
        KLConfigurationFree();
    }
};

TEST_P(KitDpiTest, HeaderPanelCaptionBar)
{
    const DpiCase c = GetParam();
    ScopedKLScreen scoped(screenAt(c.dpi));
    for (const auto &[mode, height] : {std::pair{gmClassic, c.classicCaption}, std::pair{gmModern, c.modernCaption},
                                       std::pair{gmColored, c.modernCaption}}) {
        KLConfiguration()->GUIMode = mode;
        TqvKLHeaderPanel panel;
        panel.resize(300, 120);
        panel.SetPresets();
        EXPECT_EQ(panel.Look().captionHeight, height) << c.dpi << " mode " << int(mode);
        EXPECT_EQ(panel.CaptionRect().height(), height);
    }
}

// The caption bar's own rule, a table of heights at 96 DPI and resolutions.
TEST(HeaderPanelCaptionHeight, CutDownAbove120Dpi)
{
    const struct {
        int height96, dpi, expected;
    } cases[] = {{21, 96, 21}, {23, 96, 23},  {21, 120, 21}, {23, 120, 23}, {21, 144, 31},
                 {23, 144, 34}, {21, 168, 36}, {23, 168, 40}, {21, 192, 42}, {23, 192, 46}};
    for (const auto &c : cases)
        EXPECT_EQ(HeaderPanelCaptionHeight(c.height96, c.dpi), c.expected) << c.height96 << " at " << c.dpi;
}

TEST_P(KitDpiTest, WizardHeaderBlankBandAndIcon)
{
    const DpiCase c = GetParam();
    ScopedKLScreen scoped(screenAt(c.dpi));
    QWidget form;
    form.resize(500, 300);
    auto *header = new TqvWizardheader(&form);
    header->SetTitel(QStringLiteral("Projekt bearbeiten"));
    header->SetText({});
    EXPECT_EQ(header->height(), c.blankHeader) << c.dpi;
    header->SetTyp(itInfo);
    ASSERT_NE(header->ImageControl(), nullptr);
    EXPECT_EQ(header->ImageControl()->size(), QSize(c.icon, c.icon));
    EXPECT_EQ(header->ImageControl()->pixmap().size(), QSize(c.icon, c.icon));
}

TEST_P(KitDpiTest, ObjectInfoSizeAndMargins)
{
    const DpiCase c = GetParam();
    int width96 = 0;
    {
        ScopedKLScreen scoped(screenAt(96));
        width96 = TqvKLObjectInfoCreated().width();
    }
    ScopedKLScreen scoped(screenAt(c.dpi));
    TqvKLObjectInfoCreated info;
    EXPECT_EQ(info.height(), c.infoHeight) << c.dpi;
    const QLabel *created = info.Labels().first();
    EXPECT_EQ(created->y(), c.infoMargin);
    EXPECT_EQ(created->height(), c.infoHeight / 2 - 2 * c.infoMargin);
    // every column and the 10 pixels of space scale on their own (each part rounded)
    if (c.infoHeight == 44)
        EXPECT_EQ(info.width(), width96);
    else
        EXPECT_NEAR(info.width(), width96 * c.infoHeight / 44.0, 2.0);
}

TEST_P(KitDpiTest, LabelPngGlyphButNotListPictures)
{
    const DpiCase c = GetParam();
    ScopedKLScreen scoped(screenAt(c.dpi));
    QImage png(16, 16, QImage::Format_ARGB32);
    png.fill(Qt::green);
    TqvLabel label;
    label.SetGlyphPNG(png);
    EXPECT_EQ(label.CurrentGlyph().size(), QSize(c.labelGlyph, c.labelGlyph)) << c.dpi;
    EXPECT_EQ(label.CurrentGlyph().pixelColor(c.labelGlyph / 2, c.labelGlyph / 2), QColor(Qt::green));
    EXPECT_EQ(label.GlyphPNG().size(), QSize(16, 16));   // the glyph itself stays

    TKLImageList list(QStringLiteral("test"), 16, 16);
    list.add(png);
    label.SetImages(&list);
    label.SetGlyphImageindex(0);
    EXPECT_EQ(label.CurrentGlyph().size(), QSize(16, 16));
}

TEST_P(KitDpiTest, ImageListButtonGlyph)
{
    const DpiCase c = GetParam();
    ScopedKLScreen scoped(screenAt(c.dpi));
    TqvKLButtonImagelist button;
    button.SetImageindex(kbiPrint);
    ASSERT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.iconSize(), QSize(c.labelGlyph, c.labelGlyph)) << c.dpi;
}

TEST_P(KitDpiTest, DropDownArrowArea)
{
    const DpiCase c = GetParam();
    ScopedKLScreen scoped(screenAt(c.dpi));
    const int left = 90 - c.arrowArea - 1;   // just left of the arrow area: a click
    const TDropDownPress beside = PressArrowOnlyDropDown(left);
    EXPECT_EQ(beside.clicks, 1) << c.dpi;
    EXPECT_FALSE(beside.menuOpened);
    const TDropDownPress onArrow = PressArrowOnlyDropDown(left + 1);
    EXPECT_EQ(onArrow.clicks, 0);
    EXPECT_TRUE(onArrow.menuOpened);
}

INSTANTIATE_TEST_SUITE_P(Monitors, KitDpiTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::to_string(info.param.dpi) + "dpi"; });

} // namespace
