#include "kl_colorpaletterules.h"

#include <gtest/gtest.h>

using namespace kl;

// 18-pixel cells give a comb of radius 63 with hexagons of size 11; seven
// rings make 127 hexagons, white in the centre and the pure colours at the corners.
TEST(ColorComb, GeometryAndColours)
{
    EXPECT_EQ(PaletteCombRadius(18), 63);
    EXPECT_EQ(PaletteCombSize(63), 11);
    const TCombArray comb = BuildColorComb(63, TRGB{1, 1, 1});
    ASSERT_EQ(comb.size(), 127u);
    EXPECT_EQ(comb[0].X, 0);
    EXPECT_EQ(comb[0].Y, 0);
    EXPECT_EQ(comb[0].Color, 0xFFFFFFu);
    // The outer ring starts at entry 1 + 6 x (1 + ... + 5) = 91: sector 0 begins at
    // the magenta corner, straight along 90 degrees at cos 30 x 2 x radius / 2.
    EXPECT_EQ(comb[91].Color, 0xFF00FFu);
    EXPECT_EQ(comb[91].X, 0);
    EXPECT_EQ(comb[91].Y, 55);   // round(0.5 x 0.866 x 126)
    EXPECT_EQ(comb[91 + 6].Color, 0x0000FFu);   // sector 1 starts at red
    EXPECT_EQ(comb[91 + 12].Color, 0x00FFFFu);  // yellow
    // A darker centre darkens the inner rings.
    EXPECT_EQ(BuildColorComb(63, TRGB{0, 0, 0})[0].Color, 0u);
}

// Seventeen greys: white, 225 down to 15 with every second one lower, black.
TEST(GreyRow, PositionsAndColours)
{
    const TCombArray row = BuildGreyRow(11);
    ASSERT_EQ(row.size(), 17u);
    const struct {
        int index, x, y;
        TColor color;
    } cases[] = {
        {0, 11, 11, 0xFFFFFF}, {1, 33, 6, 0xE1E1E1}, {2, 38, 14, 0xD2D2D2},
        {15, 103, 6, 0x0F0F0F}, {16, 124, 11, 0x000000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(row[size_t(c.index)].X, c.x) << c.index;
        EXPECT_EQ(row[size_t(c.index)].Y, c.y) << c.index;
        EXPECT_EQ(row[size_t(c.index)].Color, c.color) << c.index;
    }
}

// A hexagon is hit within half its size; the doubled grey ends within the full size.
TEST(FindCombEntry, HitCircles)
{
    const TCombArray row = BuildGreyRow(11);
    EXPECT_EQ(FindCombEntry(row, QPoint(11, 11), 11, true), 0);
    EXPECT_EQ(FindCombEntry(row, QPoint(11 + 10, 11), 11, true), 0);   // doubled end
    EXPECT_EQ(FindCombEntry(row, QPoint(124, 11), 11, true), 16);
    EXPECT_EQ(FindCombEntry(row, QPoint(300, 300), 11, true), -1);
    const TCombArray comb = BuildColorComb(63, TRGB{1, 1, 1});
    EXPECT_EQ(FindCombEntry(comb, QPoint(0, 0), 11, false), 0);
    EXPECT_EQ(FindCombEntry(comb, QPoint(0, 55), 11, false), 91);
    EXPECT_EQ(FindCombEntry(comb, QPoint(80, 80), 11, false), -1);
}

// The colour of the opening: standard cell, system cell, custom choice or nothing.
TEST(MatchPaletteColor, Table)
{
    const TCombArray grey = BuildGreyRow(11);
    const TCombArray comb = BuildColorComb(63, TRGB{1, 1, 1});
    const auto systemRgb = [](TColor c) { return (c & 0xFF) == 5 ? TColor(0xFFFFFF) : TColor(0x123456); };
    const TColor combOnly = comb[1].Color;
    const struct {
        TColor color;
        bool sys, custom;
        int cell, customIndex;
    } cases[] = {
        {KLPaletteColorNone, false, true, kPaletteNoCell, 0},
        {KLPaletteColorDefault, false, true, kPaletteDefaultCell, 0},
        {0x000000, false, true, kPaletteCustomCell, -17},   // black: the end of the grey row
        {0xFFFFFF, false, true, 31, 0},                      // "White"
        {0xFF00FF, false, true, 16, 0},                      // "Pink", before the comb's magenta
        {0x80000000u | 8, true, true, 40, 0},                // system colour 8 shown
        {0x80000000u | 5, false, true, 31, 0},               // not shown: its RGB (white)
        {0x123456, true, true, 32, 0},                       // the first system colour of that RGB
        {0x123456, false, true, kPaletteNoCell, 0},
        {combOnly, false, true, kPaletteCustomCell, 2},
        {combOnly, false, false, kPaletteNoCell, 0},         // no custom cell: nothing
        {0x000000, false, false, kPaletteNoCell, 0},
    };
    for (const auto &c : cases) {
        const TPaletteMatch m = MatchPaletteColor(c.color, c.sys, c.custom, grey, comb, systemRgb);
        EXPECT_EQ(m.cell, c.cell) << std::hex << c.color;
        EXPECT_EQ(m.customIndex, c.customIndex) << std::hex << c.color;
    }
    EXPECT_EQ(PaletteCustomColor(-17, grey, comb, 7), 0u);
    EXPECT_EQ(PaletteCustomColor(2, grey, comb, 7), combOnly);
    EXPECT_EQ(PaletteCustomColor(0, grey, comb, 7), 7u);
}

// The arrow keys between the text cells and the colours.
TEST(PaletteKeyMove, Table)
{
    using K = TPaletteKey;
    const struct {
        int from;
        K key;
        bool def, custom, sys;
        int to;
    } cases[] = {
        {0, K::Left, false, false, false, 31},                        // both texts empty: wraps
        {0, K::Left, true, true, false, kPaletteDefaultCell},
        {0, K::Left, false, true, false, kPaletteCustomCell},
        {8, K::Left, true, true, false, 7},                           // to the previous row's end
        {kPaletteDefaultCell, K::Left, true, true, false, kPaletteCustomCell},
        {kPaletteDefaultCell, K::Left, true, false, true, 56},
        {kPaletteCustomCell, K::Left, true, true, false, 31},
        {3, K::Up, true, true, false, kPaletteDefaultCell},
        {3, K::Up, false, false, true, 56},
        {11, K::Up, true, true, false, 3},
        {7, K::Right, true, true, false, 8},
        {31, K::Right, true, true, false, kPaletteCustomCell},
        {31, K::Right, true, false, false, kPaletteDefaultCell},
        {31, K::Right, false, false, false, 0},
        {31, K::Right, false, false, true, 32},
        {kPaletteDefaultCell, K::Right, true, true, false, 0},
        {kPaletteCustomCell, K::Right, true, true, false, kPaletteDefaultCell},
        {kPaletteCustomCell, K::Right, false, true, false, 0},
        {28, K::Down, true, true, false, kPaletteCustomCell},
        {28, K::Down, true, true, true, 36},
        {49, K::Down, false, false, true, 0},
        {kPaletteCustomCell, K::Down, true, true, false, kPaletteDefaultCell},
        {kPaletteDefaultCell, K::Down, true, true, false, 0},
        {kPaletteNoCell, K::Left, true, true, false, 31},
        {kPaletteNoCell, K::Down, true, true, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PaletteKeyMove(c.from, c.key, c.def, c.custom, c.sys), c.to)
            << c.from << " key " << int(c.key) << " def " << c.def << " custom " << c.custom << " sys " << c.sys;
}

// System cells without system colours, and cells beyond 56, count as none.
TEST(PaletteCurrentCell, HoveredFirstIfValid)
{
    EXPECT_EQ(PaletteCurrentCell(5, 9, false), 5);
    EXPECT_EQ(PaletteCurrentCell(kPaletteNoCell, 9, false), 9);
    EXPECT_EQ(PaletteCurrentCell(40, 9, false), 9);
    EXPECT_EQ(PaletteCurrentCell(40, 9, true), 40);
    EXPECT_EQ(PaletteCurrentCell(57, 60, true), kPaletteNoCell);
    EXPECT_EQ(PaletteCurrentCell(kPaletteCustomCell, 3, false), kPaletteCustomCell);
}

// Cells lie where the hit test finds them; margins and gaps select nothing.
TEST(ColorPaletteLayout, CellsAndHitTest)
{
    const TColorPaletteLayout l = LayoutColorPalette(QSize(60, 13), QSize(80, 13), false);
    EXPECT_EQ(l.radius, 63);
    EXPECT_EQ(l.combSize, 11);
    EXPECT_EQ(l.cellRect(0).topLeft(), QPoint(10, l.defaultTextRect.bottom() + 1));
    EXPECT_EQ(l.cellRect(9).topLeft(), QPoint(10 + 18, l.defaultTextRect.bottom() + 1 + 18));
    for (int cell : {0, 9, 31})
        EXPECT_EQ(l.cellAt(l.cellRect(cell).center()), cell);
    EXPECT_EQ(l.cellAt(l.defaultTextRect.center()), kPaletteDefaultCell);
    EXPECT_EQ(l.cellAt(l.customTextRect.center()), kPaletteCustomCell);
    EXPECT_EQ(l.cellAt(QPoint(1, 1)), kPaletteNoCell);                 // the frame
    EXPECT_EQ(l.cellAt(QPoint(l.window.width() - 3, l.cellRect(3).center().y())), kPaletteNoCell);
    EXPECT_TRUE(l.cellRect(40).isNull());                             // no system colours
    EXPECT_GT(l.unfoldedWindow().height(), l.window.height());
    EXPECT_GE(l.window.width(), l.sliderRect.right() + 12);           // the slider and its pointer fit

    const TColorPaletteLayout sys = LayoutColorPalette(QSize(), QSize(), true);
    EXPECT_EQ(sys.cellRect(0).topLeft(), QPoint(10, 4));
    EXPECT_EQ(sys.cellRect(32).top(), 4 + 4 * 18 + 6);               // three edges lower
    EXPECT_EQ(sys.cellAt(sys.cellRect(56).center()), 56);
    EXPECT_EQ(sys.window, QSize(2 * 2 + 8 * 18 + 16, 4 * 18 + 8 + 4 * 18 + 4));
}

TEST(PaletteSliderIntensity, ClampedFraction)
{
    const QRect slider(150, 100, 20, 104);
    EXPECT_DOUBLE_EQ(PaletteSliderIntensity(100, slider), 1.0);
    EXPECT_DOUBLE_EQ(PaletteSliderIntensity(204, slider), 0.0);
    EXPECT_DOUBLE_EQ(PaletteSliderIntensity(152, slider), 0.5);
    EXPECT_DOUBLE_EQ(PaletteSliderIntensity(400, slider), 0.0);
    EXPECT_DOUBLE_EQ(PaletteSliderIntensity(0, slider), 1.0);
}

TEST(PaletteCellName, NamesOfTheHints)
{
    EXPECT_EQ(PaletteCellName(31), QStringLiteral("White"));
    EXPECT_EQ(PaletteCellName(0), QStringLiteral("Dark Red"));
    EXPECT_EQ(PaletteCellName(32), QStringLiteral("system color: scroll bar"));
    EXPECT_EQ(PaletteCellName(56), QStringLiteral("system color: info background"));
    EXPECT_EQ(PaletteCellName(-2), QString());
}
