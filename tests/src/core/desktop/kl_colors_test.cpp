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
