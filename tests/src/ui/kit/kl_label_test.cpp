#include "kl_label.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_widgettest.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

// The message label shows its type's picture in the type's colour: warning
// from the 24-pixel list at index 0 in red, small stop from the 24-pixel list
// at index 4, small hint from the 16-pixel list.
TEST(LabelMessage, TypesPickListIndexAndColour)
{
    const struct {
        TKLLabelMessageType type;
        int size, index;
        QColor color;
    } cases[] = {{kllbmtWarning, 24, 0, QColor(237, 38, 13)},
                 {kllbmtStopSmall, 24, 4, KLColorFromStored(clBtnText)},
                 {kllbmtHintSmall, 16, 2, KLColorFromStored(clBtnText)},
                 {kllbmtForbidden, 24, 5, KLColorFromStored(clBtnText)}};
    TqvKLLabelMessage label;
    for (const auto &c : cases) {
        label.SetMessageType(c.type);
        ASSERT_NE(label.Images(), nullptr) << int(c.type);
        EXPECT_EQ(label.Images()->width(), c.size) << int(c.type);
        EXPECT_EQ(label.GlyphImageindex(), c.index) << int(c.type);
        EXPECT_EQ(KLColorFromStored(label.FontColor()), c.color) << int(c.type);
        EXPECT_EQ(label.CurrentGlyph(), label.Images()->image(c.index));
        EXPECT_EQ(label.CurrentGlyph().width(), c.size);
    }
    label.SetMessageType(kllbmtNone);
    EXPECT_TRUE(label.CurrentGlyph().isNull());
    FreeIconModules();
}

// Presets: colours and gradient by preset; all bold 11 points, factor 0.9,
// opaque, raised bevel; none changes nothing.
TEST(LabelPresets, LookOfEachPreset)
{
    const struct {
        TLabelPreset preset;
        TColor font;
        TGradientType gradient;
        TColor color;
    } cases[] = {{lpHeader1, 0x404040, gtVertical, 0xF1F1F1},
                 {lpHeader2, 0x404040, gtHorizontal, 0xF1F1F1},
                 {lpHeader3, 0xFFFFFF, gtVertical, 0xA0A0A0}};
    for (const auto &c : cases) {
        TqvLabel label;
        label.SetPreset(c.preset);
        EXPECT_EQ(label.FontColor(), c.font);
        EXPECT_EQ(label.Gradient(), c.gradient);
        EXPECT_EQ(label.Color(), c.color);
        EXPECT_TRUE(label.font().bold());
        EXPECT_EQ(label.font().pointSize(), 11);
        EXPECT_DOUBLE_EQ(label.GradientFactor(), 0.9);
        EXPECT_FALSE(label.Transparent());
        EXPECT_EQ(label.CaptionBevel(), cbRaised);
    }
    TqvLabel plain;
    plain.SetPreset(lpNone);
    EXPECT_EQ(plain.Gradient(), gtNone);
    EXPECT_TRUE(plain.Transparent());
    EXPECT_DOUBLE_EQ(plain.GradientFactor(), 0.8);
}

// A glyph from the list when the index is inside it, else the PNG glyph.
TEST(Label, GlyphSource)
{
    QImage a(16, 16, QImage::Format_ARGB32), b(16, 16, QImage::Format_ARGB32), png(10, 10, QImage::Format_ARGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    png.fill(Qt::green);
    TKLImageList list(QStringLiteral("test"), 16, 16);
    list.add(a);
    list.add(b);
    TqvLabel label;
    label.SetImages(&list);
    label.SetGlyphPNG(png);
    label.SetGlyphImageindex(1);
    EXPECT_EQ(label.CurrentGlyph().pixelColor(3, 3), QColor(Qt::blue));
    for (const int outside : {-1, 2}) {
        label.SetGlyphImageindex(outside);
        EXPECT_EQ(label.CurrentGlyph(), png);
    }
    label.ShowGlyph = false;
    EXPECT_TRUE(label.CurrentGlyph().isNull());
}

// Glow (20) from 0.8: up by 0.2 to 1.0, back down, ends at 0.8 or below.
TEST(LabelGlow, RisesTurnsAndEnds)
{
    double factor = 0.8, step = 0.2;
    std::vector<double> seen;
    while (GlowTick(factor, step, 0.8))
        seen.push_back(factor);
    seen.push_back(factor);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 1.0, 1e-9);
    EXPECT_NEAR(seen[1], 0.8, 1e-9);
    EXPECT_LT(step, 0);
    // From 0.5 with 0.2: 0.7, 0.9, 1.1 (turns), 0.9, 0.7, 0.5 ends.
    factor = 0.5;
    step = 0.2;
    int ticks = 1;
    while (GlowTick(factor, step, 0.5))
        ++ticks;
    EXPECT_EQ(ticks, 6);

    TqvLabel label;
    label.Glow(20);
    EXPECT_FALSE(label.Glowing());   // no gradient
    label.SetGradient(gtTheme);
    label.Glow(20);
    EXPECT_FALSE(label.Glowing());
    label.SetGradient(gtVertical);
    label.Glow(20);
    ASSERT_TRUE(label.Glowing());
    label.Glow(50);                  // a second one does nothing
    label.GlowStep();
    EXPECT_NEAR(label.GradientFactor(), 1.0, 1e-9);
    while (label.Glowing())
        label.GlowStep();
    EXPECT_LE(label.GradientFactor(), 0.8 + 1e-9);
}

// Font fitting shrinks a point at a time, never below 7.
TEST(LabelFontFitting, ShrinksToTheFirstFit)
{
    EXPECT_EQ(FitFontPointSize(12, [](int size) { return size <= 9; }), 9);
    EXPECT_EQ(FitFontPointSize(12, [](int) { return false; }), 7);
    EXPECT_EQ(FitFontPointSize(12, [](int) { return true; }), 12);
}

// Background theme colours by number; unknown themes black.
TEST(LabelBackground, ThemeColours)
{
    EXPECT_EQ(LabelThemeNumber(QStringLiteral("pngtheme1")), 1);
    EXPECT_EQ(LabelThemeNumber(QStringLiteral("pngtheme14")), 14);
    EXPECT_EQ(LabelThemeColors(1).alternateColor, 0x40C9EFu);
    EXPECT_EQ(LabelThemeColors(4).fontColor, 0x000000u);
    EXPECT_EQ(LabelThemeColors(15).fontColor, 0x000000u);
    EXPECT_EQ(LabelThemeColors(16).alternateColor, 0xCCCCCCu);
    EXPECT_EQ(LabelThemeColors(20).fontColor, 0u);
    EXPECT_EQ(LabelThemeColors(20).alternateColor, 0u);
}

// Every theme background is a named picture the label draws under its caption,
// and the theme's font colour reads well on it (4.5 : 1 in the middle of the band).
TEST(LabelBackground, EveryThemeDrawsItsPictureAndReadsWell)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    layout->setSpacing(2);
    for (int theme = 1; theme <= 25; ++theme) {
        SCOPED_TRACE(theme);
        const QString name = QStringLiteral("pngtheme%1").arg(theme);
        QImage picture;
        ASSERT_TRUE(LoadPngFromResource(name, picture));
        ASSERT_EQ(picture.size(), QSize(30, 26));
        auto *label = new TqvLabel(&form);
        label->SetGradient(gtTheme);
        label->SetBackgroundResourcename(name);
        EXPECT_EQ(label->FontColor(), LabelThemeColors(theme).fontColor);
        const QColor middle = picture.pixelColor(15, 13);
        EXPECT_GE(KLContrastRatio(KLColorFromStored(label->FontColor()), middle), 4.5);
        label->setText(QStringLiteral("Thema %1 – Übersicht").arg(theme));
        label->setFixedSize(220, 26);
        // Drawn as three slices: a middle column far right of the caption shows the picture's middle.
        const QImage drawn = label->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(200, 13), middle);
        layout->addWidget(label);
    }
    form.show();
    kl::test::saveScreenshot(form, QStringLiteral("kit_label_themes"));
}

// The three presets and the message types side by side, for a person to look at.
TEST(LabelPresets, Screenshot)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    for (const TLabelPreset preset : {lpHeader1, lpHeader2, lpHeader3}) {
        auto *label = new TqvLabel(&form);
        label->setText(QStringLiteral("Überschrift %1 – Größe prüfen").arg(int(preset)));
        label->SetPreset(preset);
        label->setMinimumHeight(30);
        layout->addWidget(label);
    }
    for (const TKLLabelMessageType type : {kllbmtWarning, kllbmtInfoSmall, kllbmtStopSmall}) {
        auto *label = new TqvKLLabelMessage(&form);
        label->setText(QStringLiteral("Meldung vom Typ %1").arg(int(type)));
        label->SetMessageType(type);
        layout->addWidget(label);
    }
    form.resize(360, 240);
    form.show();
    kl::test::saveScreenshot(form, QStringLiteral("kit_label_presets"));
    FreeIconModules();
}

// The currency label: the regional settings' symbol below 1, else the locale's.
TEST(LabelCurrency, SymbolByLocale)
{
    TqvLabelCurrency label;
    EXPECT_EQ(label.currency_lcid(), -1);
    EXPECT_EQ(label.text(), QStringLiteral("€"));
    label.Setcurrency_lcid(0);
    EXPECT_EQ(label.text(), QStringLiteral("€"));
    label.Setcurrency_lcid(2057);   // English (United Kingdom)
    EXPECT_EQ(label.text(), QStringLiteral("£"));
}

// CalcWidth: the caption's width + 4, plus bevel and PNG glyph; a given text
// in the label's font.
TEST(Label, CalcWidth)
{
    TqvLabel label;
    label.setText(QStringLiteral("Kunde"));
    const QFontMetrics metrics(label.font());
    const int base = metrics.horizontalAdvance(QStringLiteral("Kunde")) + 4;
    EXPECT_EQ(label.CalcWidth(), base);
    label.SetCaptionBevel(cbRaised);
    EXPECT_EQ(label.CalcWidth(), base + 4);
    QImage png(16, 16, QImage::Format_ARGB32);
    png.fill(Qt::red);
    label.SetGlyphPNG(png);
    EXPECT_EQ(label.CalcWidth(), base + 4 + 16 + 4 + 4);
    EXPECT_EQ(label.CalcWidth(QStringLiteral("Lieferant")),
              metrics.horizontalAdvance(QStringLiteral("Lieferant")) + 4 + 24);
}

// A header with a small second line, for a person to look at.
TEST(Label, CaptionSmallScreenshot)
{
    TqvLabel label;
    label.setText(QStringLiteral("Projekt 4711"));
    label.SetPreset(lpHeader3);
    label.CaptionSmall = QStringLiteral("Kunde Müller & Söhne GmbH, Düsseldorf\nzweite Zeile");
    label.resize(260, 44);
    label.show();
    kl::test::saveScreenshot(label, QStringLiteral("kit_label_caption_small"));
}

// Hover: entering an enabled label highlights it (with UseHover) and fires
// OnMouseEnter once; leaving reverses it; a disabled label stays quiet.
TEST(Label, HoverHighlightsAndFires)
{
    TqvLabel label;
    label.UseHover = true;
    int entered = 0, left = 0;
    label.OnMouseEnter = [&] { ++entered; };
    label.OnMouseLeave = [&] { ++left; };
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &enter);
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.Highlight());
    EXPECT_EQ(entered, 1);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.Highlight());
    EXPECT_EQ(left, 1);
    label.setEnabled(false);
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_FALSE(label.Highlight());
    EXPECT_EQ(entered, 1);
}
