#include "kl_colors.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace kl;

// Stored colours keep red in the low byte; system colours follow the palette.
TEST(StoredColors, ConvertBothWaysAndFollowThePalette)
{
    const struct {
        quint32 stored;
        int r, g, b;
    } cases[] = {{0x0D26ED, 237, 38, 13}, {0x000000, 0, 0, 0}, {0xFFFFFF, 255, 255, 255}, {0xFF0000, 0, 0, 255}};
    for (const auto &c : cases) {
        const QColor color = KLColorFromStored(c.stored);
        EXPECT_EQ(color, QColor(c.r, c.g, c.b)) << std::hex << c.stored;
        EXPECT_EQ(KLColorToStored(color), c.stored);
    }
    EXPECT_EQ(KLColorFromStored(clBtnFace), QApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(KLColorFromStored(clGrayText), QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

// Contrast as the accessibility guidelines measure it: black on white 21, a colour on itself 1.
TEST(StoredColors, ContrastRatio)
{
    EXPECT_NEAR(KLContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(KLContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(KLContrastRatio(QColor(120, 30, 200), QColor(120, 30, 200)), 1.0, 1e-9);
    EXPECT_NEAR(KLContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// Greyed text stays greyed but reads well on the window colour: a faint
// disabled colour moves towards the text colour just far enough, a readable
// one stays, on light and on dark palettes.
TEST(StoredColors, ReadableGreyText)
{
    const auto paletteOf = [](QColor window, QColor text, QColor disabled) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Active, QPalette::WindowText, text);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
        return palette;
    };
    const struct {
        const char *name;
        QPalette palette;
        bool keepsDisabledColour;
    } cases[] = {
        {"application", QApplication::palette(), false},
        {"faint on light grey", paletteOf(QColor(239, 239, 239), Qt::black, QColor(190, 190, 190)), false},
        {"readable on white", paletteOf(Qt::white, Qt::black, QColor(100, 100, 100)), true},
        {"faint on dark", paletteOf(QColor(40, 40, 40), Qt::white, QColor(80, 80, 80)), false},
    };
    for (const auto &c : cases) {
        const QColor window = c.palette.color(QPalette::Window);
        const QColor text = c.palette.color(QPalette::Active, QPalette::WindowText);
        const QColor disabled = c.palette.color(QPalette::Disabled, QPalette::WindowText);
        const QColor grey = KLReadableGreyText(c.palette);
        EXPECT_GE(KLContrastRatio(grey, window), 4.5) << c.name;
        EXPECT_NE(grey, text) << c.name << ": still greyed";
        EXPECT_LT(KLContrastRatio(grey, window), KLContrastRatio(text, window)) << c.name;
        if (c.keepsDisabledColour)
            EXPECT_EQ(grey, disabled) << c.name;
        else
            EXPECT_LT(KLContrastRatio(grey, window), 5.5) << c.name << ": moved no further than needed";
    }
}
